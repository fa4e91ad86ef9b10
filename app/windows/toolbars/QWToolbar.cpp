// Toolbar windows: buttons and combo boxes on a control bar, button drags out of and into the toolbar.
#include "QWToolbar.h"

#include "CommandTarget.h"
#include "ImageList.h"
#include "QSStringResource.h"
#include "QWToolbarComboBox.h"
#include "QWToolbarFrame.h"
#include "QWToolbarMgr.h"
#include "QWToolbarResources.h"

#include <QMainWindow>
#include <QToolBar>
#include <QWidget>

#include <algorithm>

namespace {

// Where the drag picture sits relative to the pointer.
constexpr gdi::Point kDragHotSpot{-15, -15};
// A toolbar's buttons are this much larger than their pictures.
constexpr gdi::Size kButtonMargin{7, 6};
// Setup floats an undocked toolbar here; MoveFloatingFrame can place it elsewhere afterwards.
constexpr gdi::Point kFirstFloatPoint{100, 100};

} // namespace

// Setup has to run before nearly anything else: it makes the control and the bar, which methods
// such as GetButtons and RecalcLayout use without a null test.
QWToolbar::QWToolbar() = default;

QWToolbar::~QWToolbar()
{
    mDragImage.End();
    if (mCtrl) {
        // The control holds this object as its mouse handler and a layout callback that captures
        // it. Both are detached first, so that no event reaches a toolbar that is being destroyed.
        mCtrl->SetMouseHandler(nullptr);
        mCtrl->SetLayoutHandler({});
        mCtrl->ReleaseMouse();
    }
    // The combo boxes were made on the control's widget, so they go while that widget still
    // exists.
    mControls.clear();
}

void QWToolbar::Setup(QWToolbarMgr& manager, const std::string& name, QMainWindow& frame,
                      const mfc::ImageList& normal, const mfc::ImageList& hot, const mfc::ImageList& disabled,
                      const std::vector<QWToolbarButton>& buttons, gdi::Size imageSize, Placement placement,
                      std::int32_t id, bool userDefined)
{
    mId = id;
    mUserDefined = userDefined;
    mManager = &manager;
    mNormal = &normal;
    mCtrl = std::make_unique<mfc::ToolBarCtrl>();
    mBar = std::make_unique<mfc::ControlBar>(frame, id, mCtrl->GetWidget());
    // Comes after the manager and the bar are set: the manager settles the name and the bar takes
    // it as its caption.
    SetName(name);
    mCtrl->SetShowTooltips(manager.GetShowTooltips());
    mCtrl->SetImageLists(&normal, &hot, &disabled);
    // Pictures of 16 by 16 give buttons of 23 by 22.
    mCtrl->SetButtonSize({imageSize.cx + kButtonMargin.cx, imageSize.cy + kButtonMargin.cy});
    mCtrl->SetCommandHandler([this](int command) { RunCommand(command); });
    mCtrl->SetTooltipSource(GetCommandTooltip);
    mCtrl->SetPromptSource(GetCommandPrompt);
    std::vector<mfc::TBButton> records;
    for (const QWToolbarButton& button : buttons)
        records.push_back(button.ToRecord());
    mCtrl->AddButtons(records);
    // The placeholder goes in only for an empty list, so in the loop below positions in the list
    // and in the control agree.
    if (buttons.empty())
        AddPlaceholder();
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
        const QWToolbarButton& button = buttons[static_cast<std::size_t>(i)];
        // A separator with a command id also means a combo box, since that is the form AddComboBox
        // leaves in the control. A plain separator has command 0.
        if ((button.kind == QWToolbarButton::kComboBox || button.kind == QWToolbarButton::kSeparator) &&
            button.commandId != 0)
            AddComboBox(i, button);
    }
    mCtrl->SetMouseHandler(this);
    mCtrl->SetLayoutHandler([this] { PlaceControls(); });
    mBar->SetOrientationHandler([this](bool vertical) { mCtrl->SetVertical(vertical); });
    mBar->SetFloatingWidthHandler([this](int width) { mCtrl->SetWrapWidth(width); });
    // The bar reports its closing here without a call to SetVisible, so the flag has to follow by
    // itself.
    mBar->SetClosedHandler([this] { mVisible = false; });

    mVisible = placement.visible;
    mBar->Show(placement.visible);
    if (!placement.docked)
        mBar->Float(kFirstFloatPoint);
    else
        mBar->Dock(mfc::DockSide::Top, placement.visible && NeedsRowOfItsOwn(frame));
    SetVisible(placement.visible);
    mBar->RecalcLayout();
}

