// The multi-document framework: command chain order, templates and frames, closing with the save question, menus as data, recent files, idle passes.
#include "CmdUI.h"
#include "DocTemplate.h"
#include "Document.h"
#include "MDIChildFrame.h"
#include "MDIFrame.h"
#include "MenuResource.h"
#include "MessageBox.h"
#include "MfcConstants.h"
#include "ModalDriver.h"
#include "RecentFileList.h"
#include "View.h"
#include "WinApp.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QImage>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// Where the handlers below write. It is global because the template's functions and the command
// handlers have no link to the fixture. FixtureOf points it at its own log and sets it back to
// null, and while it is null entries are dropped.
std::vector<std::string>* gLog = nullptr;

void Log(const std::string& entry)
{
    if (gLog)
        gLog->push_back(entry);
}

// The view is its own widget, so GetWidget returns the object itself. Command 10 is mapped in each
// link of the chain, and the later links map further ids of their own.
class TestView : public QWidget, public mfc::View {
public:
    TestView()
    {
        MapCommand(10, [] { Log("view"); });
    }
    // The hint goes into the log as text, so a test can count the first update of a view as
    // "update 0".
    void OnUpdate(mfc::View*, std::intptr_t hint) override { Log("update " + std::to_string(hint)); }
    QWidget* GetWidget() override { return this; }
};

class TestDocument : public mfc::Document {
public:
    TestDocument()
    {
        MapCommand(10, [] { Log("document"); });
        MapCommand(11, [] { Log("document"); });
    }
    // What the save question answers in place of a message box. With Discard as the start value, a
    // modified document closes unless the test asks for something else.
    mfc::SaveChangesAnswer answer = mfc::SaveChangesAnswer::Discard;

protected:
    // Logs the question before answering, so a test can check both that it was asked and how
    // often.
    mfc::SaveChangesAnswer AskSaveChanges(const std::string& name) override
    {
        Log("ask " + name);
        return answer;
    }
};

class TestChild : public mfc::MDIChildFrame {
public:
    TestChild()
    {
        MapCommand(10, [] { Log("child"); });
        MapCommand(11, [] { Log("child"); });
        MapCommand(12, [] { Log("child"); });
    }
};

class TestFrame : public mfc::MDIFrame {
public:
    TestFrame()
    {
        for (int id : {10, 11, 12, 13})
            MapCommand(id, [] { Log("frame"); });
    }
};

// Command 14 is known to the application alone, which makes it the test for the end of the chain.
// Command 20 has an update handler and no handler to run it.
class TestApp : public mfc::WinApp {
public:
    TestApp() : WinApp("Test App")
    {
        for (int id : {10, 11, 12, 13, 14})
            MapCommand(id, [] { Log("application"); });
        MapUpdate(20, [](mfc::CmdUI& ui) { ui.Enable(true); });
    }
    long idlePasses = 0;
    bool OnIdle(long count) override
    {
        // The base class does its idle work, but its wish for more passes is ignored. The result
        // depends on the count alone: 0 and 1 ask for another pass and 2 does not, so a series is
        // 0, 1, 2.
        WinApp::OnIdle(count);
        ++idlePasses;
        return count < 2;
    }
};

// Shows its frame and records the idle counts. The passes themselves drive
// it: at the end of each series an event of its own asks for the next one,
// and after the third the frame is closed, so it never counts on the clock.
class ShowingApp : public TestApp {
public:
    // The number of series to see before the frame is closed.
    static constexpr int kSeries = 3;
    std::vector<long> counts;
    bool guardFired = false;

    // Run calls this before the loop turns, so everything that later drives the test is set up
    // here.
    bool InitInstance() override
    {
        GetMainWnd()->show();
        // Only if the loop stops turning: the test then fails instead of hanging.
        QTimer::singleShot(60000, GetMainWnd(), [this] {
            // Tells a close forced by the guard from the normal one, since both end Run in the
            // same way.
            guardFired = true;
            GetMainWnd()->close();
        });
        return true;
    }
    bool OnIdle(long count) override
    {
        // The count is recorded before the pass, so on a series' first pass its zero is already in
        // the list when the zeros are counted below.
        counts.push_back(count);
        const bool more = TestApp::OnIdle(count);
        // Zeros in counts are series begun. After 0, 1, 2 there is one, so an event is posted to
        // wake the loop; after the third such run there are three and the close is queued. It is
        // queued and not called, so that the frame does not close in the middle of an idle pass.
        if (!more && std::count(counts.begin(), counts.end(), 0) < kSeries)
            QCoreApplication::postEvent(GetMainWnd(), new QEvent(QEvent::User));
        else if (!more)
            QMetaObject::invokeMethod(GetMainWnd(), [this] { GetMainWnd()->close(); }, Qt::QueuedConnection);
        return more;
    }
};

