// The application object: start-up and shut-down hooks, failures during start-up, the idle turn.
#include "AppDouble.h"
#include "CoreServiceDoubles.h"
#include "QSApp.h"
#include "QSCoreStrings.h"
#include "QSException.h"
#include "QSFontSubstitutionStore.h"
#include "QSIdleHandler.h"
#include "QSIdleTasks.h"
#include "QSStringResourceMgr.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Takes an application object through start-up, shut-down, failure and idle turns, and checks what
// is left after each. This subclass counts its hooks and notes the transition state seen inside
// them, while afterBaseStartup lets a test step in once the base part of start-up is done. The
// doubles for string lists, dialogs and fonts stand in for the services the application looks up.
// Tests make them before the application, so it is destroyed first and can still shut down with
// them in place.
class TestApp : public testsupport::AppDouble {
public:
    // Shut down here and not left to a base destructor, where a virtual call would no longer reach
    // this class's OnShutdown.
    ~TestApp() override { Shutdown(); }

    int startups = 0;
    int shutdowns = 0;
    // Starts at a value no test expects, so a hook that never ran cannot pass for one that saw a
    // real state.
    std::int32_t stateSeenByStartup = -1;
    std::int32_t stateSeenByShutdown = -1;
    std::function<void()> afterBaseStartup;

protected:
    void OnStartup() override {
        // The base goes first, so afterBaseStartup runs, and may throw, with the string manager
        // already made.
        QSApp::OnStartup();
        ++startups;
        stateSeenByStartup = GetTransitionState();
        if (afterBaseStartup)
            afterBaseStartup();
    }
    void OnShutdown() override {
        // Noted before the base part, the reverse of the order at start-up.
        ++shutdowns;
        stateSeenByShutdown = GetTransitionState();
        QSApp::OnShutdown();
    }
};

// Fails on loading but counts saves, so a test can tell that shut-down still reaches the store
// after a failed load.
class ThrowingFontStore : public QSFontSubstitutionStore {
public:
    void LoadFromPreferences() override { throw QSException("Corrupted file", 0); }
    void SaveToPreferences() override { ++saves; }
    int saves = 0;
};

} // namespace

TEST(QSApp, HooksRunOncePerStartAndShutdown) {
    TestApp app;
    app.Shutdown();
    EXPECT_EQ(app.shutdowns, 0) << "no shut-down without a start-up";

    app.Startup();
    // A second start without a shut-down between must not run the hook again.
    app.Startup();
    EXPECT_EQ(app.startups, 1);
    EXPECT_TRUE(app.IsStarted());
    EXPECT_EQ(app.stateSeenByStartup, 0);
    // The state is 0 inside the start-up hook, 1 inside the shut-down hook and 2 once the change
    // is over.
    EXPECT_EQ(app.GetTransitionState(), 2);

    app.Shutdown();
    app.Shutdown();
    EXPECT_EQ(app.shutdowns, 1);
    EXPECT_EQ(app.stateSeenByShutdown, 1);
    EXPECT_FALSE(app.IsStarted());

    app.Startup();
    EXPECT_EQ(app.startups, 2);
}

TEST(QSApp, OneInstanceAtATime) {
    EXPECT_EQ(QSApp::GetApp(), nullptr);
    {
        TestApp app;
        EXPECT_EQ(QSApp::GetApp(), &app);
        // The constructor throws a std::string, not a QSException, so the handler has to name that
        // type.
        try {
            TestApp second;
            ADD_FAILURE() << "a second application object was made";
        } catch (const std::string& text) {
            EXPECT_EQ(text, "More than one application object cannot be created.");
        }
        // The failed second object must not have taken the first one's place or cleared it.
        EXPECT_EQ(QSApp::GetApp(), &app);
    }
    EXPECT_EQ(QSApp::GetApp(), nullptr);
}

TEST(QSApp, StringListsExistBetweenStartupAndShutdown) {
    FakeStringListSource source;
    ASSERT_EQ(QSStringListSource::GetInstance(), &source);
    // The heading line is not counted as an entry and entries count from 0, so number 1 is "one".
    source.AddFile("Core.txt", {"##Core", "zero", "one"});

    TestApp app;
    EXPECT_EQ(QSStringResourceMgr::GetInstance(), nullptr);
    app.Startup();
    EXPECT_EQ(CoreStringID(1).GetString(), "one");
    app.Shutdown();
    EXPECT_EQ(QSStringResourceMgr::GetInstance(), nullptr);
    // Without a manager a string number still answers, with an empty string.
    EXPECT_EQ(CoreStringID(1).GetString(), "");
}

TEST(QSApp, MissingResourcesFolderDoesNotStopStartup) {
    FakeStringListSource source;
    source.SetFolderMissing(true);
    TestApp app;
    app.Startup();
    EXPECT_TRUE(app.IsStarted());
    EXPECT_EQ(CoreStringID(17).GetString(), "");
}

TEST(QSApp, UnreadableStoredFontTableIsReportedAndStartupGoesOn) {
    RecordingDialogFactory dialogs;
    ThrowingFontStore store;
    ASSERT_EQ(QSFontSubstitutionStore::GetInstance(), &store);
    TestApp app;

    app.Startup();

    EXPECT_TRUE(app.IsStarted());
    EXPECT_EQ(app.startups, 1) << "the subclass part of start-up still ran";
    EXPECT_NE(QSStringResourceMgr::GetInstance(), nullptr);
    // Asserted, not just expected, because the next line indexes the list.
    ASSERT_EQ(dialogs.alerts.size(), 1u);
    EXPECT_EQ(dialogs.alerts[0].detail, "Corrupted file");
    app.Shutdown();
    EXPECT_EQ(store.saves, 1);
}

TEST(QSApp, FailedStartupLeavesNothingHalfStarted) {
    TestApp app;
    // Throws after the base part has finished, so there is a string manager to undo.
    app.afterBaseStartup = [] { throw QSException("no preferences", 0); };

    EXPECT_THROW(app.Startup(), QSException);
    EXPECT_FALSE(app.IsStarted());
    EXPECT_EQ(app.GetTransitionState(), 2);
    EXPECT_EQ(QSStringResourceMgr::GetInstance(), nullptr);

    app.afterBaseStartup = nullptr;
    EXPECT_NO_THROW(app.Startup()) << "a second try must be able to make the string manager again";
    EXPECT_TRUE(app.IsStarted());
}

namespace {

std::vector<std::string> gIdleLog;

class LoggingRunner : public QSIdleTaskRunner {
public:
    void RunDueIdleTasks() override { gIdleLog.push_back("tasks"); }
};

class LoggingHandler : public QSIdleHandler {
public:
    explicit LoggingHandler(std::string name) : mName(std::move(name)) {}
    void OnIdle() override { gIdleLog.push_back(mName); }

private:
    std::string mName;
};

} // namespace

TEST(QSApp, IdleTurnRunsDueTasksThenEveryHandler) {
    gIdleLog.clear();
    LoggingRunner runner;
    LoggingHandler first("first");
    LoggingHandler second("second");
    TestApp app;

    // The application was never started: the idle turn does not depend on it.
    app.OnIdle();

    EXPECT_EQ(gIdleLog, (std::vector<std::string>{"tasks", "first", "second"}));
}
