// The toolbar control on Qt: tool buttons for the button records, separators drawn, rows laid out by the control itself.
#include "ToolBarCtrl.h"

#include "CmdUI.h"
#include "CommandTarget.h"
#include "Cp1252.h"
#include "GdiQt.h"
#include "ImageList.h"

#include <QAction>
#include <QEvent>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QToolButton>
#include <QWidget>

#include <algorithm>

namespace mfc {

namespace {

// The width of a separator that names none; the mark is drawn this wide.
constexpr int kSeparatorWidth = 8;
constexpr int kInsertMarkWidth = 2;

gdi::Point ToPoint(const QPoint& p) { return {p.x(), p.y()}; }

} // namespace

ToolBarMouseHandler::~ToolBarMouseHandler() = default;

// The control owns the record, but tool and action are children of the control's window, so they
// go with that window or are deleted by hand when the item is removed or replaced. Both stay null
// for a separator. Relayout alone fills in the rect.
struct ToolBarCtrl::Item {
    TBButton button;
    QToolButton* tool = nullptr;  // real buttons and the placeholder
    QAction* action = nullptr;    // buttons with a command
    gdi::Rect rect;
};

// The control's window: it draws separators and the insert mark, hands mouse
// events to the owner's handler first and keeps tooltips off when asked.
class ToolBarCtrl::Widget : public QWidget {
public:
    Widget(ToolBarCtrl& owner, QWidget* parent) : QWidget(parent), mOwner(&owner) {}
    // Cuts the link before the control goes: the event handlers below test mOwner and fall back to
    // plain widget behaviour, or do nothing, once it is null.
    void Detach() { mOwner = nullptr; }

    QSize sizeHint() const override
    {
        if (!mOwner)
            return {};
        // Measured at the same wrap width that Relayout uses, so a surrounding layout gives the
        // control the room its items take.
        const gdi::Size size = mOwner->CalcSize(mOwner->mWrapWidth);
        return {size.cx, size.cy};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

    // Tool buttons report here before they act.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* tool = qobject_cast<QToolButton*>(watched);
        if (!mOwner || !tool)
            return false;
        // Returning true swallows the event, so no tooltip appears while they are switched off.
        if (event->type() == QEvent::ToolTip)
            return !mOwner->mShowTooltips;
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // The press arrives in the tool button's coordinates, while the mouse handler expects
            // the control's.
            const QPoint here = tool->mapTo(this, mouse->position().toPoint());
            // A press the handler uses up never reaches the tool button, so its command does not
            // run. One it declines goes on to the button as usual.
            return HandlePress(*mouse, here);
        }
        return false;
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!mOwner)
            return;
        QPainter painter(this);
        const QPalette& colours = palette();
        for (const auto& item : mOwner->mItems) {
            // Only a separator without a command gets a line; one with a command leaves its place
            // to the control laid over it.
            if (!IsSeparator(item->button) || item->button.command != 0)
                continue;
            const QRect r = gdi::ToQRect(item->rect);
            painter.setPen(colours.color(QPalette::Mid));
            // The line runs across the direction of the items and stops two pixels short of the
            // separator's edges.
            if (mOwner->mVertical) {
                const int y = r.center().y();
                painter.drawLine(r.left() + 2, y, r.right() - 2, y);
            } else {
                const int x = r.center().x();
                painter.drawLine(x, r.top() + 2, x, r.bottom() - 2);
            }
        }
        // Drawn after the separators, so the mark lies over their lines.
        DrawInsertMark(painter);
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        if (!HandlePress(*event, event->position().toPoint()))
            QWidget::mousePressEvent(event);
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        if (!HandlePress(*event, event->position().toPoint()))
            QWidget::mouseDoubleClickEvent(event);
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (!mOwner || !mOwner->mMouse || !mOwner->mMouse->OnMouseMove(ToPoint(event->globalPosition().toPoint())))
            QWidget::mouseMoveEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton || !mOwner || !mOwner->mMouse ||
            !mOwner->mMouse->OnLeftButtonUp(ToPoint(event->globalPosition().toPoint())))
            QWidget::mouseReleaseEvent(event);
    }
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        // Relayout may resize this window and so come back here; it ends because the second pass
        // finds the size already right.
        if (mOwner)
            mOwner->Relayout();
    }

