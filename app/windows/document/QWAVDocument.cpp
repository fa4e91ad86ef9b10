// The AV document binding: new documents from the last template, reading by the openers, writing the XML, Save As of each kind, Undo and Redo.
#include "QWAVDocument.h"

#include "CTavrinAVView.h"
#include "CmdUI.h"
#include "Dialog.h"
#include "DocTemplate.h"
#include "MDIFrame.h"
#include "MfcConstants.h"
#include "PathText.h"
#include "QSAVApp.h"
#include "QSAVAppPrefs.h"
#include "QSAVDocument.h"
#include "QSAVExport.h"
#include "QSAVFileConverterExport.h"
#include "QSAVFormat.h"
#include "QSAVDocumentContainer.h"
#include "QSAVOpenerRegistry.h"
#include "QWAVOpenProgress.h"
#include "QSAVPrintScript.h"
#include "QSAVRTFExport.h"
#include "QSAVScriptTooLarge.h"
#include "QSAVTelePrompterExport.h"
#include "QSAVWindow.h"
#include "QSCommand.h"
#include "QSDialogFactory.h"
#include "QSDirectory.h"
#include "QSException.h"
#include "QSFile.h"
#include "QSFileStream.h"
#include "QSFileTypeTable.h"
#include "QSMemObject.h"
#include "QSOTextStream.h"
#include "QSPrintContext.h"
#include "QSPrintFactory.h"
#include "QWAVDocumentWriter.h"
#include "QWAVRTFExportOptionsDialog.h"
#include "QWAVTeleprompterExportDlog.h"
#include "QWAVTextMetrics.h"
#include "QWAVWindow.h"
#include "QWCommandUIObject.h"
#include "QWFileDialog.h"
#include "QWDirectorySpec.h"
#include "QWFileSpec.h"
#include "WinApp.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kSharingViolation = 32;

const char kSaveAsFilter[] =
    "Tavrin AV Document (*.qvx)|*.qvx|PDF (*.pdf)|*.pdf|Teleprompter (*.txt)|*.txt|Rich Text Format (*.rtf)|*.rtf|"
    "Tavrin AV Template (*.qvxt)|*.qvxt|File Converter - Tavrin (*.fcf)|*.fcf||";

void Alert(const std::string& text, const QSDialogType& type)
{
    ShowAlert(text, "", kAlertOK, type, 0, "", "");
}

QSAVAppPrefs* Prefs()
{
    QSAVApp* app = GetAVApp();
    return app ? app->GetPrefs() : nullptr;
}

// Clears a flag of the core document however the scope is left.
class TemplateFlagScope {
public:
    explicit TemplateFlagScope(QSAVDocument& document) : mDocument(document) { mDocument.SetWriteAsTemplate(true); }
    ~TemplateFlagScope() { mDocument.SetWriteAsTemplate(false); }
    TemplateFlagScope(const TemplateFlagScope&) = delete;
    TemplateFlagScope& operator=(const TemplateFlagScope&) = delete;

private:
    QSAVDocument& mDocument;
};

// An export that stopped is a failed save, never a success.
void ThrowIfFailed(const QSAVExportResult& result)
{
    if (!result.written)
        throw QSFileException(result.failure);
}

} // namespace

QSFileSpec MakeFileSpecOfPath(const std::string& fullPath)
{
    std::string folder;
    std::string name;
    SplitFullPath(fullPath, folder, name);
    return QSFileSpec(MakeDirectorySpec(folder), name);
}

QWAVDocument::QWAVDocument() : QWDocument(std::make_unique<QSAVDocument>(QWAVTextMetrics::Get()))
{
    GetAVDocument()->Initialize(this);
    MapCommand(kSaveAsCommand, [this] { OnSaveAs(); });
    MapCommand(57643, [this] { OnEditUndo(); }, [this](mfc::CmdUI& ui) {
        GetAVDocument()->UpdateUndoCommand(QSCommandUIObject(new QWCommandUIObject(ui)));
    });
    MapCommand(57644, [this] { OnEditRedo(); }, [this](mfc::CmdUI& ui) {
        GetAVDocument()->UpdateRedoCommand(QSCommandUIObject(new QWCommandUIObject(ui)));
    });
}

QWAVDocument::~QWAVDocument() = default;

QSAVDocument* QWAVDocument::GetAVDocument() { return dynamic_cast<QSAVDocument*>(GetCoreDocument()); }

