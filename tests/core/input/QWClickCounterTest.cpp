// Tests of the multi-click counter.
#include "QWClickCounter.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
constexpr std::int64_t kDoubleClick = 500;
}

TEST(QWClickCounter, CountsClicksCloseInTimeAndPlace)
{
    QWClickCounter counter;
    struct Row {
        const char* name;
        QSPoint point;
        std::int64_t time;
        std::int32_t want;
    };
    const Row rows[] = {
        {"first click", {10, 10}, 1000, 1},
        {"3 pixels away, in time", {13, 10}, 1200, 2},
        {"same millisecond changes nothing", {50, 50}, 1200, 2},
        {"third in time", {13, 10}, 1600, 3},
        {"sum of distances 5 restarts", {16, 12}, 1700, 1},
        {"sum of distances 4 counts", {18, 14}, 1800, 2},
        {"exactly the double-click time still counts", {18, 14}, 2300, 3},
        {"later than the double-click time restarts", {18, 14}, 2801, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(counter.RegisterClick(r.point, r.time, kDoubleClick), r.want);
        EXPECT_EQ(counter.GetClickCount(), r.want);
    }
}

// The clock starts at 0 on first use: the first click of a window is a single click
// whenever and wherever it comes.
TEST(QWClickCounter, FirstClickIsSingleWhateverItsTimeAndPlace)
{
    struct Click { QSPoint point; std::int64_t time; std::int32_t want; };
    struct Row { const char* name; std::vector<Click> clicks; };
    const Row rows[] = {
        {"first click at tick 0", {{{40, 40}, 0, 1}, {{41, 40}, 100, 2}}},
        {"first click near (0, 0) early", {{{2, 1}, 300, 1}}},
        {"first click at (0, 0) at tick 0", {{{0, 0}, 0, 1}, {{0, 0}, 0, 1}, {{1, 0}, 50, 2}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QWClickCounter counter;
        for (const Click& c : r.clicks)
            EXPECT_EQ(counter.RegisterClick(c.point, c.time, kDoubleClick), c.want);
    }
}

// The window counts clicks by their events' own times. The platform reports
// the second click of a double click twice at one time (a press, then a
// double click), and a test's or another source's double-click event may come
// with any time: such an event is at least the second click.
TEST(QWClickCounter, APlatformDoubleClickIsAtLeastTheSecondClick)
{
    struct Click { QSPoint point; std::int64_t time; bool secondOfDouble; std::int32_t want; };
    struct Row { const char* name; std::vector<Click> clicks; };
    const Row rows[] = {
        {"press, press and its double click at one time",
         {{{10, 10}, 1000, false, 1}, {{10, 10}, 1300, false, 2}, {{10, 10}, 1300, true, 2}}},
        {"a double click long after the press", {{{10, 10}, 1000, false, 1}, {{10, 10}, 1501, true, 2}}},
        {"a double click at once after it is the third",
         {{{10, 10}, 1000, false, 1}, {{10, 10}, 1501, true, 2}, {{10, 10}, 1502, true, 3}}},
        {"a press long after a double click starts afresh",
         {{{10, 10}, 1000, false, 1}, {{10, 10}, 1100, true, 2}, {{10, 10}, 1601, false, 1}}},
        {"a time before the last click's starts afresh", {{{10, 10}, 5000, false, 1}, {{10, 10}, 4900, false, 1}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QWClickCounter counter;
        for (const Click& c : r.clicks)
            EXPECT_EQ(counter.RegisterClick(c.point, c.time, kDoubleClick, c.secondOfDouble), c.want);
    }
}
