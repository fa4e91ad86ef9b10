// The AV editor's document: owns the AV document and decides how it is made new, read, written and saved as each kind of file.
#pragma once

#include "QSAVPlatformDocument.h"
#include "QWDocument.h"

#include <string>
#include <utility>
#include <vector>

class QSAVDocument;
class QSAVFormat;
class QSAVWindow;
class QSFile;
class QSFileSpec;

// The file spec of a full path: its folder and its name.
QSFileSpec MakeFileSpecOfPath(const std::string& fullPath);

// The kinds Save As writes, in the order of its file types.
struct QSAVTelePrompterOptions;

enum class QWAVSaveKind { Document = 1, Pdf, Teleprompter, Rtf, Template, FileConverter };

class QWAVDocument : public QWDocument, public QSAVPlatformDocument {
public:
    static constexpr int kSaveAsCommand = 57604;

    // A complete new document already: formats, elements, header and footer.
    QWAVDocument();
    ~QWAVDocument() override;

    QSAVDocument* GetAVDocument();
    std::vector<QSAVWindowInterface*> GetWindows() override;
    // The editing windows of the document's views.
    std::vector<QSAVWindow*> GetAVWindows();

    // Replaces the built-in content by the last template when there is one.
    using mfc::Document::UpdateAllViews;
    bool OnNewDocument() override;
    // Whether the document's first window opens maximised whatever its
    // stored window record says: the built-in content, and a script read
    // under a new title. Its view asks once, when it places its frame.
    bool TakeOpensMaximised() { return std::exchange(mOpensMaximised, false); }
    void SetOpensMaximised() { mOpensMaximised = true; }
    // The title of a script without a file yet, numbered on (" 2", " 3", ...)
    // while another open script has it: new scripts made from one template,
    // or imported from files of one name, can be told apart in the Window
    // menu and do not propose one file name to Save As and Print.
    void SetUntitledTitle(const std::string& title);
    // Builds the editing windows of the script just read from the file.
    // A long script's first layout is much of its open (some 14 s for 400,000
    // paragraphs): it runs under the open's progress dialog, which follows the
    // making of the fields and the pagination.
    void RebuildWindowsAfterOpening(const QSFile& file);
    bool DoFileSave() override;
    void ReopenFromFile() override;

    void OnSaveAs();
    // One Save As, the kind chosen; false after telling the user what failed.
    bool SaveAsKind(QWAVSaveKind kind, const std::string& path);
    // Save As as the writer meets it: an RTF or teleprompter export first asks
    // for its options; a cancelled one writes nothing and gives false.
    bool SaveAsKindWithOptions(QWAVSaveKind kind, const std::string& path);
    void OnEditUndo();
    void OnEditRedo();

    // The name Save As proposes: the file name of the title (as the file system
    // spells it), with ".qvx" unless it has it already.
    static std::string ProposeSaveAsName(const std::string& name);
    // The kind of the file type chosen in the dialog (counted from 1); a document for any other.
    static QWAVSaveKind SaveKindOfType(int filterIndex);

protected:
    void Serialize(mfc::Archive& archive) override;

private:
    // A cancelled open ends as one the user was told about already.
    void Load(mfc::Archive& archive);
    void Read(const std::string& path);
    void Store(mfc::Archive& archive);
    // False without a last template; throws when it exists but cannot be read,
    // and QSCancelledException when the writer stops its reading.
    bool ReadLastTemplate();
    // Whether the file reads as a script; false after telling the writer why not.
    static bool CanReadAgain(const std::string& path);
    // The format the first editing window shows; none without a window.
    QSAVFormat* FirstWindowFormat();
    bool SaveAsTemplate(const std::string& path);
    bool SaveAsPdf(const std::string& path);
    void ExportTo(QWAVSaveKind kind, const std::string& path, const QSAVTelePrompterOptions* chosen = nullptr);
    QSAVTelePrompterOptions StoredTeleprompterOptions() const;
    // False after Cancel, and without a window whose format the dialog can show.
    bool ChooseTeleprompterOptions(QSAVTelePrompterOptions& options);
    void ReportSaveAsFailure(const class QSFileException& failure);
    [[noreturn]] void AbandonOpen(const std::string& text, bool stop);

    bool mOpensMaximised = false;
};
