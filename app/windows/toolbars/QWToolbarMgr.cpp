// The toolbar manager: toolbars made from the catalogue and from stored states, ids, names, button drags, the stored layout.
#include "QWToolbarMgr.h"

#include "CommandTarget.h"
#include "DockState.h"
#include "QSException.h"
#include "QSPrefsDataStore.h"
#include "QSStringResource.h"
#include "QWToolbarCustomizeDlg.h"
#include "QWToolbarDockStore.h"

#include <algorithm>
#include <set>

namespace {

constexpr char kStoredTag[] = "TooL";
constexpr std::int32_t kDefaultControlWidth = 125;
constexpr std::int32_t kNewToolbarNameString = 65007;

bool IsToolbarId(std::int32_t id) { return id >= kFirstToolbarId && id < kFirstToolbarId + kToolbarIdCount; }

// A stored next id below the first toolbar id is counted from it.
std::int32_t NormalisedNextId(std::int32_t stored)
{
    // A stored 5 becomes 40005 and 0 becomes 40000. The result is clamped to 40000 through 40100,
    // where 40100, one past the last id, means the range has been used to its end.
    const std::int64_t id = stored < kFirstToolbarId ? std::int64_t{stored} + kFirstToolbarId : stored;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(id, kFirstToolbarId, kFirstToolbarId + kToolbarIdCount));
}

} // namespace

QWToolbarMgr::QWToolbarMgr(bool withKeyboardPage) : mWithKeyboardPage(withKeyboardPage) {}

QWToolbarMgr::~QWToolbarMgr()
{
    // The drag source is a plain pointer to one of the toolbars, so it is dropped before they are.
    // The toolbars then go before the control data, while the manager's other members still exist.
    mDragSource = nullptr;
    mToolbars.clear();
    mControlData.clear();
}

void QWToolbarMgr::ReadFromStream(QSIStream& stream)
{
    // Reading throws before any member has changed, which is what lets LoadState keep the present
    // toolbars when the stored value is damaged. The catalogue read here is not adopted: the
    // program's own stays in force.
    QWToolbarLayout layout;
    ReadToolbarLayout(stream, layout);
    SetLargeButtons(layout.largeButtons);
    mShowTooltips = layout.showTooltips;
    mNextToolbarId = NormalisedNextId(layout.nextToolbarId);
    ReplaceToolbars(RestorableStates(layout.states));
    // Set again once the new toolbars exist, so that each of them gets the setting.
    SetShowTooltips(layout.showTooltips);
}

void QWToolbarMgr::WriteToStream(QSOStream& stream) const
{
    QWToolbarLayout layout;
    layout.largeButtons = GetLargeButtons();
    layout.showTooltips = mShowTooltips;
    layout.catalogue = mCatalogue;
    layout.states = GetToolbarStates();
    layout.nextToolbarId = mNextToolbarId;
    WriteToolbarLayout(stream, layout);
}

void QWToolbarMgr::SetCatalogue(std::vector<QWToolbarButton> catalogue, QWToolbarFrame& frame)
{
    // Only the frame's address is kept, so the frame must stay alive as long as the manager uses
    // it.
    mFrame = &frame;
    mCatalogue = std::move(catalogue);
}

void QWToolbarMgr::RegisterControlData(std::int32_t commandId, std::unique_ptr<QWToolbarControlData> data)
{
    // emplace doesn't replace an entry, so the first data registered for a command stays. Null
    // data is ignored.
    if (data)
        mControlData.emplace(commandId, std::move(data));
}

const QWToolbarControlData& QWToolbarMgr::GetControlData(std::int32_t commandId) const
{
    // Shared by all commands without data of their own; being static, it can be returned by
    // reference.
    static const QWToolbarControlData kDefaultData(kDefaultControlWidth);
    const auto found = mControlData.find(commandId);
    return found == mControlData.end() ? kDefaultData : *found->second;
}

QWToolbar* QWToolbarMgr::NewToolbar(const std::string& name, const std::vector<QWToolbarButton>& buttons,
                                    bool visible, bool docked, std::int32_t id, bool userDefined)
{
    // An id of -1 asks for a free one. If all 100 are taken it stays -1, fails the next test, and
    // the caller gets null, as with an id that is out of range or in use.
    if (id == -1)
        id = TakeFreeToolbarId();
    if (!IsToolbarId(id) || !IsToolbarIdFree(id))
        return nullptr;
    // The next id only ever rises here: with 40003 stored, making toolbar 40007 raises it to
    // 40008, and making 40099 raises it to the limit 40100.
    mNextToolbarId = std::max(mNextToolbarId, std::min(id + 1, kFirstToolbarId + kToolbarIdCount));
    std::unique_ptr<QWToolbar> toolbar = CreateToolbar(name, buttons, visible, docked, id, userDefined);
    if (!toolbar)
        return nullptr;
    mToolbars.push_back(std::move(toolbar));
    // The manager owns the toolbar; the pointer is good until the toolbar is deleted or all of
    // them are replaced.
    return mToolbars.back().get();
}

