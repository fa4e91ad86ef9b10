// The process clock: the time base of events, idle tasks and auto-scrolling.
#pragma once

#include <cstdint>

// Milliseconds of wall time since the clock was first read. It keeps running
// while the program waits for input, which processor time would not.
std::int64_t GetClockTicks();
