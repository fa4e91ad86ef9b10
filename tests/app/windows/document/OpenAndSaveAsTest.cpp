// File > Open and Save As through their dialogs: a long file shows its progress while it is read, the opened script's window is the active one, a script already open comes to the front, a window is placed as the script stored it, and Save As writes the type chosen under its extension.
#include "CTavrinAVView.h"
#include "DocTemplate.h"
#include "FileBytes.h"
#include "MDIChildFrame.h"
#include "MfcConstants.h"
#include "ModalDriver.h"
#include "PlatformTestEnvironment.h"
#include "QSAVDocument.h"
#include "QSAVRTFImport.h"
#include "QSAVWindow.h"
#include "QSFile.h"
#include "QSMessage.h"
#include "QSNotificationCenter.h"
#include "QWAVDocument.h"
#include "QWAVMainFrame.h"
#include "QWAVReformatControls.h"
#include "QWAVReformatDialog.h"
#include "QWAVWindow.h"
#include "QSAVFormat.h"
#include "QSAVFormatFactory.h"
#include "QWAVTextMetrics.h"
#include "OldDocumentWriter.h"
#include "StartedProgramTest.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QMdiArea>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>


namespace {

// The visible progress dialog titled "Opening " and the name, or null.
QDialog* ShownOpeningDialog(const std::string& name)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(window);
        if (dialog && dialog->isVisible() && dialog->windowTitle().toStdString() == "Opening " + name)
            return dialog;
    }
    return nullptr;
}

// Looks at the screen each time the reading reports progress, as a writer would while waiting.
class ProgressWatcher : public QSObserver {
public:
    ProgressWatcher(const std::string& name, QWidget& mainWindow) : mName(name), mMainWindow(mainWindow)
    {
        QSNotificationCenter::GetCenter().AddObserver(this, QSProgressMessages::kIncrementProgress, nullptr);
        QSNotificationCenter::GetCenter().AddObserver(this, QSProgressMessages::kStartProgress, nullptr);
    }
    ~ProgressWatcher() override { QSNotificationCenter::GetCenter().RemoveObserver(this, ""); }

    void Notify(QSNotification& notification) override
    {
        if (notification.GetName() == QSProgressMessages::kStartProgress) {
            ++runs;
            if (auto* start = dynamic_cast<QSProgressMessages::QSStartProgressMessage*>(notification.message)) {
                runTitles[runs] = start->GetTitle();
                if (start->GetTitle() == "Paginating" && !ShownOpeningDialog(mName))
                    unseenLayouts = std::max(unseenLayouts, start->GetMaximum());
            }
            return;
        }
        QDialog* dialog = ShownOpeningDialog(mName);
        if (!dialog)
            return;
        ++shown;
        if (mMainWindow.isEnabled())
            ++mainWindowEnabled;
        if (auto* bar = dialog->findChild<QProgressBar*>()) {
            positions.insert(bar->value());
            positionsByRun[runs].insert(bar->value());
        }
    }

    int shown = 0;
    int mainWindowEnabled = 0;
    std::set<int> positions;
    // Where the bar stood in each range posted with the dialog shown, in order.
    std::map<int, std::set<int>> positionsByRun;
    std::map<int, std::string> runTitles;
    int runs = 0;
    // The most items a layout began on with the dialog not shown.
    std::int32_t unseenLayouts = 0;

    // Whether the dialog showed while the script's window was paginated.
    bool ShownWhilePaginating() const
    {
        for (const auto& [run, title] : runTitles) {
            if (title == "Paginating" && positionsByRun.count(run))
                return true;
        }
        return false;
    }

private:
    std::string mName;
    QWidget& mMainWindow;
};

// What the RTF import reads of the file with no progress shown (its export
// writes a Video's text as the format shows it, in capitals).
std::vector<std::string> ReadWithoutProgress(const std::string& path)
{
    QWAVDocument document;
    EXPECT_EQ(QSAVRTFImport(*document.GetAVDocument(), QSFile(MakeFileSpecOfPath(path))).Import(),
              QSAVRTFImport::kImported);
    return BodyParagraphs(*document.GetAVDocument());
}

