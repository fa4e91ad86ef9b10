// Timer and idle-time invokers of periodic actions.
#include "QWPeriodicActionInvoker.h"

#include <QTimer>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace {

// Runs actions either from an event-loop timer or, for the idle invokers, when RunAll is called.
// Idle invokers enter a shared list on construction and leave it on destruction, and RunAll gives
// them all the same time and gathers whether one wants more. The list has no lock, so idle
// invokers have to be made, run and deleted on one thread.
std::vector<QWBaseIdleActionInvoker*>& IdleInvokers()
{
    static std::vector<QWBaseIdleActionInvoker*> invokers;
    return invokers;
}

bool IsListed(QWBaseIdleActionInvoker* invoker)
{
    const auto& list = IdleInvokers();
    return std::find(list.begin(), list.end(), invoker) != list.end();
}

} // namespace

std::int64_t IntervalOfFrequency(double frequency)
{
    // Written as a negation so that a NaN also gives 0.
    if (!(frequency > 0))
        return 0;
    const double interval = std::trunc(1000.0 / frequency);
    // A frequency of 3 gives 333; 2000 gives 0.5, truncated to 0 and raised to 1. The upper bound
    // lets the result fit the int that QTimer takes.
    return static_cast<std::int64_t>(std::clamp(interval, 1.0, static_cast<double>(INT_MAX)));
}

struct QWPeriodicActionInvoker::Timer {
    QTimer timer;
};

QWPeriodicActionInvoker::QWPeriodicActionInvoker(QSPeriodicAction* action, double frequency)
    : mAction(action), mInterval(IntervalOfFrequency(frequency))
{
    if (mInterval == 0 || !mAction)
        return;
    mTimer = std::make_unique<Timer>();
    mTimer->timer.setInterval(static_cast<int>(mInterval));
    // The connection ends with the timer, which the invoker owns, so the action must outlive the
    // invoker.
    QObject::connect(&mTimer->timer, &QTimer::timeout, [action] { action->Perform(); });
    mTimer->timer.start();
}

QWPeriodicActionInvoker::~QWPeriodicActionInvoker() = default;

bool QWPeriodicActionInvoker::IsRunning() const { return mTimer && mTimer->timer.isActive(); }

QWBaseIdleActionInvoker::QWBaseIdleActionInvoker(QSPeriodicAction* action) : mAction(action)
{
    IdleInvokers().push_back(this);
}

QWBaseIdleActionInvoker::~QWBaseIdleActionInvoker()
{
    auto& list = IdleInvokers();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

bool QWBaseIdleActionInvoker::RunAll(std::int64_t now)
{
    // An action may make or delete invokers: walk a copy and skip the deleted.
    const std::vector<QWBaseIdleActionInvoker*> invokers = IdleInvokers();
    bool wantsMore = false;
    for (QWBaseIdleActionInvoker* invoker : invokers)
        if (IsListed(invoker) && invoker->Run(now))
            wantsMore = true;
    return wantsMore;
}

QWPeriodicIdleActionInvoker::QWPeriodicIdleActionInvoker(QSPeriodicAction* action, double frequency)
    : QWBaseIdleActionInvoker(action), mInterval(IntervalOfFrequency(frequency)), mDueTime(mInterval)
{
}

bool QWPeriodicIdleActionInvoker::Run(std::int64_t now)
{
    QSPeriodicAction* action = GetAction();
    if (mInterval > 0 && now >= mDueTime) {
        action->Perform();
        // Due at 100 with interval 100 and now 350: 250 / 100 + 1 is 3 intervals, so the next due
        // time is 400.
        mDueTime += ((now - mDueTime) / mInterval + 1) * mInterval;
    }
    return action->IsReady();
}

void QWPeriodicIdleActionInvoker::Reset() { mDueTime = mInterval; }

QWOneShotIdleActionInvoker::QWOneShotIdleActionInvoker(QSPeriodicAction* action, std::int64_t dueTime)
    : QWBaseIdleActionInvoker(action), mDueTime(dueTime)
{
}

bool QWOneShotIdleActionInvoker::Run(std::int64_t now)
{
    if (!mFired && now >= mDueTime) {
        // Set before the action runs, so a nested run does not perform it twice and a Reset made
        // by the action still counts.
        mFired = true;
        GetAction()->Perform();
    }
    return !mFired && GetAction()->IsReady();
}

void QWOneShotIdleActionInvoker::Reset() { mFired = false; }