std::vector<QSAVWindow*> QWAVDocument::GetAVWindows()
{
    std::vector<QSAVWindow*> windows;
    for (mfc::View* view : GetViews()) {
        if (auto* avView = dynamic_cast<CTavrinAVView*>(view)) {
            if (QSAVWindow* window = avView->GetAVWindow())
                windows.push_back(window);
        }
    }
    return windows;
}

std::vector<QSAVWindowInterface*> QWAVDocument::GetWindows()
{
    const std::vector<QSAVWindow*> windows = GetAVWindows();
    return {windows.begin(), windows.end()};
}

QSAVFormat* QWAVDocument::FirstWindowFormat()
{
    const std::vector<QSAVWindow*> windows = GetAVWindows();
    return windows.empty() ? nullptr : windows.front()->GetCurrentFormat();
}

bool QWAVDocument::ReadLastTemplate()
{
    QSAVAppPrefs* prefs = Prefs();
    if (!prefs)
        return false;
    const QSFileSpec last = prefs->GetLastTemplate();
    if (last.GetName().empty() || !last.Exists())
        return false;
    // The windows lean on the formats the template replaces; they go first.
    UpdateAllViews(nullptr, kHintDropFocus);
    // A long template shows its progress as any script read does.
    QWAVOpenProgress progress;
    QSAVOpenerRegistry openers(*GetAVDocument(), &progress);
    if (openers.OpenFile(QSFile(last)) != 1)
        throw QSFileException("Could not open " + kernel::PathInText(last.GetFullPath()));
    return true;
}

bool QWAVDocument::OnNewDocument()
{
    if (!QWDocument::OnNewDocument())
        return false;
    bool fromTemplate = false;
    try {
        fromTemplate = ReadLastTemplate();
    } catch (const QSCancelledException&) {
        // The writer stopped the template's reading: no script, and the template stays the last one.
        return false;
    } catch (const QSException& failure) {
        // A template that cannot be read (of any cause) leaves the built-in
        // content; it is forgotten so the next document does not meet it again.
        if (QSAVAppPrefs* prefs = Prefs())
            prefs->SetLastTemplate(QSFileSpec());
        Alert("The last template could not be read; the document starts from the built-in content.\r" +
                  failure.GetMessage(),
              QSDialogType::Warning);
    }
    // The template named the script after itself.
    if (fromTemplate)
        SetUntitledTitle(GetTitle());
    UpdateAllViews(nullptr, kHintRebuildWindow);
    // A template places the window as it was saved; the built-in content opens maximised.
    mOpensMaximised = !fromTemplate;
    return true;
}

void QWAVDocument::RebuildWindowsAfterOpening(const QSFile& file)
{
    {
        QWAVOpenProgress factory;
        const std::unique_ptr<QSAVOpenProgress> shown = QSAVOpenProgressFactory::ShowOpening(&factory, file);
        UpdateAllViews(nullptr, kHintRebuildWindow);
    }
    // Made while the dialog held the main window disabled, the windows could
    // not take the keys; they take them once it has gone.
    for (mfc::View* view : GetViews()) {
        if (auto* avView = dynamic_cast<CTavrinAVView*>(view); avView && avView->GetHost())
            avView->GetHost()->setFocus();
    }
}

void QWAVDocument::SetUntitledTitle(const std::string& title)
{
    const mfc::DocTemplate* docTemplate = GetDocTemplate();
    const std::vector<mfc::Document*> open = docTemplate ? docTemplate->GetDocuments() : std::vector<mfc::Document*>();
    const auto taken = [this, &open](const std::string& name) {
        return std::any_of(open.begin(), open.end(),
                           [this, &name](const mfc::Document* other) { return other != this && other->GetTitle() == name; });
    };
    std::string unique = title;
    for (int n = 2; taken(unique); ++n)
        unique = title + " " + std::to_string(n);
    SetTitle(unique);
}

void QWAVDocument::Serialize(mfc::Archive& archive)
{
    QWDocument::Serialize(archive);
    if (archive.IsLoading())
        Load(archive);
    else
        Store(archive);
}

void QWAVDocument::AbandonOpen(const std::string& text, bool stop)
{
    Alert(text, stop ? QSDialogType::Stop : QSDialogType::Information);
    throw mfc::UserException();
}

void QWAVDocument::Load(mfc::Archive& archive)
{
    try {
        Read(archive.GetFile().GetFilePath());
    } catch (const QSCancelledException&) {
        // The open goes without a further word, its window with it.
        throw mfc::UserException();
    }
}

