// Events carry modifiers and times, and every new event sets the last event time.
#include "QSClockTicks.h"
#include "QSEvent.h"
#include "QSKeyMap.h"

#include <gtest/gtest.h>

// Checks that events keep the modifiers, time and values they are given, and that constructing one
// sets the time GetLastEventTime returns. That time is static and shared by all events, so the
// test of it reads the value right after each construction, before another event replaces it.
// Where an event takes its time from the clock, the tests read the clock themselves and compare
// with bounds instead of an exact value.
TEST(QSEvent, DefaultEventHasNoModifiersAndTheClockTime)
{
    const std::int64_t before = GetClockTicks();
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

    // 1500 is less than the 2000 before it: the event constructed last counts, not the one with
    // the greatest time.
    const QSMouseEvent mouse(false, false, true, 1500, 1, QSPoint(3, 4), 0);
    EXPECT_EQ(QSEvent::GetLastEventTime(), 1500);

    const std::int64_t before = GetClockTicks();
    const QSTextEvent text(7);
    EXPECT_GE(QSEvent::GetLastEventTime(), before);
    EXPECT_EQ(QSEvent::GetLastEventTime(), text.GetTime());
}

TEST(QSEvent, KeyEventKeepsModifiersAndKey)
{
    // Control and Alt are set and Shift is not, so a mix-up of Shift with either of them would
    // show.
    QSKeyEvent event(true, true, false, 42, QSKey('\r', 0x0D));
    EXPECT_TRUE(event.IsControlDown());
    EXPECT_TRUE(event.IsAltDown());
    EXPECT_FALSE(event.IsShiftDown());
    EXPECT_EQ(event.GetTime(), 42);
    EXPECT_EQ(event.GetKey().GetCode(), kKeyEnter);
    event.SetHandled();
    EXPECT_TRUE(event.IsHandled());
}

TEST(QSEvent, MouseEventPointIsConvertedInPlace)
{
    QSMouseEvent event(false, false, true, 5, 2, QSPoint(10, 20), 5);
    EXPECT_TRUE(event.IsShiftDown());
    EXPECT_EQ(event.GetClickCount(), 2);
    EXPECT_EQ(event.GetExtraValue(), 5);
    event.SetPoint(QSPoint(-3, 7));
    EXPECT_EQ(event.GetPoint(), QSPoint(-3, 7));
}

TEST(QSEvent, TextEventHasNoModifiers)
{
    const QSTextEvent event(-9);
    EXPECT_EQ(event.GetValue(), -9);
    EXPECT_FALSE(event.IsControlDown());
    EXPECT_FALSE(event.IsAltDown());
    EXPECT_FALSE(event.IsShiftDown());
}