// Shows its frame and lets a timer tick: the ticks alone must start no idle
// series. The frame closes after the last tick.
class TickingApp : public TestApp {
public:
    static constexpr int kTicks = 40;
    // The number of series begun so far, noted at each tick. Entries that stay equal mean that the
    // ticks between them started none.
    std::vector<long> seriesAtTick;
    long series = 0;
    bool asleepAtLastTick = false;

    bool InitInstance() override
    {
        GetMainWnd()->show();
        mTicker.setInterval(5);
        // The frame is the receiver, so the connection ends with it and no tick can run after it
        // has been deleted.
        QObject::connect(&mTicker, &QTimer::timeout, GetMainWnd(), [this] {
            // The tick is counted before the size is compared, so the timer stops on exactly the
            // fortieth.
            seriesAtTick.push_back(series);
            asleepAtLastTick = IsIdleLoopAsleep();
            if (static_cast<int>(seriesAtTick.size()) == kTicks) {
                mTicker.stop();
                GetMainWnd()->close();
            }
        });
        mTicker.start();
        return true;
    }
    bool OnIdle(long count) override
    {
        // Each series starts at count zero, so counting the zeros counts the series, however long
        // they are.
        if (count == 0)
            ++series;
        return TestApp::OnIdle(count);
    }

private:
    QTimer mTicker;
};

// Shows its frame and then, from a posted call as a command would, runs a long
// operation that lets waiting events run as a progress display does, an event
// of its own arriving each time: no idle pass may run inside it, and the loop
// takes up its passes once the operation has returned.
class PumpingApp : public ShowingApp {
public:
    // How many times the long operation lets waiting events run.
    static constexpr int kReports = 30;
    // Stays at -1 until the operation starts, which tells "not yet run" from "run before any idle
    // pass", where the value would be 0.
    long passesBefore = -1;
    long passesInside = 0;
    bool resumed = false;

    bool InitInstance() override
    {
        ShowingApp::InitInstance();
        // The queued call waits for the event loop, so the work runs inside Run, as a command
        // would, and not during start-up. The base class call above also sets up the guard timer.
        QMetaObject::invokeMethod(GetMainWnd(), [this] { Work(); }, Qt::QueuedConnection);
        return true;
    }
    bool OnIdle(long count) override
    {
        if (mWorking)
            ++passesInside;
        // True on the first pass after the operation. The flag resumed keeps later passes from
        // queueing the close again.
        if (passesBefore >= 0 && !mWorking && !resumed) {
            resumed = true;
            QMetaObject::invokeMethod(GetMainWnd(), [this] { GetMainWnd()->close(); }, Qt::QueuedConnection);
        }
        // Goes past ShowingApp to TestApp on purpose: ShowingApp would post events and close the
        // frame by its own count of series.
        return TestApp::OnIdle(count);
    }

private:
    void Work()
    {
        // Set before mWorking and before the first pump, so a pass from then on can tell that the
        // operation has begun.
        passesBefore = idlePasses;
        mWorking = true;
        for (int i = 0; i < kReports; ++i) {
            // A fresh event for each round gives the pump something to deliver. It is also the
            // kind of event that starts a new series in ShowingApp, so passes would show up here
            // if they were not held back.
            QCoreApplication::postEvent(GetMainWnd(), new QEvent(QEvent::User));
            mfc::PumpWaitingEvents();
        }
        mWorking = false;
    }

    bool mWorking = false;
};

// Builds an application with one frame and one template, without starting its loop; tests call Run
// themselves or drive the parts directly. It changes settings of the whole process, namely the
// registry variable, the log pointer and the message reporter, so two of these should not be alive
// at once. The log and home are declared before app, and so outlive it.
template <class App>
struct FixtureOf {
    QTemporaryDir home;
    std::vector<std::string> log;
    App app;
    // Borrowed, like docTemplate: the application owns both objects once they have been handed
    // over.
    mfc::MDIFrame* frame = nullptr;
    mfc::DocTemplate* docTemplate = nullptr;

    FixtureOf()
    {
        ::setenv("TAVRIN_AV_REGISTRY_FILE", (home.path() + "/test.registry").toLocal8Bit().constData(), 1);
        gLog = &log;
        // Messages go to the log with the prefix "message " in place of a box that would wait for
        // a click. The return value 1 stands for the button pressed.
        mfc::SetAppMessageReporter([this](const std::string& text, std::uint32_t) {
            log.push_back("message " + text);
            return 1;
        });
        auto owned = std::make_unique<TestFrame>();
        // Taken before the move below, after which owned is empty.
        frame = owned.get();
        std::map<int, std::vector<mfc::MenuItem>> menus;
        std::string error;
        EXPECT_TRUE(mfc::ParseMenuResources("MENU 1\nPOPUP &File\nITEM 57600 &New\\tCtrl+N\nITEM 57616 Recent File\n"
                                            "END\nPOPUP &Window\nITEM 57650 &Cascade\nEND\nEND\n",
                                            menus, error));
        // The same menu serves as frame menu and as document menu, so the menu bar stays the same
        // when a document opens. In it File is at position 0 and Window at position 1, which later
        // tests rely on.
        frame->LoadFrame(menus[1], menus[1], {});
        app.SetMainWnd(std::move(owned));
        auto made = std::make_unique<mfc::DocTemplate>(
            129, "\nDocument\nQSAV\n", [] { return std::make_unique<TestDocument>(); },
            [this](mfc::Document& document) {
                // Qt style ownership: the child frame and view are made with new and handed on,
                // not deleted here. The view gets its document before the child joins the frame,
                // so the window is complete when the frame takes it.
                auto* child = new TestChild;
                auto* view = new TestView;
                child->SetView(*view, document);
                return frame->AddChildFrame(child);
            });
        // The pointer is kept before the template moves into the application, so tests can look at
        // its documents.
        docTemplate = made.get();
        app.AddDocTemplate(std::move(made));
    }
    ~FixtureOf()
    {
        // Runs before the members are destroyed. With the reporter and the log pointer cleared
        // first, the application's own destruction cannot write through them.
        mfc::SetAppMessageReporter({});
        gLog = nullptr;
        ::unsetenv("TAVRIN_AV_REGISTRY_FILE");
    }
};

