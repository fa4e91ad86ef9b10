// Logical-to-device mapping, its guards and the state stack.
#include "PixelCanvas.h"

#include <limits>

using namespace gdi;

namespace {

// Converts points and rectangles between logical and device units under several map modes, and
// saves and restores device state. This helper supplies a device with both extents set; it selects
// the mode first because text mode ignores extents. The mapping tests then add origins and compare
// LPtoDP and DPtoLP with worked values, including refused zero extents and coordinates at the ends
// of 32 bits. The state stack tests change many attributes between saves and check that each
// restore brings back the values of its level.
std::unique_ptr<DeviceContext> Anisotropic(Size window, Size viewport)
{
    auto dc = DeviceContext::CreateMemory();
    dc->SetMapMode(MM_ANISOTROPIC);
    EXPECT_TRUE(dc->SetWindowExt(window.cx, window.cy));
    EXPECT_TRUE(dc->SetViewportExt(viewport.cx, viewport.cy));
    return dc;
}

} // namespace

// Each axis subtracts the window origin, scales by viewport over window extent with rounding, then
// adds the viewport origin. For "origins at 150%", x = 11 gives 1 * 1.5 = 1.5, rounded to 2, and y
// = 1 gives 2 + 7 = 9.
TEST(Mapping, PointsMapWithMulDivRounding)
{
    struct Row {
        const char* name;
        int mode;
        Size windowExt, viewportExt;
        Point windowOrg, viewportOrg;
        Point logical, device;
    };
    const Row rows[] = {
        {"text mode with origins", MM_TEXT, {1, 1}, {1, 1}, {10, 20}, {3, 4}, {10, 20}, {3, 4}},
        {"150% exact", MM_ANISOTROPIC, {100, 100}, {150, 150}, {}, {}, {2, 4}, {3, 6}},
        {"150% half rounds away from zero", MM_ANISOTROPIC, {100, 100}, {150, 150}, {}, {}, {1, 3}, {2, 5}},
        {"150% negative half", MM_ANISOTROPIC, {100, 100}, {150, 150}, {}, {}, {-1, -3}, {-2, -5}},
        {"origins at 150%", MM_ANISOTROPIC, {100, 100}, {150, 150}, {10, 0}, {0, 7}, {11, 1}, {2, 9}},
        {"engine scale 2/1", MM_ANISOTROPIC, {1, 1}, {2, 2}, {}, {}, {5, -5}, {10, -10}},
        {"points to 600 dpi", MM_ANISOTROPIC, {72, 72}, {600, 600}, {}, {}, {72, 1}, {600, 8}},
        {"flipped y axis", MM_ANISOTROPIC, {1, 1}, {1, -1}, {}, {0, 100}, {5, 10}, {5, 90}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto dc = DeviceContext::CreateMemory();
        dc->SetMapMode(r.mode);
        // The mode is already set here, so the extents count in the anisotropic rows and are
        // ignored in the text mode row.
        dc->SetWindowExt(r.windowExt.cx, r.windowExt.cy);
        dc->SetViewportExt(r.viewportExt.cx, r.viewportExt.cy);
        dc->SetWindowOrg(r.windowOrg.x, r.windowOrg.y);
        dc->SetViewportOrg(r.viewportOrg.x, r.viewportOrg.y);
        EXPECT_EQ(dc->LPtoDP(r.logical), r.device);
        // The way back rounds too: device 2 and 5 at 150% are 1.33 and 3.33, which return to 1 and
        // 3. One point at 600 dpi is 8.33 pixels, stored as 8, and 8 * 72 / 600 = 0.96 returns to
        // 1.
        EXPECT_EQ(dc->DPtoLP(r.device), r.logical);
    }
}

TEST(Mapping, EnlargingMappingsRoundTripEveryPoint)
{
    // Going to the device loses at most half a pixel. At 125% that is 0.4 of a logical unit, under
    // one half, so rounding back finds the same point. A reduction below 100% would map several
    // points to one pixel and could not pass.
    for (const int percent : {100, 125, 150, 200, 333}) {
        SCOPED_TRACE(percent);
        auto dc = Anisotropic({100, 100}, {percent, percent});
        dc->SetWindowOrg(-7, 13);
        dc->SetViewportOrg(5, -3);
        for (int v = -300; v <= 300; ++v) {
            // The opposite signs put positive and negative values through both axes at once, with
            // the origins shifting where zero falls.
            const Point p{v, -v};
            ASSERT_EQ(dc->DPtoLP(dc->LPtoDP(p)), p) << "at " << v;
        }
    }
}

TEST(Mapping, RectanglesMapByTheirCorners)
{
    auto dc = Anisotropic({100, 100}, {150, 150});
    // Each corner is rounded by itself, 1.5 to 2 and 4.5 to 5, so a width of 2 becomes 3. Scaling
    // sizes apart from corners could open gaps between neighbours that share an edge.
    EXPECT_EQ(dc->LPtoDP(Rect{1, 1, 3, 3}), (Rect{2, 2, 5, 5}));
    EXPECT_EQ(dc->DPtoLP(Rect{2, 2, 5, 5}), (Rect{1, 1, 3, 3}));
}

TEST(Mapping, ExtentsFollowTheMapMode)
{
    auto dc = DeviceContext::CreateMemory();
    // Text mode ignores extents.
    EXPECT_TRUE(dc->SetWindowExt(100, 100));
    // The setters still report success in text mode, so a caller can't tell from the result that
    // nothing changed.
    EXPECT_TRUE(dc->SetViewportExt(300, 300));
    EXPECT_EQ(dc->LPtoDP(Point{10, 10}), (Point{10, 10}));

    dc->SetMapMode(MM_ANISOTROPIC);
    dc->SetWindowExt(100, 100);
    dc->SetViewportExt(300, 200);
    EXPECT_EQ(dc->LPtoDP(Point{10, 10}), (Point{30, 20}));

    // Back to text mode: the extents are reset to one to one.
    EXPECT_EQ(dc->SetMapMode(MM_TEXT), MM_ANISOTROPIC);
    EXPECT_EQ(dc->GetWindowExt(), (Size{1, 1}));
    EXPECT_EQ(dc->GetViewportExt(), (Size{1, 1}));
    EXPECT_EQ(dc->LPtoDP(Point{10, 10}), (Point{10, 10}));
}

TEST(Mapping, IsotropicKeepsUnitsSquare)
{
    auto dc = DeviceContext::CreateMemory();
    dc->SetMapMode(MM_ISOTROPIC);
    dc->SetWindowExt(72, 72);
    // The window is square, so the viewport has to be square as well: the longer side is cut to
    // the shorter, 600 x 300 to 300 x 300. The window extent comes first because the viewport is
    // fitted to its proportions.
    dc->SetViewportExt(600, 300);
    EXPECT_EQ(dc->GetViewportExt(), (Size{300, 300}));
    // Fitting works on magnitudes and keeps each sign, so the x axis stays mirrored.
    dc->SetViewportExt(-150, 600);
    EXPECT_EQ(dc->GetViewportExt(), (Size{-150, 150}));
    EXPECT_EQ(dc->LPtoDP(Point{72, 72}), (Point{-150, 150}));
}

TEST(Mapping, ZeroExtentsAreRefusedAndNeverDivide)
{
    auto dc = Anisotropic({100, 100}, {150, 150});
    Size previous;
    // The previous extent is handed out even when the new one is refused. One zero side is enough
    // for refusal, and the valid side must not be taken over on its own.
    EXPECT_FALSE(dc->SetWindowExt(0, 100, &previous));
    EXPECT_EQ(previous, (Size{100, 100}));
    EXPECT_FALSE(dc->SetViewportExt(150, 0));
    EXPECT_FALSE(dc->SetViewportExt(0, 0));
    EXPECT_EQ(dc->GetWindowExt(), (Size{100, 100}));
    EXPECT_EQ(dc->GetViewportExt(), (Size{150, 150}));
    // The mapping still runs at 150% after the three refusals.
    EXPECT_EQ(dc->LPtoDP(Point{2, 2}), (Point{3, 3}));
    EXPECT_EQ(dc->DPtoLP(Point{3, 3}), (Point{2, 2}));

    // Isotropic mode fits one extent to the other and so has a division of its own; a refused zero
    // leaves it at one to one.
    auto iso = DeviceContext::CreateMemory();
    iso->SetMapMode(MM_ISOTROPIC);
    EXPECT_FALSE(iso->SetWindowExt(0, 0));
    EXPECT_EQ(iso->LPtoDP(Point{9, 9}), (Point{9, 9}));
}

// Coordinates from files may lie anywhere in 32 bits: device coordinates stop at 27 bits, where GDI keeps them, and
// logical ones at the ends of the range, instead of overflowing or taking MulDiv's -1 (fuzzing: a stored margin).
TEST(Mapping, ExtremeCoordinatesStopAtTheLimits)
{
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kDevice = 1 << 27;
    struct Row {
        const char* name;
        Size windowExt, viewportExt;
        Point windowOrg, viewportOrg;
        Point logical, device, backToLogical;
    };
    // In the first row kMax + 170 no longer fits 32 bits, so the sum must be formed wider and then
    // cut to 134217728. Scaled down, kMax still gives about 257 million and is cut as well. In the
    // flipped row, negating kMin has no 32-bit result. The last row shows ordinary values
    // unaffected.
    const Row rows[] = {
        {"past the window origin", {1, 1}, {1, 1}, {-170, 0}, {}, {kMax, kMin}, {kDevice, -kDevice},
         {kDevice - 170, -kDevice}},
        {"scaled up past 32 bits", {72, 72}, {600, 600}, {}, {}, {kMax, kMin}, {kDevice, -kDevice},
         {16106127, -16106127}},
        {"scaled down", {600, 600}, {72, 72}, {}, {}, {kMax, kMin}, {kDevice, -kDevice}, {1118481067, -1118481067}},
        {"flipped axis at the ends", {1, 1}, {-1, -1}, {}, {}, {kMin, kMax}, {kDevice, -kDevice}, {-kDevice, kDevice}},
        {"within the limits as ever", {100, 100}, {150, 150}, {10, 0}, {0, 7}, {11, 1}, {2, 9}, {11, 1}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto dc = Anisotropic(r.windowExt, r.viewportExt);
        dc->SetWindowOrg(r.windowOrg.x, r.windowOrg.y);
        dc->SetViewportOrg(r.viewportOrg.x, r.viewportOrg.y);
        EXPECT_EQ(dc->LPtoDP(r.logical), r.device);
        // The trip back starts from the cut value and so doesn't return the original point:
        // 134217728 * 72 / 600 = 16106127.36 gives 16106127, and 134217728 * 600 / 72 gives
        // 1118481067.
        EXPECT_EQ(dc->DPtoLP(r.device), r.backToLogical);
    }
}

TEST(StateStack, SaveAndRestoreByDepthOrCount)
{
    auto dc = DeviceContext::CreateMemory();
    dc->SetTextColor(Rgb(1, 0, 0));
    // SaveDC returns the new depth, which RestoreDC later accepts as a positive level.
    EXPECT_EQ(dc->SaveDC(), 1);
    dc->SetTextColor(Rgb(2, 0, 0));
    // From here to the clip, attributes of many kinds change after the first save, so restoring
    // level 1 has to undo them all, not just the colour.
    dc->SetMapMode(MM_ANISOTROPIC);
    dc->SetViewportExt(2, 2);
    dc->SelectPen(StockPen(NULL_PEN));
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextAlign(TA_BASELINE);
    dc->SetROP2(R2_XORPEN);
    dc->SetWindowOrg(5, 5);
    const Region clip(Rect{0, 0, 1, 1});
    dc->SelectClipRgn(&clip);
    EXPECT_EQ(dc->SaveDC(), 2);
    dc->SetTextColor(Rgb(3, 0, 0));
    EXPECT_EQ(dc->SaveDC(), 3);
    dc->SetTextColor(Rgb(4, 0, 0));

    // A negative level counts back from the newest save. This takes off level 3, saved with colour
    // 3, and leaves levels 1 and 2.
    EXPECT_TRUE(dc->RestoreDC(-1));
    EXPECT_EQ(dc->GetTextColor(), Rgb(3, 0, 0));
    EXPECT_TRUE(dc->RestoreDC(2));  // depth 2 and anything above it
    EXPECT_EQ(dc->GetTextColor(), Rgb(2, 0, 0));
    // The extents were set before the second save, so they belong to level 2 and are still in
    // force.
    EXPECT_EQ(dc->GetViewportExt(), (Size{2, 2}));
    EXPECT_FALSE(dc->RestoreDC(2));  // already gone
    EXPECT_TRUE(dc->RestoreDC(1));
    EXPECT_EQ(dc->GetTextColor(), Rgb(1, 0, 0));
    EXPECT_EQ(dc->GetMapMode(), MM_TEXT);
    EXPECT_EQ(dc->GetWindowOrg(), (Point{0, 0}));
    EXPECT_EQ(dc->GetCurrentPen(), StockPen(BLACK_PEN));
    EXPECT_EQ(dc->GetBkMode(), OPAQUE);
    EXPECT_EQ(dc->GetTextAlign(), TA_LEFT | TA_TOP);
    EXPECT_EQ(dc->GetROP2(), R2_COPYPEN);
    Rect box;
    EXPECT_EQ(dc->GetClipBox(&box), SIMPLEREGION);
    EXPECT_EQ(box, (Rect{0, 0, 1, 1}));  // the 1 x 1 bitmap of a new memory device, unclipped
}

TEST(StateStack, BadLevelsFailAndChangeNothing)
{
    auto dc = DeviceContext::CreateMemory();
    // With nothing saved, even the newest level doesn't exist.
    EXPECT_FALSE(dc->RestoreDC(-1));
    dc->SaveDC();
    dc->SetTextColor(Rgb(9, 9, 9));
    // One save exists, so 1 and -1 are the valid levels. Zero names none, and the others reach
    // past the stack at one end or the other.
    for (const int level : {0, 2, -2, 100}) {
        SCOPED_TRACE(level);
        EXPECT_FALSE(dc->RestoreDC(level));
        EXPECT_EQ(dc->GetTextColor(), Rgb(9, 9, 9));
    }
    // The failed calls must not have used up the saved entry.
    EXPECT_TRUE(dc->RestoreDC(-1));
}
