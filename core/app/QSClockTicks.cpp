// The process clock: the time base of events, idle tasks and auto-scrolling.
#include "QSClockTicks.h"

#include "Clock.h"

std::int64_t GetClockTicks() {
    static const std::int64_t start = SteadyClockMilliseconds();
    return SteadyClockMilliseconds() - start;
}