using Fixture = FixtureOf<TestApp>;

TEST(MDIFramework, CommandsGoToTheFirstLinkOfViewDocumentChildFrameApplication)
{
    Fixture f;
    // Opening with an empty name makes a new document with its child frame and view, which
    // completes the chain of five links.
    ASSERT_NE(f.app.OpenDocumentFile(""), nullptr);
    // Each next id is mapped in one link fewer: 10 in all five, 11 in four, 12 in three, 13 in two
    // and 14 in the application alone. The first link that knows the id thus moves one step down
    // the chain with each row.
    const struct Row {
        const char* name;
        int id;
        const char* handler;
    } rows[] = {
        {"view first", 10, "view"},         {"then the document", 11, "document"},
        {"then the child frame", 12, "child"}, {"then the main frame", 13, "frame"},
        {"then the application", 14, "application"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Opening the document already logged the view's update, and earlier rows logged their
        // handlers.
        f.log.clear();
        EXPECT_TRUE(f.frame->GetRouter().Execute(r.id));
        // A single entry shows that the links further down, which map the same id, were not
        // reached.
        ASSERT_EQ(f.log.size(), 1u);
        EXPECT_EQ(f.log[0], r.handler);
    }
    EXPECT_FALSE(f.frame->GetRouter().Execute(99));
}

TEST(MDIFramework, WithoutADocumentWindowTheChainIsFrameThenApplication)
{
    Fixture f;
    // Five classes map command 10, but with no document open the frame is the first link that
    // exists.
    EXPECT_TRUE(f.frame->GetRouter().Execute(10));
    EXPECT_EQ(f.log, std::vector<std::string>{"frame"});

    QAction handled;
    mfc::SetCommandId(handled, 14);
    QAction unhandled;
    mfc::SetCommandId(unhandled, 99);
    // Nothing runs command 20, but the application's update handler calls Enable(true), and that
    // explicit word wins over the rule that an unhandled command is disabled.
    QAction enabledByUpdate;
    mfc::SetCommandId(enabledByUpdate, 20);
    f.frame->GetRouter().UpdateAction(handled);
    f.frame->GetRouter().UpdateAction(unhandled);
    f.frame->GetRouter().UpdateAction(enabledByUpdate);
    EXPECT_TRUE(handled.isEnabled());
    EXPECT_FALSE(unhandled.isEnabled());
    EXPECT_TRUE(enabledByUpdate.isEnabled());
}

TEST(MDIFramework, NewDocumentsAreNumberedAndShownInTheirOwnWindow)
{
    Fixture f;
    mfc::Document* first = f.app.OpenDocumentFile("");
    mfc::Document* second = f.app.OpenDocumentFile("");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->GetTitle(), "Document1");
    EXPECT_EQ(second->GetTitle(), "Document2");
    EXPECT_EQ(f.frame->GetChildFrames().size(), 2u);
    // The window opened last is the active one.
    EXPECT_EQ(f.frame->GetActiveDocument(), second);
    // The template string is split at line breaks: an empty part, then "Document", which names new
    // documents, then "QSAV", which is the part asked for here.
    EXPECT_EQ(f.docTemplate->GetDocString(mfc::DocTemplate::fileNewName), "QSAV");
    // The view was told once that the whole document is new to it.
    EXPECT_EQ(std::count(f.log.begin(), f.log.end(), "update 0"), 2);
}