void QWToolbar::SetName(const std::string& name)
{
    // The manager may return another name to keep it unique, so callers should read the name back.
    // Before Setup there is no manager and the name is taken as given.
    mName = mManager ? mManager->NewToolbarName(name) : name;
    if (mBar)
        mBar->SetCaption(mName);
}

void QWToolbar::SetVisible(bool visible)
{
    mVisible = visible;
    if (mBar)
        mBar->Show(visible);
}

std::vector<QWToolbarButton> QWToolbar::GetButtons() const
{
    std::vector<QWToolbarButton> buttons;
    mfc::TBButton record;
    // The loop ends at the first index the control refuses. Combo boxes come back as separators
    // with a command id, unlike in GetButtonAt; Setup accepts that form.
    for (int i = 0; mCtrl->GetButton(i, record); ++i)
        buttons.push_back(QWToolbarButton::FromRecord(record));
    return buttons;
}

QWToolbarButton QWToolbar::GetButtonAt(int index) const
{
    mfc::TBButton record;
    // A refused index gives a default button, so BeginButtonDrag can pass on a hit test result
    // before checking it.
    if (!mCtrl->GetButton(index, record))
        return {};
    QWToolbarButton button = QWToolbarButton::FromRecord(record);
    // The control knows only a separator here; the combo box lying over it tells the two apart.
    if (button.kind == QWToolbarButton::kSeparator && FindControl(index))
        button.kind = QWToolbarButton::kComboBox;
    return button;
}

int QWToolbar::GetButtonCount() const { return mCtrl->GetButtonCount(); }

bool QWToolbar::InsertButtonAt(int index, const QWToolbarButton& button)
{
    if (!mCtrl->InsertButton(index, button.ToRecord()))
        return false;
    // Controls remember their button's index, so those at or behind the new button move up by one:
    // after an insertion at 2, a combo box at 2 goes to 3 and one at 1 stays.
    for (const auto& control : mControls) {
        const int at = control->GetButtonIndex();
        if (at >= index)
            control->HandleMessage(QWControlMessage::MoveControl(at + 1, mCtrl->GetItemRect(at + 1)));
    }
    return true;
}

bool QWToolbar::DeleteButtonAt(int index)
{
    // The kind is asked while the button is still there; after the deletion the index would name
    // its successor.
    if (GetButtonAt(index).kind == QWToolbarButton::kComboBox) {
        mControls.erase(std::remove_if(mControls.begin(), mControls.end(),
                                       [index](const auto& control) { return control->GetButtonIndex() == index; }),
                        mControls.end());
    }
    if (!mCtrl->DeleteButton(index))
        return false;
    // The gap closes, so only controls behind it move: after a deletion at 2, a combo box at 4
    // goes to 3.
    for (const auto& control : mControls) {
        const int at = control->GetButtonIndex();
        if (at > index)
            control->HandleMessage(QWControlMessage::MoveControl(at - 1, mCtrl->GetItemRect(at - 1)));
    }
    return true;
}

// The member hides the free function of the same name, so the leading :: is needed to reach it.
bool QWToolbar::HasRealButtons() const { return ::HasRealButtons(*this); }

// Fills a toolbar that has no real buttons: Setup uses it for an empty list, and
// RemoveDraggedButton when the last real button has gone.
void QWToolbar::AddPlaceholder() { mCtrl->AddButtons({QWToolbarButton({}, -1, -1, QWToolbarButton::kButton).ToRecord()}); }

bool QWToolbar::BeginButtonDrag(const gdi::Point& point)
{
    const int index = mCtrl->HitTest(point);
    const QWToolbarButton button = GetButtonAt(index);
    if (index < 0 || button.commandId == 0 || !mManager)
        return false;
    // The button stays in the toolbar during the drag and is remembered only by its index.
    mDragIndex = index;
    mDragging = true;
    mManager->BeginDrag(this, QWToolbarButton());
    // The hit test works in the control's coordinates, the drag picture in screen coordinates.
    const QPoint screen = mCtrl->GetWidget()->mapToGlobal(QPoint(point.x, point.y));
    mDragImage.Begin(*mNormal, mManager->FindImageIndex(button), kDragHotSpot, {screen.x(), screen.y()});
    // With the mouse captured, moves and the release arrive here even when the pointer is over
    // another toolbar or outside the window.
    mCtrl->CaptureMouse();
    return true;
}