private:
    bool HandlePress(QMouseEvent& event, const QPoint& here)
    {
        if (!mOwner || !mOwner->mMouse || event.button() != Qt::LeftButton)
            return false;
        // OnDoubleClick gives no answer, so with a handler set a left double click counts as used
        // up, and a tool button never sees the second press of a quick pair.
        if (event.type() == QEvent::MouseButtonDblClick) {
            mOwner->mMouse->OnDoubleClick();
            return true;
        }
        return mOwner->mMouse->OnLeftButtonDown(ToPoint(here), (event.modifiers() & Qt::AltModifier) != 0);
    }

    void DrawInsertMark(QPainter& painter)
    {
        const TBInsertMark& mark = mOwner->mInsertMark;
        // With no mark set the index is -1, the rect comes back empty and nothing is drawn.
        const gdi::Rect r = mOwner->GetItemRect(mark.index);
        if (r.IsEmpty())
            return;
        QRect bar;
        if (mOwner->mVertical) {
            // The bar stays inside the item's own rect. For an item from 22 to 44, the mark before
            // it covers 22 to 24 and the mark after it 42 to 44.
            const int y = mark.after ? r.bottom - kInsertMarkWidth : r.top;
            bar = QRect(r.left, y, r.Width(), kInsertMarkWidth);
        } else {
            const int x = mark.after ? r.right - kInsertMarkWidth : r.left;
            bar = QRect(x, r.top, kInsertMarkWidth, r.Height());
        }
        painter.fillRect(bar, palette().color(QPalette::WindowText));
    }

    ToolBarCtrl* mOwner;
};

ToolBarCtrl::ToolBarCtrl(QWidget* parent) : mWidget(new Widget(*this, parent))
{
    mWidget->setAttribute(Qt::WA_Hover);
}

ToolBarCtrl::~ToolBarCtrl()
{
    // The window may have gone with a parent that was destroyed first.
    if (!mWidget)
        return;
    // Comes first, as destroying the window can still send it events, and those must not reach a
    // control that is half gone.
    mWidget->Detach();
    // The buttons are the window's children and are destroyed with it; without their filter they
    // send nothing to a window that is itself being destroyed.
    for (const auto& item : mItems) {
        if (item->tool)
            item->tool->removeEventFilter(mWidget);
    }
    delete mWidget;
}

QWidget* ToolBarCtrl::GetWidget() const { return mWidget; }

// Icons are built from the lists here and when an item's window is made, so pictures put in a list
// later need another call to show.
void ToolBarCtrl::SetImageLists(const ImageList* normal, const ImageList* hot, const ImageList* disabled)
{
    mNormal = normal;
    mHot = hot;
    mDisabled = disabled;
    for (const auto& item : mItems)
        RefreshItemImages(*item);
}

void ToolBarCtrl::SetButtonSize(gdi::Size size)
{
    // Kept to at least one pixel each way, so items never have an empty rect and can still be hit.
    mButtonSize = {std::max(size.cx, 1), std::max(size.cy, 1)};
    for (const auto& item : mItems) {
        if (item->tool)
            item->tool->setFixedSize(mButtonSize.cx, mButtonSize.cy);
    }
    Relayout();
}

void ToolBarCtrl::SetVertical(bool vertical)
{
    mVertical = vertical;
    Relayout();
}

void ToolBarCtrl::SetWrapWidth(int width)
{
    // A negative width counts as 0, which means a single row.
    mWrapWidth = std::max(width, 0);
    Relayout();
}

bool ToolBarCtrl::AddButtons(const std::vector<TBButton>& buttons)
{
    for (const TBButton& button : buttons) {
        auto item = std::make_unique<Item>();
        item->button = button;
        MakeItemWindow(*item);
        mItems.push_back(std::move(item));
    }
    // One layout for the whole batch, so the layout handler is not run for each button.
    Relayout();
    return true;
}

bool ToolBarCtrl::InsertButton(int index, const TBButton& button)
{
    // An index equal to the count is allowed and appends.
    if (index < 0 || index > GetButtonCount())
        return false;
    auto item = std::make_unique<Item>();
    item->button = button;
    MakeItemWindow(*item);
    mItems.insert(mItems.begin() + index, std::move(item));
    Relayout();
    return true;
}