TEST(MDIFramework, ClosingTheLastWindowOfAModifiedDocumentAsksFirst)
{
    const struct Row {
        const char* name;
        mfc::SaveChangesAnswer answer;
        bool windowStays;
    } rows[] = {
        {"cancel keeps the window and the document", mfc::SaveChangesAnswer::Cancel, true},
        {"discard closes both", mfc::SaveChangesAnswer::Discard, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Fixture f;
        // The fixture's template makes TestDocument objects and nothing else, which is what makes
        // this cast valid.
        auto* document = static_cast<TestDocument*>(f.app.OpenDocumentFile(""));
        ASSERT_NE(document, nullptr);
        document->SetModifiedFlag(true);
        document->answer = r.answer;
        // Closes the window as its close box would. It is the document's last window, so the
        // question has to come before anything is taken down.
        f.frame->GetActiveChild()->close();
        EXPECT_EQ(std::count(f.log.begin(), f.log.end(), "ask Document1"), 1);
        EXPECT_EQ(f.frame->GetChildFrames().size(), r.windowStays ? 1u : 0u);
        // The window and the document go together: after Cancel both remain, after Discard neither
        // does.
        EXPECT_EQ(f.docTemplate->GetDocuments().size(), r.windowStays ? 1u : 0u);
        f.app.OnIdle(0);  // a closed document is deleted after its command
    }
}

// Another start's request opens its files at once unless something holds the
// program: an open begun inside a modal dialog, a read under a progress dialog
// (which disables the frame) or another operation would run within it. The
// files are kept, and open once the program is free again.
TEST(WinApp, AnotherStartsOpenRequestWaitsWhileTheProgramIsBusyAndOpensAfter)
{
    enum class Hold { None, DisabledFrame, ModalDialog, Operation };
    const struct Row {
        const char* name;
        Hold hold;
    } rows[] = {
        {"nothing holds the program", Hold::None},
        {"a progress dialog disables the frame", Hold::DisabledFrame},
        {"a modal dialog runs", Hold::ModalDialog},
        {"an operation holds the idle passes", Hold::Operation},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Fixture f;
        f.frame->show();
        // Being optional, the hold can begin and end at chosen points: emplace takes it and reset
        // gives it back, with no scope of its own needed.
        std::optional<mfc::IdlePassHold> operation;
        QDialog modal(f.frame);
        modal.setWindowModality(Qt::ApplicationModal);
        if (r.hold == Hold::DisabledFrame)
            f.frame->setEnabled(false);
        else if (r.hold == Hold::ModalDialog)
            modal.show();
        else if (r.hold == Hold::Operation)
            operation.emplace();
        // The empty name asks for a new document, so the test needs no file on disk.
        f.app.OnShellOpen({""});
        EXPECT_EQ(f.frame->GetChildFrames().size(), r.hold == Hold::None ? 1u : 0u);
        // An idle pass and then the waiting events give a kept request its chance to open. While
        // the program is held the count must not change, and in the free row it must not rise to
        // two.
        f.app.OnIdle(0);
        QCoreApplication::processEvents();
        EXPECT_EQ(f.frame->GetChildFrames().size(), r.hold == Hold::None ? 1u : 0u) << "not while it holds";

        // All three holds are lifted whatever the row. For those that were not set this changes
        // nothing.
        f.frame->setEnabled(true);
        modal.hide();
        operation.reset();
        f.app.OnIdle(0);
        QCoreApplication::processEvents();
        EXPECT_EQ(f.frame->GetChildFrames().size(), 1u) << "the files open once, after";
    }
}

// Another start's request can name thousands of files: those that do not
// open say why in one message, each in its paragraph, not one box a file.
TEST(WinApp, FilesOfOneRequestThatDoNotOpenAreToldInOneMessage)
{
    Fixture f;
    f.frame->show();
    std::vector<std::string> missing;
    // The folder Scripts is never created in the temporary home, so each of these opens has to
    // fail.
    for (const char* name : {"One.qvx", "Two.qvx", "Three.qvx"})
        missing.push_back((f.home.path() + "/Scripts/" + name).toStdString());
    std::vector<QString> shown;
    // A message box runs its own event loop and keeps OnShellOpen from returning, so something has
    // to close it from within. The timer goes on firing in that inner loop, notes the text and
    // hides the box, which ends the wait.
    QTimer boxes;
    boxes.setInterval(5);
    QObject::connect(&boxes, &QTimer::timeout, [&shown] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // The active modal widget may be absent or of another kind, in which case the cast gives
        // null and the tick does nothing.
        if (box && box->isVisible()) {
            shown.push_back(box->text());
            box->hide();
        }
    });
    boxes.start();
    f.app.OnShellOpen(missing);
    boxes.stop();
    // One box for three files. The check also protects the call of front below.
    ASSERT_EQ(shown.size(), 1u);
    for (const std::string& path : missing)
        EXPECT_TRUE(shown.front().contains(QString::fromStdString(path))) << path;
    EXPECT_TRUE(f.frame->GetChildFrames().empty());

    // One file alone says so as before, and a message after the request shows at once.
    boxes.start();
    f.app.OnShellOpen({missing.front()});
    // This box has to appear on its own. Had the gathering of messages gone on past the request,
    // its text would not be the third one shown. The list was not cleared, so the two new boxes
    // stand at positions 1 and 2.
    mfc::MessageBox(f.frame, "Saved.", "", mfc::MB_OK);
    boxes.stop();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_TRUE(shown[1].contains(QString::fromStdString(missing.front())));
    EXPECT_FALSE(shown[1].contains(QString::fromStdString(missing.back())));
    EXPECT_EQ(shown[2], QStringLiteral("Saved."));
}

