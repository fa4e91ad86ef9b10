// The platform's timed idle tasks, run at the start of every idle turn.
#include "QSIdleTasks.h"

QSIdleTaskRunner::~QSIdleTaskRunner() = default;

void RunDueIdleTasks() {
    if (QSIdleTaskRunner* runner = QSIdleTaskRunner::GetInstance())
        runner->RunDueIdleTasks();
}
