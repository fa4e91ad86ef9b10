// The platform's timed idle tasks, run at the start of every idle turn.
#pragma once

#include "QSAbstractSingleton.h"

// The platform layer keeps the list of timed idle tasks and makes the one
// runner at start-up.
class QSIdleTaskRunner : public QSAbstractSingleton<QSIdleTaskRunner> {
public:
    ~QSIdleTaskRunner() override;

    virtual void RunDueIdleTasks() = 0;
};

// Runs the timed idle tasks that are due; nothing when no runner exists.
void RunDueIdleTasks();
