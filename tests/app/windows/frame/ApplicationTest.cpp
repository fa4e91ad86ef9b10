// The application as a writer meets it: new documents, opening by kind, Save As of each kind, templates, the status bar and the editing window's host.
#include "CTavrinAVApp.h"
#include "FileBytes.h"
#include "MfcConstants.h"
#include "CTavrinAVView.h"
#include "CmdUI.h"
#include "DialogFactoryDouble.h"
#include "DocTemplate.h"
#include "MDIChildFrame.h"
#include "PlatformTestEnvironment.h"
#include "QSAVAppPrefs.h"
#include "QSAVDocument.h"
#include "QSAVDocumentContainer.h"
#include "QSAVField.h"
#include "QSAVScriptTooLarge.h"
#include "QSCoreStrings.h"
#include "QSStringResourceMgr.h"
#include "QWAVDocument.h"
#include "QWAVMainFrame.h"
#include "ModalDriver.h"
#include "QWAVFindReplaceDialog.h"
#include "QWAVMultiColumnImportWindow.h"
#include "QWAVReformatControls.h"
#include "QWAVReformatDialog.h"
#include "PersistenceTestHelpers.h"
#include "QWAVShortcutsWindow.h"
#include "QWAVSpellCheckDialog.h"
#include "QWSimpleComboBox.h"
#include "QSProxSpellCheckEngine.h"
#include "QWAVWindow.h"
#include "QWPlatformServices.h"
#include "StartedProgramTest.h"
#include "QWStatusBar.h"

#include <sys/stat.h>

#include <QAbstractEventDispatcher>
#include <QAbstractSlider>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QWindow>
#include <QRadioButton>
#include <QMainWindow>
#include <QPointer>
#include <QPrinter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using testsupport::ReadAll;
using testsupport::WriteAll;

// The program as started, with alerts recorded instead of shown.
class AppTest : public StartedProgramTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        StartedProgramTest::SetUp();
        // Start-up made one untitled document; the tests start from it.
    }

    std::string PathOf(const std::string& name) const { return (folder.path() + "/" + QString::fromStdString(name)).toStdString(); }
    mfc::DocTemplate& Template() const { return *app->GetFirstDocTemplate(); }
    std::size_t WindowCount() const { return app->GetMainFrame()->GetChildFrames().size(); }
    QWAVDocument* Active() const { return dynamic_cast<QWAVDocument*>(app->GetMainFrame()->GetActiveDocument()); }
    std::vector<std::string> AlertTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& alert : dialogs->alerts)
            texts.push_back(alert.message);
        return texts;
    }

    QTemporaryDir folder;
};

TEST_F(AppTest, StartsWithOneUntitledDocumentShownInTheEditingWindow)
{
    ASSERT_EQ(WindowCount(), 1u);
    QWAVDocument* document = Active();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->GetTitle(), "Document1");
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(document->GetWindows().size(), 1u);
    EXPECT_EQ(app->GetActiveAVDocument(), document->GetAVDocument());
    // The document's own commands reach it through the frame's chain; one nobody handles does not.
    EXPECT_TRUE(app->GetMainFrame()->GetRouter().Execute(57643));
    EXPECT_FALSE(app->GetMainFrame()->GetRouter().Execute(4242));
}

TEST_F(AppTest, SaveAsDocumentWritesTheScriptAndMakesItTheDocumentsFile)
{
    QWAVDocument* document = Active();
    document->SetModifiedFlag(true);
    const std::string path = PathOf("Script.qvx");
    ASSERT_TRUE(document->SaveAsKind(QWAVSaveKind::Document, path));
    EXPECT_EQ(document->GetPathName(), path);
    EXPECT_EQ(document->GetTitle(), "Script.qvx");
    EXPECT_FALSE(document->IsModified());
    const std::string saved = ReadAll(path);
    EXPECT_NE(saved.find("<AV"), std::string::npos);
    EXPECT_EQ(app->GetRecentFiles().GetFiles().front(), path);

    // Reopened, it is the same script, not modified, titled by its file.
    document->OnCloseDocument();
    mfc::Document* reopened = app->OpenDocumentFile(path);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetTitle(), "Script.qvx");
    EXPECT_FALSE(reopened->IsModified());
    EXPECT_TRUE(dialogs->alerts.empty()) << AlertTexts().front();
}

