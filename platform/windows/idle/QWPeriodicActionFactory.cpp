// The platform's factory of periodic-action invokers.
#include "QWPeriodicActionFactory.h"

#include "QWPeriodicActionInvoker.h"

// Makes the invokers that run an action from a timer, repeatedly at idle time or once at idle
// time. The action is handed on as a bare pointer, so it has to stay alive as long as its invoker
// may run.
QWPeriodicActionFactory::~QWPeriodicActionFactory() = default;

QSPeriodicInvoker* QWPeriodicActionFactory::NewTimerInvoker(QSPeriodicAction* action, double frequency)
{
    return new QWPeriodicActionInvoker(action, frequency);
}

QSPeriodicInvoker* QWPeriodicActionFactory::NewPeriodicIdleInvoker(QSPeriodicAction* action, double frequency)
{
    return new QWPeriodicIdleActionInvoker(action, frequency);
}

QSPeriodicInvoker* QWPeriodicActionFactory::NewOneShotIdleInvoker(QSPeriodicAction* action, std::int64_t dueTime)
{
    return new QWOneShotIdleActionInvoker(action, dueTime);
}
