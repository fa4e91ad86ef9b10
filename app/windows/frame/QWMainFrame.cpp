// The general main frame: placement, status bar, toolbar list and the platform's view of the main window.
#include "QWMainFrame.h"

#include "CmdUI.h"
#include "Cp1252.h"
#include "GdiQt.h"
#include "MDIChildFrame.h"
#include "Profile.h"
#include "QWStatusBar.h"
#include "QWToolbar.h"
#include "QWToolbarControl.h"
#include "QWToolbarMgr.h"
#include "QWWindowPlacement.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

namespace {

// ShowFromPlacement reads this section and entry and OnClose writes them, so both must use the
// same names for the bar's visibility to last between runs.
constexpr const char* kStatusBarSection = "Status Bar";
constexpr const char* kStatusBarShown = "Shown";

} // namespace

// The status bar object exists from here on, so the other methods use mStatusBar without a null
// test; its widget comes only with Create in ShowFromPlacement. The toolbar manager is set later
// and is tested for null.
QWMainFrame::QWMainFrame() : mStatusBar(QWStatusBarFactory::NewStatusBar())
{
    // One handler serves the whole range; the id itself tells which toolbar is meant.
    MapCommandRange(kToolbarListFirst, kToolbarListLast, [this](int id) { OnToggleToolbar(id); });
    MapCommand(kViewStatusBar, [this] { mStatusBar->Show(!mStatusBar->IsVisible()); },
               [this](mfc::CmdUI& ui) { ui.SetCheck(mStatusBar->IsVisible() ? 1 : 0); });
}

QWMainFrame::~QWMainFrame()
{
    // Toolbars hold control bars of this window; they go first.
    mToolbarMgr.reset();
}

QWStatusBarInterface* QWMainFrame::GetStatusBar() { return mStatusBar.get(); }

QWToolbarControl* QWMainFrame::GetToolbarCommandSource() const
{
    return mToolbarMgr ? mToolbarMgr->GetCommandSource() : nullptr;
}

void QWMainFrame::SendToolbarControlMessage(std::int32_t commandId, std::int32_t message, std::intptr_t first,
                                            std::intptr_t second)
{
    if (mToolbarMgr)
        mToolbarMgr->SendToToolbarControls(commandId, QWControlMessage{message, first, second});
}

void QWMainFrame::SetStatusText(const std::string& text)
{
    // A menu being tracked shows the prompts of its items there.
    if (text.empty() || QApplication::activePopupWidget())
        return;
    mStatusBar->SetPaneText(0, text);
    // From now on ShowIdleStatusText leaves the pane alone, until RestoreStatusText puts the idle
    // text back.
    mIdleText = false;
}

void QWMainFrame::RestoreStatusText()
{
    // With the idle text current nothing is written, so a hint put straight into the pane stays;
    // ShowIdleStatusText is what replaces such a hint.
    if (mIdleText)
        return;
    mStatusBar->SetPaneText(0, mIdleTextValue);
    mIdleText = true;
}

void QWMainFrame::ShowIdleStatusText()
{
    if (mIdleText)
        mStatusBar->SetPaneText(0, mIdleTextValue);
}

bool QWMainFrame::OpenClipboard() { return true; }

QSWindowState QWMainFrame::GetActiveChildState()
{
    mfc::MDIChildFrame* child = GetActiveChild();
    if (!child)
        return QSWindowState();
    // The normal rectangle is reported even for a maximised or minimised child, so its restored
    // size is not lost.
    const QRect normal = child->NormalGeometry();
    const std::int32_t show = child->isMaximized()   ? kWindowShowMaximized
                              : child->isMinimized() ? kWindowShowMinimized
                                                     : kWindowShowNormal;
    return QSWindowState(show, QSRect(normal.x(), normal.y(), normal.width(), normal.height()), true);
}

void QWMainFrame::SetToolbarMgr(std::unique_ptr<QWToolbarMgr> manager) { mToolbarMgr = std::move(manager); }

std::vector<std::int32_t> QWMainFrame::GetStatusIndicators() const
{
    // The order is that of the panes, and the first entry gets the stretching message pane. 34869
    // and 34870 start without text, while the last four start with their key names.
    return {0, 34869, 34870, 59137, 59138, 59139, 59140};
}