// Save As a template, as RTF, File Converter or PDF writes a copy: the script
// keeps its own file, title and modified state, and an undo back to the
// script's own save still finds the script saved.
TEST_F(AppTest, SavingACopyOfAnyKindKeepsTheDocumentsOwnFileAndState)
{
    const struct Row {
        const char* name;
        QWAVSaveKind kind;
        const char* file;
        bool typedAfterSave;
    } rows[] = {
        {"template of a saved script", QWAVSaveKind::Template, "Letter.qvxt", false},
        {"template of a changed script", QWAVSaveKind::Template, "Letter.qvxt", true},
        {"RTF of a saved script", QWAVSaveKind::Rtf, "Letter.rtf", false},
        {"File Converter of a changed script", QWAVSaveKind::FileConverter, "Letter.fcf", true},
        {"PDF of a saved script", QWAVSaveKind::Pdf, "Letter.pdf", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        CTavrinAVView* view = app->GetMainFrame()->GetActiveAVView();
        QTest::keyClicks(view->GetHost(), "INT. PARK");
        QWAVDocument* document = Active();
        const std::string own = PathOf("Own.qvx");
        ASSERT_TRUE(document->SaveAsKind(QWAVSaveKind::Document, own));
        if (r.typedAfterSave)
            QTest::keyClicks(view->GetHost(), "X");
        app->OnIdle(0);
        const QString title = app->GetMainFrame()->GetActiveChild()->windowTitle();
        ASSERT_EQ(title, r.typedAfterSave ? "Own.qvx*" : "Own.qvx");

        ASSERT_TRUE(document->SaveAsKind(r.kind, PathOf(r.file)));
        EXPECT_FALSE(ReadAll(PathOf(r.file)).empty());
        EXPECT_EQ(document->GetPathName(), own);
        EXPECT_EQ(document->GetTitle(), "Own.qvx");
        EXPECT_EQ(document->IsModified(), r.typedAfterSave);
        EXPECT_FALSE(document->GetAVDocument()->IsWriteAsTemplate());
        app->OnIdle(0);
        EXPECT_EQ(app->GetMainFrame()->GetActiveChild()->windowTitle(), title) << "the title gains no \"*\"";
        if (r.typedAfterSave) {
            document->GetAVDocument()->Undo();
            EXPECT_FALSE(document->IsModified()) << "back where the script's own file was saved";
        }
        if (r.kind == QWAVSaveKind::Template) {
            EXPECT_EQ(app->GetPrefs()->GetLastTemplate().GetFullPath(), PathOf(r.file));
            EXPECT_NE(ReadAll(PathOf(r.file)).find("<IsStationery>true</IsStationery>"), std::string::npos);
        }

        // The next plain save writes a document, not a template.
        QTest::keyClicks(view->GetHost(), "Y");
        ASSERT_TRUE(document->DoFileSave());
        document->OnCloseDocument();
        auto* reopened = dynamic_cast<QWAVDocument*>(app->OpenDocumentFile(own));
        ASSERT_NE(reopened, nullptr);
        EXPECT_FALSE(reopened->GetAVDocument()->IsOpenedFromTemplate());
        EXPECT_FALSE(reopened->IsModified());
    }
}

TEST_F(AppTest, OpeningATemplateMakesAnUntitledModifiedDocumentAndRemembersTheTemplate)
{
    // The template keeps a restored window, and no window stays maximised to open the next one so.
    app->GetMainFrame()->GetActiveChild()->showNormal();
    const std::string templatePath = PathOf("Letter.qvxt");
    ASSERT_TRUE(Active()->SaveAsKind(QWAVSaveKind::Template, templatePath));
    app->GetPrefs()->SetLastTemplate(QSFileSpec());

    mfc::Document* document = app->OpenDocumentFile(templatePath);
    ASSERT_NE(document, nullptr);
    EXPECT_TRUE(app->GetMainFrame()->GetActiveChild()->isMaximized()) << "a script under a new title opens maximised";
    EXPECT_EQ(document->GetTitle(), CoreStringID(65).GetString() + " Letter");
    EXPECT_TRUE(document->IsModified());
    EXPECT_TRUE(document->GetPathName().empty());
    EXPECT_EQ(app->GetPrefs()->GetLastTemplate().GetFullPath(), templatePath);
}

TEST_F(AppTest, ANewDocumentStartsFromTheLastTemplateOrFromBuiltInContentWhenItCannotBeRead)
{
    const struct Row {
        const char* name;
        std::string bytes;
        bool warned;
    } rows[] = {
        {"a template that reads", "", false},
        {"a damaged template", "<AV><not a script", true},
        {"an empty file", "\x01", true},
        // Read, it waited for something to write to it.
        {"a FIFO in its place", "fifo", true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        dialogs->alerts.clear();
        const std::string templatePath = PathOf("Last.qvxt");
        ASSERT_TRUE(Active()->SaveAsKind(QWAVSaveKind::Template, templatePath));
        if (r.bytes == "fifo")
            ASSERT_TRUE(QFile::remove(QString::fromStdString(templatePath)) && ::mkfifo(templatePath.c_str(), 0600) == 0);
        else if (!r.bytes.empty())
            WriteAll(templatePath, r.bytes);
        const std::size_t before = WindowCount();
        app->OnFileNew();
        EXPECT_EQ(WindowCount(), before + 1);
        EXPECT_EQ(dialogs->alerts.size(), r.warned ? 1u : 0u);
        // A template that failed is forgotten, so it warns once, not on every new document.
        EXPECT_EQ(app->GetPrefs()->GetLastTemplate().GetName().empty(), r.warned);
    }
}

// Each new script has a title of its own: scripts made from the last
// template, the template opened, and texts imported from files of one name
// are numbered on while another open script has the title.
TEST_F(AppTest, EveryNewScriptGetsATitleOfItsOwn)
{
    ASSERT_TRUE(Active()->SaveAsKind(QWAVSaveKind::Template, PathOf("Letter.qvxt")));
    ASSERT_EQ(app->GetPrefs()->GetLastTemplate().GetFullPath(), PathOf("Letter.qvxt"));
    ASSERT_TRUE(QDir(folder.path()).mkpath("other"));
    WriteAll(PathOf("Notes.txt"), "A line of notes\r\n");
    WriteAll(PathOf("other/Notes.txt"), "Other notes\r\n");
    const auto newScript = [this] {
        app->OnFileNew();
        return static_cast<mfc::Document*>(Active());
    };
    const auto open = [this](const char* name) { return [this, name] { return app->OpenDocumentFile(PathOf(name)); }; };
    std::string fromTemplate;
    const struct Row {
        const char* name;
        std::function<mfc::Document*()> make;
        std::function<std::string()> title;  // none: any title no other open script has
    } rows[] = {
        {"a new script from the last template", newScript, nullptr},
        {"another", newScript, [&fromTemplate] { return fromTemplate + " 2"; }},
        {"the template opened", open("Letter.qvxt"), nullptr},
        {"a text imported", open("Notes.txt"), [] { return std::string("Notes"); }},
        {"a text of the same name", open("other/Notes.txt"), [] { return std::string("Notes 2"); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        mfc::Document* made = r.make();
        ASSERT_NE(made, nullptr);
        if (fromTemplate.empty())
            fromTemplate = made->GetTitle();
        if (r.title) {
            EXPECT_EQ(made->GetTitle(), r.title());
        }
        for (mfc::Document* other : Template().GetDocuments())
            EXPECT_TRUE(other == made || other->GetTitle() != made->GetTitle()) << made->GetTitle();
    }
    // A title no open script has any more is free again.
    Active()->SetModifiedFlag(false);
    Active()->OnCloseDocument();
    app->OnIdle(0);
    ASSERT_NE(app->OpenDocumentFile(PathOf("other/Notes.txt")), nullptr);
    EXPECT_EQ(Active()->GetTitle(), "Notes 2");
}

TEST_F(AppTest, AFileThatCannotBeReadOpensNothingAndLeavesNoWindow)
{
    const struct Row {
        const char* name;
        const char* file;
        std::string bytes;
        const char* alertStart;
    } rows[] = {
        // Every kind of script says so, whichever way it is read.
        {"damaged native document", "Broken.qvx", "not a script at all", "Could not open "},
        {"damaged template", "Broken.qvxt", "not a template at all", "Could not open "},
        {"damaged document of an older release", "Broken.av", "not a script at all", "Could not open "},
        {"damaged File Converter file", "Broken.fcf", "FCF2 with a damaged header", "Could not open "},
        {"rtf without its signature", "Plain.rtf", "hello", nullptr},
        {"text that cannot be read", "Missing.txt", "", "Could not open "},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        dialogs->alerts.clear();
        const std::string path = PathOf(r.file);
        if (!r.bytes.empty())
            WriteAll(path, r.bytes);
        const std::size_t before = WindowCount();
        EXPECT_EQ(app->OpenDocumentFile(path), nullptr);
        app->OnIdle(0);
        EXPECT_EQ(WindowCount(), before);
        if (r.alertStart) {
            ASSERT_FALSE(dialogs->alerts.empty());
            EXPECT_EQ(dialogs->alerts.back().message, r.alertStart + path);
        }
    }
}

// An RTF file that opens nothing says why: it holds no text, or it was cut
// off before any; one cut off after some text opens that text and says that
// only it was read.
TEST_F(AppTest, AnRtfFileWithoutTextOrCutOffSaysWhy)
{
    const struct Row {
        const char* name;
        const char* file;
        const char* bytes;
        bool opens;
        std::string alert;  // after the path for a file that opens nothing
    } rows[] = {
        {"the whole file", "Whole.rtf", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}Hello there.\\par}", true, ""},
        {"a file that holds no text", "Empty.rtf", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\par}", false,
         ": the file holds no text."},
        {"a file cut off before its text", "Cut early.rtf", "{\\rtf1\\ansi{\\fonttbl{\\f0 Ari", false,
         ": the file ends before its RTF does (it may have been cut off)."},
        {"a file cut off in its text", "Cut.rtf", "{\\rtf1\\ansi Hello there.\\par Goodb", true,
         "\"Cut.rtf\" ends before its RTF does: it may have been cut off, and only what came before its end was "
         "opened."},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        dialogs->alerts.clear();
        const std::string path = PathOf(r.file);
        WriteAll(path, r.bytes);
        const std::size_t before = WindowCount();
        mfc::Document* opened = app->OpenDocumentFile(path);
        app->OnIdle(0);
        EXPECT_EQ(opened != nullptr, r.opens);
        EXPECT_EQ(WindowCount(), before + (r.opens ? 1 : 0));
        if (r.alert.empty()) {
            EXPECT_TRUE(dialogs->alerts.empty()) << dialogs->alerts.front().message;
            continue;
        }
        ASSERT_EQ(dialogs->alerts.size(), 1u);
        EXPECT_EQ(dialogs->alerts.front().message, r.opens ? r.alert : "Could not open " + path + r.alert);
        if (opened) {
            EXPECT_EQ(BodyParagraphs(*dynamic_cast<QWAVDocument*>(opened)->GetAVDocument()).front(), "V:Hello there.");
        }
    }
}

// A file whose script would be larger than the program can hold is refused before any window
// is made, and the writer is told why.
TEST_F(AppTest, AFileTooLargeForAScriptIsRefusedWithTheReason)
{
    using testsupport::Int32;
    std::string records;
    for (std::int64_t i = 0; i <= kAVMaxScriptParagraphs; ++i)
        records += "FTXT" + Int32(6) + Int32(1) + "v\r";
    const struct Row {
        const char* name;
        const char* file;
        std::string bytes;
    } rows[] = {
        {"plain text", "Huge.txt", std::string(static_cast<std::size_t>(kAVMaxPlainTextFileBytes) + 1, 'x')},
        {"RTF", "Huge.rtf", "{\\rtf1 " + std::string(static_cast<std::size_t>(kAVMaxRTFFileBytes), 'x') + "}"},
        {"File Converter", "Huge.fcf", "FCF2" + Int32(1) + Int32(0) + Int32(0) + Int32(0) + records},
    };
    // Every kind alike: a stop, and the full path (a script was told under an
    // information icon by its bare name).
    const auto expectRefused = [this](const std::string& path) {
        const std::size_t windows = WindowCount();
        dialogs->alerts.clear();
        EXPECT_EQ(app->OpenDocumentFile(path), nullptr);
        EXPECT_EQ(WindowCount(), windows);
        ASSERT_EQ(dialogs->alerts.size(), 1u);
        EXPECT_EQ(dialogs->alerts.front().message,
                  "Could not open " + path + "\rThe file is too large to open as a script.");
        EXPECT_EQ(dialogs->alerts.front().dialogCode, QSDialogType::Stop.GetCode());
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const std::string path = PathOf(r.file);
        WriteAll(path, r.bytes);
        expectRefused(path);
    }
    // Files made sparse, holding nothing: a script over what is read whole into
    // memory, and files beyond the 2 GB the file streams reach, which they
    // refuse to open at all.
    const struct Vast {
        const char* name;
        const char* file;
        std::int64_t size;
    } vast[] = {
        {"script over the read limit", "Vast.qvx", kAVMaxDocumentFileBytes + 1},
        {"script beyond the streams", "Beyond.qvx", 5LL * 1024 * 1024 * 1024},
        {"plain text beyond the streams", "Beyond.txt", 3LL * 1024 * 1024 * 1024},
    };
    for (const Vast& v : vast) {
        SCOPED_TRACE(v.name);
        const std::string path = PathOf(v.file);
        QFile sparse(QString::fromStdString(path));
        ASSERT_TRUE(sparse.open(QIODevice::WriteOnly));
        ASSERT_TRUE(sparse.resize(v.size));
        sparse.close();
        expectRefused(path);
    }
}

// What is no regular file is refused at once, whatever its name, and says so, in one message for
// every kind: opened, a FIFO waited on the user-interface thread for something to write to it (a
// second start then gave up and ran a second program).
TEST_F(AppTest, AFifoOrAFolderIsRefusedAtOnceAsNoRegularFile)
{
    const struct Row {
        const char* name;
        const char* file;
        bool folder;
    } rows[] = {
        {"a FIFO named as a script", "Pipe.qvx", false},
        {"a FIFO named as a template", "Pipe.qvxt", false},
        {"a FIFO named as an older document", "Pipe.av", false},
        {"a FIFO named as a File Converter file", "Pipe.fcf", false},
        {"a FIFO named as RTF", "Pipe.rtf", false},
        {"a FIFO named as plain text", "Pipe.txt", false},
        {"a folder named as a script", "Folder.qvx", true},
        {"a folder named as plain text", "Folder.txt", true},
        {"a device named as it is", "/dev/null", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const std::string path = r.file[0] == '/' ? std::string(r.file) : PathOf(r.file);
        if (r.file[0] != '/')
            ASSERT_TRUE(r.folder ? QDir().mkpath(QString::fromStdString(path)) : ::mkfifo(path.c_str(), 0600) == 0);
        dialogs->alerts.clear();
        const std::size_t windows = WindowCount();
        EXPECT_EQ(app->OpenDocumentFile(path), nullptr);
        app->OnIdle(0);
        EXPECT_EQ(WindowCount(), windows);
        ASSERT_EQ(dialogs->alerts.size(), 1u);
        EXPECT_EQ(dialogs->alerts.front().message,
                  "Could not open " + path + "\rIt is not a regular file: a folder, a device or a pipe cannot be opened.");
    }
}

// One request can name thousands of files (a second start, a drop): those that cannot be read
// are refused at the cost of a look-up each, before a document or a window is made for them, each
// told as the open of its kind tells it; the files that read still open.
TEST_F(AppTest, FilesOfARequestThatCannotBeReadMakeNoDocumentOrWindow)
{
    WriteAll(PathOf("Notes.txt"), "A man walks in.\r\n");
    ASSERT_TRUE(::mkfifo(PathOf("Pipe.qvx").c_str(), 0600) == 0);
    std::vector<std::string> unread;
    for (int i = 0; i < 50; ++i) {
        for (const char* kind : {".qvx", ".qvxt", ".av", ".fcf", ".rtf", ".txt"})
            unread.push_back(PathOf("Gone " + std::to_string(i) + kind));
    }
    unread.push_back(PathOf("Pipe.qvx"));
    const std::size_t windows = WindowCount();
    const auto widgets = QApplication::allWidgets().size();
    dialogs->alerts.clear();
    app->GetMainFrame()->OnDropFiles(unread);
    // Windows made and closed again go only once the loop runs: none was made.
    EXPECT_EQ(QApplication::allWidgets().size(), widgets);
    EXPECT_EQ(WindowCount(), windows);
    ASSERT_EQ(dialogs->alerts.size(), unread.size());
    for (std::size_t i = 0; i < unread.size(); ++i) {
        const std::string& alert = dialogs->alerts[i].message + dialogs->alerts[i].detail;
        EXPECT_NE(alert.find(unread[i]), std::string::npos) << alert;
    }
    EXPECT_EQ(dialogs->alerts.front().message, "Failed to open document.");
    EXPECT_EQ(dialogs->alerts.front().detail, "The file " + unread.front() + " does not exist.");
    EXPECT_EQ(dialogs->alerts[5].message, "Could not open " + unread[5]);

    dialogs->alerts.clear();
    app->GetMainFrame()->OnDropFiles({unread.front(), PathOf("Notes.txt")});
    EXPECT_EQ(WindowCount(), windows + 1);
    EXPECT_EQ(dialogs->alerts.size(), 1u);
}

// A File Converter file cut in the middle of a paragraph opens what came
// before the cut, and the writer is told that the file was incomplete.
TEST_F(AppTest, AFileConverterFileCutShortOpensWhatItHoldsAndSaysItWasIncomplete)
{
    using testsupport::Int32;
    const auto dialogue = [](const std::string& text) {
        return "FTXT" + Int32(static_cast<std::int32_t>(text.size()) + 5) + Int32(5) + text + "\r";
    };
    const std::string bytes =
        "FCF2" + Int32(1) + Int32(0) + Int32(0) + Int32(0) + dialogue("Hello.") + dialogue("Goodbye, then.");
    const struct Row {
        const char* name;
        const char* file;
        std::size_t cut;
        bool warned;
    } rows[] = {
        {"the whole file", "Whole.fcf", 0, false},
        {"cut by three bytes", "Cut.fcf", 3, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        dialogs->alerts.clear();
        const std::string path = PathOf(r.file);
        WriteAll(path, bytes.substr(0, bytes.size() - r.cut));
        const std::size_t before = WindowCount();
        ASSERT_NE(app->OpenDocumentFile(path), nullptr);
        EXPECT_EQ(WindowCount(), before + 1);
        ASSERT_EQ(dialogs->alerts.size(), r.warned ? 1u : 0u);
        if (r.warned) {
            EXPECT_EQ(dialogs->alerts.back().message, "\"Cut.fcf\" was incomplete: it ends in the middle of a "
                                                       "paragraph, and only the paragraphs before that were opened.");
        }
    }
}

TEST_F(AppTest, SaveAsProposesTheTitleWithTheDocumentExtension)
{
    const struct Row {
        const char* title;
        const char* proposed;
    } rows[] = {
        {"Script", "Script.qvx"},
        {"Script.qvxt", "Script.qvxt"},
        {"Script.qvx", "Script.qvx"},
        {"Document1", "Document1.qvx"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(QWAVDocument::ProposeSaveAsName(r.title), r.proposed) << r.title;
}

TEST_F(AppTest, ExportsWriteTheirFilesAndAFailedOneIsReportedNotSucceeded)
{
    QWAVDocument* document = Active();
    ASSERT_TRUE(document->SaveAsKind(QWAVSaveKind::Rtf, PathOf("Script.rtf")));
    EXPECT_EQ(ReadAll(PathOf("Script.rtf")).rfind("{\\rtf", 0), 0u);
    ASSERT_TRUE(document->SaveAsKind(QWAVSaveKind::FileConverter, PathOf("Script.fcf")));
    EXPECT_FALSE(ReadAll(PathOf("Script.fcf")).empty());
    EXPECT_TRUE(dialogs->alerts.empty());

    EXPECT_FALSE(document->SaveAsKind(QWAVSaveKind::Rtf, PathOf("no such folder/Script.rtf")));
    ASSERT_EQ(dialogs->alerts.size(), 1u);
    EXPECT_FALSE(document->IsModified());
}

// The title's "*" and the Exit question go by the undo position of the last save.
TEST_F(AppTest, UndoAfterASaveMarksTheDocumentAndExitAsks)
{
    CTavrinAVView* view = app->GetMainFrame()->GetActiveAVView();
    app->GetMainFrame()->show();
    view->GetHost()->setFocus();
    QTest::keyClicks(view->GetHost(), "INT. PARK");
    const std::string path = PathOf("Park.qvx");
    ASSERT_TRUE(Active()->SaveAsKind(QWAVSaveKind::Document, path));
    mfc::MDIChildFrame* child = app->GetMainFrame()->GetChildFrames().front();
    const auto title = [&] {
        app->OnIdle(0);
        return child->windowTitle().toStdString();
    };
    EXPECT_EQ(title(), "Park.qvx");

    mfc::CommandRouter& router = app->GetMainFrame()->GetRouter();
    ASSERT_TRUE(router.Execute(57643));
    EXPECT_TRUE(Active()->IsModified());
    EXPECT_EQ(title(), "Park.qvx*");
    dialogs->answer = kAlertResultCancel;
    router.Execute(mfc::ID_APP_EXIT);
    ASSERT_EQ(AlertTexts(), (std::vector<std::string>{"Save changes to Park.qvx?"}));
    EXPECT_EQ(WindowCount(), 1u) << "cancelled";

    // Redo is back at the saved text: nothing to ask.
    ASSERT_TRUE(router.Execute(57644));
    EXPECT_FALSE(Active()->IsModified());
    EXPECT_EQ(title(), "Park.qvx");
    EXPECT_TRUE(app->SaveAllModified());
    EXPECT_EQ(dialogs->alerts.size(), 1u);
}

TEST_F(AppTest, ClosingAModifiedDocumentAsksAndTheCommandsNeedADocument)
{
    QWAVDocument* document = Active();
    document->SetModifiedFlag(true);
    dialogs->answer = kAlertResultCancel;
    app->GetMainFrame()->GetRouter().Execute(57602);
    EXPECT_EQ(WindowCount(), 1u);
    dialogs->answer = kAlertResultNo;
    app->GetMainFrame()->GetRouter().Execute(57602);
    app->OnIdle(0);
    EXPECT_EQ(WindowCount(), 0u);

    QAction undo;
    mfc::SetCommandId(undo, 57643);
    app->GetMainFrame()->GetRouter().UpdateAction(undo);
    EXPECT_FALSE(undo.isEnabled());
}

TEST(StatusBar, ProgressColourIsTheHighlightBrightenedByThePercentageDone)
{
    const struct Row {
        const char* name;
        QWRgb highlight;
        int value;
        int upper;
        QWRgb want;
    } rows[] = {
        {"half way", {0, 0, 128}, 50, 100, {50, 50, 178}},
        {"almost done", {0, 0, 128}, 99, 100, {99, 99, 227}},
        {"capped at 255", {200, 0, 0}, 60, 100, {255, 60, 60}},
        {"full bar is the plain colour", {0, 0, 128}, 100, 100, {0, 0, 128}},
        {"a range of zero does not divide by it", {0, 0, 128}, 5, 0, {0, 0, 128}},
    };
    for (const Row& r : rows)
        EXPECT_EQ(ProgressBarColour(r.highlight, r.value, r.upper), r.want) << r.name;
}

TEST(StatusBar, AHiddenBarShowsForTheProgressAndHidesAgainWithItsPanesBack)
{
    QMainWindow frame;
    frame.show();
    QWStatusBar bar;
    bar.StartProgress("before creation", 10);  // nothing without a window
    ASSERT_TRUE(bar.Create(frame, {0, 34869, 34870}));
    bar.Show(false);
    bar.StartProgress("Repaginating", 10);
    EXPECT_TRUE(bar.IsVisible());
    EXPECT_EQ(bar.GetPaneText(QWStatusBar::kProgressTextPane), "Repaginating");
    bar.ShowProgressValue(25);
    EXPECT_EQ(bar.GetProgressControl()->value(), 3);  // 25 modulo 11
    bar.StopProgress();
    EXPECT_FALSE(bar.IsVisible());
    bar.SetPaneText(34869, "3/12");
    EXPECT_EQ(bar.GetPaneText(34869), "3/12");
}

TEST(EditingWindowHost, WheelStepsBelowANotchAccumulate)
{
    const struct Row {
        const char* name;
        std::vector<int> deltas;
        std::vector<int> notches;
    } rows[] = {
        {"one notch forward", {120}, {1}},
        {"two notches in one event", {240}, {2}},
        {"one back", {-120}, {-1}},
        {"half notches add up", {60, 60, 60}, {0, 1, 0}},
        {"a touchpad's small steps", {30, 30, 30, 30, -30}, {0, 0, 0, 1, 0}},
        {"direction change cancels", {90, -90, -120}, {0, 0, -1}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        int accumulated = 0;
        std::vector<int> got;
        for (int delta : r.deltas)
            got.push_back(QWAVWindow::TakeWheelNotches(accumulated, delta));
        EXPECT_EQ(got, r.notches);
    }
    EXPECT_EQ(QWAVWindow::ScrollActionToScrollKind(QAbstractSlider::SliderSingleStepSub), 2);
    EXPECT_EQ(QWAVWindow::ScrollActionToScrollKind(QAbstractSlider::SliderPageStepAdd), 3);
    EXPECT_EQ(QWAVWindow::ScrollActionToScrollKind(QAbstractSlider::SliderMove), 0);
}

} // namespace

namespace {

TEST_F(AppTest, TypingInTheHostReachesTheScript)
{
    CTavrinAVView* view = app->GetMainFrame()->GetActiveAVView();
    ASSERT_NE(view, nullptr);
    QWAVWindow* host = view->GetHost();
    ASSERT_NE(host, nullptr);
    app->GetMainFrame()->show();
    QTest::keyClicks(host, "INT. OFFICE");
    const std::string path = PathOf("Typed.qvx");
    ASSERT_TRUE(Active()->SaveAsKind(QWAVSaveKind::Document, path));
    EXPECT_NE(ReadAll(path).find("INT. OFFICE"), std::string::npos);
}

} // namespace

namespace {

TEST_F(AppTest, EditingCommandsReachTheEditingWindowThroughTheView)
{
    CTavrinAVView* view = app->GetMainFrame()->GetActiveAVView();
    ASSERT_NE(view, nullptr);
    app->GetMainFrame()->show();
    mfc::CommandRouter& router = app->GetMainFrame()->GetRouter();
    QTest::keyClicks(view->GetHost(), "INT. PARK");
    // Insert Dialogue, then type into the new paragraph.
    QAction dialogue;
    mfc::SetCommandId(dialogue, 159);
    router.UpdateAction(dialogue);
    ASSERT_TRUE(dialogue.isEnabled());
    ASSERT_TRUE(router.Execute(159));
    QTest::keyClicks(view->GetHost(), "Hi.");

    const std::string path = PathOf("Park.qvx");
    ASSERT_TRUE(Active()->SaveAsKind(QWAVSaveKind::Document, path));
    const std::string saved = ReadAll(path);
    const std::size_t heading = saved.find("<Data>INT. PARK</Data>");
    const std::size_t line = saved.find("<Data>Hi.</Data>");
    ASSERT_NE(heading, std::string::npos);
    ASSERT_NE(line, std::string::npos);
    EXPECT_LT(heading, line);
    EXPECT_NE(saved.rfind("<Type>D</Type>", line), std::string::npos);

    // The panes follow the focused paragraph.
    QWStatusBar& bar = *app->GetMainFrame()->GetStatusBarImp();
    app->GetMainFrame()->UpdateCommandUI();
    EXPECT_EQ(bar.GetPaneText(CTavrinAVView::kPagePane), "1/1");
    EXPECT_FALSE(bar.GetPaneText(CTavrinAVView::kElementPane).empty());
}

} // namespace

namespace {

TEST(ViewStatusMessage, HintsNameTheKeysThatWouldInsertOrMove)
{
    const struct Row {
        const char* name;
        std::vector<bool> insertable;
        bool shift;
        const char* want;
    } rows[] = {
        {"numbers stay tied to the elements", {true, false, true, false}, false, "[1] Video    [3] Dialogue    "},
        {"with shift, a new scene", {false, true, false}, true, "New Scene: [2] Character    "},
        {"nothing insertable", {false, false, false}, true, ""},
    };
    for (const Row& r : rows)
        EXPECT_EQ(CTavrinAVView::InsertHintText(r.insertable, r.shift), r.want) << r.name;
    EXPECT_EQ(CTavrinAVView::TabEnterHintText("Character", "Video"), "[Tab] Character   [Enter] Video");
    EXPECT_EQ(CTavrinAVView::TabEnterHintText("", ""), "");
    EXPECT_EQ(CTavrinAVView::TabEnterHintText("", "Dialogue"), "[Enter] Dialogue");
}

} // namespace

namespace {

TEST_F(AppTest, SaveAsPdfPrintsTheScriptsPagesWithTheirText)
{
    CTavrinAVView* view = app->GetMainFrame()->GetActiveAVView();
    ASSERT_NE(view, nullptr);
    app->GetMainFrame()->show();
    QTest::keyClicks(view->GetHost(), "EXT. HARBOUR");
    const std::string path = PathOf("Harbour.pdf");
    ASSERT_TRUE(Active()->SaveAsKind(QWAVSaveKind::Pdf, path));
    const std::string pdf = ReadAll(path);
    EXPECT_EQ(pdf.rfind("%PDF", 0), 0u);
    // Printing is not a save of the document's own file.
    EXPECT_TRUE(Active()->GetPathName().empty());
}

} // namespace

namespace {

TEST_F(AppTest, StartUpRegistersTheImportMappingWindowAndExitRemovesIt)
{
    QSAVMultiColumnImportWindowFactory* factory = QSAVMultiColumnImportWindowFactory::GetInstance();
    ASSERT_NE(dynamic_cast<QWAVMultiColumnImportWindowFactory*>(factory), nullptr);
    EXPECT_NE(factory->NewImportWindow(), nullptr);
    app->ExitInstance();
    EXPECT_EQ(QSAVMultiColumnImportWindowFactory::GetInstance(), nullptr);
}

} // namespace

namespace {

bool IsEnabled(mfc::CommandRouter& router, int id)
{
    QAction action;
    mfc::SetCommandId(action, id);
    router.UpdateAction(action);
    return action.isEnabled();
}

// File > Revert reads the file before it closes the window: a file that is
// gone or damaged leaves the window and the unsaved text as they were.
TEST_F(AppTest, RevertReadsTheFileFirstAndKeepsTheScriptWhenItCannotBeRead)
{
    const struct {
        const char* name;
        std::function<void(const QString& folder, const QString& file)> spoil;
        std::vector<std::string> after;
        const char* alert;
    } rows[] = {
        {"the file reads", [](const QString&, const QString&) {}, {"V:INT. PARK"}, nullptr},
        {"its folder is gone", [](const QString& folder, const QString&) { QDir(folder).removeRecursively(); },
         {"V:INT. PARK EXT. STREET"}, "Could not open "},
        {"the file is damaged",
         [](const QString&, const QString& file) { WriteAll(file.toStdString(), "<AV><FileHeader>"); },
         {"V:INT. PARK EXT. STREET"}, "Could not open "},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const QString folder = QString::fromStdString(PathOf(r.name));
        ASSERT_TRUE(QDir().mkpath(folder));
        const std::string path = (folder + "/x.qvx").toStdString();
        QTest::keyClicks(app->GetMainFrame()->GetActiveAVView()->GetHost(), "INT. PARK");
        ASSERT_TRUE(Active()->SaveAsKind(QWAVSaveKind::Document, path));
        QTest::keyClicks(app->GetMainFrame()->GetActiveAVView()->GetHost(), " EXT. STREET");
        r.spoil(folder, QString::fromStdString(path));
        dialogs->alerts.clear();
        dialogs->answer = kAlertResultOK;
        ASSERT_TRUE(IsEnabled(app->GetMainFrame()->GetRouter(), 50057));
        ASSERT_TRUE(app->GetMainFrame()->GetRouter().Execute(50057));
        app->OnIdle(0);

        ASSERT_EQ(WindowCount(), 1u);
        ASSERT_NE(Active(), nullptr);
        EXPECT_EQ(BodyParagraphs(*Active()->GetAVDocument()), r.after);
        EXPECT_EQ(Active()->GetPathName(), path);
        EXPECT_EQ(Active()->IsModified(), r.alert != nullptr) << "unsaved text stays unsaved";
        // The question, then the failure when there is one.
        ASSERT_EQ(dialogs->alerts.size(), r.alert ? 2u : 1u);
        if (r.alert) {
            EXPECT_EQ(dialogs->alerts[1].message.rfind(r.alert, 0), 0u) << dialogs->alerts[1].message;
        }

        // The next row starts from a new script.
        Active()->SetModifiedFlag(false);
        Active()->OnCloseDocument();
        app->OnIdle(0);
        ASSERT_NE(app->OpenDocumentFile(""), nullptr);
    }
}

TEST_F(AppTest, DialogCommandsNeedAScriptWindowAndTheOthersAreAlwaysThere)
{
    struct Row {
        int id;
        bool needsScript;
    };
    const Row rows[] = {
        {57636, true},  {34827, true},  {34817, true},  {34824, true},  {34784, true},
        {163, true},    {34844, true},  {32869, false}, {50003, false}, {193, false},
        {57664, false}, {50053, false}, {50052, false}, {50055, false}, {50056, false},
    };
    mfc::CommandRouter& router = app->GetMainFrame()->GetRouter();
    for (const Row& r : rows)
        EXPECT_TRUE(IsEnabled(router, r.id)) << r.id;
    Active()->SetModifiedFlag(false);
    app->CloseAllDocuments();
    app->OnIdle(0);
    ASSERT_EQ(WindowCount(), 0u);
    for (const Row& r : rows)
        EXPECT_EQ(IsEnabled(router, r.id), !r.needsScript) << r.id;
}

TEST_F(AppTest, FindAndReplaceFromTheFrameChangesTheActiveScript)
{
    CTavrinAVView* view = app->GetMainFrame()->GetActiveAVView();
    app->GetMainFrame()->show();
    QTest::keyClicks(view->GetHost(), "INT. PARK - DAY");
    mfc::CommandRouter& router = app->GetMainFrame()->GetRouter();
    ASSERT_TRUE(router.Execute(57636));
    QWAVFindReplaceDialog* dialog = app->GetMainFrame()->GetFindReplaceDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->GetWindow()->isVisible());
    dialog->GetItem<QLineEdit>(QWAVFindReplaceDialog::kFindText)->setText("PARK");
    dialog->GetItem<QLineEdit>(QWAVFindReplaceDialog::kReplaceText)->setText("LAKE");
    dialog->SendCommand(QWAVFindReplaceDialog::kReplaceAll);

    // A second opening starts afresh.
    ASSERT_TRUE(router.Execute(57636));
    EXPECT_TRUE(app->GetMainFrame()->GetFindReplaceDialog()->GetFindText().empty());

    const std::string path = PathOf("Lake.qvx");
    ASSERT_TRUE(Active()->SaveAsKind(QWAVSaveKind::Document, path));
    EXPECT_NE(ReadAll(path).find("<Data>INT. LAKE - DAY</Data>"), std::string::npos);
}

TEST_F(AppTest, ReformatAndShortcutsWindowsAreMadeOnceAndShownAgain)
{
    mfc::CommandRouter& router = app->GetMainFrame()->GetRouter();
    ASSERT_TRUE(router.Execute(34827));
    QWAVReformatDialog* reformat = app->GetMainFrame()->GetReformatDialog();
    ASSERT_NE(reformat, nullptr);
    EXPECT_TRUE(reformat->GetWindow()->isVisible());
    reformat->GetWindow()->hide();
    ASSERT_TRUE(router.Execute(34827));
    EXPECT_EQ(app->GetMainFrame()->GetReformatDialog(), reformat);
    EXPECT_TRUE(reformat->GetWindow()->isVisible());

    // Shown at the first start: the command hides it and shows the same window again.
    QWAVShortcutsWindow* shortcuts = app->GetMainFrame()->GetShortcutsWindow();
    ASSERT_NE(shortcuts, nullptr);
    ASSERT_TRUE(router.Execute(193));
    EXPECT_FALSE(shortcuts->isVisible());
    ASSERT_TRUE(router.Execute(193));
    EXPECT_EQ(app->GetMainFrame()->GetShortcutsWindow(), shortcuts);
    EXPECT_TRUE(shortcuts->isVisible());
}

// Turned to by its command, the Reformat dialog stands beside the script, not
// over the paragraph it selects; closed again at once (Escape, the close box,
// Close), it leaves the caret where the writer had it, so the next letter
// goes into the text instead of replacing the paragraph it had selected.
TEST_F(AppTest, TheReformatDialogStandsBesideTheScriptAndLeavesTheCaretAsItWas)
{
    QWAVMainFrame* frame = app->GetMainFrame();
    frame->show();
    CTavrinAVView* view = frame->GetActiveAVView();
    QWidget* host = view->GetHost();
    QTest::keyClicks(host, "INT. PARK");
    QTest::keyClick(host, Qt::Key_Left);
    QSAVWindow& window = *view->GetAVWindow();
    const QSAVSelectionList caret = window.GetSelectionToRecord();
    ASSERT_EQ(caret.GetRangeCount(), 1);
    ASSERT_EQ(caret.GetFirstRange().range, QSGenericRange<int>(8, 8));

    const struct Row {
        const char* name;
        std::function<void(QWAVReformatDialog&)> close;
    } rows[] = {
        {"Escape", [](QWAVReformatDialog& d) { QTest::keyClick(d.GetWindow(), Qt::Key_Escape); }},
        {"Close", [](QWAVReformatDialog& d) { d.GetItem<QPushButton>(mfc::IDOK)->click(); }},
        {"the close box", [](QWAVReformatDialog& d) { d.GetWindow()->close(); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_TRUE(frame->GetRouter().Execute(34827));
        QWAVReformatDialog& reformat = *frame->GetReformatDialog();
        ASSERT_TRUE(QTest::qWaitForWindowActive(reformat.GetWindow(), 30000));
        const QSAVSelectionList selected = window.GetSelectionToRecord();
        ASSERT_EQ(selected.GetFirstRange().range, QSGenericRange<int>(0, 9)) << "the paragraph is selected";

        QSAVField* paragraph = window.GetDocumentContainer()->GetFirstField();
        const QSRect bounds = paragraph->GetWindowBounds();
        const QRect onScreen(view->GetHost()->viewport()->mapToGlobal(QPoint(bounds.left, bounds.top)),
                             QSize(bounds.width, bounds.height));
        EXPECT_FALSE(reformat.GetWindow()->frameGeometry().intersects(onScreen))
            << "the dialog stands beside the paragraph it selected, not over it";

        r.close(reformat);
        EXPECT_FALSE(reformat.GetWindow()->isVisible());
        EXPECT_EQ(window.GetSelectionToRecord(), caret);
    }
    host->setFocus();
    QTest::keyClicks(host, "X");
    EXPECT_EQ(window.GetDocumentContainer()->GetFirstField()->GetHandle().GetText(), "INT. PARXK");

    // Once the writer has used the dialog, what it selected is the writer's.
    ASSERT_TRUE(frame->GetRouter().Execute(34827));
    QWAVReformatDialog& reformat = *frame->GetReformatDialog();
    reformat.SendCommand(QWAVReformatControls::kDialogue);
    const QSAVSelectionList walked = window.GetSelectionToRecord();
    QTest::keyClick(reformat.GetWindow(), Qt::Key_Escape);
    EXPECT_EQ(window.GetSelectionToRecord(), walked);
}

// Beside the script is beside the window the writer sees it in: where the
// screen has room on the right of a frame left narrow, the dialog leaves the
// script's scroll bar free as well (it stood over half of it).
TEST_F(AppTest, TheReformatDialogLeavesTheScriptsScrollBarFree)
{
    QWAVMainFrame* frame = app->GetMainFrame();
    frame->showNormal();
    const QRect screen = frame->screen()->availableGeometry();
    frame->setGeometry(screen.left(), screen.top(), screen.width() / 2, screen.height() * 3 / 4);
    QWAVWindow* host = frame->GetActiveAVView()->GetHost();
    QTest::keyClicks(host, "INT. PARK");
    QCoreApplication::processEvents();
    ASSERT_TRUE(host->verticalScrollBar()->isVisible());

    ASSERT_TRUE(frame->GetRouter().Execute(34827));
    QWidget* dialog = frame->GetReformatDialog()->GetWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog, 30000));
    const QRect bar(host->verticalScrollBar()->mapToGlobal(QPoint(0, 0)), host->verticalScrollBar()->size());
    const QRect script(host->mapToGlobal(QPoint(0, 0)), host->size());
    EXPECT_FALSE(dialog->frameGeometry().intersects(bar)) << "the scroll bar stays free";
    EXPECT_FALSE(dialog->frameGeometry().intersects(script));
    EXPECT_TRUE(screen.contains(dialog->frameGeometry()));
}

// Once the last script has closed, nothing of it stays in sight: the status
// bar's message pane loses the Tab and Enter hints of its last element, and
// the open Reformat dialog its label, with every button greyed. The next
// script brings them back.
TEST_F(AppTest, ClosingTheLastScriptClearsItsHintsAndTheReformatDialog)
{
    QWAVMainFrame& frame = *app->GetMainFrame();
    frame.show();
    QTest::keyClicks(frame.GetActiveAVView()->GetHost(), "INT. PARK");
    ASSERT_TRUE(frame.GetRouter().Execute(34827));
    QWAVReformatDialog& reformat = *frame.GetReformatDialog();
    QWStatusBar& bar = *frame.GetStatusBarImp();
    const auto shown = [&] {
        frame.UpdateCommandUI();
        std::string enabled;
        for (const auto& button : QWAVReformatControls::kElementButtons)
            enabled += reformat.GetDlgItem(button.id)->isEnabled() ? "1" : "0";
        return std::vector<std::string>{bar.GetPaneText(0), bar.GetPaneText(CTavrinAVView::kElementPane),
                                        reformat.GetDlgItemText(QWAVReformatControls::kLabel), enabled};
    };
    const std::vector<std::string> withScript = shown();
    ASSERT_NE(withScript[0].find("[Tab]"), std::string::npos) << withScript[0];
    ASSERT_EQ(withScript[2], "Reformat Video Description (Scene) as");

    Active()->SetModifiedFlag(false);
    ASSERT_TRUE(frame.GetRouter().Execute(mfc::ID_FILE_CLOSE));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(WindowCount(), 0u);
    EXPECT_EQ(shown(), (std::vector<std::string>{"", "", "", "00000"}));
    EXPECT_FALSE(reformat.GetDlgItem(QWAVReformatControls::kDelete)->isEnabled());

    ASSERT_TRUE(frame.GetRouter().Execute(mfc::ID_FILE_NEW));
    EXPECT_EQ(shown()[2], "Reformat Video Description (Scene) as");
    EXPECT_EQ(shown()[3], "11111");
}

// The dialog comes up beside the imported script, which keeps the keys: they
// went to the dialog, and the paragraph it selected went with the first key.
// The Reformat command turns to the dialog. (The offscreen platform activates
// every window it shows; the X11 script FileOpenActiveWindow.sh sees the keys
// stay.)
TEST_F(AppTest, AnImportedTextIsFollowedByTheReformatDialogWhileTheScriptKeepsTheKeys)
{
    QWAVMainFrame* frame = app->GetMainFrame();
    frame->show();
    // The dialog follows once the opening has finished: made by the first
    // import, closed and shown again by the second.
    const auto import = [&](const char* name, const std::string& text) {
        const std::string path = PathOf(name);
        WriteAll(path, text);
        app->OpenChosenFile(path);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return frame->GetReformatDialog() && frame->GetReformatDialog()->GetWindow()->isVisible(); },
            30000));
        QWidget* dialog = frame->GetReformatDialog()->GetWindow();
        EXPECT_TRUE(dialog->testAttribute(Qt::WA_ShowWithoutActivating));
        ASSERT_NE(dialog->windowHandle(), nullptr);
        EXPECT_TRUE(dialog->windowHandle()->property("_q_showWithoutActivating").toBool())
            << "the window system is asked to leave the keys where they are";
        EXPECT_EQ(frame->focusWidget(), frame->GetActiveAVView()->GetHost());
    };
    import("Notes.txt", "A man walks in.\r\nHello there.\r\n");
    QWidget* dialog = frame->GetReformatDialog()->GetWindow();
    ASSERT_TRUE(frame->GetRouter().Execute(34827));
    EXPECT_FALSE(dialog->windowHandle()->property("_q_showWithoutActivating").toBool());
    EXPECT_TRUE(QTest::qWaitForWindowActive(dialog, 30000));

    dialog->hide();
    import("More.txt", "A dog barks.\r\n");
    dialog->hide();
}

TEST_F(AppTest, ChangeCaseMapsTheChoiceToTheWindowsModeAndMarksTheDocument)
{
    struct Row {
        const char* choice;
        const char* expected;
    };
    const Row rows[] = {
        {"&UPPERCASE", "INT. PARK"},
        {"&lowercase", "int. park"},
        {"&Title Case", "Int. Park"},
    };
    CTavrinAVView* view = app->GetMainFrame()->GetActiveAVView();
    app->GetMainFrame()->show();
    QTest::keyClicks(view->GetHost(), "int. pARK");
    mfc::CommandRouter& router = app->GetMainFrame()->GetRouter();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.choice);
        Active()->SetModifiedFlag(false);
        ASSERT_TRUE(router.Execute(57642));
        const QString choice = QString::fromLatin1(r.choice);
        testsupport::OnNextModal([choice](QWidget& window) {
            testsupport::FindByText<QRadioButton>(window, choice)->click();
            testsupport::FindByText<QPushButton>(window, "OK")->click();
        });
        ASSERT_TRUE(router.Execute(34824));
        EXPECT_TRUE(Active()->IsModified());
        const std::string path = PathOf("Case.qvx");
        ASSERT_TRUE(Active()->SaveAsKind(QWAVSaveKind::Document, path));
        EXPECT_NE(ReadAll(path).find(std::string("<Data>") + r.expected + "</Data>"), std::string::npos);
    }
}

// The curly apostrophe (as smart quotes and pasted text bring it) stays
// inside its word: Title Case gave "That\x92S".
TEST_F(AppTest, TitleCaseKeepsTheLetterAfterACurlyApostropheSmall)
{
    app->GetMainFrame()->show();
    QWidget* host = app->GetMainFrame()->GetActiveAVView()->GetHost();
    QTest::keyClicks(host, "that");
    // A key the test keyboard does not have, as a keyboard layout or an input method gives it.
    QKeyEvent apostrophe(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(QChar(0x2019)));
    QApplication::sendEvent(host, &apostrophe);
    QTest::keyClicks(host, "s the beach");
    ASSERT_EQ(BodyParagraphs(*Active()->GetAVDocument()).front(), "V:that\x92s the beach");
    ASSERT_TRUE(app->GetMainFrame()->GetRouter().Execute(57642));
    testsupport::OnNextModal([](QWidget& window) {
        testsupport::FindByText<QRadioButton>(window, "&Title Case")->click();
        testsupport::FindByText<QPushButton>(window, "OK")->click();
    });
    ASSERT_TRUE(app->GetMainFrame()->GetRouter().Execute(34824));
    EXPECT_EQ(BodyParagraphs(*Active()->GetAVDocument()).front(), "V:That\x92s The Beach");
}

TEST_F(AppTest, ElementsAndLayoutDialogsOpenOnTheActiveWindowAndCancelChangesNothing)
{
    mfc::CommandRouter& router = app->GetMainFrame()->GetRouter();
    for (int id : {34817, 34784}) {
        SCOPED_TRACE(id);
        Active()->SetModifiedFlag(false);
        bool shown = false;
        testsupport::OnNextModal([&shown](QWidget& window) {
            shown = true;
            testsupport::FindByText<QPushButton>(window, "Cancel")->click();
        });
        ASSERT_TRUE(router.Execute(id));
        EXPECT_TRUE(shown);
        EXPECT_FALSE(Active()->IsModified());
    }
}

TEST_F(AppTest, ElementsOkMarksTheDocumentAndTheWindowKeepsWorking)
{
    mfc::CommandRouter& router = app->GetMainFrame()->GetRouter();
    Active()->SetModifiedFlag(false);
    testsupport::OnNextModal([](QWidget& window) { testsupport::FindByText<QPushButton>(window, "OK")->click(); });
    ASSERT_TRUE(router.Execute(34817));
    EXPECT_TRUE(Active()->IsModified());
    // The fields were rebuilt: typing still reaches the script.
    CTavrinAVView* view = app->GetMainFrame()->GetActiveAVView();
    app->GetMainFrame()->show();
    view->GetHost()->setFocus();
    QTest::keyClicks(view->GetHost(), "EXT. ROAD");
    const std::string path = PathOf("Road.qvx");
    ASSERT_TRUE(Active()->SaveAsKind(QWAVSaveKind::Document, path));
    EXPECT_NE(ReadAll(path).find("EXT. ROAD"), std::string::npos);
    // Undoing the typing and then the change of the elements reads the old
    // rules back while the window shows fields made with the new ones.
    // One more than there are steps: Undo with nothing left keeps the caret.
    for (int step = 0; step < 3; ++step)
        router.Execute(mfc::ID_EDIT_UNDO);
    QTest::keyClicks(view->GetHost(), "INT. ROOM");
    ASSERT_TRUE(Active()->SaveAsKind(QWAVSaveKind::Document, path));
    EXPECT_NE(ReadAll(path).find("INT. ROOM"), std::string::npos);
}

} // namespace

