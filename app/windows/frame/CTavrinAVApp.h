// The program's application object: the framework's application and the AV application in one, start-up, idle, shut-down and opening files by kind.
#pragma once

#include "QSAVApp.h"
#include "WinApp.h"

#include <memory>
#include <string>
#include <vector>

class QPrinter;
class QSAVDocument;
class QSAVMultiColumnImportWindowFactory;
class QSAVSpellDrawer;
class QSCommonDialogFactory;
class QSFile;
class QSFileSpec;
class QWAVDocument;
class QWAVMainFrame;

class CTavrinAVApp : public mfc::WinApp, public QSAVApp {
public:
    static constexpr int kDocumentTemplate = 129;
    static constexpr int kFrameMenu = 128;
    static constexpr int kAbout = 57664;
    static constexpr int kWebHomePage = 50052;
    static constexpr int kCustomerSupport = 50053;
    static constexpr int kWebSupport = 50055;
    static constexpr int kUpdatesPage = 50056;
    static constexpr int kRegisterScript = 34867;
    static constexpr int kKeyboardShortcuts = 193;
    static constexpr int kPrintSetup = 57606;

    CTavrinAVApp();
    ~CTavrinAVApp() override;

    // The documents named on the command line (none: a new document).
    void SetFilesToOpen(std::vector<std::string> files) { mFilesToOpen = std::move(files); }

    bool InitInstance() override;
    bool OnIdle(long count) override;
    int ExitInstance() override;

    // A path opens by its kind; an empty one makes a new document.
    mfc::Document* OpenDocumentFile(const std::string& path) override;
    mfc::Document* OpenFileByKind(const std::string& path);
    mfc::Document* OpenAsUntitled(const QSFileSpec& spec, const std::string& title);
    mfc::Document* CreateDocumentWithoutFrame();
    // The window of the script just read from the file.
    bool ShowDocumentFrame(mfc::Document& document, const QSFile& read);
    mfc::Document* NewDocumentWithFrame();
    void OnFileOpen();
    // The document of the file then gets the Reformat command when it was an import.
    void OpenChosenFile(const std::string& path);

    QSDocument* GetActiveDocument() override;
    QSAVDocument* GetActiveAVDocument();
    bool QueryAppFlag() override { return false; }
    QWAVMainFrame* GetMainFrame() const;
    // The printer of the run: Print Setup changes it and Print starts from it.
    QPrinter& GetPrinter();
    void OnFilePrintSetup();

protected:
    std::unique_ptr<QSUserLiason> MakeUserLiason() override;
    // The one spelling underliner of the run.
    void MakeSpellDrawer() override;

private:
    bool LoadMainFrame();
    void AddTemplate();
    void TakeFocusForFrame();
    void MapApplicationCommands();
    mfc::Document* OpenImport(const std::string& path, std::int32_t kind);
    mfc::Document* OpenByKind(const std::string& path, std::int32_t kind);
    // Whether the file was refused, and the writer told, for it does not open to be read.
    bool RefusedUnread(const std::string& path, std::int32_t kind);
    // The kinds the framework opens in a document of their own (the script's own files), not by a reader of ours.
    static bool IsOpenedInPlace(std::int32_t kind);
    bool RebuildWindowsOrClose(QWAVDocument& document, const QSFile& read);

    std::vector<std::string> mFilesToOpen;
    std::unique_ptr<QSAVSpellDrawer> mSpellDrawer;
    // The RTF import's mapping window, made at start-up unless one is already registered.
    std::unique_ptr<QSAVMultiColumnImportWindowFactory> mImportWindows;
    // The font dialog of every font choice, made at start-up unless one is already registered.
    std::unique_ptr<QSCommonDialogFactory> mCommonDialogs;
    std::unique_ptr<QPrinter> mPrinter;
};