void QWMainFrame::ShowFromPlacement(int showCommand)
{
    QWWindowPlacement placement;
    int show = showCommand;
    if (ReadWindowPlacement(placement)) {
        // Only the normal command yields to the stored state: command 3 with a stored 2 still
        // shows maximised, though the stored rectangle is used either way.
        if (show == kSwShowNormal)
            show = static_cast<int>(placement.showCommand);
        // Set before the window is maximised or minimised, so that restoring it returns to this
        // rectangle.
        setGeometry(gdi::ToQRect(placement.normalPosition));
    } else if (show == kSwShowNormal) {
        show = kSwShowMaximized;
    }
    if (show == kSwShowMaximized)
        showMaximized();
    else if (show == kSwShowMinimized || show == kSwMinimize)
        showMinimized();
    else
        showNormal();
    // Create leaves the bar hidden and Show does nothing without a bar, so the two must run in
    // this order. Without a profile entry the default of 1 shows it.
    mStatusBar->Create(*this, GetStatusIndicators());
    mStatusBar->Show(mfc::GetProfileInt(kStatusBarSection, kStatusBarShown, 1) == 1);
}

bool QWMainFrame::OnClose()
{
    // A refused close stores nothing.
    if (!MDIFrame::OnClose())
        return false;
    QWWindowPlacement placement;
    placement.flags = isMaximized() ? 2u : 0u;
    placement.showCommand = isMaximized() ? kSwShowMaximized : isMinimized() ? kSwShowMinimized : kSwShowNormal;
    // A maximised window's own geometry fills the screen; storing that would lose the size to
    // restore to.
    placement.normalPosition = gdi::FromQRect(isMaximized() || isMinimized() ? normalGeometry() : geometry());
    WriteWindowPlacement(placement);
    mfc::WriteProfileInt(kStatusBarSection, kStatusBarShown, mStatusBar->IsVisible() ? 1 : 0);
    if (mToolbarMgr)
        mToolbarMgr->SaveState();
    return true;
}

void QWMainFrame::OnToggleToolbar(int id)
{
    if (!mToolbarMgr)
        return;
    // Id 40002 gives index 2. An id below the range would wrap to a huge index and fail the size
    // test, as one past the last toolbar does.
    const auto index = static_cast<std::size_t>(id - kToolbarListFirst);
    const auto& toolbars = mToolbarMgr->GetToolbars();
    if (index < toolbars.size())
        mToolbarMgr->ShowToolbar(toolbars[index]->GetId(), !toolbars[index]->IsVisible());
}

void QWMainFrame::OnUpdateToolbarList(QMenu& menu)
{
    // actions() returns a copy of the list, so removing items from the menu does not disturb this
    // loop.
    for (QAction* action : menu.actions()) {
        const int id = mfc::GetCommandId(*action);
        if (id >= kToolbarListFirst && id <= kToolbarListLast) {
            menu.removeAction(action);
            action->deleteLater();
        }
    }
    if (!mToolbarMgr)
        return;
    // Taken after the old items are gone. Inserting each new item before this same action keeps
    // the toolbars in order at the top of the popup; null appends them to an empty menu.
    QAction* before = menu.actions().isEmpty() ? nullptr : menu.actions().front();
    int i = 0;
    for (const auto& toolbar : mToolbarMgr->GetToolbars()) {
        if (kToolbarListFirst + i > kToolbarListLast)
            break;
        auto* action = new QAction(cp1252::ToQString(toolbar->GetName()), &menu);
        mfc::SetCommandId(*action, kToolbarListFirst + i);
        action->setCheckable(true);
        action->setChecked(toolbar->IsVisible());
        menu.insertAction(before, action);
        GetRouter().Connect(*action);
        ++i;
    }
}

void QWMainFrame::OnInitMenuPopup(QMenu& menu)
{
    MDIFrame::OnInitMenuPopup(menu);
    for (QAction* action : menu.actions()) {
        // The first toolbar id marks the popup that holds the list. The rebuild removes actions
        // this loop's copy still names, so the loop ends there.
        if (mfc::GetCommandId(*action) == kToolbarListFirst) {
            OnUpdateToolbarList(menu);
            break;
        }
    }
}

void QWMainFrame::UpdateCommandUI()
{
    if (mToolbarMgr)
        mToolbarMgr->UpdateCommandUI(GetRouter());
    mStatusBar->UpdateCommandUI(GetRouter());
}
