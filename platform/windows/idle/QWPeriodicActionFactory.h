// The platform's factory of periodic-action invokers.
#pragma once

#include "QSPeriodicAction.h"

// Made before the main work starts; every invoker it makes belongs to the caller.
class QWPeriodicActionFactory : public QSPeriodicActionFactory {
public:
    ~QWPeriodicActionFactory() override;

    QSPeriodicInvoker* NewTimerInvoker(QSPeriodicAction* action, double frequency) override;
    QSPeriodicInvoker* NewPeriodicIdleInvoker(QSPeriodicAction* action, double frequency) override;
    QSPeriodicInvoker* NewOneShotIdleInvoker(QSPeriodicAction* action, std::int64_t dueTime) override;
};
