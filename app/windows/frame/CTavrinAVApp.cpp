// The application object: start-up of the frame and the document template, idle passes, and opening files by their kind.
#include "CTavrinAVApp.h"

#include "CAboutDlg.h"
#include "CChildFrame.h"
#include "CmdUI.h"
#include "CommandFailure.h"
#include "CTavrinAVView.h"
#include "DocTemplate.h"
#include "File.h"
#include "MenuResource.h"
#include "NativePath.h"
#include "PathText.h"
#include "Profile.h"
#include "QSAVAppPrefs.h"
#include "QSAVDocument.h"
#include "QSAVOpenerRegistry.h"
#include "QSAVRTFImport.h"
#include "QSAVScriptTooLarge.h"
#include "QSAVScrapFlavors.h"
#include "QSAVSpellDrawer.h"
#include "QSAVTextImport.h"
#include "QSCoreStrings.h"
#include "QSDialogFactory.h"
#include "QSException.h"
#include "QSFile.h"
#include "QSFileTypeTable.h"
#include "QSIdleHandler.h"
#include "QSPictureFactory.h"
#include "QSStringResourceMgr.h"
#include "QWAVCommonDialogFactory.h"
#include "QWAVDocument.h"
#include "QWAVMainFrame.h"
#include "QWAVMultiColumnImportWindow.h"
#include "QWAVCancelledWork.h"
#include "QWAVOpenProgress.h"
#include "QWAVSupportDlg.h"
#include "QWAVWebAddresses.h"
#include "QWFileDialog.h"
#include "QWFileSpec.h"
#include "QWShortcutTable.h"
#include "QWToolbarResources.h"
#include "QWUserLiason.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMetaObject>
#include <QPageSetupDialog>
#include <QPointer>
#include <QPrinter>

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int kSharingViolation = 32;
constexpr int kFailedToCreateDocument = 61700;

const char kTemplateString[] =
    "\nDocument\nQSAV\nTavrin AV Files (*.qvx)\n.qvx\nTavrinAV.Document\nTavrin AV Document";
const char kOpenFilter[] =
    "Tavrin AV Documents (*.qvx;*.qvxt;*.av)|*.qvx; *.qvxt; *.av|Rtf Documents (*.rtf)|*.rtf|File Converter - "
    "Tavrin Documents (*.fcf)|*.fcf|Plain Text Documents (*.txt)|*.txt| All Files (*.*)|*.*||";

void StopAlert(const std::string& text) { ShowAlert(text, "", kAlertOK, QSDialogType::Stop, 0, "", ""); }
void WarningAlert(const std::string& text) { ShowAlert(text, "", kAlertOK, QSDialogType::Warning, 0, "", ""); }

// An import's result and what the writer is told: when it opens nothing, why
// (but nothing after a column mapping the writer cancelled); when it opens
// a file cut off, that only its beginning was read.
struct ImportOutcome {
    std::int32_t result = 0;
    std::string failure;
    std::string warning;
};

ImportOutcome ImportFile(QSAVDocument& document, const QSFile& file, std::int32_t kind, const std::string& path)
{
    const std::string failure = "Could not open " + kernel::PathInText(path);
    QWAVOpenProgress progress;
    try {
        if (kind != kFileKindRTF) {
            QSAVTextImport text(document, file);
            text.SetProgress(&progress);
            return {text.Import(), failure, std::string()};
        }
        QSAVRTFImport import(document, file);
        import.SetProgress(&progress);
        const std::int32_t result = import.Import();
        const bool cut = import.EndedInsideAGroup();
        if (result == QSAVRTFImport::kNothingRead) {
            return {result, failure + (cut ? ": the file ends before its RTF does (it may have been cut off)."
                                           : ": the file holds no text."),
                    std::string()};
        }
        if (result == QSAVRTFImport::kImported && cut) {
            return {result, std::string(),
                    "\"" + kernel::PathInText(file.GetName()) +
                        "\" ends before its RTF does: it may have been cut off, and only what came before its end was "
                        "opened."};
        }
        return {result, std::string(), std::string()};
    } catch (const QSCancelledException&) {
        return {QSAVRTFImport::kCancelled, std::string(), std::string()};
    } catch (const QSException& e) {
        if (QSAVScriptTooLarge::IsTooLargeFailure(e))
            return {0, failure + "\r" + QSAVScriptTooLarge().GetMessage(), std::string()};
        return {0, failure, std::string()};
    }
}

