// The AV main frame: its commands, toolbars and spelling dialog.
#include "QWAVMainFrame.h"

#include "CTavrinAVView.h"
#include "CmdUI.h"
#include "MDIChildFrame.h"
#include "QSAVApp.h"
#include "QSAVDocument.h"
#include "QSAVElement.h"
#include "QSAVElementList.h"
#include "QSAVSpellSession.h"
#include "QSAVWindow.h"
#include "QSDialogFactory.h"
#include "QSDirectoryFactory.h"
#include "QSDirectorySpec.h"
#include "QSFileSpec.h"
#include "QSSpellingFolders.h"
#include "QWAVElementsDialog.h"
#include "QWAVFindReplaceDialog.h"
#include "QWAVReformatDialog.h"
#include "QWAVShortcutsWindow.h"
#include "QWAVSpellSessionWindow.h"
#include "QWAVSpellCheckDialog.h"
#include "QWSmallToolbarMgr.h"
#include "QWToolbarControl.h"
#include "QWToolbarResources.h"

#include <QDesktopServices>
#include <QDialog>
#include <QEvent>
#include <QUrl>

namespace {

constexpr int kFindReplace = 57636;
constexpr int kSpelling = 34785;
constexpr int kReformat = 34827;
constexpr int kElements = 34817;
constexpr int kCustomize = 50003;
// The toolbar's Customize button; the same as the menu's.
constexpr int kCustomizeButton = 32869;
constexpr int kHelpCommands[] = {57667, 57669, 57670, 57671};

} // namespace

QWAVMainFrame::QWAVMainFrame() : mSession(std::make_unique<QSAVSpellSession>(*this))
{
    MapFrameCommands();
    BuildButtonCatalogue();
}

QWAVMainFrame::~QWAVMainFrame()
{
    mSpelling.reset();
    mFindReplace.reset();
    mReformat.reset();
    mShortcuts.reset();
}

void QWAVMainFrame::MapFrameCommands()
{
    const auto hasScriptView = [this](mfc::CmdUI& ui) { ui.Enable(GetActiveAVView() != nullptr); };
    MapCommand(kFindReplace, [this] { OnFindReplace(); }, hasScriptView);
    MapCommand(kReformat, [this] { OnReformat(); }, hasScriptView);
    MapCommand(kElements, [this] { OnElements(); },
               [this](mfc::CmdUI& ui) { ui.Enable(GetActiveAVWindow() != nullptr); });
    MapCommand(kSpelling, [this] { OnSpelling(); }, hasScriptView);
    for (const int id : kHelpCommands)
        MapCommand(id, [this] { OnHelp(); });
    for (const int id : {kCustomize, kCustomizeButton}) {
        MapCommand(id, [this] {
            if (GetToolbarMgr())
                GetToolbarMgr()->Customize();
        }, [this](mfc::CmdUI& ui) { ui.Enable(GetToolbarMgr() != nullptr); });
    }
    // Without a script view nothing of the last one stays in sight.
    MapUpdate(CTavrinAVView::kPagePane, [](mfc::CmdUI& ui) { ui.SetText(""); });
    MapUpdate(CTavrinAVView::kElementPane, [](mfc::CmdUI& ui) { ui.SetText(""); });
    MapUpdate(CTavrinAVView::kElementBox, [](mfc::CmdUI& ui) {
        ui.Enable(false);
        ui.SetText("");
    });
}

