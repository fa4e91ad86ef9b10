// Periodic actions on timers and at idle time, and the timed idle tasks, on an injected clock.
#include "QWIdleTaskList.h"
#include "QWPeriodicActionFactory.h"
#include "QWPeriodicActionInvoker.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>

namespace {

// Counts before calling onPerform, so a run is recorded even if the callback throws. The ready
// flag is only reported; Perform does not look at it.
class CountingAction : public QSPeriodicAction {
public:
    void Perform() override
    {
        ++performed;
        if (onPerform)
            onPerform();
    }
    bool IsReady() override { return ready; }

    int performed = 0;
    bool ready = true;
    std::function<void()> onPerform;
};

} // namespace

TEST(PeriodicInvokers, IntervalOfAFrequency)
{
    struct Row {
        double frequency;
        std::int64_t interval;
    };
    // The interval is 1000 ms divided by the frequency and cut to whole milliseconds: 3 gives 333.
    // A high frequency is held at 1 ms, as 5000 would give 0.2. Zero, negative and NaN give 0,
    // which means no interval at all.
    const Row rows[] = {
        {4, 250}, {3, 333}, {1, 1000}, {0.5, 2000}, {5000, 1}, {0, 0}, {-2, 0},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.frequency);
        EXPECT_EQ(IntervalOfFrequency(r.frequency), r.interval);
    }
}

