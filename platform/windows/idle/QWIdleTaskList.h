// The timed idle tasks: actions due at a time, once or at an interval, run at the start of every idle turn.
#pragma once

#include "QSIdleTasks.h"

#include <cstdint>
#include <functional>
#include <vector>

class QSPeriodicAction;

// A task with a delay waits until the user has been quiet that long (no event
// made since). Tasks scheduled or unscheduled while the list runs, by the
// tasks themselves for example, take effect when the pass ends, also when a
// task throws out of it.
class QWIdleTaskList : public QSIdleTaskRunner {
public:
    using Clock = std::function<std::int64_t()>;

    // The clock gives now, the event clock the time of the last event, both
    // in milliseconds; by default the process clock and QSEvent's.
    QWIdleTaskList();
    QWIdleTaskList(Clock clock, Clock lastEventTime);
    ~QWIdleTaskList() override;

    // An interval of 0 (or less) runs the task once. Scheduling a task again
    // replaces its times.
    void Schedule(QSPeriodicAction* task, std::int64_t dueTime, std::int64_t interval, std::int64_t delay);
    void Unschedule(QSPeriodicAction* task);
    // Runs the tasks due; a task with an interval is then due again a whole
    // number of intervals after now.
    void RunDueIdleTasks() override;

    bool IsScheduled(const QSPeriodicAction* task) const;
    // The due time of a scheduled task, -1 for one not scheduled.
    std::int64_t GetDueTime(const QSPeriodicAction* task) const;

private:
    struct Entry {
        QSPeriodicAction* task;
        std::int64_t dueTime;
        std::int64_t interval;
        std::int64_t delay;
    };
    static Entry* Find(std::vector<Entry>& entries, const QSPeriodicAction* task);
    bool IsDue(const Entry& entry, std::int64_t now) const;
    void ApplyPending();

    Clock mClock;
    Clock mLastEventTime;
    std::vector<Entry> mEntries;
    std::vector<Entry> mPendingAdditions;
    std::vector<QSPeriodicAction*> mPendingRemovals;
    bool mRunning = false;
};

// Through the platform's list; nothing without one.
void ScheduleIdleTask(QSPeriodicAction* task, std::int64_t dueTime, std::int64_t interval, std::int64_t delay);
void UnscheduleIdleTask(QSPeriodicAction* task);