QWToolbar* QWToolbarMgr::AddToolbar(const std::string& name, const std::vector<std::int32_t>& commandIds,
                                    bool visible, bool docked, bool userDefined)
{
    std::vector<QWToolbarButton> buttons;
    // Buttons follow the order of the command ids. An id the catalogue doesn't have adds nothing,
    // and one it lists twice adds both entries.
    for (const std::int32_t command : commandIds) {
        for (const QWToolbarButton& button : mCatalogue) {
            if (button.commandId == command)
                buttons.push_back(button);
        }
    }
    return NewToolbar(name, buttons, visible, docked, -1, userDefined);
}

QWToolbar* QWToolbarMgr::CreateToolbarFromState(const QWToolbarState& state)
{
    // Made hidden and docked; the stored docking layout, applied afterwards, decides which
    // toolbars show and where.
    return NewToolbar(state.name, state.buttons, false, true, state.toolbarId, state.userDefined);
}

std::vector<QWToolbarState> QWToolbarMgr::GetToolbarStates() const
{
    std::vector<QWToolbarState> states;
    for (const auto& toolbar : mToolbars)
        states.emplace_back(toolbar->GetName(), toolbar->GetButtons(), toolbar->GetId(), toolbar->IsUserDefined());
    return states;
}

QWToolbar* QWToolbarMgr::FindToolbar(std::int32_t id) const
{
    for (const auto& toolbar : mToolbars) {
        if (toolbar->GetId() == id)
            return toolbar.get();
    }
    return nullptr;
}

void QWToolbarMgr::SaveState()
{
    // The layout is kept in two places: docking positions in the dock store, and names, buttons
    // and ids in the preferences store. Without a frame only the second is written.
    if (mFrame) {
        std::vector<mfc::ControlBar*> bars;
        for (const auto& toolbar : mToolbars)
            bars.push_back(&toolbar->GetBar());
        SaveToolbarDockState(mfc::GetDockState(bars));
    }
    if (QSPrefsDataStore* store = QSPrefsDataStore::GetInstance())
        store->WriteObject(*this, kStoredTag);
}

void QWToolbarMgr::LoadState()
{
    mStoredLayoutFound = false;
    QSPrefsDataStore* store = QSPrefsDataStore::GetInstance();
    if (!store)
        return;
    // A damaged value changes nothing: the toolbars the program made stay.
    try {
        mStoredLayoutFound = store->ReadObject(*this, kStoredTag);
    } catch (const QSException&) {
        mStoredLayoutFound = false;
    }
}

void QWToolbarMgr::RestoreState()
{
    LoadState();
    // Docking records are matched to existing bars, so they are applied after the toolbars have
    // been rebuilt, and only if a stored layout was really read.
    if (mStoredLayoutFound)
        LoadDockingLayout();
    RecalcToolbars();
}

void QWToolbarMgr::LoadDockingLayout()
{
    std::vector<mfc::BarState> states;
    if (!LoadToolbarDockState(states))
        return;
    std::vector<mfc::ControlBar*> bars;
    for (const auto& toolbar : mToolbars)
        bars.push_back(&toolbar->GetBar());
    mfc::SetDockState(bars, states);
    // The docking layout was applied to the bars, so each toolbar now takes its visibility from
    // its bar.
    for (const auto& toolbar : mToolbars)
        toolbar->SetVisible(toolbar->GetBar().IsShown());
}

void QWToolbarMgr::SetShowTooltips(bool show)
{
    mShowTooltips = show;
    for (const auto& toolbar : mToolbars)
        toolbar->SetShowTooltips(show);
}

void QWToolbarMgr::RecalcToolbars()
{
    for (const auto& toolbar : mToolbars)
        toolbar->RecalcLayout();
}

void QWToolbarMgr::SetCustomizing(bool customizing)
{
    mCustomizing = customizing;
    for (const auto& toolbar : mToolbars)
        toolbar->EnableControls(!customizing);
}