void QWAVDocument::Read(const std::string& path)
{
    UpdateAllViews(nullptr, kHintDropFocus);
    std::int32_t accepted = 0;
    const QSFileSpec spec = MakeFileSpecOfPath(path);
    const std::string shown = kernel::PathInText(path);
    try {
        const QSFile file(spec);
        const std::int32_t kind = file.GetKind();
        if (kind != kFileKindAVDocument && kind != kFileKindAVTemplate) {
            // Without the template the file is read with the built-in formats.
            try {
                ReadLastTemplate();
            } catch (const QSCancelledException&) {
                throw;
            } catch (const QSException&) {
            }
        }
        QWAVOpenProgress progress;
        QSAVOpenerRegistry openers(*GetAVDocument(), &progress);
        accepted = openers.OpenFile(file);
    } catch (const QSAVOpenException& failure) {
        if (failure.IsVersionRefused())
            AbandonOpen(shown + "\rwas created on an incompatible version of Tavrin AV.\rIt cannot be opened.", true);
        // As a file of any other kind too large for a script is refused.
        if (failure.IsTooLarge())
            AbandonOpen("Could not open " + shown + "\r" + failure.GetCause(), true);
        // The cause of the failure, not a generic system text.
        AbandonOpen(failure.GetMessage() + "\r" + failure.GetCause(), false);
    } catch (const QSFileVersionException&) {
        AbandonOpen(shown + "\rwas created on an incompatible version of Tavrin AV.\rIt cannot be opened.", true);
    } catch (const QSFileException& failure) {
        AbandonOpen(failure.GetMessage(), false);
    }
    if (accepted != 1)
        AbandonOpen("Could not open " + shown, true);
    RebuildWindowsAfterOpening(QSFile(spec));
    // Only a template whose open went through becomes the last template.
    if (QSFile(spec).GetKind() == kFileKindAVTemplate) {
        if (QSAVAppPrefs* prefs = Prefs())
            prefs->SetLastTemplate(spec);
    }
}

void QWAVDocument::Store(mfc::Archive& archive)
{
    // Straight into the safe save's new content: a failed write stops the
    // writing, and the safe save then leaves the old file as it was.
    mfc::File& file = archive.GetFile();
    QWAVDocumentWriter::Write(*GetAVDocument(), [&file](const void* bytes, std::int32_t count) {
        file.Write(bytes, count);
    });
}

bool QWAVDocument::DoFileSave()
{
    try {
        return QWDocument::DoFileSave();
    } catch (const QSDiskFullException&) {
        // The safe save told the writer already; a second message would say the same.
        return false;
    } catch (const QSFileException& failure) {
        Alert(failure.GetMessage(), QSDialogType::Information);
        return false;
    }
}

void QWAVDocument::ReopenFromFile()
{
    mfc::WinApp* app = mfc::GetApp();
    if (!app)
        return;
    const std::string path = GetPathName();
    // The window closes only for a file that reads: one that is gone or
    // damaged would take the script with it and open nothing in its place.
    if (!CanReadAgain(path))
        return;
    OnCloseDocument();
    app->OpenDocumentFile(path);
}

bool QWAVDocument::CanReadAgain(const std::string& path)
{
    // Read into a document of its own, which nothing shows and which goes
    // with the answer; what this one holds stays as it is.
    QWAVDocument trial;
    try {
        QWAVOpenProgress progress;
        QSAVOpenerRegistry openers(*trial.GetAVDocument(), &progress);
        if (openers.OpenFile(QSFile(MakeFileSpecOfPath(path))) == 1)
            return true;
    } catch (const QSCancelledException&) {
        // The writer stopped the reading: the script stays as it is.
        return false;
    } catch (const QSAVOpenException& failure) {
        Alert("Could not open " + kernel::PathInText(path) + "\r" + failure.GetCause(), QSDialogType::Stop);
        return false;
    } catch (const QSException&) {
    }
    Alert("Could not open " + kernel::PathInText(path), QSDialogType::Stop);
    return false;
}

std::string QWAVDocument::ProposeSaveAsName(const std::string& name)
{
    return name.rfind(".qvx") == std::string::npos ? name + ".qvx" : name;
}

QWAVSaveKind QWAVDocument::SaveKindOfType(int filterIndex)
{
    const bool known = filterIndex >= static_cast<int>(QWAVSaveKind::Document) &&
                       filterIndex <= static_cast<int>(QWAVSaveKind::FileConverter);
    return known ? static_cast<QWAVSaveKind>(filterIndex) : QWAVSaveKind::Document;
}

