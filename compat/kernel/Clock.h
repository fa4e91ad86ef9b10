// The process clock: wall time in milliseconds from a steady clock.
#pragma once

#include <cstdint>

// Milliseconds since an arbitrary start, never decreasing. Processor time
// (clock()) would stand still while the program waits for input.
std::int64_t SteadyClockMilliseconds();