// Opening can take a while; the pointer says so.
class WaitCursor {
public:
    WaitCursor()
    {
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            QGuiApplication::setOverrideCursor(Qt::WaitCursor), mSet = true;
    }
    ~WaitCursor()
    {
        if (mSet)
            QGuiApplication::restoreOverrideCursor();
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool mSet = false;
};

// The Save command of a document without a file asks where to put it.
bool PromptForDocumentName(std::string& path)
{
    QWFileDialog dialog(false, "qvx", QWAVDocument::ProposeSaveAsName(path),
                        QWFileDialog::kOverwritePrompt | QWFileDialog::kHideReadOnly,
                        "Tavrin AV Document (*.qvx)|*.qvx||", nullptr, "", "");
    if (dialog.DoModal() != 1)
        return false;
    path = dialog.GetPathName();
    return true;
}

} // namespace

CTavrinAVApp::CTavrinAVApp() : WinApp("Tavrin AV")
{
    MapApplicationCommands();
    // A command's failure is an alert; the program and its scripts stay.
    mfc::SetCommandFailureReporter([](const std::string& message) { StopAlert(message); });
    // Idle work put off until a time (a layout the header changed) is started by the loop.
    QSIdleHandler::SetPassRequester([this](std::int64_t milliseconds) { RequestIdlePassIn(milliseconds); });
}

void CTavrinAVApp::MapApplicationCommands()
{
    using Handler = std::function<void()>;
    const std::pair<int, Handler> commands[] = {
        {mfc::ID_FILE_OPEN, [this] { OnFileOpen(); }},
        {kAbout, [this] { RunAboutDialog(GetMainFrame()); }},
        {kCustomerSupport, [this] { RunSupportDialog(GetMainFrame()); }},
        {kWebHomePage, [] { QWAVWebAddresses::OpenHomePage(); }},
        {kWebSupport, [] { QWAVWebAddresses::OpenKnowledgeBase(); }},
        {kUpdatesPage, [] { QWAVWebAddresses::OpenUpdateCheck(); }},
        {kRegisterScript, [] { QWAVWebAddresses::OpenScriptRegistration(); }},
        {kPrintSetup, [this] { OnFilePrintSetup(); }},
        {kKeyboardShortcuts, [this] {
             if (QWAVMainFrame* frame = GetMainFrame())
                 frame->ToggleKeyboardShortcuts();
         }},
    };
    for (const auto& [id, handler] : commands)
        MapCommand(id, handler);
    MapUpdate(kKeyboardShortcuts, [this](mfc::CmdUI& ui) {
        const QWAVMainFrame* frame = GetMainFrame();
        ui.SetCheck(frame && frame->IsShowingKeyboardShortcuts() ? 1 : 0);
    });
}

CTavrinAVApp::~CTavrinAVApp()
{
    mfc::SetCommandFailureReporter({});
    QSIdleHandler::SetPassRequester({});
    Shutdown();
}

std::unique_ptr<QSUserLiason> CTavrinAVApp::MakeUserLiason() { return std::make_unique<QWUserLiason>(); }

void CTavrinAVApp::MakeSpellDrawer()
{
    if (!mSpellDrawer)
        mSpellDrawer = std::make_unique<QSAVSpellDrawer>();
}

