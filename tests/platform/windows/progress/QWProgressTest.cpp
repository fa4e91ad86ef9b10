// Progress in the status bar: the updater's nesting, throttle and scale, and the status bar following the notifications.
#include "QSMessage.h"
#include "QSNotificationCenter.h"
#include "QWCoreMainFrame.h"
#include "QWProgressUpdater.h"
#include "QWStatusBarInterface.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pm = QSProgressMessages;

namespace {

// Stands in for the real control and records what reaches it. Starts, texts and stops go into log
// and values into shown, so a test can check the order of calls apart from the values that got
// past the throttle.
class RecordingStatusBar : public QWStatusBarInterface {
public:
    void StartProgress(const std::string& text, std::int32_t maximum) override
    {
        log.push_back("start " + text + " " + std::to_string(maximum));
    }
    void SetProgressText(const std::string& text) override { log.push_back("text " + text); }
    void ShowProgressValue(std::int32_t value) override { shown.push_back(value); }
    // The clock is a plain member that the tests move by hand, in milliseconds, so the throttle is
    // tested without waiting and with exact results.
    std::int64_t Now() const override { return now; }
    void StopProgress() override { log.push_back("stop"); }
    void Show(bool) override {}
    bool IsVisible() override { return true; }
    std::string GetText() override { return ""; }

    std::vector<std::string> log;
    std::vector<std::int32_t> shown;
    std::int64_t now = 0;
};

// Constructing a Frame is enough for the updater and the free status functions to find it, as no
// test passes it to them. It must therefore be alive while they are called.
class Frame : public QWCoreMainFrame {
public:
    QWStatusBarInterface* GetStatusBar() override { return &bar; }
    void SendToolbarControlMessage(std::int32_t, std::int32_t, std::intptr_t, std::intptr_t) override {}
    void SetStatusText(const std::string& text) override { status = text; }
    void RestoreStatusText() override { status = "Ready"; }
    bool OpenClipboard() override { return false; }
    QSWindowState GetActiveChildState() override { return child; }

    RecordingStatusBar bar;
    std::string status;
    QSWindowState child;
};

} // namespace

// With a maximum of 100, a value is shown when it lies more than 1 past the last one shown. 1 is
// held back and 2 is shown; 3 is only 1 further and is held back, 4 is shown, and so on to 100.
TEST(QWProgressUpdater, ShowsOnlySteps)
{
    Frame frame;
    QWProgressUpdater updater;
    updater.Begin("Printing", 1, 100, false);
    for (int value = 1; value <= 100; ++value)
        updater.Update(value);
    updater.End();
    std::vector<std::int32_t> even;
    for (int value = 2; value <= 100; value += 2)
        even.push_back(value);
    EXPECT_EQ(frame.bar.shown, even) << "a step of exactly 1 % is not shown";
    EXPECT_EQ(frame.bar.log, (std::vector<std::string>{"start Printing 100", "stop"}));
}

// The expected numbers are the values divided by 8, as 50000 halved three times gives 6250, the
// first result below 10000. 40000 becomes 5000. 70000 would become 8750, past the maximum, and is
// held at 6250.
TEST(QWProgressUpdater, LargeRangesAreScaledToTenThousandSteps)
{
    Frame frame;
    QWProgressUpdater updater;
    updater.Begin("Reading", 0, 50000, false);
    updater.Update(40000);
    updater.Update(70000);
    EXPECT_EQ(frame.bar.log.front(), "start Reading 6250");
    EXPECT_EQ(frame.bar.shown, (std::vector<std::int32_t>{5000, 6250})) << "clamped to the maximum";
}