TEST(MDIFramework, AFailedNewDocumentLeavesNoWindow)
{
    // A document that refuses to become a new, empty one, as if its set-up had failed.
    class Refusing : public TestDocument {
    public:
        bool OnNewDocument() override { return false; }
    };
    Fixture f;
    // This template is not given to the application. It is declared after f and so is destroyed
    // first, while the frame its function uses is still alive.
    mfc::DocTemplate refusing(
        129, "\nDocument\n", [] { return std::make_unique<Refusing>(); },
        [&f](mfc::Document& document) {
            auto* child = new TestChild;
            auto* view = new TestView;
            child->SetView(*view, document);
            return f.frame->AddChildFrame(child);
        });
    // The refusal has to undo what was already made: no result, no child window, and no document
    // left in the template's list.
    EXPECT_EQ(refusing.OpenDocumentFile(""), nullptr);
    EXPECT_TRUE(f.frame->GetChildFrames().empty());
    EXPECT_TRUE(refusing.GetDocuments().empty());

    // Here the document is fine but no frame can be made for it. The document must go again, and
    // the user is told, which the log shows through the fixture's reporter.
    mfc::DocTemplate noFrame(129, "\nDocument\n", [] { return std::make_unique<TestDocument>(); },
                             [](mfc::Document&) { return nullptr; });
    EXPECT_EQ(noFrame.OpenDocumentFile(""), nullptr);
    EXPECT_TRUE(noFrame.GetDocuments().empty());
    EXPECT_EQ(f.log.back(), "message Failed to create empty document.");
}

TEST(MDIFramework, ExitAsksForEveryModifiedDocumentAndStopsAtCancel)
{
    Fixture f;
    auto* first = static_cast<TestDocument*>(f.app.OpenDocumentFile(""));
    auto* second = static_cast<TestDocument*>(f.app.OpenDocumentFile(""));
    first->SetModifiedFlag(true);
    second->SetModifiedFlag(true);
    // The first document still answers Discard, so the questions get past it and stop at the
    // second.
    second->answer = mfc::SaveChangesAnswer::Cancel;
    EXPECT_FALSE(f.app.SaveAllModified());
    // Asking closes nothing: the document that answered Discard is still open, because the exit as
    // a whole was called off.
    EXPECT_EQ(f.docTemplate->GetDocuments().size(), 2u);
    second->answer = mfc::SaveChangesAnswer::Discard;
    // The frame's own close goes through the same questions. Now both documents answer Discard, so
    // both are closed.
    f.frame->close();
    EXPECT_TRUE(f.docTemplate->GetDocuments().empty());
}

TEST(MDIFramework, TheWindowMenuListsTheDocumentWindows)
{
    Fixture f;
    f.app.OpenDocumentFile("");
    f.app.OpenDocumentFile("");
    // Position 1 is the Window popup of the fixture's menu; File comes before it.
    QMenu* windowMenu = f.frame->menuBar()->actions().at(1)->menu();
    ASSERT_NE(windowMenu, nullptr);
    emit windowMenu->aboutToShow();
    emit windowMenu->aboutToShow();  // twice: the list is replaced, not added again
    std::vector<int> ids;
    for (QAction* action : windowMenu->actions())
        ids.push_back(mfc::GetCommandId(*action));
    // The 0 is the separator, which has no command id. Behind it each window gets an id counted up
    // from the first one, in the order of the frame's list.
    EXPECT_EQ(ids, (std::vector<int>{mfc::ID_WINDOW_CASCADE, 0, mfc::AFX_IDM_FIRST_MDICHILD,
                                     mfc::AFX_IDM_FIRST_MDICHILD + 1}));
    // The second window was opened last and is active, so its item has the check mark.
    EXPECT_TRUE(windowMenu->actions().back()->isChecked());
    // The number added to the first id picks the window, so the first id itself has to bring the
    // first window to the front.
    EXPECT_TRUE(f.frame->GetRouter().Execute(mfc::AFX_IDM_FIRST_MDICHILD));
    EXPECT_EQ(f.frame->GetActiveChild(), f.frame->GetChildFrames().front());
}