namespace {

TEST_F(AppTest, RtfAndTeleprompterExportsAskForTheirOptionsAndCancelWritesNothing)
{
    struct Row {
        QWAVSaveKind kind;
        const char* file;
        const char* button;
        bool written;
    };
    const Row rows[] = {
        {QWAVSaveKind::Rtf, "Cancelled.rtf", "Cancel", false},
        {QWAVSaveKind::Rtf, "Chosen.rtf", "OK", true},
        {QWAVSaveKind::Teleprompter, "Cancelled.txt", "Cancel", false},
        {QWAVSaveKind::Teleprompter, "Chosen.txt", "Save", true},
    };
    CTavrinAVView* view = app->GetMainFrame()->GetActiveAVView();
    app->GetMainFrame()->show();
    QTest::keyClicks(view->GetHost(), "INT. PARK");
    for (const Row& r : rows) {
        SCOPED_TRACE(r.file);
        bool shown = false;
        const QString button = QString::fromLatin1(r.button);
        testsupport::OnNextModal([&shown, button](QWidget& window) {
            shown = true;
            testsupport::FindByText<QPushButton>(window, button)->click();
        });
        EXPECT_EQ(Active()->SaveAsKindWithOptions(r.kind, PathOf(r.file)), r.written);
        EXPECT_TRUE(shown);
        EXPECT_EQ(QFile::exists(QString::fromStdString(PathOf(r.file))), r.written);
    }
    EXPECT_TRUE(dialogs->alerts.empty());
}

TEST_F(AppTest, TeleprompterChoicesShapeTheTextAndLineBreaksAndCharactersAreRemembered)
{
    CTavrinAVView* view = app->GetMainFrame()->GetActiveAVView();
    app->GetMainFrame()->show();
    QTest::keyClicks(view->GetHost(), "INT. PARK");
    ASSERT_TRUE(app->GetMainFrame()->GetRouter().Execute(159));
    QTest::keyClicks(view->GetHost(), "Hi.");
    ASSERT_TRUE(app->GetMainFrame()->GetRouter().Execute(159));
    QTest::keyClicks(view->GetHost(), "Bye.");
    QSAVAppPrefs& prefs = *app->GetPrefs();
    prefs.SetTeleprompterLineBreaks(2);
    testsupport::OnNextModal([](QWidget& window) {
        testsupport::FindByText<QRadioButton>(window, "&Macintosh")->click();
        testsupport::FindByText<QPushButton>(window, "Save")->click();
    });
    const std::string path = PathOf("Mac.txt");
    ASSERT_TRUE(Active()->SaveAsKindWithOptions(QWAVSaveKind::Teleprompter, path));
    const std::string text = ReadAll(path);
    EXPECT_NE(text.find("Hi.\r"), std::string::npos) << text;
    EXPECT_NE(text.find("Bye."), std::string::npos) << text;
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(prefs.GetTeleprompterLineBreaks(), 1);
}

} // namespace