TEST(QWProgressUpdater, NestingAndQuietRuns)
{
    struct Row {
        const char* name;
        std::vector<std::string> calls;  // b: begin, q: quiet begin, u: update to 50, e: end
        std::vector<std::string> log;
        std::size_t shown;
    };
    // In the first row the depth goes 1, 2, 1, so the update still belongs to the outer run, and
    // only the last end logs a stop. In the second row the two early ends must leave the depth at
    // 0; counted down to -2, the following begin would not open a run.
    const Row rows[] = {
        {"nested runs show once and stop when the outer ends", {"b", "b", "e", "u", "e"}, {"start t 100", "stop"}, 1},
        {"an end without a run changes nothing", {"e", "e", "b", "u", "e"}, {"start t 100", "stop"}, 1},
        {"a quiet run shows nothing", {"q", "u", "e"}, {}, 0},
        {"updates outside a run show nothing", {"u"}, {}, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // A new frame and updater for each row, so neither the log nor the depth carries over.
        Frame frame;
        QWProgressUpdater updater;
        for (const std::string& call : r.calls) {
            if (call == "b" || call == "q")
                updater.Begin("t", 0, 100, call == "q");
            else if (call == "u")
                updater.Update(50);
            else
                updater.End();
        }
        EXPECT_EQ(frame.bar.log, r.log);
        EXPECT_EQ(frame.bar.shown.size(), r.shown);
        EXPECT_EQ(updater.GetDepth(), 0);
    }
}

// No Frame exists here. The calls have to find that out for themselves and do nothing; apart from
// the last answer, the test only asks that they return.
TEST(QWProgressUpdater, WithoutAMainFrameNothingHappens)
{
    QWProgressUpdater updater;
    updater.Begin("t", 0, 10, false);
    updater.Update(5);
    updater.End();
    SetMainFrameStatusText("x", true);
    RestoreMainFrameStatusText();
    EXPECT_FALSE(IsActiveChildMaximized());
}

TEST(QWCoreMainFrame, StatusTextAndTheActiveChild)
{
    Frame frame;
    SetMainFrameStatusText("Saving", true);
    EXPECT_EQ(frame.status, "Saving");
    RestoreMainFrameStatusText();
    EXPECT_EQ(frame.status, "Ready");
    // A default QSWindowState counts as not maximized, so a frame with no state set gives false.
    EXPECT_FALSE(IsActiveChildMaximized());
    frame.child = QSWindowState(kWindowShowMaximized, QSRect(0, 0, 100, 100), true);
    EXPECT_TRUE(IsActiveChildMaximized());
}

// The same start message is posted three times: before the status bar follows, while it follows,
// and after it has stopped. Only the middle one may leave a trace in the log.
TEST(QWStatusBarInterface, FollowsProgressOnlyBetweenTheStatusBarNotifications)
{
    Frame frame;
    QSNotificationCenter& center = QSNotificationCenter::GetCenter();
    auto post = [&center](QSMessage* message) {
        QSNotification n{message, nullptr};
        center.Post(n);
    };
    // The range runs from 10 to 110, and the bar gets its length, 100, as the maximum.
    pm::QSStartProgressMessage start("Paginating", {10, 110});
    pm::QSIncrementProgressMessage step(40, "");
    pm::QSIncrementProgressMessage named(60, "page 3");
    QSGenericMessage stop(pm::kStopProgress);

    post(&start);
    EXPECT_TRUE(frame.bar.log.empty()) << "not following yet";
    center.PostByName(pm::kStartStatusBarProgress, nullptr);
    post(&start);
    post(&step);
    // 40 ms is the shortest gap that 25 values a second allow.
    frame.bar.now += 40;
    post(&named);
    post(&stop);
    center.PostByName(pm::kStopStatusBarProgress, nullptr);
    post(&start);
    // The bar is started with a fixed text and gets the message's own text in a second call, so
    // both appear in the log. The unnamed step adds no text entry.
    EXPECT_EQ(frame.bar.log, (std::vector<std::string>{"start XXXXXXXXXXXXXXX 100", "text Paginating", "text page 3",
                                                        "stop"}));
    EXPECT_EQ(frame.bar.shown, (std::vector<std::int32_t>{40, 100})) << "the steps add up";
}

// Each value shown draws the control at once: a pass reporting every tenth
// paragraph of a long script shows a hundredth of the range at a time, no
// more than 25 times a second, the end whenever it comes, and a value that
// went back.
TEST(QWStatusBarInterface, ShowsTheValuesAHundredthOfTheRangeApartAtMost25TimesASecond)
{
    Frame frame;
    QSNotificationCenter& center = QSNotificationCenter::GetCenter();
    center.PostByName(pm::kStartStatusBarProgress, nullptr);
    pm::QSStartProgressMessage start("Paginating", {0, 2000});
    QSNotification started{&start, nullptr};
    center.Post(started);
    // Positions, as the layout ahead of the view posts them.
    const auto report = [&center](std::int32_t value) {
        auto step = pm::QSIncrementProgressMessage::Position(value, "");
        QSNotification n{&step, nullptr};
        center.Post(n);
    };
    // A step every 5 of the range and every 10 ms: a hundredth is 20, four steps.
    for (std::int32_t value = 0; value <= 1995; value += 5) {
        // From one shown value to the next are four steps, 20 in value and 40 ms in time, so both
        // limits are met at the same moment. After 0 the values 5, 10 and 15 are held back and 20
        // is shown.
        report(value);
        frame.bar.now += 10;
    }
    report(2000);
    frame.bar.now += 40;
    // Far below the 2000 just shown: the distance counts in both directions, so a value that went
    // back is not taken for one that moved too little.
    report(100);
    std::vector<std::int32_t> expected;
    for (std::int32_t value = 0; value <= 1980; value += 20)
        expected.push_back(value);
    expected.push_back(2000);
    expected.push_back(100);
    EXPECT_EQ(frame.bar.shown, expected);

    // Steps of a hundredth each, one millisecond apart: a 25th of a second between any two shown.
    frame.bar.shown.clear();
    // The clock has not moved since 100 was shown, yet the 0 that follows is expected, so a new
    // start must also reset the throttle.
    center.Post(started);
    for (std::int32_t value = 0; value < 2000; value += 20) {
        report(value);
        frame.bar.now += 1;
    }
    report(2000);
    // Here time is the limit. 40 ms pass in 40 steps of 20, which gives 800, then 1600. The 2000
    // comes only 20 ms after that and is shown because it is the end.
    EXPECT_EQ(frame.bar.shown, (std::vector<std::int32_t>{0, 800, 1600, 2000}));
    // The center is shared by the whole program, so the following is ended before the next test
    // starts with a frame of its own.
    center.PostByName(pm::kStopStatusBarProgress, nullptr);
}

// The steps of a run add up from its start; a position sets where the bar stands, and later steps go on from there.
TEST(QWStatusBarInterface, StepsAddUpFromTheStartAndAPositionSets)
{
    Frame frame;
    QSNotificationCenter::GetCenter().PostByName(pm::kStartStatusBarProgress, nullptr);
    // Taking an rvalue reference lets the calls below pass temporaries; they live until the call
    // ends, which covers the Post. The clock then moves 40 ms so that the throttle holds none of
    // the values back.
    const auto post = [&frame](QSMessage&& message) {
        QSNotification n{&message, nullptr};
        QSNotificationCenter::GetCenter().Post(n);
        frame.bar.now += 40;
    };
    post(pm::QSStartProgressMessage("Reading", {0, 100}));
    post(pm::QSIncrementProgressMessage(30, ""));
    post(pm::QSIncrementProgressMessage::Position(80, ""));
    post(pm::QSIncrementProgressMessage(10, ""));
    post(pm::QSStartProgressMessage("Reading", {0, 100}));
    post(pm::QSIncrementProgressMessage(20, ""));
    QSNotificationCenter::GetCenter().PostByName(pm::kStopStatusBarProgress, nullptr);
    // 30 is the first step. The position sets 80, without adding to the 30, and the step of 10
    // makes 90. The second start drops that sum, so 20 stands alone.
    EXPECT_EQ(frame.bar.shown, (std::vector<std::int32_t>{30, 80, 90, 20}));
}