// Past nine windows the list ends with "More Windows...", whose list reaches every one.
TEST(MDIFramework, MoreWindowsReachesTheWindowsPastTheNinth)
{
    Fixture f;
    // Eleven windows are two more than the menu lists by themselves.
    for (int i = 0; i < 11; ++i)
        f.app.OpenDocumentFile("");
    const std::vector<mfc::MDIChildFrame*> frames = f.frame->GetChildFrames();
    ASSERT_EQ(frames.size(), 11u);
    // Makes the first window active, so that the list must start at row 0 and the change to the
    // last window can be seen.
    f.frame->GetMdiArea().setActiveSubWindow(frames.front());
    QMenu* windowMenu = f.frame->menuBar()->actions().at(1)->menu();
    emit windowMenu->aboutToShow();
    const QList<QAction*> actions = windowMenu->actions();
    // The last item but one is the ninth window, whose id is the first plus 8.
    EXPECT_EQ(mfc::GetCommandId(*actions.at(actions.size() - 2)), mfc::AFX_IDM_FIRST_MDICHILD + 8);
    EXPECT_EQ(actions.back()->text(), "&More Windows...");
    EXPECT_EQ(mfc::GetCommandId(*actions.back()), mfc::AFX_IDM_WINDOW_MORE);

    int listed = 0;
    // Registered before the item is triggered, as the dialog keeps trigger from returning until it
    // is closed.
    testsupport::OnNextModal([&listed](QWidget& dialog) {
        auto* list = dialog.findChild<QListWidget*>();
        ASSERT_NE(list, nullptr);
        listed = list->count();
        EXPECT_EQ(list->currentRow(), 0) << "the active window";
        // Rows count from zero, so row 10 is the eleventh window, which the menu does not show.
        list->setCurrentRow(10);
        QTest::keyClick(list, Qt::Key_Return);
    });
    actions.back()->trigger();
    EXPECT_EQ(listed, 11);
    EXPECT_EQ(f.frame->GetActiveChild(), frames.back());
}

TEST(MenuResource, ParsesNestedMenusAndRejectsBrokenText)
{
    std::map<int, std::vector<mfc::MenuItem>> menus;
    std::string error;
    // The double backslash puts a backslash and a t into the text, and the parser has to turn them
    // into a real tab, as the check of the first item shows. The line starting with # is a comment
    // and yields nothing.
    ASSERT_TRUE(mfc::ParseMenuResources("# the menus\nMENU 128\n  POPUP &File\n    ITEM 57600 &New\\tCtrl+N\n"
                                        "    SEPARATOR\n    POPUP &More\n      ITEM 5 Five\n    END\n  END\nEND\n",
                                        menus, error));
    ASSERT_EQ(menus[128].size(), 1u);
    const mfc::MenuItem& file = menus[128][0];
    EXPECT_EQ(file.text, "&File");
    // A separator counts as an item, so File has three: New, the separator and the submenu.
    ASSERT_EQ(file.subItems.size(), 3u);
    EXPECT_EQ(file.subItems[0].text, "&New\tCtrl+N");
    EXPECT_EQ(file.subItems[0].id, 57600);
    EXPECT_TRUE(file.subItems[1].separator);
    EXPECT_EQ(file.subItems[2].subItems.at(0).id, 5);

    // Each text breaks one rule. In "missing END" the one END closes the popup and leaves the menu
    // open; in "END too many" the first END already closes a complete menu.
    const struct Row {
        const char* name;
        const char* text;
    } broken[] = {
        {"item outside a menu", "ITEM 1 One\n"},
        {"id not a number", "MENU 1\nITEM x One\nEND\n"},
        {"missing END", "MENU 1\nPOPUP A\nEND\n"},
        {"END too many", "MENU 1\nEND\nEND\n"},
        {"unknown statement", "MENU 1\nBUTTON 1\nEND\n"},
    };
    for (const Row& r : broken) {
        SCOPED_TRACE(r.name);
        std::map<int, std::vector<mfc::MenuItem>> none;
        EXPECT_FALSE(mfc::ParseMenuResources(r.text, none, error));
        // Nothing may be kept of a broken text, not even a menu that was complete before the
        // error, as in the row with one END too many.
        EXPECT_TRUE(none.empty());
    }
}

TEST(RecentFileList, NewestFirstWithoutDuplicatesUpToItsSizeAndKeptInTheProfile)
{
    Fixture f;
    // The key comes before loading, since the settings are read from under it. They go to the file
    // named by the fixture's variable, so the user's own settings are left alone.
    f.app.SetRegistryKey("Test");
    f.app.LoadStdProfileSettings(3);
    for (const char* path : {"/a.qvx", "/b.qvx", "/c.qvx", "/a.qvx", "/d.qvx"})
        f.app.AddToRecentFileList(path);
    // With room for three, the list goes from a to b a, then c b a. Adding a again moves it to the
    // front, giving a c b, and d then pushes out b, leaving d a c.
    EXPECT_EQ(f.app.GetRecentFiles().GetFiles(), (std::vector<std::string>{"/d.qvx", "/a.qvx", "/c.qvx"}));

    // A separate list of the same size reads the profile, although the test made no call to save.
    // Each change therefore has to be stored by the time it is read.
    mfc::RecentFileList reread(3);
    reread.ReadList();
    EXPECT_EQ(reread.GetFiles(), f.app.GetRecentFiles().GetFiles());

    QMenu menu;
    QAction* placeholder = menu.addAction("Recent File");
    // The item with this id marks the place in the menu where the files go.
    mfc::SetCommandId(*placeholder, mfc::ID_FILE_MRU_FILE1);
    menu.addAction("E&xit");
    reread.UpdateMenu(menu, {});
    // The second update has to replace the first: three files and Exit make four items, not seven.
    reread.UpdateMenu(menu, {});
    ASSERT_EQ(menu.actions().size(), 4);
    // The text is the position with an access key, then the file name.
    EXPECT_EQ(menu.actions()[0]->text(), "&1 d.qvx");
    EXPECT_EQ(menu.actions()[2]->text(), "&3 c.qvx");
    EXPECT_EQ(menu.actions()[3]->text(), "E&xit");

    mfc::RecentFileList empty(3);
    // With no files the placeholder has to come back in place of the three entries, greyed because
    // there is nothing to open.
    empty.UpdateMenu(menu, {});
    EXPECT_EQ(menu.actions()[0]->text(), "Recent File");
    EXPECT_FALSE(menu.actions()[0]->isEnabled());
}

