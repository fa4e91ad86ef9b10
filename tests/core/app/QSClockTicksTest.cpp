// The process clock runs on wall time, also while the process waits.
#include "QSClockTicks.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

TEST(QSClockTicks, AdvancesWhileTheProcessSleeps) {
    const std::int64_t before = GetClockTicks();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    // Processor time would hardly move while sleeping.
    EXPECT_GE(GetClockTicks() - before, 25);
}