namespace {

TEST_F(AppTest, PrintPrintsTheScriptOnThePrinterAndTheDialogsOpenAndCancelPrintsNothing)
{
    CTavrinAVView* view = app->GetMainFrame()->GetActiveAVView();
    app->GetMainFrame()->show();
    QTest::keyClicks(view->GetHost(), "EXT. HARBOUR");
    mfc::CommandRouter& router = app->GetMainFrame()->GetRouter();
    EXPECT_TRUE(IsEnabled(router, CTavrinAVView::kPrint));

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(PathOf("Printed.pdf")));
    ASSERT_TRUE(view->PrintScript(printer));
    EXPECT_EQ(ReadAll(PathOf("Printed.pdf")).rfind("%PDF", 0), 0u);

    bool asked = false;
    testsupport::OnNextModal([&asked](QWidget& window) {
        asked = true;
        window.close();
    });
    ASSERT_TRUE(router.Execute(CTavrinAVView::kPrint));
    EXPECT_TRUE(asked);

    asked = false;
    testsupport::OnNextModal([&asked](QWidget& window) {
        asked = true;
        window.close();
    });
    ASSERT_TRUE(router.Execute(CTavrinAVApp::kPrintSetup));
    EXPECT_TRUE(asked);
    EXPECT_TRUE(dialogs->alerts.empty());
}

} // namespace