TEST(WinApp, RunTurnsTheLoopWithIdlePassesCountedFromZeroUntilTheyAskForNoMore)
{
    FixtureOf<ShowingApp> f;
    // Run returns once the frame is closed, which the application arranges itself after its third
    // series.
    EXPECT_EQ(f.app.Run(), 0);
    ASSERT_FALSE(f.app.guardFired) << "the loop stopped turning";
    // At least three and not exactly three, since events of the window system may start further
    // series.
    EXPECT_GE(std::count(f.app.counts.begin(), f.app.counts.end(), 0), ShowingApp::kSeries);
    // Each series counts 0, 1, 2 and stops (the app asks for more below 2).
    for (std::size_t i = 0; i < f.app.counts.size(); ++i) {
        // The value -1 stands for "nothing before" and, like a 2, makes the next expected count 0.
        // Any other count has to be followed by the next higher one.
        const long previous = i == 0 ? -1 : f.app.counts[i - 1];
        EXPECT_EQ(f.app.counts[i], previous == 2 || previous == -1 ? 0 : previous + 1) << "pass " << i;
    }
}

TEST(WinApp, TimerTicksAloneStartNoIdlePass)
{
    FixtureOf<TickingApp> f;
    EXPECT_EQ(f.app.Run(), 0);
    ASSERT_EQ(f.app.seriesAtTick.size(), static_cast<std::size_t>(TickingApp::kTicks));
    // What the start showed has had its series by the tenth tick; the thirty ticks after it start none.
    EXPECT_GE(f.app.seriesAtTick.back(), 1);
    EXPECT_EQ(f.app.seriesAtTick.back(), f.app.seriesAtTick[9]);
    // The loop knows it: the benchmark waits for this to time a command to its end.
    EXPECT_TRUE(f.app.asleepAtLastTick);
}

TEST(WinApp, NoIdlePassRunsWhileALongOperationLetsWaitingEventsRun)
{
    FixtureOf<PumpingApp> f;
    EXPECT_EQ(f.app.Run(), 0);
    ASSERT_FALSE(f.app.guardFired) << "the loop stopped turning";
    // A value of -1 would mean that Work was never called, and then a count of zero passes inside
    // it would say nothing.
    EXPECT_GE(f.app.passesBefore, 0) << "the operation ran";
    EXPECT_EQ(f.app.passesInside, 0);
    EXPECT_TRUE(f.app.resumed) << "the passes go on once the operation is over";
}

} // namespace

