// Scripts named in any script, or by bytes that are not UTF-8: open, save of each kind, titles, recent files, hand-overs, messages.
#include "CTavrinAVApp.h"
#include "CmdUI.h"
#include "Cp1252.h"
#include "DropFromAnotherProgram.h"
#include "FileBytes.h"
#include "FolderListing.h"
#include "MDIChildFrame.h"
#include "MfcConstants.h"
#include "NativePath.h"
#include "PathText.h"
#include "PosixFile.h"
#include "Profile.h"
#include "QSAVScriptTooLarge.h"
#include "QWAVDocument.h"
#include "QWAVMainFrame.h"
#include "RecentFileList.h"
#include "ShellOpenChannel.h"
#include "StartedProgramTest.h"

#include <QAction>
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using testsupport::ReadAll;
using testsupport::WriteAll;

struct Name {
    const char* name;
    std::string stem;
};

// Names a writer meets: the code page's own letters, letters of other
// scripts, an accent typed as a combining mark (as some keyboards and file
// managers make it), and bytes that are not UTF-8 (a name made on a system
// of another encoding).
const Name kNames[] = {
    {"code page", "Caf\xc3\xa9 \xe2\x80\x93 \xe2\x80\x9cOne\xe2\x80\x9d"},
    {"Cyrillic", "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82"},
    {"CJK", "\xe8\x84\x9a\xe6\x9c\xac"},
    {"emoji", "\xf0\x9f\x8e\xac Scene"},
    {"code page and other letters",
     "\xd0\xa1\xd1\x86\xd0\xb5\xd0\xbd\xd0\xb0\xd1\x80\xd0\xb8\xd0\xb9 \xc3\xbc \xe2\x80\x93 \xe2\x9c\x93"},
    {"accent as a combining mark", "Cafe\xcc\x81"},
    {"not UTF-8", "Sc\xe8ne \xff"},
};

QString Shown(const std::string& bytes) { return QFile::decodeName(QByteArray::fromStdString(bytes)); }

class FileNamesTest : public StartedProgramTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        root = kernel::PathFromQString(folder.path()) + "/";
        StartedProgramTest::SetUp();
        Frame().show();
    }
    void TearDown() override
    {
        StartedProgramTest::TearDown();
        // Qt does not see the names that are not UTF-8, so the folder would not go with them.
        for (const std::string& name : Names())
            kernel::RemoveFile(root + name);
    }

    QWAVDocument* Active() const { return dynamic_cast<QWAVDocument*>(Frame().GetActiveDocument()); }

    QWAVDocument* NewScript(const std::string& text)
    {
        app->OpenDocumentFile("");
        QTest::keyClicks(&Host(), QString::fromStdString(text));
        return Active();
    }

    // The folder's names, as the file system holds them.
    std::vector<std::string> Names() const
    {
        std::vector<kernel::FolderEntry> entries;
        kernel::ListFolder(root, entries);
        std::vector<std::string> names;
        for (const kernel::FolderEntry& entry : entries)
            names.push_back(entry.name);
        return names;
    }

    // The title of the document's window, as the idle pass sets it.
    QString WindowTitleOf(const mfc::Document& document)
    {
        app->OnIdle(0);
        for (mfc::MDIChildFrame* child : Frame().GetChildFrames()) {
            if (child->GetActiveDocument() == &document)
                return child->windowTitle();
        }
        return QStringLiteral("(no window)");
    }

    // The texts of a menu of the menu bar as it is about to show.
    QStringList MenuTexts(const QString& title)
    {
        for (QAction* action : Frame().menuBar()->actions()) {
            if (action->menu() && action->text() == title) {
                emit action->menu()->aboutToShow();
                QStringList texts;
                for (QAction* item : action->menu()->actions())
                    texts << item->text();
                return texts;
            }
        }
        return {};
    }

    std::vector<std::string> AlertTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& alert : dialogs->alerts)
            texts.push_back(alert.message + " | " + alert.detail);
        return texts;
    }

    void Restart(const std::vector<std::string>& files = {})
    {
        app->CloseAllDocuments();
        app->ExitInstance();
        app.reset();
        app = std::make_unique<CTavrinAVApp>();
        app->SetFilesToOpen(files);
        ASSERT_TRUE(app->InitInstance());
        Frame().show();
    }

    QTemporaryDir folder;
    std::string root;
};