namespace {

TEST_F(AppTest, SpellingFindsAMisspeltWordOfTheScriptAndReplacesIt)
{
    QSProxSpellCheckEngine engine;
    engine.Open();
    ASSERT_TRUE(engine.IsSpellingAvailable()) << "hunspell-en-us is needed";
    // The program's own spelling folder must exist for the command to run.
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(TestFolders().commonData + "Tavrin/Spelling and Thesaurus/1")));
    CTavrinAVView* view = app->GetMainFrame()->GetActiveAVView();
    app->GetMainFrame()->show();
    QTest::keyClicks(view->GetHost(), "The cat will recieve it.");
    mfc::CommandRouter& router = app->GetMainFrame()->GetRouter();
    ASSERT_TRUE(router.Execute(57642));
    ASSERT_TRUE(IsEnabled(router, 34785));
    ASSERT_TRUE(router.Execute(34785));

    QWAVSpellCheckDialog* dialog = app->GetMainFrame()->GetSpellingDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetDlgItemText(QWAVSpellCheckDialog::kWord), "recieve");
    EXPECT_EQ(dialog->GetComboBox()->GetText(), "receive");
    QTest::mouseClick(dialog->GetItem<QPushButton>(QWAVSpellCheckDialog::kReplace), Qt::LeftButton);

    const std::string path = PathOf("Spelt.qvx");
    ASSERT_TRUE(Active()->SaveAsKind(QWAVSaveKind::Document, path));
    EXPECT_NE(ReadAll(path).find("<Data>The cat will receive it.</Data>"), std::string::npos);
    dialog->GetWindow()->hide();
}