TEST(PeriodicInvokers, ATimerPerformsFromTheEventLoopUntilDeleted)
{
    CountingAction action;
    QWPeriodicActionFactory factory;
    // The factory returns a plain pointer that the caller has to delete, and deleting it is what
    // stops the timer.
    std::unique_ptr<QSPeriodicInvoker> invoker(factory.NewTimerInvoker(&action, 100));
    QElapsedTimer clock;
    clock.start();
    // A frequency of 100 means a turn every 10 ms. The wait ends after two turns; the 30 seconds
    // are only a limit, so that a slow machine does not fail the test.
    while (action.performed < 2 && clock.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_GE(action.performed, 2);
    invoker.reset();
    // Taken after the deletion, so any later increase would come from a timer still running.
    const int performed = action.performed;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(action.performed, performed);

    QWPeriodicActionInvoker none(&action, 0);
    EXPECT_FALSE(none.IsRunning()) << "frequency 0 makes no timer";
}

TEST(PeriodicInvokers, APeriodicIdleInvokerPerformsOncePerDueTurn)
{
    CountingAction action;
    QWPeriodicIdleActionInvoker invoker(&action, 1);
    // The first turn is due one interval after time 0, not at once.
    EXPECT_EQ(invoker.GetDueTime(), 1000);
    EXPECT_TRUE(invoker.Run(999));
    EXPECT_EQ(action.performed, 0);
    invoker.Run(1000);
    EXPECT_EQ(action.performed, 1);
    EXPECT_EQ(invoker.GetDueTime(), 2000);
    // The turns of 2000 and 3000 are both past, but the action runs once and the next turn is the
    // following multiple of 1000, which is 4000.
    invoker.Run(3500);
    EXPECT_EQ(action.performed, 2) << "missed turns are not made up";
    EXPECT_EQ(invoker.GetDueTime(), 4000);
    action.ready = false;
    // 3600 lies before the due time, so nothing is performed, yet the action is still asked
    // whether it is ready.
    EXPECT_FALSE(invoker.Run(3600)) << "the answer is the action's ready test";
    invoker.Reset();
    EXPECT_EQ(invoker.GetDueTime(), 1000);

    QWPeriodicIdleActionInvoker never(&action, 0);
    never.Run(1'000'000);
    EXPECT_EQ(action.performed, 2) << "frequency 0 never performs";
}

TEST(PeriodicInvokers, AOneShotIdleInvokerPerformsOnceUntilReset)
{
    CountingAction action;
    QWOneShotIdleActionInvoker invoker(&action, 1000);
    // True means the shot is still to come; once it has been performed the answer stays false
    // until Reset.
    EXPECT_TRUE(invoker.Run(500));
    EXPECT_FALSE(invoker.Run(1000));
    EXPECT_FALSE(invoker.Run(2000));
    EXPECT_EQ(action.performed, 1);
    invoker.Reset();
    invoker.Run(2000);
    EXPECT_EQ(action.performed, 2);
}

TEST(PeriodicInvokers, RunningAllSkipsInvokersDeletedOnTheWay)
{
    CountingAction first;
    CountingAction second;
    auto victim = std::make_unique<QWOneShotIdleActionInvoker>(&second, 0);
    QWOneShotIdleActionInvoker killer(&first, 0);
    // The callback deletes an invoker while RunAll is going through them, so the walk must survive
    // entries vanishing under it.
    first.onPerform = [&victim] { victim.reset(); };
    // The victim was made first and runs first; made the other way round it
    // would be deleted before its turn.
    QWBaseIdleActionInvoker::RunAll(0);
    EXPECT_EQ(first.performed, 1);
    EXPECT_EQ(second.performed, 1);

    CountingAction third;
    QWOneShotIdleActionInvoker deleter(&third, 0);
    // Made after the deleter, so its turn would come later in the same pass. The killer from above
    // is still registered but has used up its one shot.
    auto late = std::make_unique<QWOneShotIdleActionInvoker>(&second, 0);
    third.onPerform = [&late] { late.reset(); };
    QWBaseIdleActionInvoker::RunAll(0);
    EXPECT_EQ(third.performed, 1);
    EXPECT_EQ(second.performed, 1) << "deleted before its turn";
}

namespace {

// The list reads both times through these lambdas whenever it needs them, so a test moves the
// clock by assigning now and lastEvent.
struct TaskListTest : ::testing::Test {
    std::int64_t now = 0;
    std::int64_t lastEvent = 0;
    QWIdleTaskList list{[this] { return now; }, [this] { return lastEvent; }};
};

} // namespace

TEST_F(TaskListTest, DueTimesIntervalsAndQuietDelays)
{
    CountingAction once;
    CountingAction every;
    CountingAction quiet;
    // Its due time is already reached at 0; only the demand for 300 ms without a user event holds
    // it back.
    list.Schedule(&once, 100, 0, 0);
    list.Schedule(&every, 100, 50, 0);
    list.Schedule(&quiet, 0, 0, 300);

    now = 99;
    lastEvent = 0;
    list.RunDueIdleTasks();
    EXPECT_EQ(once.performed + every.performed + quiet.performed, 0);

    now = 100;
    list.RunDueIdleTasks();
    EXPECT_EQ(once.performed, 1);
    EXPECT_EQ(every.performed, 1);
    EXPECT_FALSE(list.IsScheduled(&once)) << "a task without interval runs once";
    EXPECT_EQ(list.GetDueTime(&every), 150);

    // The repeating task was due at 150 and runs once, then moves on in steps of 50 to the first
    // time after 320, which is 350. The quiet task sees only 320 - 200 = 120 ms without input.
    now = 320;
    lastEvent = 200;
    list.RunDueIdleTasks();
    EXPECT_EQ(every.performed, 2);
    EXPECT_EQ(list.GetDueTime(&every), 350) << "whole intervals past now";
    EXPECT_EQ(quiet.performed, 0) << "the user was busy 120 ms ago";
    // 500 - 200 is exactly 300, so a quiet time equal to the delay is enough.
    now = 500;
    list.RunDueIdleTasks();
    EXPECT_EQ(quiet.performed, 1);
}

TEST_F(TaskListTest, ChangesMadeWhileRunningWaitForTheEndOfThePass)
{
    CountingAction self;
    CountingAction added;
    // The task changes the list that is being walked, so its changes are held until the pass ends.
    // The nested run must return without doing anything, or the task would call itself without
    // end.
    self.onPerform = [&] {
        list.Unschedule(&self);
        list.Schedule(&added, 0, 0, 0);
        list.RunDueIdleTasks();  // no re-entry
    };
    list.Schedule(&self, 0, 10, 0);
    list.RunDueIdleTasks();
    EXPECT_EQ(self.performed, 1);
    EXPECT_EQ(added.performed, 0) << "scheduled during the pass: runs in the next";
    // With its interval of 10 the task would otherwise stay on the list; its own Unschedule has to
    // win over that.
    EXPECT_FALSE(list.IsScheduled(&self));
    EXPECT_TRUE(list.IsScheduled(&added));
    list.RunDueIdleTasks();
    EXPECT_EQ(added.performed, 1);
    EXPECT_EQ(self.performed, 1);
}

TEST_F(TaskListTest, ATaskThatThrowsDoesNotStopTheList)
{
    CountingAction failing;
    CountingAction later;
    // The addition is made before the throw, so it is still pending when the exception leaves the
    // pass. Applying it and ending the running state must therefore happen on that path too.
    failing.onPerform = [&] {
        list.Schedule(&later, 0, 0, 0);
        throw std::runtime_error("task failed");
    };
    list.Schedule(&failing, 0, 0, 0);
    EXPECT_THROW(list.RunDueIdleTasks(), std::runtime_error);
    EXPECT_TRUE(list.IsScheduled(&later)) << "the pending addition was applied";
    // No exception is expected this time, so the failed task, which has no interval, must be off
    // the list.
    list.RunDueIdleTasks();
    EXPECT_EQ(later.performed, 1) << "the list runs again";
}

TEST_F(TaskListTest, TheCoreRunsTheInstalledList)
{
    CountingAction task;
    list.Schedule(&task, 0, 0, 0);
    ::RunDueIdleTasks();
    EXPECT_EQ(task.performed, 1);
    // The free functions name no list. They reach this one because constructing the fixture's list
    // is enough to install it.
    ScheduleIdleTask(&task, 0, 0, 0);
    EXPECT_TRUE(list.IsScheduled(&task));
    UnscheduleIdleTask(&task);
    EXPECT_FALSE(list.IsScheduled(&task));
}