bool CTavrinAVApp::InitInstance()
{
    Initialize();
    mfc::SetProfileRoot("Tavrin", "Tavrin AV\\2.5");
    LoadStdProfileSettings(4);
    // Where pictures cannot be blended, the plain versions stand in.
    SetResourceIdSubstitution(188, 187);
    SetResourceIdSubstitution(186, 185);
    RegisterAVScrapFlavors();
    if (!QSAVMultiColumnImportWindowFactory::GetInstance())
        mImportWindows = std::make_unique<QWAVMultiColumnImportWindowFactory>();
    if (!QSCommonDialogFactory::GetInstance())
        mCommonDialogs = std::make_unique<QWAVCommonDialogFactory>();
    AddTemplate();
    mfc::SetFileNamePrompt(PromptForDocumentName);
    if (!LoadMainFrame())
        return false;
    GetMainFrame()->DragAcceptFiles();
    GetMainFrame()->ShowMainFrame(1);
    // The Keyboard Shortcuts window comes back when it was open at the last
    // exit, beside the frame, which keeps the keys.
    if (GetPrefs() && GetPrefs()->GetShortcutsVisible())
        GetMainFrame()->ShowKeyboardShortcuts();
    TakeFocusForFrame();
    // A file that does not open has said why, as File > Open does, and an
    // open the writer cancelled leaves nothing: the program stays with what
    // did open.
    if (mFilesToOpen.empty())
        OpenDocumentFile("");
    for (const std::string& path : mFilesToOpen)
        OpenDocumentFile(path);
    return true;
}

// The frame takes the focus once start-up is done, after what start-up showed
// has been handled: the Keyboard Shortcuts window beside it asks for no
// activation of its own, and the frame is active when the writer's first key comes.
void CTavrinAVApp::TakeFocusForFrame()
{
    QWAVMainFrame* frame = GetMainFrame();
    frame->setFocus();
    QPointer<QWAVMainFrame> kept(frame);
    QMetaObject::invokeMethod(
        frame,
        [kept] {
            if (!kept || !kept->isVisible() || QApplication::activeModalWidget())
                return;
            kept->activateWindow();
        },
        Qt::QueuedConnection);
}

void CTavrinAVApp::AddTemplate()
{
    AddDocTemplate(std::make_unique<mfc::DocTemplate>(
        kDocumentTemplate, kTemplateString, [] { return std::make_unique<QWAVDocument>(); },
        [this](mfc::Document& document) -> mfc::MDIChildFrame* {
            auto* avDocument = dynamic_cast<QWAVDocument*>(&document);
            QWAVMainFrame* frame = GetMainFrame();
            if (!avDocument || !frame)
                return nullptr;
            // The view lays the script out as it is made, which the writer may cancel.
            auto child = std::make_unique<CChildFrame>();
            auto* view = new CTavrinAVView(*avDocument);
            child->SetView(*view, document);
            child->setWindowTitle(kernel::TextToQString(document.GetTitle()));
            return frame->AddChildFrame(child.release());
        }));
}

bool CTavrinAVApp::LoadMainFrame()
{
    auto frame = std::make_unique<QWAVMainFrame>();
    const std::map<int, std::vector<mfc::MenuItem>> menus = LoadMenuResources();
    const auto frameMenu = menus.find(kFrameMenu);
    const auto documentMenu = menus.find(kDocumentTemplate);
    if (frameMenu == menus.end() || documentMenu == menus.end())
        return false;
    for (const auto& [id, items] : menus)
        mfc::RegisterMenuResource(id, items);
    frame->LoadFrame(frameMenu->second, documentMenu->second, LoadDefaultAccelerators());
    ApplyStoredShortcuts(*frame->GetAccelerators());
    frame->setWindowTitle(QStringLiteral("Tavrin AV"));
    SetMainWnd(std::move(frame));
    return true;
}

QPrinter& CTavrinAVApp::GetPrinter()
{
    if (!mPrinter)
        mPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *mPrinter;
}

void CTavrinAVApp::OnFilePrintSetup()
{
    QPageSetupDialog dialog(&GetPrinter(), GetMainFrame());
    dialog.exec();
}

QWAVMainFrame* CTavrinAVApp::GetMainFrame() const { return dynamic_cast<QWAVMainFrame*>(GetMainWnd()); }