class OpenAndSaveAs : public StartedProgramTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        StartedProgramTest::SetUp();
        frame = app->GetMainFrame();
        frame->show();
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame, 30000));
    }

    std::string PathOf(const std::string& name) const
    {
        return (folder.path() + "/" + QString::fromStdString(name)).toStdString();
    }
    // Harbour.txt, 600 lines long enough for the open to show its progress; answers the script it reads as.
    std::vector<std::string> WriteHarbourText() const
    {
        std::string lines;
        std::vector<std::string> script;
        for (int i = 1; i <= 600; ++i) {
            const std::string text = "Shot " + std::to_string(i) + ": the harbour at dawn, gulls over the cranes.";
            lines += text + "\r\n";
            script.push_back("V:" + text);
        }
        testsupport::WriteAll(PathOf("Harbour.txt"), lines);
        return script;
    }
    QWAVDocument* Active() const { return dynamic_cast<QWAVDocument*>(frame->GetActiveDocument()); }
    std::size_t WindowCount() const { return frame->GetChildFrames().size(); }

    // File > Open as the writer uses it: the command, the name typed into its dialog.
    void OpenThroughTheDialog(const std::string& path)
    {
        testsupport::OnNextModal([path](QWidget& window) {
            auto& dialog = static_cast<QFileDialog&>(window);
            dialog.selectFile(QString::fromStdString(path));
            QMetaObject::invokeMethod(&dialog, "accept");
        });
        ASSERT_TRUE(frame->GetRouter().Execute(mfc::ID_FILE_OPEN));
    }

    // A saved script with the text typed into its first paragraph.
    std::string SaveScript(const std::string& name, const char* text)
    {
        QWAVDocument* document = dynamic_cast<QWAVDocument*>(app->OpenDocumentFile(""));
        EXPECT_NE(document, nullptr);
        QTest::keyClicks(frame->GetActiveAVView()->GetHost(), text);
        const std::string path = PathOf(name);
        EXPECT_TRUE(document->SaveAsKind(QWAVSaveKind::Document, path));
        return path;
    }

    QTemporaryDir folder;
    QWAVMainFrame* frame = nullptr;
};

// The Reformat dialog that follows a text import acts on the active window;
// when the window that had the focus before the dialog took it back, the
// import's Reformat changed the other script.
TEST_F(OpenAndSaveAs, TheWindowOfAnOpenedScriptIsActiveAndTheReformatAfterAnImportActsOnIt)
{
    QWAVDocument* first = Active();
    ASSERT_NE(first, nullptr);
    QTest::keyClicks(frame->GetActiveAVView()->GetHost(), "INT. OFFICE");
    first->SetModifiedFlag(false);
    const std::string notes = PathOf("Notes.txt");
    WriteTestFile(notes, "A man walks in.\r\nHello there.\r\n");

    // The file dialog is still the active window while the script opens; the
    // frame becomes active again only after it (and, without a window
    // manager, only when the writer clicks it).
    QWidget fileDialog;
    fileDialog.show();
    fileDialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fileDialog, 30000));
    app->OpenChosenFile(notes);
    ASSERT_NE(Active(), first);
    EXPECT_EQ(frame->focusWidget(), frame->GetActiveAVView()->GetHost())
        << "the frame gives the keys back to another window when it is active again";
    fileDialog.hide();
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame, 30000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame->GetReformatDialog() != nullptr; }, 30000));
    // The area's current window follows the activation; what it sends on
    // the way is handled before the windows are looked at.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return frame->GetMdiArea().currentSubWindow() == frame->GetActiveChild(); }, 30000));
    QApplication::processEvents();
    ASSERT_NE(Active(), nullptr);
    EXPECT_EQ(Active()->GetTitle(), "Notes");
    EXPECT_EQ(frame->GetMdiArea().currentSubWindow(), frame->GetActiveChild());

    frame->GetReformatDialog()->GetItem<QPushButton>(QWAVReformatControls::kCharacter)->click();
    EXPECT_FALSE(first->IsModified()) << "the Reformat changed the script that was open before";
    EXPECT_EQ(BodyParagraphs(*Active()->GetAVDocument()),
              (std::vector<std::string>{"C:A man walks in.", "V:Hello there."}))
        << "the imported line became a Character";
    frame->GetReformatDialog()->GetWindow()->hide();
}