bool ToolBarCtrl::DeleteButton(int index)
{
    if (index < 0 || index >= GetButtonCount())
        return false;
    // Taken out of the list before its windows are deleted, so anything that runs during the
    // deletion finds only items that are still whole.
    std::unique_ptr<Item> item = std::move(mItems[static_cast<std::size_t>(index)]);
    mItems.erase(mItems.begin() + index);
    // Deleting can leave the mark past the last item; it is then cleared. With three items and the
    // mark at 2, deleting one leaves a count of 2 and drops the mark.
    if (mInsertMark.index >= GetButtonCount())
        mInsertMark = {};
    delete item->tool;
    delete item->action;
    Relayout();
    return true;
}

bool ToolBarCtrl::SetButton(int index, const TBButton& button)
{
    if (index < 0 || index >= GetButtonCount())
        return false;
    Item& item = *mItems[static_cast<std::size_t>(index)];
    delete item.tool;
    delete item.action;
    // The reset matters when a button becomes a separator: MakeItemWindow returns early for those
    // and would leave the pointers to the deleted button and action in place.
    item = Item{};
    item.button = button;
    MakeItemWindow(item);
    Relayout();
    return true;
}

int ToolBarCtrl::GetButtonCount() const { return static_cast<int>(mItems.size()); }

bool ToolBarCtrl::GetButton(int index, TBButton& button) const
{
    if (index < 0 || index >= GetButtonCount())
        return false;
    // The caller's record is written only on success; for a bad index it keeps what it held.
    button = mItems[static_cast<std::size_t>(index)]->button;
    return true;
}

gdi::Rect ToolBarCtrl::GetItemRect(int index) const
{
    if (index < 0 || index >= GetButtonCount())
        return {};
    return mItems[static_cast<std::size_t>(index)]->rect;
}

int ToolBarCtrl::HitTest(const gdi::Point& point) const
{
    for (int i = 0; i < GetButtonCount(); ++i) {
        if (gdi::Contains(GetItemRect(i), point))
            return i;
    }
    return -1;
}

// Works in two steps: the row nearest to the point is chosen by height, then the items of that row
// are walked in order to find the one at the point. It relies on the rects of the last Relayout.
bool ToolBarCtrl::InsertMarkHitTest(const gdi::Point& point, TBInsertMark& mark) const
{
    const gdi::Size laidOut = CalcSize(mWrapWidth);
    // The larger of the laid-out size and the window's, so the free space behind the last item
    // also counts as a place to drop.
    const gdi::Rect area{0, 0, std::max(laidOut.cx, mWidget->width()), std::max(laidOut.cy, mWidget->height())};
    if (mItems.empty() || !gdi::Contains(area, point))
        return false;
    // A vertical control is one column; rows are told apart by their tops.
    int rowTop = 0;
    if (!mVertical) {
        int bestDistance = -1;
        for (const auto& item : mItems) {
            const gdi::Rect& r = item->rect;
            // Zero inside the row. The bottom edge is already outside, hence the 1 added: with
            // rows 0 to 22 and 22 to 44, a point at y 50 is 29 from the first and 7 from the
            // second, so the second is taken.
            const int distance = point.y < r.top ? r.top - point.y : point.y >= r.bottom ? point.y - r.bottom + 1 : 0;
            if (bestDistance < 0 || distance < bestDistance) {
                bestDistance = distance;
                rowTop = r.top;
            }
        }
    }
    const int position = mVertical ? point.y : point.x;
    int last = -1;
    for (int i = 0; i < GetButtonCount(); ++i) {
        const gdi::Rect& r = mItems[static_cast<std::size_t>(i)]->rect;
        if (!mVertical && r.top != rowTop)
            continue;
        const int low = mVertical ? r.top : r.left;
        const int high = mVertical ? r.bottom : r.right;
        // Testing the far edge is enough, as the items of a row touch each other and start at 0.
        if (position < high) {
            mark.index = i;
            // The middle belongs to the far side: for an item from 23 to 46 the middle is 34, so
            // 33 means before it and 34 after it.
            mark.after = position >= (low + high) / 2;
            return true;
        }
        last = i;
    }
    // The point lies past the row's end. There is a last item by now, since the list is not empty
    // and rowTop came from one of its items.
    mark.index = last;
    mark.after = true;
    return true;
}