bool CTavrinAVApp::OnIdle(long count)
{
    QSApp::OnIdle();
    bool more = WinApp::OnIdle(count);
    if (count == 0) {
        if (QWAVMainFrame* frame = GetMainFrame()) {
            frame->UpdateMenuBar();
            frame->UpdateCommandUI();
            for (mfc::MDIChildFrame* child : frame->GetChildFrames()) {
                if (mfc::Document* document = child->GetActiveDocument()) {
                    const QString title = kernel::TextToQString(document->GetTitle()) +
                                          (document->IsModified() ? QStringLiteral("*") : QString());
                    if (child->windowTitle() != title)
                        child->setWindowTitle(title);
                }
            }
        }
    }
    return more || QSIdleHandler::AnyWantsIdleTime();
}

int CTavrinAVApp::ExitInstance()
{
    Shutdown();
    mSpellDrawer.reset();
    mImportWindows.reset();
    mCommonDialogs.reset();
    return WinApp::ExitInstance();
}

mfc::Document* CTavrinAVApp::OpenDocumentFile(const std::string& path)
{
    // A question or message an open or import shows (a wide table's columns,
    // a file cut off) would run idle passes on the script half read.
    const mfc::IdlePassHold reading;
    // A Cancel pressed as an open's last dialog went is for that open alone.
    struct CancelOfThisOpen {
        CancelOfThisOpen() { QWAVOpenProgress::ForgetCancel(); }
        ~CancelOfThisOpen() { QWAVOpenProgress::ForgetCancel(); }
    } cancel;
    mfc::Document* opened = path.empty() ? WinApp::OpenDocumentFile(path) : OpenFileByKind(path);
    // Cancelled or refused (too large, damaged), the open has read and thrown away what it took.
    if (!opened)
        QWAVCancelledWork::GiveMemoryBack();
    return opened;
}

// A request can name thousands of files: one that cannot be opened to be read is refused at the
// cost of a look-up, before a document and its window are made for it (12 ms and 120 KB each,
// all on the user-interface thread). Told as the open of its kind tells it; what is no regular
// file is told so, whatever its kind.
bool CTavrinAVApp::RefusedUnread(const std::string& path, std::int32_t kind)
{
    if (FindOpenDocument(path))
        return false;
    mfc::File probe;
    mfc::FileException error;
    if (probe.Open(path, mfc::File::modeRead | mfc::File::shareDenyNone, &error))
        return false;
    const std::string shown = kernel::PathInText(path);
    if (error.GetCause() == mfc::FileException::notRegularFile)
        StopAlert("Could not open " + shown + "\rIt is not a regular file: a folder, a device or a pipe cannot be opened.");
    else if (IsOpenedInPlace(kind))
        QWDocument::ReportOpenFailure(error);
    else
        StopAlert("Could not open " + shown);
    return true;
}

mfc::Document* CTavrinAVApp::OpenFileByKind(const std::string& path)
{
    const QSFileSpec spec = MakeFileSpecOfPath(path);
    const std::int32_t kind = QSFile(spec).GetKind();
    if (RefusedUnread(path, kind))
        return nullptr;
    try {
        return OpenByKind(path, kind);
    } catch (const QSCancelledException&) {
        // The writer stopped the open; what it had made is gone already.
        return nullptr;
    } catch (const QSAVOpenException& failure) {
        // A file too large for a script says so; other causes keep the plain refusal.
        const std::string shown = kernel::PathInText(path);
        StopAlert("Could not open " + shown + (failure.IsTooLarge() ? "\r" + failure.GetCause() : std::string()));
        return nullptr;
    } catch (const QSFileException& failure) {
        const std::string shown = kernel::PathInText(path);
        StopAlert(failure.GetCode() == kSharingViolation ? shown + QSStringResID{"Core Windows", 3}.GetString()
                                                          : "Could not open " + shown);
        return nullptr;
    }
}

bool CTavrinAVApp::IsOpenedInPlace(std::int32_t kind)
{
    return kind != kFileKindAVTemplate && kind != kFileKindOldAVDocument && kind != kFileKindFileConverter &&
           kind != kFileKindRTF && kind != kFileKindText;
}