std::string QWToolbarMgr::NewToolbarName(const std::string& base) const
{
    const std::string stem =
        base.empty() ? GetNumberedText(kNewToolbarNameString, "New Toolbar") : base.substr(0, kMaxToolbarNameLength);
    // If "Tools" and "Tools1" are taken, the answer is "Tools2". The number is added to the stem
    // each time, not to the last candidate, and the search ends because there are finitely many
    // toolbars.
    std::string candidate = stem;
    int counter = 0;
    for (bool taken = true; taken;) {
        taken = std::any_of(mToolbars.begin(), mToolbars.end(),
                            [&candidate](const auto& toolbar) { return toolbar->GetName() == candidate; });
        if (taken)
            candidate = stem + std::to_string(++counter);
    }
    return candidate;
}

bool QWToolbarMgr::IsUserToolbar(std::int32_t id) const
{
    const QWToolbar* toolbar = FindToolbar(id);
    return toolbar && toolbar->IsUserDefined();
}

void QWToolbarMgr::ShowToolbar(std::int32_t id, bool show)
{
    if (QWToolbar* toolbar = FindToolbar(id)) {
        toolbar->SetVisible(show);
        RecalcToolbars();
    }
}

void QWToolbarMgr::DeleteToolbar(std::int32_t id)
{
    // Toolbars the program made can't be deleted. An unknown id stops here as well, so the search
    // below always finds its toolbar.
    if (!IsUserToolbar(id))
        return;
    const auto found = std::find_if(mToolbars.begin(), mToolbars.end(),
                                    [id](const auto& toolbar) { return toolbar->GetId() == id; });
    // The drag must end while its source still exists, because EndDrag calls the source.
    if (found->get() == mDragSource)
        EndDrag();
    mToolbars.erase(found);
}

void QWToolbarMgr::SendToToolbarControls(std::int32_t commandId, const QWControlMessage& message)
{
    // A command's control may stand on several toolbars, so each toolbar gets the message; no
    // result is passed back.
    for (const auto& toolbar : mToolbars)
        toolbar->SendToControls(commandId, message);
}

std::int32_t QWToolbarMgr::FindImageIndex(const QWToolbarButton& button) const
{
    for (const QWToolbarButton& entry : mCatalogue) {
        if (entry.IsSameButton(button))
            return entry.imageIndex;
    }
    return -1;
}

void QWToolbarMgr::UpdateCommandUI(mfc::CommandRouter& router)
{
    for (const auto& toolbar : mToolbars)
        toolbar->UpdateCommandUI(router);
}

void QWToolbarMgr::BeginDrag(QWToolbar* source, const QWToolbarButton& button)
{
    // Two kinds of drag start here. A real button is carried by the manager itself; a none button
    // means that the source toolbar holds the dragged one, and only then is the source remembered.
    mDraggedButton = button;
    if (button.IsNone())
        mDragSource = source;
}

bool QWToolbarMgr::IsDragging() const { return mDragSource || !mDraggedButton.IsNone(); }

void QWToolbarMgr::UpdateInsertMarks(const gdi::Point& screenPoint)
{
    for (const auto& toolbar : mToolbars)
        toolbar->UpdateInsertMark(screenPoint);
}

QWToolbarButton QWToolbarMgr::TakeDraggedButton()
{
    // A button carried by the manager is handed out as a copy. One dragged from a toolbar is
    // copied first and then removed there, which makes the drop a move.
    if (!mDraggedButton.IsNone())
        return mDraggedButton;
    if (mDragSource && mDragSource->IsDraggingButton()) {
        QWToolbarButton button = mDragSource->GetDraggedButton();
        mDragSource->RemoveDraggedButton();
        return button;
    }
    return {};
}

void QWToolbarMgr::DropAt(const gdi::Point& screenPoint, bool allowNewToolbar)
{
    // Taken before the target is looked for, so a toolbar button dropped where there is no
    // toolbar, with no new one allowed, is gone from its toolbar.
    const QWToolbarButton button = TakeDraggedButton();
    // A combo box may be dropped without an image; any other button needs an image index. This
    // also keeps an empty drag from adding anything.
    if (button.kind == QWToolbarButton::kComboBox || button.imageIndex != -1) {
        const auto target = std::find_if(mToolbars.begin(), mToolbars.end(), [&screenPoint](const auto& toolbar) {
            return gdi::Contains(toolbar->GetClientScreenRect(), screenPoint);
        });
        if (target != mToolbars.end()) {
            (*target)->DropButton(button);
        } else if (allowNewToolbar) {
            // The new toolbar is visible, floating and user-defined, so it can be deleted later.
            // It is null when no toolbar id is free, and then nothing is moved.
            if (QWToolbar* made = NewToolbar(NewToolbarName({}), {button}, true, false, -1, true))
                made->MoveFloatingFrame(screenPoint);
        }
    }
    EndDrag();
}

