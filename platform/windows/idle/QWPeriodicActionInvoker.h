// The invokers of periodic actions: on a timer, and at idle time periodically or once.
#pragma once

#include "QSPeriodicAction.h"

#include <cstdint>
#include <memory>

// The interval of a frequency (runs per second): 1000 / frequency
// milliseconds, truncated, at least 1 (a zero interval would run the action
// on every pass of the event loop). 0 for a frequency that is not positive:
// such an action is never run by time.
std::int64_t IntervalOfFrequency(double frequency);

// Performs the action from a timer of the event loop until deleted.
class QWPeriodicActionInvoker : public QSPeriodicInvoker {
public:
    QWPeriodicActionInvoker(QSPeriodicAction* action, double frequency);
    ~QWPeriodicActionInvoker() override;

    std::int64_t GetInterval() const { return mInterval; }
    bool IsRunning() const;

private:
    struct Timer;
    QSPeriodicAction* mAction;
    std::int64_t mInterval;
    std::unique_ptr<Timer> mTimer;
};

// Every idle invoker is in one process-wide list from its construction to its
// destruction. The application's idle pass does not run that list; whoever
// wants idle invokers run calls RunAll.
class QWBaseIdleActionInvoker : public QSPeriodicInvoker {
public:
    explicit QWBaseIdleActionInvoker(QSPeriodicAction* action);
    ~QWBaseIdleActionInvoker() override;

    // Answers whether the action wants more idle time.
    virtual bool Run(std::int64_t now) = 0;
    virtual void Reset() = 0;

    // Runs every invoker in the list (not those made during the run, nor
    // those deleted before their turn); whether any wants more idle time.
    static bool RunAll(std::int64_t now);

protected:
    QSPeriodicAction* GetAction() const { return mAction; }

private:
    QSPeriodicAction* mAction;
};

// Performs the action at idle time whenever an interval has passed.
class QWPeriodicIdleActionInvoker : public QWBaseIdleActionInvoker {
public:
    QWPeriodicIdleActionInvoker(QSPeriodicAction* action, double frequency);

    // Due now or before: performs, then the due time moves on by whole
    // intervals past now (missed turns are not made up).
    bool Run(std::int64_t now) override;
    // Due one interval after the clock's zero: at the next run.
    void Reset() override;

    std::int64_t GetDueTime() const { return mDueTime; }

private:
    std::int64_t mInterval;
    std::int64_t mDueTime;
};

// Performs the action once at idle time, at or after the due time.
class QWOneShotIdleActionInvoker : public QWBaseIdleActionInvoker {
public:
    QWOneShotIdleActionInvoker(QSPeriodicAction* action, std::int64_t dueTime);

    // Once fired it wants no more idle time.
    bool Run(std::int64_t now) override;
    // Arms it again for the same due time.
    void Reset() override;

private:
    std::int64_t mDueTime;
    bool mFired = false;
};