void ToolBarCtrl::SetInsertMark(const TBInsertMark& mark)
{
    // An index out of range becomes the empty mark, so passing a default mark clears the one
    // shown.
    const TBInsertMark next = mark.index >= 0 && mark.index < GetButtonCount() ? mark : TBInsertMark{};
    // Spares a repaint for each mouse move of a drag that stays on the same half of an item.
    if (next == mInsertMark)
        return;
    mInsertMark = next;
    mWidget->update();
}

void ToolBarCtrl::SetShowTooltips(bool show) { mShowTooltips = show; }

void ToolBarCtrl::SetCommandHandler(std::function<void(int)> handler) { mCommandHandler = std::move(handler); }

void ToolBarCtrl::SetTooltipSource(std::function<std::string(int)> source)
{
    // The texts are fetched now and kept in the actions; the source is asked again only for items
    // made later. An empty source clears them.
    mTooltipSource = std::move(source);
    for (const auto& item : mItems) {
        if (item->action)
            item->action->setToolTip(cp1252::ToQString(mTooltipSource ? mTooltipSource(item->button.command) : ""));
    }
}

void ToolBarCtrl::SetPromptSource(std::function<std::string(int)> source)
{
    mPromptSource = std::move(source);
    for (const auto& item : mItems) {
        if (item->action)
            item->action->setStatusTip(cp1252::ToQString(mPromptSource ? mPromptSource(item->button.command) : ""));
    }
}

// With the grab, moves and releases come to this window even when the drag began on a tool button
// or the pointer has left the control.
void ToolBarCtrl::CaptureMouse() { mWidget->grabMouse(); }

void ToolBarCtrl::ReleaseMouse()
{
    if (QWidget::mouseGrabber() == mWidget)
        mWidget->releaseMouse();
}

// Expects an item with its record set and both pointers null. Needs a Relayout afterwards to put
// the button in its place.
void ToolBarCtrl::MakeItemWindow(Item& item)
{
    if (IsSeparator(item.button))
        return;
    item.tool = new QToolButton(mWidget);
    item.tool->setAutoRaise(true);
    item.tool->setFixedSize(mButtonSize.cx, mButtonSize.cy);
    // A click must not take the keyboard focus away from the window the user is working in.
    item.tool->setFocusPolicy(Qt::NoFocus);
    item.tool->installEventFilter(mWidget);
    const int command = item.button.command;
    // A button with command 0 or -1 still takes its place and shows a picture, but has no action
    // and so runs nothing.
    if (command != 0 && command != -1) {
        item.action = new QAction(mWidget);
        SetCommandId(*item.action, command);
        // The record's state is read only here; enabling or disabling the action later does not
        // change the record.
        item.action->setEnabled((item.button.state & TBSTATE_ENABLED) != 0);
        if (mTooltipSource)
            item.action->setToolTip(cp1252::ToQString(mTooltipSource(command)));
        // The button takes the prompt from its action and sends it up to the frame's status bar on hover.
        if (mPromptSource)
            item.action->setStatusTip(cp1252::ToQString(mPromptSource(command)));
        // The command is captured by value, so the connection does not depend on the item's index
        // or lifetime. With the window as its context it ends when the window does, and the
        // control's destructor deletes that window.
        QObject::connect(item.action, &QAction::triggered, mWidget, [this, command] { RunCommand(command); });
        mWidget->addAction(item.action);
        item.tool->setDefaultAction(item.action);
    }
    RefreshItemImages(item);
    // A child made after its parent is already visible stays hidden until it is shown.
    item.tool->show();
}

