// Tests of which rectangles the editing window's host redraws for an invalid region.
#include "QWBackBufferPaint.h"

#include <QRegion>

#include <gtest/gtest.h>

#include <vector>

namespace {

QRegion RegionOf(const std::vector<QRect>& rects)
{
    QRegion region;
    for (const QRect& rect : rects)
        region += rect;
    return region;
}

TEST(RectsToRedraw, MergesOnlyWhereLittleIsWasted)
{
    struct Row {
        const char* name;
        std::vector<QRect> invalid;
        std::vector<QRect> redrawn;
    };
    const std::vector<Row> rows = {
        {"nothing", {}, {}},
        {"one rectangle", {QRect(10, 10, 50, 20)}, {QRect(10, 10, 50, 20)}},
        // A field that moved down: its old and new places overlap, which the
        // region cuts into bands of different widths.
        {"overlapping fields", {QRect(100, 100, 400, 60), QRect(120, 130, 420, 60)}, {QRect(100, 100, 440, 90)}},
        {"fields one under the other", {QRect(100, 100, 400, 20), QRect(100, 125, 400, 20), QRect(100, 150, 380, 20)},
         {QRect(100, 100, 400, 70)}},
        // A caret at the top and a page number at the bottom: the rectangle
        // around them would be the whole window.
        {"far apart", {QRect(10, 10, 2, 16), QRect(900, 800, 30, 12)}, {QRect(10, 10, 2, 16), QRect(900, 800, 30, 12)}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QRegion region = RegionOf(row.invalid);
        const std::vector<QRect> redrawn = RectsToRedraw(region);
        EXPECT_EQ(redrawn, row.redrawn);
        EXPECT_TRUE((region - RegionOf(redrawn)).isEmpty()) << "every invalid pixel is redrawn";
    }
}

TEST(RectsToRedraw, ManyScatteredRectanglesAreRedrawnInOne)
{
    std::vector<QRect> dots;
    for (int n = 0; n < 100; ++n)
        dots.emplace_back((n * 37) % 1000, (n * 53) % 800, 3, 3);
    EXPECT_EQ(RectsToRedraw(RegionOf(dots)), std::vector<QRect>{RegionOf(dots).boundingRect()});
}

} // namespace
