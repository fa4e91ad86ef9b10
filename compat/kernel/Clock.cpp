// Steady millisecond clock.
#include "Clock.h"

#include <chrono>

// Counts whole milliseconds of the steady clock, dropping any fraction.
std::int64_t SteadyClockMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