mfc::Document* CTavrinAVApp::OpenByKind(const std::string& path, std::int32_t kind)
{
    const QSFileSpec spec = MakeFileSpecOfPath(path);
    switch (kind) {
    case kFileKindAVTemplate: {
        mfc::Document* document =
            OpenAsUntitled(spec, CoreStringID(65).GetString() + " " + kernel::PathInText(kernel::StemOf(path)));
        // Only a template that opened becomes the last template.
        if (document && GetPrefs())
            GetPrefs()->SetLastTemplate(spec);
        return document;
    }
    case kFileKindOldAVDocument:
    case kFileKindFileConverter:
        return OpenAsUntitled(spec, kernel::PathInText(kernel::StemOf(path)));
    case kFileKindRTF:
    case kFileKindText:
        return OpenImport(path, kind);
    default: {
        // A script open already keeps the writer's unsaved changes.
        const bool open = FindOpenDocument(path) != nullptr;
        mfc::Document* document = WinApp::OpenDocumentFile(path);
        if (document && !open)
            document->SetModifiedFlag(false);
        return document;
    }
    }
}

mfc::Document* CTavrinAVApp::OpenImport(const std::string& path, std::int32_t kind)
{
    WaitCursor wait;
    const QSFile file(MakeFileSpecOfPath(path));
    if (kind == kFileKindRTF && !IsRTFFile(file))
        return nullptr;
    mfc::Document* document = NewDocumentWithFrame();
    auto* avDocument = dynamic_cast<QWAVDocument*>(document);
    if (!avDocument)
        return document;
    // No field may keep the focus while the import replaces the items it shows.
    avDocument->UpdateAllViews(nullptr, kHintDropFocus);
    const ImportOutcome outcome = ImportFile(*avDocument->GetAVDocument(), file, kind, path);
    if (outcome.result != 1) {
        // The window made for the import goes with the document.
        avDocument->OnCloseDocument();
        if (!outcome.failure.empty())
            StopAlert(outcome.failure);
        return nullptr;
    }
    avDocument->SetUntitledTitle(kernel::PathInText(kernel::StemOf(path)));
    if (!RebuildWindowsOrClose(*avDocument, file))
        return nullptr;
    avDocument->SetModifiedFlag(true);
    // What was read shows; the writer learns what was not.
    if (!outcome.warning.empty())
        WarningAlert(outcome.warning);
    return avDocument;
}

mfc::Document* CTavrinAVApp::CreateDocumentWithoutFrame()
{
    mfc::DocTemplate* docTemplate = GetFirstDocTemplate();
    mfc::Document* document = docTemplate ? docTemplate->CreateNewDocument() : nullptr;
    if (!document) {
        mfc::AppMessageBox(mfc::FailedToCreateDocumentText(), 0x10);
        return nullptr;
    }
    if (!document->OnNewDocument()) {
        document->OnCloseDocument();
        return nullptr;
    }
    return document;
}

bool CTavrinAVApp::ShowDocumentFrame(mfc::Document& document, const QSFile& read)
{
    mfc::DocTemplate* docTemplate = GetFirstDocTemplate();
    mfc::MDIChildFrame* frame = nullptr;
    try {
        // The window made for the script read lays it out whole: much of a long
        // open, it runs under the open's dialog as the layout after it does. The
        // frame is shown and placed once the dialog has given the main window back.
        QWAVOpenProgress factory;
        const std::unique_ptr<QSAVOpenProgress> opening = QSAVOpenProgressFactory::ShowOpening(&factory, read);
        frame = docTemplate->CreateNewFrame(document);
    } catch (const QSCancelledException&) {
        document.OnCloseDocument();
        throw;
    }
    if (!frame) {
        mfc::AppMessageBox(mfc::FailedToCreateDocumentText(), 0x10);
        docTemplate->DeleteDocument(&document);
        return false;
    }
    frame->ActivateFrame();
    docTemplate->SetDefaultTitle(document);
    docTemplate->InitialUpdateFrame(*frame, document, true);
    return true;
}