void QWAVDocument::OnSaveAs()
{
    QWFileDialog dialog(false, "qvx", ProposeSaveAsName(kernel::PathFromText(GetTitle())),
                        QWFileDialog::kOverwritePrompt | QWFileDialog::kHideReadOnly, kSaveAsFilter, nullptr, "", "");
    if (dialog.DoModal() != 1)
        return;
    // The type chosen decides what is written; the dialog has given the name its extension.
    SaveAsKindWithOptions(SaveKindOfType(dialog.GetFilterIndex()), dialog.GetPathName());
}

bool QWAVDocument::SaveAsKindWithOptions(QWAVSaveKind kind, const std::string& path)
{
    QSAVAppPrefs* prefs = Prefs();
    if (kind == QWAVSaveKind::Rtf) {
        if (prefs && !RunRTFExportOptionsDialog(*prefs, nullptr))
            return false;
        return SaveAsKind(kind, path);
    }
    if (kind != QWAVSaveKind::Teleprompter)
        return SaveAsKind(kind, path);
    QSAVTelePrompterOptions options = StoredTeleprompterOptions();
    if (!ChooseTeleprompterOptions(options))
        return false;
    try {
        ExportTo(kind, path, &options);
    } catch (const QSAVScriptTooLarge& refused) {
        ReportSaveFailure(path, refused);
        return false;
    } catch (const QSFileException& failure) {
        ReportSaveAsFailure(failure);
        return false;
    }
    // Only these two choices are remembered for the next export.
    if (prefs) {
        prefs->SetTeleprompterIncludeCharacter(options.includeCharacter);
        prefs->SetTeleprompterLineBreaks(options.lineBreaks);
    }
    return true;
}

QSAVTelePrompterOptions QWAVDocument::StoredTeleprompterOptions() const
{
    QSAVTelePrompterOptions options;
    if (QSAVAppPrefs* prefs = Prefs()) {
        options.lineBreaks = prefs->GetTeleprompterLineBreaks();
        options.includeCharacter = prefs->GetTeleprompterIncludeCharacter();
        options.includeParenthetical = prefs->GetTeleprompterIncludeParenthetical();
        options.includeLineFeedAfterDialogue = prefs->GetTeleprompterIncludeLineFeedAfterDlg();
    }
    return options;
}

bool QWAVDocument::ChooseTeleprompterOptions(QSAVTelePrompterOptions& options)
{
    QSAVFormat* format = FirstWindowFormat();
    if (!format)
        return false;
    QWAVTeleprompterExportDlog dialog(options.includeCharacter, options.includeParenthetical,
                                      options.includeLineFeedAfterDialogue,
                                      options.lineBreaks == QWAVTeleprompterExportDlog::kWindowsLineBreaks
                                          ? QWAVTeleprompterExportDlog::kWindowsLineBreaks
                                          : QWAVTeleprompterExportDlog::kMacintoshLineBreaks,
                                      format->GetFieldRulesMgr());
    if (dialog.DoModal(nullptr) != mfc::IDOK)
        return false;
    options.includeCharacter = dialog.GetIncludeCharacters();
    options.includeParenthetical = dialog.GetIncludeParentheticals();
    options.includeLineFeedAfterDialogue = dialog.GetLineFeedsAfterDialogues();
    options.lineBreaks = dialog.GetLineBreakKind();
    return true;
}

bool QWAVDocument::SaveAsKind(QWAVSaveKind kind, const std::string& path)
{
    try {
        switch (kind) {
        case QWAVSaveKind::Document:
            GetAVDocument()->SetWriteAsTemplate(false);
            if (!OnSaveDocument(path))
                return false;
            SetPathName(path, true);
            SetModifiedFlag(false);
            return true;
        case QWAVSaveKind::Template:
            return SaveAsTemplate(path);
        case QWAVSaveKind::Pdf:
            return SaveAsPdf(path);
        default:
            ExportTo(kind, path);
            return true;
        }
    } catch (const QSDiskFullException&) {
        // The safe save told the writer already; a second message would say the same.
        return false;
    } catch (const QSAVScriptTooLarge& refused) {
        // An export refused before its file was made.
        ReportSaveFailure(path, refused);
        return false;
    } catch (const QSFileException& failure) {
        ReportSaveAsFailure(failure);
        return false;
    }
}

