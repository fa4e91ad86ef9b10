// Work that platform invokers run on a timer or at idle time, and the factory of those invokers.
#pragma once

#include "QSAbstractSingleton.h"

#include <cstdint>

class QSPeriodicAction {
public:
    QSPeriodicAction() = default;
    virtual ~QSPeriodicAction();

    virtual void Perform() = 0;
    // Whether there is work to perform.
    virtual bool IsReady();
};

// Runs one action until it is deleted; deleting it stops it. It does not own the action.
class QSPeriodicInvoker {
public:
    QSPeriodicInvoker() = default;
    QSPeriodicInvoker(const QSPeriodicInvoker&) = delete;
    QSPeriodicInvoker& operator=(const QSPeriodicInvoker&) = delete;
    virtual ~QSPeriodicInvoker();
};

// Made by the platform layer at start-up. Every invoker returned is owned by the caller.
class QSPeriodicActionFactory : public QSAbstractSingleton<QSPeriodicActionFactory> {
public:
    ~QSPeriodicActionFactory() override;

    // Performs the action from a system timer every 1000 / frequency milliseconds.
    virtual QSPeriodicInvoker* NewTimerInvoker(QSPeriodicAction* action, double frequency) = 0;
    // Performs the action at idle time whenever 1000 / frequency milliseconds have passed.
    virtual QSPeriodicInvoker* NewPeriodicIdleInvoker(QSPeriodicAction* action, double frequency) = 0;
    // Performs the action once at idle time, at or after the clock time given.
    virtual QSPeriodicInvoker* NewOneShotIdleInvoker(QSPeriodicAction* action, std::int64_t dueTime) = 0;
};