// The fault this guards against: names the code page lacks all became the
// same "??????.qvx", so a script saved under one name replaced another's file,
// and the script could not be opened again. Each script is saved, closed,
// opened and saved again under its own bytes, and nothing else is written.
TEST_F(FileNamesTest, EveryScriptIsSavedAndOpenedUnderItsOwnName)
{
    std::vector<std::string> written;
    for (const Name& n : kNames) {
        SCOPED_TRACE(n.name);
        dialogs->alerts.clear();
        const std::string file = n.stem + ".qvx";
        const std::string path = root + file;
        QWAVDocument* script = NewScript(n.name);
        ASSERT_TRUE(script->SaveAsKind(QWAVSaveKind::Document, path));
        written.push_back(file);
        EXPECT_EQ(script->GetPathName(), path);
        EXPECT_EQ(WindowTitleOf(*script), Shown(file));
        EXPECT_EQ(app->GetRecentFiles().GetFiles().front(), path);
        script->OnCloseDocument();
        app->OnIdle(0);

        mfc::Document* opened = app->OpenDocumentFile(path);
        ASSERT_NE(opened, nullptr) << AlertTexts().front();
        EXPECT_TRUE(dialogs->alerts.empty()) << AlertTexts().front();
        EXPECT_EQ(opened->GetPathName(), path);
        EXPECT_EQ(WindowTitleOf(*opened), Shown(file));
        const QStringList windows = MenuTexts("&Window");
        EXPECT_TRUE(std::any_of(windows.begin(), windows.end(),
                                [&file](const QString& item) { return item.mid(3) == Shown(file); }))
            << windows.join(" / ").toStdString();
        EXPECT_NE(ReadAll(path).find(n.name), std::string::npos) << "the script read is the one saved";

        // Ctrl+S writes the script's own file again.
        opened->SetModifiedFlag(true);
        ASSERT_TRUE(opened->DoFileSave());
        EXPECT_FALSE(opened->IsModified());
        EXPECT_TRUE(dialogs->alerts.empty()) << AlertTexts().front();
        opened->OnCloseDocument();
        app->OnIdle(0);
    }
    std::sort(written.begin(), written.end());
    EXPECT_EQ(Names(), written);
}

// "Привет.qvx" and "Мирный.qvx" were both "??????.qvx": the second replaced the first.
TEST_F(FileNamesTest, TwoNamesTheCodePageLacksAreTwoFiles)
{
    const std::string first = root + "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82.qvx";
    const std::string second = root + "\xd0\x9c\xd0\xb8\xd1\x80\xd0\xbd\xd1\x8b\xd0\xb9.qvx";
    ASSERT_TRUE(NewScript("FIRST")->SaveAsKind(QWAVSaveKind::Document, first));
    ASSERT_TRUE(NewScript("SECOND")->SaveAsKind(QWAVSaveKind::Document, second));
    EXPECT_NE(ReadAll(first).find("FIRST"), std::string::npos);
    EXPECT_NE(ReadAll(second).find("SECOND"), std::string::npos);
    EXPECT_EQ(Names().size(), 2u);
}