void QWAVMainFrame::BuildButtonCatalogue()
{
    std::unique_ptr<QWSmallToolbarMgr> manager = NewSmallToolbarMgr(GetToolbarButtonBitmap(), "", "", "");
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

CTavrinAVView* QWAVMainFrame::GetActiveAVView() const { return dynamic_cast<CTavrinAVView*>(GetActiveView()); }

QSAVSpellSessionWindow* QWAVMainFrame::GetActiveWindow()
{
    CTavrinAVView* view = GetActiveAVView();
    return view ? view->GetSpellSessionWindow() : nullptr;
}

QSAVWindow* QWAVMainFrame::GetActiveAVWindow() const
{
    CTavrinAVView* view = GetActiveAVView();
    return view ? view->GetAVWindow() : nullptr;
}

// Spelling is there when a language is installed, wherever its dictionaries
// are: the program's own spelling folder or the system's shared ones.
void QWAVMainFrame::OnSpelling()
{
    if (ListLanguageFolders().empty()) {
        ShowAlert(kSpellCheckUnavailableMessage, kSpellCheckUnavailableDetail, kAlertOK, QSDialogType::Information,
                  0, "", "");
        return;
    }
    if (!GetActiveAVView())
        return;
    if (!mSpelling)
        mSpelling = std::make_unique<QWAVSpellCheckDialog>(*mSession);
    if (!mSpelling->HasWindow())
        mSpelling->Create(this);
    mSpelling->GetWindow()->show();
    mSpelling->GetWindow()->raise();
    mSpelling->ResetResult();
    mSpelling->FindNext();
}

QWAVActiveWindowFinder QWAVMainFrame::ActiveWindowFinder()
{
    return [this]() -> QWAVDialogWindowSite* {
        CTavrinAVView* view = GetActiveAVView();
        return view ? view->GetDialogSite() : nullptr;
    };
}

void QWAVMainFrame::OnFindReplace()
{
    // Made afresh every time, so texts and options start from nothing.
    mFindReplace.reset();
    mFindReplace = std::make_unique<QWAVFindReplaceDialog>(ActiveWindowFinder());
    if (!mFindReplace->Create(this))
        return;
    mFindReplace->GetWindow()->show();
    mFindReplace->GetWindow()->raise();
}

void QWAVMainFrame::OnReformat()
{
    QSAVApp* app = GetAVApp();
    ShowReformatDialog(mReformat, ActiveWindowFinder(), app ? app->GetPrefs() : nullptr, this);
}

void QWAVMainFrame::ShowReformatAfterImport()
{
    QSAVApp* app = GetAVApp();
    ShowReformatDialog(mReformat, ActiveWindowFinder(), app ? app->GetPrefs() : nullptr, this, false);
}

void QWAVMainFrame::ShowKeyboardShortcuts()
{
    QSAVApp* app = GetAVApp();
    ShowShortcutsWindow(mShortcuts, app ? app->GetPrefs() : nullptr, this);
}

void QWAVMainFrame::ToggleKeyboardShortcuts()
{
    // Closed as its close button closes it, so the next start leaves it closed too.
    if (IsShowingKeyboardShortcuts())
        mShortcuts->close();
    else
        ShowKeyboardShortcuts();
}

bool QWAVMainFrame::IsShowingKeyboardShortcuts() const { return mShortcuts && mShortcuts->isVisible(); }

void QWAVMainFrame::OnElements()
{
    CTavrinAVView* view = GetActiveAVView();
    QSAVWindow* window = GetActiveAVWindow();
    QSAVFormat* format = window ? window->GetCurrentFormat() : nullptr;
    if (!format || !view->GetAVDocument())
        return;
    if (RunElementsDialog(*view->GetAVDocument(), *format, view->FormatRefresh(), this))
        RefreshElementCombo();
}

void QWAVMainFrame::RefreshElementCombo()
{
    QSAVWindow* window = GetActiveAVWindow();
    QWToolbarMgr* toolbars = GetToolbarMgr();
    if (!window || !toolbars)
        return;
    toolbars->SendToToolbarControls(CTavrinAVView::kElementBox, QWControlMessage::ResetContent());
    const QSAVElementList visible = window->GetVisibleElements();
    for (const QSAVElement& element : visible.GetElements())
        toolbars->SendToToolbarControls(CTavrinAVView::kElementBox,
                                        QWControlMessage::AddString(element.GetDisplayName()));
}

void QWAVMainFrame::OnToolbarControlDropDown(int commandId)
{
    if (commandId == CTavrinAVView::kElementBox)
        RefreshElementCombo();
}

void QWAVMainFrame::OnHelp()
{
    // A help command that does nothing leaves the writer wondering whether it
    // was given at all: what stands in the way is told.
    QSDirectoryFactory& folders = QSDirectoryFactory::Get();
    const bool haveFolder = folders.GetDataFolderSpec().Exists() && folders.GetHelpFolderSpec().Exists();
    const QSFileSpec manual = haveFolder ? QSFileSpec(folders.GetHelpFolderSpec(), "User Manual.pdf") : QSFileSpec();
    if (!haveFolder || !manual.Exists()) {
        ShowAlert("The User Manual is not installed.",
                  "Tavrin AV shows the file \"User Manual.pdf\" of its Help folder, which this installation does not have.",
                  kAlertOK, QSDialogType::Information, 0, "", "");
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromLocal8Bit(manual.GetFullPath().c_str()))))
        ShowAlert("The User Manual could not be shown.", "No program to show PDF files was found.", kAlertOK,
                  QSDialogType::Information, 0, "", "");
}

// The Reformat dialog follows the active script; once the last one has
// closed, it and the status bar's message pane (the view's Tab and Enter
// hints, which nothing writes again without a view) show nothing of it.
void QWAVMainFrame::OnActiveChildChanged()
{
    if (mReformat)
        mReformat->FollowActiveWindow();
    if (!GetActiveAVView())
        ShowIdleStatusText();
}

void QWAVMainFrame::changeEvent(QEvent* event)
{
    QWMainFrame::changeEvent(event);
    // Coming back to the program, the next search starts from the writer's new selection.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && mSpelling)
        mSpelling->ResetResult();
}