// The program holds an open script's file against other writers, so a second
// copy of it could only be opened read-only, as if another user had it.
TEST_F(OpenAndSaveAs, OpeningAScriptThatIsOpenBringsItsWindowToTheFront)
{
    const std::string path = SaveScript("Office.qvx", "INT. OFFICE");
    QWAVDocument* office = Active();
    QTest::keyClicks(frame->GetActiveAVView()->GetHost(), " - DAY");
    ASSERT_TRUE(office->IsModified());
    const std::string folderName = folder.path().section('/', -1).toStdString();
    ASSERT_TRUE(QFile::link(QString::fromStdString(path), QString::fromStdString(PathOf("Link.qvx"))));
    const std::string sameFile[] = {path, PathOf("./Office.qvx"), PathOf("../" + folderName + "/Office.qvx"),
                                    PathOf("Link.qvx")};
    for (const std::string& spelling : sameFile) {
        SCOPED_TRACE(spelling);
        mfc::Document* other = app->OpenDocumentFile("");
        ASSERT_NE(other, nullptr);
        ASSERT_EQ(Active(), other);
        const std::size_t windows = WindowCount();
        OpenThroughTheDialog(spelling);
        EXPECT_EQ(Active(), office);
        EXPECT_EQ(WindowCount(), windows) << "no second copy";
        other->OnCloseDocument();
    }
    EXPECT_TRUE(office->IsModified()) << "the writer's changes are still to be saved";
    EXPECT_FALSE(office->GetAVDocument()->IsReadOnly());
    EXPECT_TRUE(dialogs->alerts.empty()) << dialogs->alerts.front().message;
}

