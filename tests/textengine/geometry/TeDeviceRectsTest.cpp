// Tests of rectangles for the device: clamped to its range and in its order.
#include "TeDeviceRects.h"

#include <gtest/gtest.h>

namespace {

// Rectangles given as top, left, bottom, right are turned into the device's form:
// te_rect_to_windows adds an optional offset and holds edges within 16380 either way, so 70000
// becomes 16380, while te_swap_rect_order only puts the edges in the other order.
TEST(TeDeviceRects, RectanglesForTheDeviceAreClampedAndReordered)
{
    const TeRect rect{70000, -20000, 10, 20};
    TeWinRect out{};
    te_rect_to_windows(&rect, nullptr, &out);
    EXPECT_EQ(out.top, 16380);
    EXPECT_EQ(out.left, -16380);
    EXPECT_EQ(out.bottom, 10);
    EXPECT_EQ(out.right, 20);
    const TePoint offset{5, 7};
    const TeRect small{0, 0, 10, 10};
    te_rect_to_windows(&small, &offset, &out);
    EXPECT_EQ(out.top, 5);
    EXPECT_EQ(out.left, 7);
    const TeRect ordered{1, 2, 3, 4};
    TeWinRect swapped{};
    te_swap_rect_order(&ordered, &swapped);
    EXPECT_EQ(swapped.left, 2);
    EXPECT_EQ(swapped.top, 1);
    EXPECT_EQ(swapped.right, 4);
    EXPECT_EQ(swapped.bottom, 3);
}

} // namespace