QWToolbarButton QWToolbar::GetDraggedButton() const { return mDragging ? GetButtonAt(mDragIndex) : QWToolbarButton(); }

void QWToolbar::RemoveDraggedButton()
{
    if (!mDragging)
        return;
    DeleteButtonAt(mDragIndex);
    if (!HasRealButtons())
        AddPlaceholder();
}

void QWToolbar::DropButton(const QWToolbarButton& button)
{
    // Only the toolbar where the drag began has mDragging set; any other passes -1, as the button
    // has no old place in it. The mark is read here before the next line clears it.
    DropButtonInto(*this, mCtrl->GetInsertMark(), mDragging ? mDragIndex : -1, button);
    mCtrl->SetInsertMark({});
    // Inserting and removing shift positions, so the old index no longer names the dragged button.
    mDragIndex = -1;
}

void QWToolbar::EndButtonDrag()
{
    // Undoes what BeginButtonDrag set up in this toolbar; the manager's own drag state is not
    // touched.
    mDragIndex = -1;
    mDragging = false;
    mDragImage.End();
    mCtrl->ReleaseMouse();
}

void QWToolbar::UpdateInsertMark(const gdi::Point& screenPoint)
{
    const gdi::Rect client = GetClientScreenRect();
    mfc::TBInsertMark mark;
    // The mark test wants client coordinates: with the client area at (200, 50), the screen point
    // (230, 60) becomes (30, 10). A point outside, or one without a mark, clears the mark.
    if (gdi::Contains(client, screenPoint) &&
        mCtrl->InsertMarkHitTest({screenPoint.x - client.left, screenPoint.y - client.top}, mark))
        mCtrl->SetInsertMark(mark);
    else
        mCtrl->SetInsertMark({});
}

mfc::TBInsertMark QWToolbar::GetInsertMark() const { return mCtrl->GetInsertMark(); }

void QWToolbar::AddComboBox(int index, const QWToolbarButton& button)
{
    if (!mManager)
        return;
    const QWToolbarControlData& data = mManager->GetControlData(button.commandId);
    // The button at this index is overwritten by a separator that keeps the command id and carries
    // the combo box's width in its image index. That reserves the space the combo box is then laid
    // over.
    QWToolbarButton placeholder = button;
    placeholder.kind = QWToolbarButton::kSeparator;
    placeholder.imageIndex = data.GetWidth();
    if (!mCtrl->SetButton(index, placeholder.ToRecord()))
        return;
    QWToolbarComboBox::Host host;
    // A press on the combo box is treated like one on the toolbar, so it can be dragged by the
    // same rules.
    host.pressForDrag = [this](int x, int y, bool altHeld) { return OnLeftButtonDown({x, y}, altHeld); };
    host.command = [this](int command, QWToolbarControl& source) {
        if (mManager)
            mManager->RunCommand(command, &source);
    };
    host.dropDown = [this](int command) {
        if (mManager && mManager->GetFrame())
            mManager->GetFrame()->OnToolbarControlDropDown(command);
    };
    auto combo = std::make_unique<QWToolbarComboBox>(index, button.commandId, data.GetWidth(), mCtrl->GetWidget(),
                                                     std::move(host));
    // Control data of another type has no texts, and the box starts with an empty list.
    if (const auto* comboData = dynamic_cast<const QWToolbarComboBoxData*>(&data)) {
        for (const std::string& text : comboData->GetTexts())
            combo->HandleMessage(QWControlMessage::AddString(text));
    }
    combo->MoveTo(mCtrl->GetItemRect(index));
    // With tooltips off the tooltip is empty, but the prompt is still set.
    combo->SetHelpTexts(mCtrl->GetShowTooltips() ? GetCommandTooltip(button.commandId) : std::string(),
                        GetCommandPrompt(button.commandId));
    // During customizing the box is disabled so that it does not act on input; otherwise a new one
    // takes the focus.
    if (IsCustomizing())
        combo->Enable(false);
    else
        combo->GetComboBox().setFocus();
    mControls.push_back(std::move(combo));
}

void QWToolbar::PlaceControls()
{
    // The indices stay the same; only the rectangles are read again, since wrapping or turning the
    // bar moves the buttons.
    for (const auto& control : mControls) {
        const int at = control->GetButtonIndex();
        control->HandleMessage(QWControlMessage::MoveControl(at, mCtrl->GetItemRect(at)));
    }
}

void QWToolbar::EnableControls(bool enable)
{
    for (const auto& control : mControls)
        control->Enable(enable);
}