namespace {

// With no document window the menu bar is the frame menu: its popups, and in
// a popup both menus have, its items under its texts; a window brings the
// document menu.
TEST(MDIFramework, TheMenuBarIsTheFrameMenuWhileNoDocumentWindowIsOpen)
{
    // Needed although the test uses a frame of its own: it sets the log and the registry file. Its
    // own frame will not do, since that has one menu for both states.
    Fixture f;
    mfc::MDIFrame frame;
    std::map<int, std::vector<mfc::MenuItem>> menus;
    std::string error;
    ASSERT_TRUE(mfc::ParseMenuResources("MENU 128\nPOPUP &File\nITEM 57600 &New\nSEPARATOR\nITEM 7 &Register\n"
                                        "POPUP &Toolbars\nITEM 8 Bar\nEND\nEND\nEND\n"
                                        "MENU 129\nPOPUP &File\nITEM 57600 &New\nITEM 57602 &Close\nSEPARATOR\n"
                                        "ITEM 57603 &Save\nSEPARATOR\nITEM 7 R&egister\nPOPUP &Toolbars\nITEM 8 Bar\n"
                                        "ITEM 9 Other\nEND\nPOPUP &Send\nITEM 10 Mail\nEND\nEND\n"
                                        "POPUP &Window\nITEM 57650 &Cascade\nEND\nEND\n",
                                        menus, error));
    // The frame menu comes first and the document menu second. The two differ in the text of
    // command 7 and in the items around it.
    frame.LoadFrame(menus[128], menus[129], {});
    const auto visible = [&frame] {
        std::vector<bool> shown;
        for (QAction* action : frame.menuBar()->actions())
            shown.push_back(action->isVisible());
        return shown;
    };
    // The texts shown, a submenu followed by its own in brackets.
    const std::function<std::string(QMenu&)> shownItems = [&shownItems](QMenu& menu) {
        // Calls itself for submenus, which is why it is a std::function captured by reference and
        // not a plain lambda.
        std::string texts;
        for (QAction* action : menu.actions()) {
            if (action->isSeparator() || !action->isVisible())
                continue;
            texts += action->text().toStdString() + " ";
            if (action->menu())
                texts += "[" + shownItems(*action->menu()) + "] ";
        }
        return texts;
    };
    // The same QMenu is read before, during and after the document window, so the switch has to
    // change this menu in place and not put another one on the bar.
    QMenu& file = *frame.menuBar()->actions().front()->menu();
    // The bar holds the popups File and Window from the start, with Window hidden, because the
    // frame menu has none.
    EXPECT_EQ(visible(), (std::vector<bool>{true, false}));
    // The item reads "&Register" as in the frame menu, not "R&egister", and Close, Save, Other and
    // Send are out of sight.
    EXPECT_EQ(shownItems(file), "&New &Register &Toolbars [Bar ] ");
    auto* child = new TestChild;
    auto* view = new TestView;
    TestDocument document;
    child->SetView(*view, document);
    frame.AddChildFrame(child);
    child->show();
    // The window is activated explicitly, because this frame is not shown and the test should not
    // depend on Qt doing so.
    frame.GetMdiArea().setActiveSubWindow(child);
    EXPECT_EQ(visible(), (std::vector<bool>{true, true}));
    EXPECT_EQ(shownItems(file), "&New &Close &Save R&egister &Toolbars [Bar Other ] &Send [Mail ] ");
    child->DestroyWindow();
    // The signal with a null window says that none is active any more. Sending it by hand keeps
    // the check independent of when Qt would send it.
    emit frame.GetMdiArea().subWindowActivated(nullptr);
    EXPECT_EQ(visible(), (std::vector<bool>{true, false}));
    EXPECT_EQ(shownItems(file), "&New &Register &Toolbars [Bar ] ");
}

// Alt alone chooses the first title of the menu bar, and the writer sees
// which: the title is drawn highlighted, as while its menu is open.
TEST(MDIFramework, AltAloneShowsTheChosenMenuTitle)
{
    Fixture f;
    f.frame->show();
    // Keys go to the active window, so the test waits until the window system has shown and
    // activated it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.frame));
    f.frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.frame));
    QMenuBar& bar = *f.frame->menuBar();
    QAction* file = bar.actions().front();
    const QRect title = bar.actionGeometry(file);
    // Draws the bar into an image and counts the pixels of the title in the highlight colour. A
    // quarter of the area is enough, as the text and the style's edges take other colours.
    const auto highlighted = [&bar, &title] {
        const QImage image = bar.grab().toImage();
        const QColor highlight = bar.palette().color(QPalette::Highlight);
        int count = 0;
        for (int y = title.top(); y <= title.bottom(); ++y)
            for (int x = title.left(); x <= title.right(); ++x)
                count += image.pixelColor(x, y) == highlight ? 1 : 0;
        return count > title.width() * title.height() / 4;
    };
    // The title must be plain beforehand, or the later check would pass without Alt having done
    // anything.
    EXPECT_FALSE(highlighted());
    // Sent to the window handle and not to a widget, so the keys take the path of real input.
    // Press and release with nothing between them make it Alt alone.
    QTest::keyPress(f.frame->windowHandle(), Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(f.frame->windowHandle(), Qt::Key_Alt, Qt::NoModifier);
    if (bar.activeAction() != file)
        GTEST_SKIP() << "the style has Alt alone leave the menu bar";
    EXPECT_TRUE(bar.hasFocus());
    EXPECT_TRUE(highlighted()) << "the chosen title";
    // Leaves the menu bar again, so that no title stays chosen when the test ends.
    QTest::keyClick(&bar, Qt::Key_Escape);
}

// The document window closes with Ctrl+F4; Ctrl+W is no key of the window's.
TEST(MDIFramework, ADocumentWindowClosesWithCtrlF4NotCtrlW)
{
    Fixture f;
    f.frame->show();
    f.app.OpenDocumentFile("");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.frame));
    f.frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.frame));
    ASSERT_EQ(f.frame->GetChildFrames().size(), 1u);
    // Sending the key through the window handle gives shortcuts their chance, which a key sent to
    // one widget might bypass.
    QTest::keyClick(f.frame->windowHandle(), Qt::Key_W, Qt::ControlModifier);
    // Lets a close that was merely queued take place before the count, so Ctrl+W cannot pass just
    // because its effect is late.
    QCoreApplication::processEvents();
    EXPECT_EQ(f.frame->GetChildFrames().size(), 1u) << "Ctrl+W";
    QTest::keyClick(f.frame->windowHandle(), Qt::Key_F4, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_TRUE(f.frame->GetChildFrames().empty()) << "Ctrl+F4";
}

} // namespace