bool QWAVDocument::SaveAsTemplate(const std::string& path)
{
    bool saved = false;
    {
        TemplateFlagScope asTemplate(*GetAVDocument());
        // The document's own file was not written: the script is as modified
        // as it was, no more (a saved script stays saved), no less.
        saved = SaveCopy(path);
    }
    if (!saved)
        return false;
    if (QSAVAppPrefs* prefs = Prefs())
        prefs->SetLastTemplate(MakeFileSpecOfPath(path));
    return true;
}

bool QWAVDocument::SaveAsPdf(const std::string& path)
{
    QSPDFFactory* factory = QSPDFFactory::GetInstance();
    QSAVDocumentContainer* container = GetAVDocument()->GetFirstWindowContainer();
    if (!factory || !container)
        return false;
    const QSFileSpec spec = MakeFileSpecOfPath(path);
    QSPrintContextImp* context = factory->NewPrintToPDFContext(GetAVDocument(), spec);
    if (!context)
        return false;
    QSAVPrintScript job(*container, QSPrintContext(context), kernel::PathInText(spec.GetName()));
    // A PDF that could not be written is a failed save, never a success.
    if (!job.Print())
        throw QSFileException("");
    return true;
}

void QWAVDocument::ExportTo(QWAVSaveKind kind, const std::string& path, const QSAVTelePrompterOptions* chosen)
{
    if (kind != QWAVSaveKind::FileConverter && kind != QWAVSaveKind::Rtf && kind != QWAVSaveKind::Teleprompter)
        return;
    QSAVDocument& document = *GetAVDocument();
    QSAVAppPrefs* prefs = Prefs();
    QSAVFormat* format = FirstWindowFormat();
    if (kind == QWAVSaveKind::Teleprompter && !format)
        return;
    QSAVRTFExportOptions rtfOptions;
    if (prefs) {
        rtfOptions.characterAboveDialogue = prefs->GetRTFExportCharacterAboveDialogue();
        rtfOptions.detailedHeader = prefs->GetRTFExportDetailedHeader();
    }
    const QSAVTelePrompterOptions teleprompterOptions = chosen ? *chosen : StoredTeleprompterOptions();
    // Written twice, the first time only counted, into memory that keeps nothing.
    const auto exportInto = [&](auto& target) {
        if (kind == QWAVSaveKind::FileConverter) {
            QSOStream out(target);
            ThrowIfFailed(QSAVFileConverterExport(document.GetDataMgr(), out).Export());
        } else if (kind == QWAVSaveKind::Rtf) {
            QSOTextStream out(target);
            ThrowIfFailed(QSAVRTFExport(document.GetDataMgr(), out, rtfOptions).Export());
        } else {
            QSOTextStream out(target);
            ThrowIfFailed(
                QSAVTelePrompterExport(document.GetDataMgr(), format->GetFieldRulesMgr(), out, teleprompterOptions)
                    .Export());
        }
    };
    // Teleprompter text is read back as a script when it is opened, as any text file is.
    const QSAVScriptFileKind fileKind = kind == QWAVSaveKind::FileConverter ? QSAVScriptFileKind::FileConverter
                                        : kind == QWAVSaveKind::Rtf          ? QSAVScriptFileKind::RTF
                                                                             : QSAVScriptFileKind::PlainText;
    // Asked before the file is made: a refused export leaves a file of that name as it was.
    QSAVScriptTooLarge::CheckExport(document, fileKind, [&](QSMemObject& memory) { exportInto(memory); });
    const QSFileSpec spec = MakeFileSpecOfPath(path);
    const QSFile file = QSDirectory(spec.GetDirectorySpec()).CreateFile(spec.GetName());
    QSFileStream stream(file, QSFileStream::kWrite);
    exportInto(stream);
}

void QWAVDocument::ReportSaveAsFailure(const QSFileException& failure)
{
    if (failure.GetCode() == kSharingViolation)
        Alert("Tavrin AV cannot save the file.\rThe file is open by another application.", QSDialogType::Stop);
    else if (!failure.GetMessage().empty())
        Alert(failure.GetMessage(), QSDialogType::Information);
    else
        Alert("Error saving the file", QSDialogType::Information);
}

// A step that cannot be applied clears the history (the script may be half
// restored) and throws; the command router reports that to the writer, as it
// does for every command, and the program goes on.
void QWAVDocument::OnEditUndo() { GetAVDocument()->Undo(); }

void QWAVDocument::OnEditRedo() { GetAVDocument()->Redo(); }
