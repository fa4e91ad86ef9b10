// Running the timed idle tasks.
#include "QWIdleTaskList.h"

#include "QSClockTicks.h"
#include "QSEvent.h"
#include "QSPeriodicAction.h"

#include <algorithm>

// Keeps tasks with their due times and runs those that are due in one pass per call of
// RunDueIdleTasks. While a pass runs, mRunning makes Schedule queue new tasks and Unschedule queue
// removals, and a local guard calls ApplyPending when the pass is left, by return or by exception.
// The tasks are held as bare pointers, so a task must be unscheduled before it is deleted. The
// free functions at the end reach the list through the platform's runner instance.
QWIdleTaskList::QWIdleTaskList() : QWIdleTaskList(&GetClockTicks, &QSEvent::GetLastEventTime) {}

QWIdleTaskList::QWIdleTaskList(Clock clock, Clock lastEventTime)
    : mClock(std::move(clock)), mLastEventTime(std::move(lastEventTime))
{
}

QWIdleTaskList::~QWIdleTaskList() = default;

QWIdleTaskList::Entry* QWIdleTaskList::Find(std::vector<Entry>& entries, const QSPeriodicAction* task)
{
    auto it = std::find_if(entries.begin(), entries.end(), [task](const Entry& e) { return e.task == task; });
    return it == entries.end() ? nullptr : &*it;
}

void QWIdleTaskList::Schedule(QSPeriodicAction* task, std::int64_t dueTime, std::int64_t interval,
                              std::int64_t delay)
{
    const Entry entry{task, dueTime, interval, delay};
    // An entry still in the list is overwritten in place, even during a pass, as that leaves the
    // list's length alone.
    if (Entry* scheduled = Find(mEntries, task)) {
        *scheduled = entry;
    } else if (mRunning) {
        if (Entry* pending = Find(mPendingAdditions, task))
            *pending = entry;
        else
            mPendingAdditions.push_back(entry);
        std::erase(mPendingRemovals, task);
    } else {
        mEntries.push_back(entry);
    }
}

void QWIdleTaskList::Unschedule(QSPeriodicAction* task)
{
    if (mRunning) {
        // A task added during this pass is not in the list yet, so dropping its queued addition is
        // enough.
        std::erase_if(mPendingAdditions, [task](const Entry& e) { return e.task == task; });
        if (Find(mEntries, task) && std::find(mPendingRemovals.begin(), mPendingRemovals.end(), task) ==
                                        mPendingRemovals.end())
            mPendingRemovals.push_back(task);
        return;
    }
    std::erase_if(mEntries, [task](const Entry& e) { return e.task == task; });
}

bool QWIdleTaskList::IsDue(const Entry& entry, std::int64_t now) const
{
    if (now < entry.dueTime)
        return false;
    // With the last event at 1000 and a delay of 500, the task can run from 1500 on; each new
    // event moves that time.
    return entry.delay <= 0 || now >= mLastEventTime() + entry.delay;
}

void QWIdleTaskList::RunDueIdleTasks()
{
    // A task that runs an event loop of its own could lead back here; the inner call does nothing.
    if (mRunning)
        return;
    // Read once, so a slow task does not make later entries due in the same pass.
    const std::int64_t now = mClock();
    mRunning = true;
    mPendingAdditions.clear();
    mPendingRemovals.clear();
    // The pending changes are applied however the pass ends.
    struct PassEnd {
        QWIdleTaskList& list;
        ~PassEnd() { list.ApplyPending(); }
    } passEnd{*this};
    for (std::size_t i = 0; i < mEntries.size();) {
        Entry& entry = mEntries[i];
        // A task unscheduled earlier in this pass is still in the list and has to be passed over
        // here.
        const bool removed = std::find(mPendingRemovals.begin(), mPendingRemovals.end(), entry.task) !=
                             mPendingRemovals.end();
        if (removed || !IsDue(entry, now)) {
            ++i;
            continue;
        }
        // The entry is moved on (or taken off) before the task runs, so a task
        // that throws is not run again at once; a task that schedules itself
        // while running has the last word.
        QSPeriodicAction* task = entry.task;
        if (entry.interval > 0) {
            // Due at 100 with interval 50 and now 230: 130 / 50 + 1 is 3 intervals, so the next
            // due time is 250, always later than now.
            entry.dueTime += ((now - entry.dueTime) / entry.interval + 1) * entry.interval;
            ++i;
        } else {
            // The index stays, because the next entry has moved into this place. The reference to
            // the entry is no longer usable, hence the copy of the task pointer above.
            mEntries.erase(mEntries.begin() + static_cast<std::ptrdiff_t>(i));
        }
        task->Perform();
    }
}

void QWIdleTaskList::ApplyPending()
{
    // Cleared first, so that the calls below change the list itself instead of queueing again.
    mRunning = false;
    const std::vector<QSPeriodicAction*> removals = std::move(mPendingRemovals);
    const std::vector<Entry> additions = std::move(mPendingAdditions);
    mPendingRemovals.clear();
    mPendingAdditions.clear();
    for (QSPeriodicAction* task : removals)
        Unschedule(task);
    for (const Entry& entry : additions)
        Schedule(entry.task, entry.dueTime, entry.interval, entry.delay);
}

// Queued changes are not looked at: during a pass a newly added task does not count as scheduled
// yet.
bool QWIdleTaskList::IsScheduled(const QSPeriodicAction* task) const
{
    return std::any_of(mEntries.begin(), mEntries.end(), [task](const Entry& e) { return e.task == task; });
}

std::int64_t QWIdleTaskList::GetDueTime(const QSPeriodicAction* task) const
{
    for (const Entry& e : mEntries)
        if (e.task == task)
            return e.dueTime;
    return -1;
}

namespace {
// Null when there is no runner or it is of another type; the functions below then do nothing.
QWIdleTaskList* TaskList() { return dynamic_cast<QWIdleTaskList*>(QSIdleTaskRunner::GetInstance()); }
} // namespace

void ScheduleIdleTask(QSPeriodicAction* task, std::int64_t dueTime, std::int64_t interval, std::int64_t delay)
{
    if (QWIdleTaskList* list = TaskList())
        list->Schedule(task, dueTime, interval, delay);
}

void UnscheduleIdleTask(QSPeriodicAction* task)
{
    if (QWIdleTaskList* list = TaskList())
        list->Unschedule(task);
}