void QWToolbar::SendToControls(std::int32_t commandId, const QWControlMessage& message)
{
    // The loop does not stop at a match, so several controls with the same command all get the
    // message.
    for (const auto& control : mControls) {
        if (control->GetCommandId() == commandId)
            control->HandleMessage(message);
    }
}

void QWToolbar::UpdateCommandUI(mfc::CommandRouter& router)
{
    router.UpdateActions(*mCtrl->GetWidget());
    for (const auto& control : mControls)
        control->UpdateCommandUI(router, IsCustomizing());
}

void QWToolbar::SetShowTooltips(bool show)
{
    mCtrl->SetShowTooltips(show);
    for (const auto& control : mControls) {
        const std::int32_t command = control->GetCommandId();
        control->SetHelpTexts(show ? GetCommandTooltip(command) : std::string(), GetCommandPrompt(command));
    }
}

bool QWToolbar::IsFloating() const { return mBar->IsFloating(); }

gdi::Rect QWToolbar::GetClientScreenRect() const { return mBar->GetContentScreenRect(); }

void QWToolbar::MoveFloatingFrame(const gdi::Point& screenTopLeft) { mBar->MoveFloatingFrame(screenTopLeft); }

void QWToolbar::RecalcLayout()
{
    mBar->RecalcLayout();
    // Laying out the bar can move the buttons, so the combo boxes are placed after it.
    PlaceControls();
}

bool QWToolbar::OnLeftButtonDown(const gdi::Point& point, bool altHeld)
{
    const int index = mCtrl->HitTest(point);
    // A drag starts only while customizing or with Alt held. False leaves the press to the control
    // as an ordinary click.
    if (index < 0 || GetButtonAt(index).commandId == 0 || !(IsCustomizing() || altHeld))
        return false;
    return BeginButtonDrag(point);
}

bool QWToolbar::OnMouseMove(const gdi::Point& screenPoint)
{
    if (!mManager || !mManager->IsDragging())
        return false;
    mDragImage.Move(screenPoint);
    mManager->UpdateInsertMarks(screenPoint);
    return true;
}

bool QWToolbar::OnLeftButtonUp(const gdi::Point& screenPoint)
{
    if (!mDragging || !mManager)
        return false;
    // The picture and the capture end before the manager handles the drop, which may change the
    // buttons here.
    mDragImage.End();
    mCtrl->ReleaseMouse();
    mManager->DropAt(screenPoint, false);
    return true;
}

void QWToolbar::OnDoubleClick()
{
    // While customizing, a double click must not dock or float the bar under the user's hands.
    if (!IsCustomizing())
        mBar->ToggleDocking();
}

bool QWToolbar::IsCustomizing() const { return mManager && mManager->IsCustomizing(); }

QWToolbarControl* QWToolbar::FindControl(int index) const
{
    for (const auto& control : mControls) {
        if (control->GetButtonIndex() == index)
            return control.get();
    }
    return nullptr;
}

bool QWToolbar::NeedsRowOfItsOwn(QMainWindow& frame) const
{
    // The new bar starts a row when it does not fit beside the last top row.
    int lastRowTop = -1;
    // Right edge of the lowest row found so far, one past its last pixel.
    int lastRowRight = 0;
    for (const auto& toolbar : mManager->GetToolbars()) {
        const QToolBar* window = toolbar->GetBar().GetBarWindow();
        if (!toolbar->IsVisible() || toolbar->IsFloating() || toolbar->GetBar().GetDockSide() != mfc::DockSide::Top ||
            !window->isVisible())
            continue;
        const QRect r = window->geometry();
        // A lower row replaces what was found and starts its own right edge; a bar in the same row
        // can only extend it. The 1 is added because QRect::right() is the last pixel inside.
        if (r.top() > lastRowTop) {
            lastRowTop = r.top();
            lastRowRight = r.right() + 1;
        } else if (r.top() == lastRowTop) {
            lastRowRight = std::max(lastRowRight, r.right() + 1);
        }
    }
    // No visible bar is docked at the top, so there is no row to overflow.
    if (lastRowTop < 0)
        return false;
    const int width = mBar->GetBarWindow()->sizeHint().width();
    // If the last row ends at 200, a bar 250 wide needs 450 and gets a new row in a frame 400
    // wide, but not in one of 450.
    return lastRowRight + width > frame.width();
}

void QWToolbar::RunCommand(int command)
{
    if (mManager)
        mManager->RunCommand(command);
}
