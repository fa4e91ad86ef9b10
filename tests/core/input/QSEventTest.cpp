// Events carry modifiers and times, and every new event sets the last event time.
#include "QSClockTicks.h"
#include "QSEvent.h"
#include "QSKeyMap.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

TEST(QSEvent, DefaultEventHasNoModifiersAndTheClockTime)
{
    // The clock starts at 0 on first use: let it move first, so an event that took
    // no time at all (0) cannot pass for one that took the clock's.
    const std::int64_t start = GetClockTicks();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const std::int64_t before = GetClockTicks();
    ASSERT_GT(before, start);
    const QSEvent event;
    const std::int64_t after = GetClockTicks();
    EXPECT_FALSE(event.IsControlDown());
    EXPECT_FALSE(event.IsAltDown());
    EXPECT_FALSE(event.IsShiftDown());
    EXPECT_FALSE(event.IsHandled());
    EXPECT_GE(event.GetTime(), before);
    EXPECT_LE(event.GetTime(), after);
}

TEST(QSEvent, EveryConstructedEventBecomesTheLastEvent)
{
    { const QSEvent first(false, false, false, 1000); }
    EXPECT_EQ(QSEvent::GetLastEventTime(), 1000);

    // Never dispatched, still counted.
    const QSKeyEvent key(true, false, false, 2000, QSKey('a', 0));
    EXPECT_EQ(QSEvent::GetLastEventTime(), 2000);

    const QSMouseEvent mouse(false, false, true, 1500, 1, QSPoint(3, 4), 0);
    EXPECT_EQ(QSEvent::GetLastEventTime(), 1500);

    const std::int64_t before = GetClockTicks();
    const QSTextEvent text(7);
    EXPECT_GE(QSEvent::GetLastEventTime(), before);
    EXPECT_EQ(QSEvent::GetLastEventTime(), text.GetTime());
}

TEST(QSEvent, KeyEventKeepsModifiersAndKey)
{
    QSKeyEvent event(true, true, false, 42, QSKey('\r', 0x0D));
    EXPECT_TRUE(event.IsControlDown());
    EXPECT_TRUE(event.IsAltDown());
    EXPECT_FALSE(event.IsShiftDown());
    EXPECT_EQ(event.GetTime(), 42);
    EXPECT_EQ(event.GetKey().GetCode(), kKeyEnter);
    event.SetHandled();
    EXPECT_TRUE(event.IsHandled());
}

TEST(QSEvent, TextEventHasNoModifiers)
{
    const QSTextEvent event(-9);
    EXPECT_EQ(event.GetValue(), -9);
    EXPECT_FALSE(event.IsControlDown());
    EXPECT_FALSE(event.IsAltDown());
    EXPECT_FALSE(event.IsShiftDown());
}
