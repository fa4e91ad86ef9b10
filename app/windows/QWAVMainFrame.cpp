// The AV main frame: its commands, toolbars, spelling dialog and timer.
#include "QWAVMainFrame.h"

#include "CTavrinAVView.h"
#include "CmdUI.h"
#include "MDIChildFrame.h"
#include "QSAVSpellSession.h"
#include "QSAVWindow.h"
#include "QSDialogFactory.h"
#include "QSDirectoryFactory.h"
#include "QSDirectorySpec.h"
#include "QSFileSpec.h"
#include "QWAVSpellCheckDialog.h"
#include "QWSmallToolbarMgr.h"
#include "QWToolbarResources.h"

#include <QDesktopServices>
#include <QDialog>
#include <QEvent>
#include <QUrl>

namespace {

// Ties the frame's command numbers to handlers and enabling rules, and owns the spell session with
// its dialog. The constructor maps the commands before it builds the toolbar catalogue;
// ShowMainFrame later shows the window and then restores the stored toolbars. The spelling command
// makes its dialog on first use and keeps it, and the dialog works on the frame's one session.
constexpr int kFindReplace = 57636;
constexpr int kSpelling = 34785;
constexpr int kReformat = 34827;
constexpr int kElements = 34817;
constexpr int kCustomize = 50003;
constexpr int kHelpCommands[] = {57667, 57669, 57670, 57671};

} // namespace

QWAVMainFrame::QWAVMainFrame() : mSession(std::make_unique<QSAVSpellSession>(*this))
{
    // The ticks only wake the event loop, so idle work runs at least every two seconds.
    mTimer.setInterval(kTimerMilliseconds);
    mTimer.start();
    MapFrameCommands();
    BuildButtonCatalogue();
}

QWAVMainFrame::~QWAVMainFrame()
{
    mTimer.stop();
    // The dialog was made on the session and with this frame as its parent, so it goes while both
    // still exist.
    mSpelling.reset();
}

void QWAVMainFrame::MapFrameCommands()
{
    // Asked at each update of the command, so Spelling follows the view that is active then.
    const auto hasScriptView = [this](mfc::CmdUI& ui) { ui.Enable(GetActiveAVView() != nullptr); };
    // Their dialogs come with the dialogs' own work; until then the commands stay greyed.
    MapUpdate(kFindReplace, [](mfc::CmdUI& ui) { ui.Enable(false); });
    MapUpdate(kReformat, [](mfc::CmdUI& ui) { ui.Enable(false); });
    MapUpdate(kElements, [](mfc::CmdUI& ui) { ui.Enable(false); });
    MapCommand(kSpelling, [this] { OnSpelling(); }, hasScriptView);
    for (const int id : kHelpCommands)
        MapCommand(id, [this] { OnHelp(); });
    // The manager is looked up at each call because the constructor maps the commands before a
    // manager has been set.
    MapCommand(kCustomize, [this] {
        if (GetToolbarMgr())
            GetToolbarMgr()->Customize();
    }, [this](mfc::CmdUI& ui) { ui.Enable(GetToolbarMgr() != nullptr); });
    MapUpdate(CTavrinAVView::kPagePane, [](mfc::CmdUI& ui) { ui.SetText(""); });
    MapUpdate(CTavrinAVView::kElementPane, [](mfc::CmdUI& ui) { ui.SetText(""); });
}

void QWAVMainFrame::BuildButtonCatalogue()
{
    std::unique_ptr<QWSmallToolbarMgr> manager = NewSmallToolbarMgr(GetToolbarButtonBitmap(), "", "", "");
    // Taken before the move, which leaves the pointer null. The manager itself does not move, so
    // the reference still serves for the default toolbars.
    QWSmallToolbarMgr& made = *manager;
    SetToolbarMgr(std::move(manager));
    SetUpDefaultToolbars(made, *this);
}

void QWAVMainFrame::ShowMainFrame(int showCommand)
{
    ShowFromPlacement(showCommand);
    if (GetToolbarMgr())
        GetToolbarMgr()->RestoreState();
}

// Null both when no view is active and when the active view is of another class.
CTavrinAVView* QWAVMainFrame::GetActiveAVView() const { return dynamic_cast<CTavrinAVView*>(GetActiveView()); }

QSAVWindow* QWAVMainFrame::GetActiveAVWindow() const
{
    CTavrinAVView* view = GetActiveAVView();
    return view ? view->GetAVWindow() : nullptr;
}

void QWAVMainFrame::OnSpelling()
{
    // Tested before the view, so a missing spelling folder is reported even when no script is
    // open.
    if (!QSDirectoryFactory::Get().GetSpellingFolderSpec().Exists()) {
        ShowAlert("Spell Check is not available.",
                  "Please check  that the dictionary and thesaurus files are installed correctly,", kAlertOK,
                  QSDialogType::Information, 0, "", "");
        return;
    }
    if (!GetActiveAVView())
        return;
    if (!mSpelling)
        mSpelling = std::make_unique<QWAVSpellCheckDialog>(*mSession);
    // The dialog object can be without a window; it then gets one here and keeps its session.
    if (!mSpelling->HasWindow())
        mSpelling->Create(this);
    mSpelling->GetWindow()->show();
    mSpelling->GetWindow()->raise();
    // The earlier result is dropped before the search, as it is when the program is activated
    // again.
    mSpelling->ResetResult();
    mSpelling->FindNext();
}

void QWAVMainFrame::OnHelp()
{
    QSDirectoryFactory& folders = QSDirectoryFactory::Get();
    if (!folders.GetDataFolderSpec().Exists() || !folders.GetHelpFolderSpec().Exists())
        return;
    const QSFileSpec manual(folders.GetHelpFolderSpec(), "User Manual.pdf");
    // The path holds bytes in the system's local encoding and is decoded as such. A missing
    // manual, like a missing folder, makes the command do nothing.
    if (manual.Exists())
        QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromLocal8Bit(manual.GetFullPath().c_str())));
}

void QWAVMainFrame::changeEvent(QEvent* event)
{
    QWMainFrame::changeEvent(event);
    // Coming back to the program, the next search starts from the writer's new selection.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && mSpelling)
        mSpelling->ResetResult();
}