// Delete of a repeated word takes the blank before it with the word.
TEST_F(AppTest, SpellingsDeleteOfARepeatedWordLeavesNoDoubleBlank)
{
    QSProxSpellCheckEngine engine;
    engine.Open();
    ASSERT_TRUE(engine.IsSpellingAvailable()) << "hunspell-en-us is needed";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(TestFolders().commonData + "Tavrin/Spelling and Thesaurus/1")));
    const struct {
        const char* typed;
        const char* saved;
    } rows[] = {
        {"The the sea is calm.", "The sea is calm."},
        {"We sail  sail.", "We sail."},
    };
    app->GetMainFrame()->show();
    mfc::CommandRouter& router = app->GetMainFrame()->GetRouter();
    for (const auto& r : rows) {
        SCOPED_TRACE(r.typed);
        // Each in a script of its own.
        Active()->SetModifiedFlag(false);
        Active()->OnCloseDocument();
        app->OnIdle(0);
        ASSERT_NE(app->OpenDocumentFile(""), nullptr);
        QTest::keyClicks(app->GetMainFrame()->GetActiveAVView()->GetHost(), r.typed);
        ASSERT_TRUE(router.Execute(57642));
        ASSERT_TRUE(router.Execute(34785));
        QWAVSpellCheckDialog* dialog = app->GetMainFrame()->GetSpellingDialog();
        ASSERT_NE(dialog, nullptr);
        ASSERT_EQ(dialog->GetDlgItemText(QWAVSpellCheckDialog::kKindLabel), "Repeated word:");
        ASSERT_EQ(dialog->GetDlgItemText(QWAVSpellCheckDialog::kReplace), "&Delete");
        QTest::mouseClick(dialog->GetItem<QPushButton>(QWAVSpellCheckDialog::kReplace), Qt::LeftButton);
        dialog->GetWindow()->hide();
        EXPECT_EQ(BodyParagraphs(*Active()->GetAVDocument()), std::vector<std::string>{std::string("V:") + r.saved});
    }
}

} // namespace