// Save As of every kind writes the file under the name given; a template so
// saved names the next new script after itself.
TEST_F(FileNamesTest, EverySaveKindWritesUnderTheNameGiven)
{
    const std::string stem = "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82 \xe8\x84\x9a \xff";
    const struct Row {
        const char* name;
        QWAVSaveKind kind;
        const char* extension;
        const char* starts;
    } rows[] = {
        {"RTF", QWAVSaveKind::Rtf, ".rtf", "{\\rtf"},
        {"teleprompter", QWAVSaveKind::Teleprompter, ".txt", ""},
        {"File Converter", QWAVSaveKind::FileConverter, ".fcf", "FCF"},
        {"PDF", QWAVSaveKind::Pdf, ".pdf", "%PDF"},
        {"template", QWAVSaveKind::Template, ".qvxt", "<?xml"},
    };
    QWAVDocument* script = NewScript("HARBOUR");
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const std::string path = root + stem + r.extension;
        ASSERT_TRUE(script->SaveAsKind(r.kind, path)) << AlertTexts().front();
        EXPECT_EQ(ReadAll(path).rfind(r.starts, 0), 0u);
    }
    EXPECT_EQ(Names().size(), std::size(rows));
    EXPECT_TRUE(dialogs->alerts.empty()) << AlertTexts().front();

    QWAVDocument* fromTemplate = NewScript("");
    ASSERT_NE(fromTemplate, script);
    EXPECT_TRUE(WindowTitleOf(*fromTemplate).endsWith(Shown(stem))) << WindowTitleOf(*fromTemplate).toStdString();
    // Its Save As proposes that name, as the file system spells it.
    const std::string proposed = QWAVDocument::ProposeSaveAsName(kernel::PathFromText(fromTemplate->GetTitle()));
    EXPECT_TRUE(proposed.ends_with(stem + ".qvx")) << Shown(proposed).toStdString();
}

// The recent files are kept in the preference store as text: after a restart
// each names its own file, shows as spelt in the File menu, and opens. An
// entry an earlier version stored in the code page still names its file.
TEST_F(FileNamesTest, RecentFilesComeBackAfterARestartAndOpen)
{
    const std::string older = root + "Caf\xc3\xa9.qvx";
    const std::string cyrillic = root + "\xd0\x9c\xd0\xb8\xd1\x80.qvx";
    const std::string bytes = root + "Sc\xe8ne \xff.qvx";
    for (const std::string& path : {older, cyrillic, bytes})
        ASSERT_TRUE(NewScript("x")->SaveAsKind(QWAVSaveKind::Document, path));
    Restart();
    EXPECT_EQ(app->GetRecentFiles().GetFiles(), (std::vector<std::string>{bytes, cyrillic, older}));
    const QStringList file = MenuTexts("&File");
    for (int i = 0; i < 3; ++i) {
        const std::string path = app->GetRecentFiles().GetFiles()[static_cast<std::size_t>(i)];
        EXPECT_TRUE(file.contains(QStringLiteral("&%1 ").arg(i + 1) + Shown(kernel::FileNameOf(path))))
            << file.join(" / ").toStdString();
    }

    // A name the code page holds is stored as an earlier version stored it, and read back as it did.
    EXPECT_EQ(mfc::GetProfileString("Recent File List", "File3"), cp1252::FromUtf8(older));

    // Each entry of the menu opens its file.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const std::string path = app->GetRecentFiles().GetFiles()[static_cast<std::size_t>(i)];
        ASSERT_TRUE(Frame().GetRouter().Execute(mfc::ID_FILE_MRU_FILE1 + i));
        ASSERT_NE(Active(), nullptr);
        EXPECT_EQ(Active()->GetPathName(), path);
        EXPECT_EQ(app->GetRecentFiles().GetFiles().size(), 3u) << "no entry was dropped as missing";
    }
    EXPECT_TRUE(dialogs->alerts.empty()) << AlertTexts().front();
}