mfc::Document* CTavrinAVApp::OpenAsUntitled(const QSFileSpec& spec, const std::string& title)
{
    mfc::Document* document = CreateDocumentWithoutFrame();
    auto* avDocument = dynamic_cast<QWAVDocument*>(document);
    if (!avDocument)
        return nullptr;
    std::int32_t result = 0;
    std::string warning;
    try {
        QWAVOpenProgress progress;
        QSAVOpenerRegistry openers(*avDocument->GetAVDocument(), &progress);
        result = openers.OpenFile(QSFile(spec));
        warning = openers.GetReadWarning();
    } catch (const QSException&) {
        avDocument->OnCloseDocument();
        throw;
    }
    // Contents no opener reads (a damaged file) are told as every other
    // failure to open is, not passed over in silence.
    if (result != 1) {
        avDocument->OnCloseDocument();
        StopAlert("Could not open " + kernel::PathInText(spec.GetFullPath()));
        return nullptr;
    }
    // A script read under a new title opens maximised.
    avDocument->SetOpensMaximised();
    if (!ShowDocumentFrame(*avDocument, QSFile(spec)))
        return nullptr;
    avDocument->SetUntitledTitle(title);
    avDocument->SetModifiedFlag(true);
    if (!RebuildWindowsOrClose(*avDocument, QSFile(spec)))
        return nullptr;
    // What was read shows; the writer learns what was not.
    if (!warning.empty())
        WarningAlert(warning);
    return avDocument;
}

// The windows lay the script out under the open's dialog; a layout the writer
// cancelled takes the document and its window with it.
bool CTavrinAVApp::RebuildWindowsOrClose(QWAVDocument& document, const QSFile& read)
{
    try {
        document.RebuildWindowsAfterOpening(read);
        return true;
    } catch (const QSCancelledException&) {
        document.OnCloseDocument();
        return false;
    }
}

mfc::Document* CTavrinAVApp::NewDocumentWithFrame()
{
    mfc::DocTemplate* docTemplate = GetFirstDocTemplate();
    mfc::Document* document = docTemplate ? docTemplate->CreateNewDocument() : nullptr;
    if (!document) {
        mfc::AppMessageBox(mfc::FailedToCreateDocumentText(), 0x10);
        return nullptr;
    }
    mfc::MDIChildFrame* frame = docTemplate->CreateNewFrame(*document);
    if (!frame) {
        mfc::AppMessageBox(mfc::FailedToCreateDocumentText(), 0x10);
        docTemplate->DeleteDocument(document);
        return nullptr;
    }
    docTemplate->SetDefaultTitle(*document);
    // The document goes with its frame, and stays until the frame is gone.
    if (!document->OnNewDocument()) {
        docTemplate->RemoveDocument(document);
        frame->DestroyWindow();
        return nullptr;
    }
    docTemplate->InitialUpdateFrame(*frame, *document, true);
    return document;
}

void CTavrinAVApp::OnFileOpen()
{
    QWFileDialog dialog(true, "", "", QWFileDialog::kOverwritePrompt | QWFileDialog::kHideReadOnly, kOpenFilter,
                        nullptr, "", "");
    if (dialog.DoModal() != 1)
        return;
    OpenChosenFile(dialog.GetPathName());
}

void CTavrinAVApp::OpenChosenFile(const std::string& path)
{
    const std::int32_t kind = QSFile(MakeFileSpecOfPath(path)).GetKind();
    mfc::Document* document = OpenDocumentFile(path);
    // Every import made through File Open is followed by the Reformat dialog;
    // the keys stay with the script just opened, whose first key typed went to
    // the dialog instead.
    if (document && (kind == kFileKindRTF || kind == kFileKindText)) {
        if (QWAVMainFrame* frame = GetMainFrame())
            QMetaObject::invokeMethod(frame, [frame] { frame->ShowReformatAfterImport(); }, Qt::QueuedConnection);
    }
}

QSDocument* CTavrinAVApp::GetActiveDocument() { return GetActiveAVDocument(); }

QSAVDocument* CTavrinAVApp::GetActiveAVDocument()
{
    QWAVMainFrame* frame = GetMainFrame();
    auto* document = frame ? dynamic_cast<QWAVDocument*>(frame->GetActiveDocument()) : nullptr;
    return document ? document->GetAVDocument() : nullptr;
}