// The next run opens the Keyboard Shortcuts window when it was open at the last
// exit, and makes none when it was closed.
TEST_F(AppTest, StartUpShowsTheShortcutsWindowOnlyWhenItWasLeftOpen)
{
    for (const bool visible : {true, false}) {
        SCOPED_TRACE(visible ? "left open" : "left closed");
        app->CloseAllDocuments();
        app->ExitInstance();
        app.reset();
        QSAVAppPrefs(false).SetShortcutsVisible(visible);

        app = std::make_unique<CTavrinAVApp>();
        ASSERT_TRUE(app->InitInstance());
        QWAVShortcutsWindow* window = app->GetMainFrame()->GetShortcutsWindow();
        EXPECT_EQ(window != nullptr, visible);
        if (window) {
            EXPECT_TRUE(window->isVisible());
            // Beside the frame, which keeps the keys: where the window system
            // activates a window only once it is mapped, asking would take them.
            EXPECT_TRUE(window->testAttribute(Qt::WA_ShowWithoutActivating));
        }
        EXPECT_EQ(WindowCount(), 1u) << "the untitled document still opens";
    }
}

// A start with files, one of which does not exist (gone since the file
// manager listed it): the program says so, as File > Open does, opens the
// others and stays; with none that opens it stays with no script.
TEST_F(AppTest, AStartWithAFileThatDoesNotExistSaysSoAndStays)
{
    WriteAll(PathOf("Notes.txt"), "A man walks in.\r\n");
    const struct Row {
        const char* name;
        std::vector<std::string> files;
        std::size_t windows;
    } rows[] = {
        {"the one file gone", {PathOf("Gone.qvx")}, 0},
        {"one of two gone", {PathOf("Gone.qvx"), PathOf("Notes.txt")}, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        app->CloseAllDocuments();
        app->ExitInstance();
        app.reset();
        dialogs->alerts.clear();
        app = std::make_unique<CTavrinAVApp>();
        app->SetFilesToOpen(r.files);
        ASSERT_TRUE(app->InitInstance()) << "the program goes on";
        EXPECT_TRUE(app->GetMainFrame()->isVisible());
        ASSERT_EQ(dialogs->alerts.size(), 1u);
        EXPECT_EQ(WindowCount(), r.windows);
    }
}

// Closing a document window remembers whether it was maximised.
TEST_F(AppTest, ClosingADocumentWindowStoresWhetherItWasMaximised)
{
    for (const bool maximised : {false, true}) {
        SCOPED_TRACE(maximised ? "maximised" : "restored");
        if (!Active()) {
            ASSERT_NE(app->OpenDocumentFile(""), nullptr);
        }
        mfc::MDIChildFrame* frame = app->GetMainFrame()->GetActiveChild();
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(frame->isMaximized()) << "document windows open maximised";
        if (!maximised)
            frame->showNormal();
        app->GetPrefs()->SetMaximizedWindow(!maximised);

        Active()->OnCloseDocument();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(QSAVAppPrefs(true).GetMaximizedWindow(), maximised);
    }
}

namespace {

// The program turning its own loop as started, with alerts recorded: once it
// is up, a posted call (as a command would be) opens an RTF whose one row is
// wider than the Import window, so its import asks which column is which.
class ImportingApp : public CTavrinAVApp {
public:
    explicit ImportingApp(std::string path) : mPath(std::move(path)) {}

    long passesWhileOpening = 0;
    bool resumed = false;
    std::vector<std::string> script;

    bool InitInstance() override
    {
        if (!CTavrinAVApp::InitInstance())
            return false;
        QMetaObject::invokeMethod(GetMainFrame(), [this] { Open(); }, Qt::QueuedConnection);
        // No run may wait for a person.
        QTimer::singleShot(60000, GetMainFrame(), [this] {
            ADD_FAILURE() << "the loop did not come back to its passes after the open";
            CloseAll();
        });
        return true;
    }
    bool OnIdle(long count) override
    {
        if (mOpening)
            ++passesWhileOpening;
        else if (mOpened && !resumed) {
            resumed = true;
            QMetaObject::invokeMethod(GetMainFrame(), [this] { CloseAll(); }, Qt::QueuedConnection);
        }
        return CTavrinAVApp::OnIdle(count);
    }

private:
    void Open()
    {
        mOpening = true;
        mfc::Document* opened = OpenDocumentFile(mPath);
        mOpening = false;
        mOpened = true;
        if (auto* document = dynamic_cast<QWAVDocument*>(opened))
            script = BodyParagraphs(*document->GetAVDocument());
    }
    void CloseAll()
    {
        for (mfc::Document* document : GetFirstDocTemplate()->GetDocuments())
            document->SetModifiedFlag(false);
        GetMainFrame()->close();
    }

    std::string mPath;
    bool mOpening = false;
    bool mOpened = false;
};

// The Import window's question is a modal loop inside the open: while the
// writer ponders it, idle passes (pagination, the speller, the command
// updates) would run on the script half read, whose window still shows the
// items the import has cleared. None runs until the open is over; then they go on.
TEST(ProgramLoop, NoIdlePassRunsWhileAnImportAsksWhichColumnIsWhich)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile::remove(QString::fromStdString(TestFolders().registryFile));
    std::string row = "\\trowd";
    for (const char* cell : {"1", "Close up", "3", "4", "5", "Hello there"})
        row += std::string("\\pard\\intbl ") + cell + "\\cell";
    const std::string path = (folder.path() + "/wide.rtf").toStdString();
    WriteAll(path, "{\\rtf1\\ansi{\\fonttbl{\\f0 Courier;}}" + row + "\\row\n}");

    const auto services = std::make_unique<QWPlatformServices>();
    const auto dialogs = std::make_unique<RecordingDialogFactory>();
    ImportingApp app(path);
    bool asked = false;
    testsupport::OnNextModal([&asked](QWidget& window) {
        asked = true;
        const auto combos = window.findChildren<QComboBox*>();
        for (int k : {0, 2, 3, 4})
            combos[k]->setCurrentIndex(2);
        window.findChild<QScrollBar*>()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        combos[4]->setCurrentIndex(1);
        // The writer ponders: events come and the window's loop goes idle
        // again and again before the answer.
        auto blocks = std::make_shared<int>(0);
        auto connection = std::make_shared<QMetaObject::Connection>();
        QPointer<QWidget> shown(&window);
        *connection = QObject::connect(
            QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &window,
            [blocks, connection, shown] {
                if (!shown)
                    return;
                if (++*blocks < 6) {
                    QCoreApplication::postEvent(shown.data(), new QEvent(QEvent::User));
                    return;
                }
                QObject::disconnect(*connection);
                QMetaObject::invokeMethod(
                    shown.data(),
                    [shown] {
                        if (shown)
                            testsupport::FindByText<QPushButton>(*shown, "&Next")->click();
                    },
                    Qt::QueuedConnection);
            });
    });
    EXPECT_EQ(app.Run(), 0);
    EXPECT_TRUE(asked) << "the import asked which column is which";
    EXPECT_EQ(app.passesWhileOpening, 0);
    EXPECT_TRUE(app.resumed) << "the passes go on once the open is over";
    ASSERT_GE(app.script.size(), 2u);
    EXPECT_EQ(app.script[0], "V:Close up");
    EXPECT_EQ(app.script[1], "D:Hello there");
}

} // namespace