// Files reaching the program from outside: on the command line, from a
// second start, and dropped on the main window by a file manager, which
// names them by URL with their bytes percent-encoded.
TEST_F(FileNamesTest, FilesFromTheCommandLineASecondStartAndADropOpen)
{
    std::vector<std::string> paths;
    for (const Name& n : kNames) {
        paths.push_back(root + n.stem + ".qvx");
        ASSERT_TRUE(NewScript(n.name)->SaveAsKind(QWAVSaveKind::Document, paths.back()));
    }
    const auto isOpen = [this](const std::string& path) {
        const std::vector<mfc::Document*> open = app->GetFirstDocTemplate()->GetDocuments();
        return std::any_of(open.begin(), open.end(),
                           [&path](const mfc::Document* document) { return document->GetPathName() == path; });
    };
    const auto allOpen = [&paths, &isOpen] { return std::all_of(paths.begin(), paths.end(), isOpen); };
    const auto expectOpen = [this, &paths, &isOpen](const char* how) {
        SCOPED_TRACE(how);
        for (const std::string& path : paths)
            EXPECT_TRUE(isOpen(path)) << Shown(path).toStdString();
        EXPECT_TRUE(dialogs->alerts.empty()) << AlertTexts().front();
    };

    Restart(paths);
    expectOpen("the command line");

    Restart();
    mfc::ShellOpenChannel channel(root + "tavrin-av-test");
    ASSERT_TRUE(channel.Listen([this](const std::vector<std::string>& files) { app->OnShellOpen(files); }));
    const std::string socket = root + "tavrin-av-test";
    std::future<bool> sent = std::async(std::launch::async, [socket, paths] {
        mfc::ShellOpenChannel second(socket);
        return second.SendToRunningProgram(paths);
    });
    while (sent.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_TRUE(sent.get());
    // The files open from the loop once the sender's confirmation has come; the guard only ends a wait in vain.
    QTest::qWaitFor(allOpen, 60000);
    expectOpen("a second start");
    channel.Close();

    Restart();
    QMimeData data;
    QList<QUrl> urls;
    for (const std::string& path : paths)
        urls.append(QUrl::fromEncoded("file://" + QByteArray::fromStdString(path).toPercentEncoding("/")));
    data.setUrls(urls);
    EXPECT_EQ(testsupport::DropFromAnotherProgram(Frame(), data, Frame().rect().center(), Qt::CopyAction),
              Qt::CopyAction);
    app->OnIdle(0);
    expectOpen("a drop");
}

// The messages that name a file show it as the file system spells it.
TEST_F(FileNamesTest, MessagesShowTheNameAsSpelt)
{
    const std::string missing = root + "\xd0\x9c\xd0\xb8\xd1\x80 \xff.qvx";
    EXPECT_EQ(app->OpenDocumentFile(missing), nullptr);
    ASSERT_EQ(dialogs->alerts.size(), 1u);
    EXPECT_EQ(kernel::TextToQString(dialogs->alerts.front().detail),
              "The file " + Shown(missing) + " does not exist.");

    dialogs->alerts.clear();
    const std::string vast = root + "\xe8\x84\x9a\xe6\x9c\xac \xff.qvx";
    ASSERT_FALSE(kernel::TouchFile(vast).Failed());
    ASSERT_TRUE(::truncate(vast.c_str(), kAVMaxDocumentFileBytes + 1) == 0);
    EXPECT_EQ(app->OpenDocumentFile(vast), nullptr);
    ASSERT_EQ(dialogs->alerts.size(), 1u);
    EXPECT_EQ(kernel::TextToQString(dialogs->alerts.front().message),
              "Could not open " + Shown(vast) + "\rThe file is too large to open as a script.");

    dialogs->alerts.clear();
    const std::string saved = root + "Sc\xe8ne \xf0\x9f\x8e\xac.qvx";
    QWAVDocument* script = NewScript("x");
    ASSERT_TRUE(script->SaveAsKind(QWAVSaveKind::Document, saved));
    script->SetModifiedFlag(true);
    dialogs->answer = kAlertResultCancel;
    EXPECT_FALSE(script->SaveModified());
    ASSERT_EQ(dialogs->alerts.size(), 1u);
    EXPECT_EQ(kernel::TextToQString(dialogs->alerts.front().message),
              "Save changes to " + Shown("Sc\xe8ne \xf0\x9f\x8e\xac.qvx") + "?");
}

} // namespace