// A script keeps the place and state of its window: its own record decides,
// also when it opens with no other window open; it opens maximised when it
// was saved so, or when the window in front is maximised (document windows
// are maximised together).
TEST_F(OpenAndSaveAs, AScriptOpensItsWindowWhereAndAsItWasSaved)
{
    const QRect place(30, 20, 420, 300);
    const struct Row {
        const char* name;
        bool savedMaximised;
        bool frontMaximised;  // a window stays open, maximised
        bool wantMaximised;
        bool closedMaximised = false;      // how it closed, without a save after the one above
        bool otherClosedMaximised = false;  // another script's window was closed maximised before it opened
    } rows[] = {
        {"saved in its place", false, false, false},
        {"saved maximised", true, false, true, true},
        {"saved maximised, restored before it closed", true, false, true, false},
        {"in its place, in front of a maximised window", false, true, true},
        {"saved in its place, maximised when it closed", false, false, false, true},
        {"saved in its place, after another script's window closed maximised", false, false, false, false, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const std::string path = PathOf("Placed.qvx");
        QWAVDocument* document = Active();
        ASSERT_NE(document, nullptr);
        mfc::MDIChildFrame* saved = frame->GetActiveChild();
        saved->showNormal();
        saved->setGeometry(place);
        if (r.savedMaximised)
            saved->showMaximized();
        ASSERT_TRUE(document->SaveAsKind(QWAVSaveKind::Document, path));
        const std::string bytes = testsupport::ReadAll(path);
        EXPECT_NE(bytes.find(std::string("<Mode>") + (r.savedMaximised ? "2" : "0") + "</Mode>"), std::string::npos)
            << "the record holds the state the window had";
        EXPECT_NE(bytes.find("<Location Height=\"300\" Left=\"30\" Top=\"20\" Width=\"420\"/>"), std::string::npos)
            << "and its place when shown normal";
        if (r.closedMaximised)
            saved->showMaximized();
        else
            saved->showNormal();
        document->OnCloseDocument();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(WindowCount(), 0u);
        if (r.otherClosedMaximised) {
            ASSERT_NE(app->OpenDocumentFile(""), nullptr);
            frame->GetActiveChild()->showMaximized();
            Active()->OnCloseDocument();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            ASSERT_EQ(WindowCount(), 0u);
        }
        if (r.frontMaximised) {
            ASSERT_NE(app->OpenDocumentFile(""), nullptr);
            frame->GetActiveChild()->showMaximized();
        }

        ASSERT_NE(app->OpenDocumentFile(path), nullptr);
        mfc::MDIChildFrame* opened = frame->GetActiveChild();
        ASSERT_EQ(Active()->GetPathName(), path);
        EXPECT_EQ(opened->isMaximized(), r.wantMaximised);
        EXPECT_EQ(frame->GetActiveAVView()->GetAVWindow()->GetScrollPosition(), QSPoint(0, 0))
            << "the page is shown from its top, not scrolled as for a window of a few pixels";
        if (!r.wantMaximised)
            EXPECT_EQ(opened->geometry(), place);
        else
            opened->showNormal();
        EXPECT_EQ(opened->geometry(), place) << "restored, it goes back to its place";
        for (mfc::Document* other : app->GetFirstDocTemplate()->GetDocuments()) {
            if (other != Active())
                other->OnCloseDocument();
        }
    }
}

// A script opened and saved again is the file it was, after a look at the
// Radio layout too: the switch marked the script modified. Every open gives
// the paragraphs fresh unique ids, so those alone may differ.
TEST_F(OpenAndSaveAs, AScriptOpenedAndSavedAgainIsTheFileItWas)
{
    const auto withoutIDs = [](const std::string& bytes) {
        static const std::regex ids("<(UniqueID|NextUniqueID)>[0-9]+<");
        return std::regex_replace(bytes, ids, "<$1>#<");
    };
    const std::string path = SaveScript("Beach.qvx", "INT. BEACH");
    QWidget* host = frame->GetActiveAVView()->GetHost();
    QTest::keyClick(host, Qt::Key_Tab);
    QTest::keyClicks(host, "BOB");
    QTest::keyClick(host, Qt::Key_Tab);
    QTest::keyClicks(host, "Hello there.");
    ASSERT_TRUE(Active()->SaveAsKind(QWAVSaveKind::Document, path));
    ASSERT_EQ(BodyParagraphs(*Active()->GetAVDocument()),
              (std::vector<std::string>{"V:INT. BEACH", "C:BOB", "D:Hello there."}));
    Active()->OnCloseDocument();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const std::string saved = testsupport::ReadAll(path);

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_NE(app->OpenDocumentFile(path), nullptr);
        ASSERT_TRUE(frame->GetRouter().Execute(34818));  // View > Radio Layout
        ASSERT_TRUE(frame->GetRouter().Execute(34819));  // View > AV Layout
        EXPECT_FALSE(Active()->IsModified()) << "nothing was changed";
        ASSERT_TRUE(Active()->DoFileSave());
        EXPECT_EQ(withoutIDs(testsupport::ReadAll(path)), withoutIDs(saved));
        Active()->OnCloseDocument();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A layout switch shows a format and changes none the script stores: the
// tests' two-column script saved before and after a walk through every
// layout is the same file. Its detailed header keeps fourteen labels for one
// row of the script's; showing the Radio layout fitted that format's labels
// and height to the script's row (14 labels and 119 points became 2 and 17)
// after the first file was saved, and no undo could give it back.
TEST_F(OpenAndSaveAs, ALayoutSwitchChangesNoStoredFormat)
{
    const auto withoutIDs = [](const std::string& bytes) {
        static const std::regex ids("<(UniqueID|NextUniqueID)>[0-9]+<");
        return std::regex_replace(bytes, ids, "<$1>#<");
    };
    const std::string script = PathOf("TwoColumnScript.qvx");
    testsupport::WriteAll(script, testsupport::ReadAll(TAVRIN_SOURCE_DIR "/tests/av/layout/data/TwoColumnScript.qvx"));
    const struct {
        const char* name;
        std::vector<int> switches;
    } rows[] = {
        {"Radio, Linear, Radio, AV, Linear, AV", {34818, 34823, 34818, 34819, 34823, 34819}},
        {"to Radio and left there", {34818}},
        {"to Linear and left there", {34823}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_NE(app->OpenDocumentFile(script), nullptr);
        const std::string before = PathOf("Before.qvx");
        const std::string after = PathOf("After.qvx");
        ASSERT_TRUE(Active()->SaveAsKind(QWAVSaveKind::Document, before));
        for (const int command : r.switches)
            ASSERT_TRUE(frame->GetRouter().Execute(command));
        ASSERT_TRUE(frame->GetRouter().Execute(34819));  // the file records the layout it was saved in
        ASSERT_TRUE(Active()->SaveAsKind(QWAVSaveKind::Document, after));
        const std::string want = withoutIDs(testsupport::ReadAll(before));
        const std::string got = withoutIDs(testsupport::ReadAll(after));
        std::size_t at = 0;
        while (at < want.size() && at < got.size() && want[at] == got[at])
            ++at;
        EXPECT_EQ(got, want) << "first difference: ..." << want.substr(want.rfind('\n', at) + 1, 200)
                             << "\n                  ..." << got.substr(got.rfind('\n', at) + 1, 200);
        Active()->OnCloseDocument();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A stored place that the work area does not hold (saved in a larger main
// window or on another screen, or damaged) is brought inside it, made smaller
// where it is larger: left where it was stored, the window could not be
// reached, neither restored from maximised nor through the Window menu.
TEST_F(OpenAndSaveAs, AStoredPlaceOutsideTheWorkAreaIsBroughtInside)
{
    const std::string path = PathOf("Placed.qvx");
    QWAVDocument* document = Active();
    ASSERT_NE(document, nullptr);
    mfc::MDIChildFrame* saved = frame->GetActiveChild();
    saved->showNormal();
    saved->setGeometry(QRect(30, 40, 420, 320));
    ASSERT_TRUE(document->SaveAsKind(QWAVSaveKind::Document, path));
    document->OnCloseDocument();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const std::string bytes = testsupport::ReadAll(path);
    const std::string place = "<Location Height=\"320\" Left=\"30\" Top=\"40\" Width=\"420\"/>";
    ASSERT_NE(bytes.find(place), std::string::npos);
    ASSERT_NE(bytes.find("<Mode>0</Mode>"), std::string::npos);

    // The size is the stored one where the area holds it; the place is checked against the area.
    const struct Row {
        const char* name;
        QSRect stored;  // a QRect cannot hold the far edge of the last row's
        bool maximised;
    } rows[] = {
        {"from a larger main window, opened maximised", QSRect(534, 620, 420, 300), true},
        {"from a larger main window", QSRect(534, 620, 420, 300), false},
        {"left of and above the area", QSRect(-900, -700, 420, 300), false},
        {"larger than the area", QSRect(-10, -10, 5000, 4000), true},
        {"past the end of the 32-bit range", QSRect(2147483600, 2147483600, 420, 320), false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        std::string edited = bytes;
        edited.replace(edited.find(place), place.size(),
                       "<Location Height=\"" + std::to_string(r.stored.height) + "\" Left=\"" +
                           std::to_string(r.stored.left) + "\" Top=\"" + std::to_string(r.stored.top) +
                           "\" Width=\"" + std::to_string(r.stored.width) + "\"/>");
        if (r.maximised)
            edited.replace(edited.find("<Mode>0</Mode>"), 14, "<Mode>2</Mode>");
        testsupport::WriteAll(path, edited);

        ASSERT_NE(app->OpenDocumentFile(path), nullptr);
        ASSERT_EQ(Active()->GetPathName(), path);
        mfc::MDIChildFrame* opened = frame->GetActiveChild();
        EXPECT_EQ(opened->isMaximized(), r.maximised);
        // Restore, as the writer does with the button.
        opened->showNormal();
        const QRect area(QPoint(0, 0), frame->GetMdiArea().viewport()->size());
        EXPECT_TRUE(area.contains(opened->geometry())) << "area " << area.width() << " x " << area.height();
        EXPECT_EQ(opened->size(), QSize(r.stored.width, r.stored.height).boundedTo(area.size()));
        Active()->OnCloseDocument();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The type chosen in the dialog decides what is written, and the name typed
// gets that type's extension; a native document without one could not be
// opened by its kind again.
TEST_F(OpenAndSaveAs, SaveAsWritesTheTypeChosenUnderItsExtension)
{
    QTest::keyClicks(frame->GetActiveAVView()->GetHost(), "EXT. HARBOUR");
    const struct Row {
        const char* name;
        int type;  // in the order of the dialog's list; -1: left as the dialog opens
        const char* typed;
        const char* written;
        const char* startsWith;
        bool becomesTheDocumentsFile;
        const char* holds = "";  // a text the file written holds
    } rows[] = {
        // The list left at documents wrote a document named Beach.qvx.
        {"a template's name typed, the type left at documents", -1, "Beach.qvxt", "Beach.qvxt", "<?xml", false,
         "<IsStationery>true</IsStationery>"},
        {"RTF chosen, no extension typed", 3, "Script", "Script.rtf", "{\\rtf", false},
        {"PDF chosen over another type's extension", 1, "Draft.txt", "Draft.pdf", "%PDF", false},
        {"a dot that starts no extension", 0, "Act 1. Harbour", "Act 1. Harbour.qvx", "<?xml", true},
        {"document, no extension typed", 0, "Plain", "Plain.qvx", "<?xml", true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const std::string typed = PathOf(r.typed);
        const int type = r.type;
        testsupport::OnNextModal([typed, type](QWidget& window) {
            auto& dialog = static_cast<QFileDialog&>(window);
            if (type >= 0)
                dialog.selectNameFilter(dialog.nameFilters().at(type));
            dialog.selectFile(QString::fromStdString(typed));
            // RTF asks for its options once the name is chosen.
            if (type == 3)
                testsupport::OnNextModal([](QWidget& options) {
                    QPushButton* ok = testsupport::FindByText<QPushButton>(options, "OK");
                    ASSERT_NE(ok, nullptr) << "not the RTF options: " << options.windowTitle().toStdString();
                    ok->click();
                });
            QMetaObject::invokeMethod(&dialog, "accept");
        });
        ASSERT_TRUE(frame->GetRouter().Execute(QWAVDocument::kSaveAsCommand));
        const std::string path = PathOf(r.written);
        EXPECT_EQ(testsupport::ReadAll(path).rfind(r.startsWith, 0), 0u) << testsupport::ReadAll(path).substr(0, 20);
        EXPECT_FALSE(QFile::exists(QString::fromStdString(typed)) && typed != path) << "nothing under the name typed";
        EXPECT_NE(testsupport::ReadAll(path).find(r.holds), std::string::npos) << testsupport::ReadAll(path).substr(0, 400);
        EXPECT_FALSE(QFile::exists(QString::fromStdString(PathOf("Beach.qvx")))) << "a document under another name";
        EXPECT_EQ(Active()->GetPathName() == path, r.becomesTheDocumentsFile);
    }
    EXPECT_TRUE(dialogs->alerts.empty()) << dialogs->alerts.front().message;
}

// A long file of each kind shows the dialog titled by the file while it is
// read and while its window is laid out, advancing, with the main window disabled; the dialog is gone and the
// main window takes input again once the script's window is open, and the
// script is the one the file holds.
TEST_F(OpenAndSaveAs, ALongFileOfEachKindShowsItsProgressWhileItIsRead)
{
    const std::vector<std::string> script = WriteHarbourText();
    const struct Row {
        const char* name;
        const char* file;
        QWAVSaveKind written;
    } rows[] = {
        {"plain text", "Harbour.txt", QWAVSaveKind::Document},
        {"document", "Harbour.qvx", QWAVSaveKind::Document},
        {"File Converter", "Harbour.fcf", QWAVSaveKind::FileConverter},
        {"RTF", "Harbour.rtf", QWAVSaveKind::Rtf},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        mfc::Document* opened = nullptr;
        {
            ProgressWatcher watcher(r.file, *frame);
            opened = app->OpenDocumentFile(PathOf(r.file));
            EXPECT_GT(watcher.shown, 0) << "the dialog shows while the file is read";
            EXPECT_EQ(watcher.mainWindowEnabled, 0) << "the main window takes no input meanwhile";
            EXPECT_GE(watcher.positions.size(), 3u) << "the bar advances with the reading";
            EXPECT_TRUE(watcher.ShownWhilePaginating()) << "the window's first layout, much of a long open, shows too";
            // A new script's window lays out its few built-in items before the file is read; the script read
            // is never laid out without the dialog.
            EXPECT_LT(watcher.unseenLayouts, 100);
            if (r.file == std::string("Harbour.qvx")) {
                // The file is parsed as it is read, each paragraph taken as the parse hands it over: the
                // parse moves the bar through the whole reading, step by step, to its end.
                ASSERT_FALSE(watcher.positionsByRun.empty());
                const std::set<int>& parse = watcher.positionsByRun.begin()->second;
                EXPECT_GE(parse.size(), 3u);
                EXPECT_EQ(*parse.rbegin(), 100);
            }
        }
        auto* document = dynamic_cast<QWAVDocument*>(opened);
        ASSERT_NE(document, nullptr);
        EXPECT_EQ(ShownOpeningDialog(r.file), nullptr) << "the dialog goes when the file has been read";
        EXPECT_TRUE(frame->isEnabled());
        EXPECT_EQ(BodyParagraphs(*document->GetAVDocument()),
                  r.written == QWAVSaveKind::Rtf ? ReadWithoutProgress(PathOf(r.file)) : script);
        if (&r != rows)
            continue;
        // The imported script is written as each other kind, and goes before they are opened.
        for (const Row& other : rows) {
            if (&other != rows)
                ASSERT_TRUE(document->SaveAsKind(other.written, PathOf(other.file)));
        }
        document->SetModifiedFlag(false);
        document->OnCloseDocument();
    }
}

} // namespace

namespace {

// Presses Cancel on the open's dialog, with the mouse or with Escape, the
// first time the open reports a step in the part asked for: while the file is
// read, or while the script's window lays it out; or clicks it at the
// reading's last step, the click reaching the dialog only as it goes (the
// reading over, the window not yet made).
class CancelsTheOpen : public QSObserver {
public:
    enum class Part { Reading, Layout, ReadingsEnd };

    CancelsTheOpen(std::string name, Part part, bool escape) : mName(std::move(name)), mPart(part), mEscape(escape)
    {
        QSNotificationCenter::GetCenter().AddObserver(this, QSProgressMessages::kIncrementProgress, nullptr);
        QSNotificationCenter::GetCenter().AddObserver(this, QSProgressMessages::kStartProgress, nullptr);
    }
    ~CancelsTheOpen() override { QSNotificationCenter::GetCenter().RemoveObserver(this, ""); }

    void Notify(QSNotification& notification) override
    {
        if (auto* start = dynamic_cast<QSProgressMessages::QSStartProgressMessage*>(notification.message)) {
            mLayingOut = start->GetTitle() == "Paginating";
            mEnd = start->GetMaximum();
            mDone = 0;
            return;
        }
        if (auto* step = dynamic_cast<QSProgressMessages::QSIncrementProgressMessage*>(notification.message))
            mDone += step->GetAmount();
        QDialog* dialog = ShownOpeningDialog(mName);
        if (pressed || !dialog || mLayingOut != (mPart == Part::Layout))
            return;
        if (mPart == Part::ReadingsEnd && mDone < mEnd)
            return;
        pressed = true;
        auto* cancel = dialog->findChild<QPushButton*>();
        if (!cancel)
            ADD_FAILURE() << "the dialog has no Cancel";
        else if (mPart == Part::ReadingsEnd)
            QMetaObject::invokeMethod(cancel, "click", Qt::QueuedConnection);
        else if (mEscape)
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            QTest::mouseClick(cancel, Qt::LeftButton);
    }

    bool pressed = false;

private:
    std::string mName;
    Part mPart;
    bool mEscape;
    bool mLayingOut = false;
    std::int64_t mEnd = 0;
    std::int64_t mDone = 0;
};

// Cancel on a long open of each kind, while the file is read and while its
// window lays the script out: the open stops, leaving no window and nothing
// changed (no message, the recent files and the last template as they were,
// the file free to open again), and the program takes input again.
TEST_F(OpenAndSaveAs, ACancelledOpenOfEachKindLeavesNoWindowAndNothingChanged)
{
    const std::vector<std::string> script = WriteHarbourText();
    {
        auto* imported = dynamic_cast<QWAVDocument*>(app->OpenDocumentFile(PathOf("Harbour.txt")));
        ASSERT_NE(imported, nullptr);
        for (const auto& [kind, name] : {std::pair{QWAVSaveKind::Document, "Harbour.qvx"},
                                         {QWAVSaveKind::FileConverter, "Harbour.fcf"},
                                         {QWAVSaveKind::Rtf, "Harbour.rtf"},
                                         {QWAVSaveKind::Template, "Harbour.qvxt"}})
            ASSERT_TRUE(imported->SaveAsKind(kind, PathOf(name)));
        // A release 1.1 document of the same script.
        QSAVFormatFactory factory(QWAVTextMetrics::Get());
        std::vector<std::unique_ptr<QSAVFormat>> formats;
        formats.push_back(olddocument::OldFormat(factory.CreateTwoColumnAVFormat()));
        testsupport::WriteAll(PathOf("Harbour.av"),
                              olddocument::WriteOldDocument(olddocument::OldHeader(2, 3, 3),
                                                            imported->GetAVDocument()->GetDataMgr(), formats));
        imported->SetModifiedFlag(false);
        imported->OnCloseDocument();
        app->OnIdle(0);
    }
    using Part = CancelsTheOpen::Part;
    const struct Row {
        const char* name;
        const char* file; // empty: a new script, from the last template
        Part part;
        bool escape;
    } rows[] = {
        {"plain text, read", "Harbour.txt", Part::Reading, false},
        {"plain text, laid out", "Harbour.txt", Part::Layout, true},
        {"document, read", "Harbour.qvx", Part::Reading, true},
        {"document, laid out", "Harbour.qvx", Part::Layout, false},
        {"File Converter, read", "Harbour.fcf", Part::Reading, false},
        {"File Converter, laid out", "Harbour.fcf", Part::Layout, true},
        {"RTF, read", "Harbour.rtf", Part::Reading, true},
        {"RTF, laid out", "Harbour.rtf", Part::Layout, false},
        {"older binary document, read", "Harbour.av", Part::Reading, false},
        {"older binary document, laid out", "Harbour.av", Part::Layout, true},
        {"older binary document, as the reading's dialog goes", "Harbour.av", Part::ReadingsEnd, false},
        {"template, read", "Harbour.qvxt", Part::Reading, true},
        {"template, laid out", "Harbour.qvxt", Part::Layout, false},
        {"a new script's last template, read", "", Part::Reading, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const bool newScript = *r.file == '\0';
        const QSFileSpec lastTemplate = newScript ? MakeFileSpecOfPath(PathOf("Harbour.qvxt")) : QSFileSpec();
        app->GetPrefs()->SetLastTemplate(lastTemplate);
        const std::string path = newScript ? std::string() : PathOf(r.file);
        const std::vector<std::string> recent = app->GetRecentFiles().GetFiles();
        const std::size_t windows = WindowCount();
        const std::size_t documents = app->GetFirstDocTemplate()->GetDocuments().size();
        {
            CancelsTheOpen cancel(newScript ? "Harbour.qvxt" : r.file, r.part, r.escape);
            EXPECT_EQ(app->OpenDocumentFile(path), nullptr);
            EXPECT_TRUE(cancel.pressed);
        }
        app->OnIdle(0);
        EXPECT_EQ(WindowCount(), windows);
        EXPECT_EQ(app->GetFirstDocTemplate()->GetDocuments().size(), documents);
        EXPECT_TRUE(dialogs->alerts.empty()) << dialogs->alerts.front().message;
        EXPECT_EQ(app->GetRecentFiles().GetFiles(), recent);
        EXPECT_EQ(app->GetPrefs()->GetLastTemplate().GetFullPath(), lastTemplate.GetFullPath());
        EXPECT_EQ(ShownOpeningDialog(newScript ? "Harbour.qvxt" : r.file), nullptr);
        EXPECT_TRUE(frame->isEnabled());
        // Nothing holds the file: it opens whole when the writer lets it.
        auto* opened = dynamic_cast<QWAVDocument*>(app->OpenDocumentFile(path));
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(BodyParagraphs(*opened->GetAVDocument()),
                  std::string(r.file).find(".rtf") != std::string::npos ? ReadWithoutProgress(PathOf(r.file)) : script);
        opened->SetModifiedFlag(false);
        opened->OnCloseDocument();
        app->OnIdle(0);
        dialogs->alerts.clear();
    }
}

// A new script made from a long last template shows the template's reading
// as any open does, with the main window disabled, and holds the template's script.
TEST_F(OpenAndSaveAs, ANewScriptShowsTheProgressOfReadingALongLastTemplate)
{
    const std::vector<std::string> script = WriteHarbourText();
    auto* imported = dynamic_cast<QWAVDocument*>(app->OpenDocumentFile(PathOf("Harbour.txt")));
    ASSERT_NE(imported, nullptr);
    // Saved as a template, it is the last template.
    ASSERT_TRUE(imported->SaveAsKind(QWAVSaveKind::Template, PathOf("Harbour.qvxt")));
    imported->SetModifiedFlag(false);
    imported->OnCloseDocument();

    ProgressWatcher watcher("Harbour.qvxt", *frame);
    auto* made = dynamic_cast<QWAVDocument*>(app->OpenDocumentFile(""));
    ASSERT_NE(made, nullptr);
    EXPECT_GT(watcher.shown, 0) << "the dialog shows while the template is read";
    EXPECT_EQ(watcher.mainWindowEnabled, 0);
    EXPECT_EQ(ShownOpeningDialog("Harbour.qvxt"), nullptr);
    EXPECT_TRUE(frame->isEnabled());
    EXPECT_EQ(BodyParagraphs(*made->GetAVDocument()), script);
    EXPECT_TRUE(dialogs->alerts.empty()) << dialogs->alerts.front().message;
}

} // namespace