void QWToolbarMgr::EndDrag()
{
    if (mDragSource)
        mDragSource->EndButtonDrag();
    mDragSource = nullptr;
    mDraggedButton = QWToolbarButton();
    // UpdateInsertMarks reaches every toolbar, so the mark is cleared on every one, not just on
    // the source. This also runs with no drag under way, as ReplaceToolbars does.
    for (const auto& toolbar : mToolbars)
        toolbar->GetCtrl().SetInsertMark({});
    RecalcToolbars();
}

void QWToolbarMgr::Customize() { RunToolbarCustomize(*this); }

void QWToolbarMgr::RunCommand(int command, QWToolbarControl* source)
{
    // Puts the previous source back on every way out, exceptions included. If control A's command
    // runs one from control B, the source is B during the inner command and A again after it.
    struct SourceScope {
        QWToolbarControl*& current;
        QWToolbarControl* outer;
        ~SourceScope() { current = outer; }
    } scope{mCommandSource, mCommandSource};
    mCommandSource = source;
    // A handler, when set, takes the command instead of the router; with neither, nothing happens.
    if (mCommandHandler)
        mCommandHandler(command);
    else if (mfc::CommandRouter* router = mfc::GetCommandRouter())
        router->Execute(command);
}

std::int32_t QWToolbarMgr::TakeFreeToolbarId()
{
    // The lowest free id is chosen, so the id of a deleted toolbar is used again. Nothing is
    // reserved: the id counts as taken only once its toolbar is in the list.
    for (std::int32_t id = kFirstToolbarId; id < kFirstToolbarId + kToolbarIdCount; ++id) {
        if (IsToolbarIdFree(id))
            return id;
    }
    return -1;
}

bool QWToolbarMgr::IsToolbarIdFree(std::int32_t id) const { return FindToolbar(id) == nullptr; }

QWToolbarButton QWToolbarMgr::CatalogueButton(std::int32_t commandId) const
{
    for (const QWToolbarButton& button : mCatalogue) {
        if (button.commandId == commandId)
            return button;
    }
    return {};
}

std::vector<QWToolbarState> QWToolbarMgr::RestorableStates(const std::vector<QWToolbarState>& stored) const
{
    // Stored ids are kept when they are toolbar ids and not taken twice; the
    // others get free ids once every kept one is known.
    std::vector<QWToolbarState> states;
    std::set<std::int32_t> taken;
    for (const QWToolbarState& state : stored) {
        // With at most 100 states for 100 ids, the second pass always finds a free id within the
        // range.
        if (states.size() >= static_cast<std::size_t>(kToolbarIdCount))
            break;
        QWToolbarState restored(state.name, {}, state.toolbarId, state.userDefined);
        if (!IsToolbarId(state.toolbarId) || !taken.insert(state.toolbarId).second)
            restored.toolbarId = -1;
        // Only the program's own buttons come back, as the catalogue describes them.
        for (const QWToolbarButton& button : state.buttons) {
            // A button whose command is no longer in the catalogue is dropped, but its toolbar
            // stays, even if it ends up empty.
            const QWToolbarButton known = CatalogueButton(button.commandId);
            if (!known.IsNone())
                restored.buttons.push_back(known);
        }
        states.push_back(std::move(restored));
    }
    // Stored ids 40002, 40002 and 7 come out as 40002, 40000 and 40001: the first is kept, while
    // the repeated one and the one out of range get the lowest free ids.
    std::int32_t next = kFirstToolbarId;
    for (QWToolbarState& state : states) {
        if (state.toolbarId != -1)
            continue;
        while (taken.count(next))
            ++next;
        state.toolbarId = next;
        taken.insert(next);
    }
    return states;
}

void QWToolbarMgr::ReplaceToolbars(const std::vector<QWToolbarState>& states)
{
    // Ended before the toolbars are destroyed, since the drag source would otherwise point to a
    // deleted toolbar.
    EndDrag();
    mToolbars.clear();
    for (const QWToolbarState& state : states)
        CreateToolbarFromState(state);
}