void ToolBarCtrl::RefreshItemImages(Item& item)
{
    if (!item.tool)
        return;
    // Built afresh, so no picture of an earlier list remains. A state without a picture is left
    // out, and Qt then derives it from the ones present.
    QIcon icon;
    const int index = item.button.bitmap;
    if (mNormal && mNormal->GetImage(index))
        icon.addPixmap(mNormal->GetPixmap(index), QIcon::Normal);
    if (mHot && mHot->GetImage(index))
        icon.addPixmap(mHot->GetPixmap(index), QIcon::Active);
    if (mDisabled && mDisabled->GetImage(index))
        icon.addPixmap(mDisabled->GetPixmap(index), QIcon::Disabled);
    if (mNormal)
        item.tool->setIconSize({mNormal->GetImageWidth(), mNormal->GetImageHeight()});
    // A button with a default action copies the action's icon whenever the action changes, so an
    // icon set on the button alone would be lost.
    if (item.action)
        item.action->setIcon(icon);
    else
        item.tool->setIcon(icon);
}

gdi::Size ToolBarCtrl::ItemSize(const TBButton& button) const
{
    if (!IsSeparator(button))
        return mButtonSize;
    const int width = button.bitmap > 0 ? button.bitmap : kSeparatorWidth;
    // In a column, a separator with a command keeps its width and a button's height for the
    // control over it; a plain one becomes a gap as wide as a button and ignores its own width.
    if (mVertical)
        return button.command != 0 ? gdi::Size{width, mButtonSize.cy} : gdi::Size{mButtonSize.cx, kSeparatorWidth};
    return {width, mButtonSize.cy};
}

// Only computes and leaves the items alone, so CalcSize can try any width. At width 50, three
// buttons of 23 by 22 give two in the first row; the third would end at 69 and goes to 0, 22. A
// vertical control ignores the width.
std::vector<gdi::Rect> ToolBarCtrl::LayOut(int wrapWidth) const
{
    std::vector<gdi::Rect> rects;
    int x = 0;
    int y = 0;
    int lineExtent = 0;  // height of the row, or width of the column
    for (const auto& item : mItems) {
        const gdi::Size size = ItemSize(item->button);
        if (mVertical) {
            rects.push_back({0, y, size.cx, y + size.cy});
            y += size.cy;
            continue;
        }
        // The test for x above 0 keeps an item wider than the wrap width at the start of its row,
        // with no empty row before it.
        if (wrapWidth > 0 && x > 0 && x + size.cx > wrapWidth) {
            x = 0;
            y += lineExtent;
            lineExtent = 0;
        }
        rects.push_back({x, y, x + size.cx, y + size.cy});
        x += size.cx;
        lineExtent = std::max(lineExtent, size.cy);
    }
    return rects;
}

gdi::Size ToolBarCtrl::CalcSize(int wrapWidth) const
{
    gdi::Size size{0, 0};
    for (const gdi::Rect& r : LayOut(wrapWidth)) {
        size.cx = std::max(size.cx, r.right);
        size.cy = std::max(size.cy, r.bottom);
    }
    // An empty control still shows one button's place, so it can be found and dropped on.
    if (mItems.empty())
        size = mButtonSize;
    if (mVertical) {
        for (const gdi::Rect& r : LayOut(wrapWidth))
            size.cx = std::max(size.cx, r.Width());
    }
    return size;
}

// Must follow every change to the items, their sizes or the direction, as hit testing and drawing
// use the rects stored here.
void ToolBarCtrl::Relayout()
{
    const std::vector<gdi::Rect> rects = LayOut(mWrapWidth);
    for (std::size_t i = 0; i < mItems.size(); ++i) {
        Item& item = *mItems[i];
        item.rect = rects[i];
        if (item.tool)
            item.tool->move(item.rect.left, item.rect.top);
    }
    mWidget->updateGeometry();
    // Inside a layout the layout sizes the control from its size hint.
    const QWidget* parent = mWidget->parentWidget();
    const gdi::Size size = CalcSize(mWrapWidth);
    // Resizes only on a real difference, which is also what ends the round trip through
    // resizeEvent.
    if ((!parent || !parent->layout()) && mWidget->size() != QSize(size.cx, size.cy))
        mWidget->resize(size.cx, size.cy);
    mWidget->update();
    // Last, so the handler finds the rects and the control's size already settled.
    if (mLayoutHandler)
        mLayoutHandler();
}

void ToolBarCtrl::RunCommand(int command)
{
    // A handler replaces the router rather than adding to it; with neither, the press does
    // nothing.
    if (mCommandHandler)
        mCommandHandler(command);
    else if (CommandRouter* router = GetCommandRouter())
        router->Execute(command);
}

} // namespace mfc
