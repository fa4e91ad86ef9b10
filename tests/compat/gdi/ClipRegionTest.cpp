// Regions, clipping in device pixels, and region fills at 100% and 150%.
#include "PixelCanvas.h"

using namespace gdi;

// Combines regions and queries them without a device, then sets clips on the fixture's memory
// device and checks where drawing lands. The region tests compare kinds, boxes and single points.
// The clipping tests draw shapes larger than the clip and read the bitmap back through InkBounds,
// InkCount and Inked, so a pixel that escapes the clip changes a bound or a count. Clip regions
// are given in device pixels, while clip rectangles and drawing calls go through the mapping that
// Zoom sets.
TEST(Region, CombineAndQuery)
{
    const Region a(Rect{0, 0, 10, 10});
    const Region b(Rect{5, 5, 15, 15});
    struct Row {
        const char* name;
        int op;
        int kind;
        Rect box;
        Point inside, outside;
    };
    // The two squares overlap in 5,5 - 10,10. Only "and" and "copy" leave a single rectangle,
    // hence SIMPLEREGION. The outside points of the "or", "diff" and "xor" rows lie within the
    // bounding box, so they test the region's shape and not just its box. For "copy", 10,10 lies
    // in b but is already past a's exclusive corner.
    const Row rows[] = {
        {"and", RGN_AND, SIMPLEREGION, {5, 5, 10, 10}, {9, 9}, {4, 4}},
        {"or", RGN_OR, COMPLEXREGION, {0, 0, 15, 15}, {14, 14}, {14, 0}},
        {"diff", RGN_DIFF, COMPLEXREGION, {0, 0, 10, 10}, {0, 9}, {7, 7}},
        {"xor", RGN_XOR, COMPLEXREGION, {0, 0, 15, 15}, {12, 12}, {7, 7}},
        {"copy", RGN_COPY, SIMPLEREGION, {0, 0, 10, 10}, {0, 0}, {10, 10}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Region result;
        EXPECT_EQ(result.Combine(a, b, r.op), r.kind);
        Rect box;
        EXPECT_EQ(result.GetBox(&box), r.kind);
        EXPECT_EQ(box, r.box);
        EXPECT_TRUE(result.Contains(r.inside));
        EXPECT_FALSE(result.Contains(r.outside));
    }
    // An unknown operation must leave the target as it was, not emptied.
    Region unchanged(Rect{1, 1, 2, 2});
    EXPECT_EQ(unchanged.Combine(a, b, 99), ERROR_REGION);
    EXPECT_EQ(unchanged, Region(Rect{1, 1, 2, 2}));
    // A rectangle of zero width holds no pixel and gives the null region; GetBox may be called for
    // the kind alone, with no box to fill.
    EXPECT_EQ(Region(Rect{3, 3, 3, 9}).GetBox(nullptr), NULLREGION);
}

TEST(Region, CopiesAreIndependent)
{
    Region a(Rect{0, 0, 4, 4});
    Region b = a;
    b.Offset(10, 0);
    EXPECT_TRUE(a.Contains({0, 0}));
    EXPECT_FALSE(b.Contains({0, 0}));
    EXPECT_TRUE(b.Contains({10, 0}));
}

class Clipping : public PixelCanvas {};

TEST_F(Clipping, ClipRegionIsInDevicePixelsWhateverTheMapping)
{
    // The clip is selected before the zoom and must not grow with it. At 150% the fill covers 45 x
    // 30 pixels, the whole bitmap, so only the clip bounds the ink.
    const Region clip(Rect{4, 4, 10, 8});
    dc->SelectClipRgn(&clip);
    Zoom(150);
    dc->FillRect({0, 0, 30, 20}, StockBrush(BLACK_BRUSH));
    EXPECT_EQ(InkBounds(), (Rect{4, 4, 10, 8}));
    EXPECT_EQ(InkCount(), 6 * 4);

    Rect box;
    EXPECT_EQ(dc->GetClipBox(&box), SIMPLEREGION);
    // GetClipBox answers in logical units, so the expected device box is taken back through the
    // mapping.
    EXPECT_EQ(box, dc->DPtoLP(Rect{4, 4, 10, 8}));

    // A null region removes the clip, and the box falls back to the whole bitmap.
    dc->SelectClipRgn(nullptr);
    EXPECT_EQ(dc->GetClipBox(&box), SIMPLEREGION);
    EXPECT_EQ(box, dc->DPtoLP(Rect{0, 0, kWidth, kHeight}));
}

TEST_F(Clipping, IntersectAndExcludeTakeLogicalRectangles)
{
    Zoom(150);
    dc->IntersectClipRect({2, 2, 12, 10});  // device 3,3 - 18,15
    dc->ExcludeClipRect({4, 4, 6, 6});      // device 6,6 - 9,9
    dc->FillRect({0, 0, 30, 20}, StockBrush(BLACK_BRUSH));
    EXPECT_EQ(InkBounds(), (Rect{3, 3, 18, 15}));
    EXPECT_EQ(InkCount(), 15 * 12 - 3 * 3);
    EXPECT_FALSE(Inked(6, 6));
    EXPECT_TRUE(Inked(9, 9));

    Rect box;
    EXPECT_EQ(dc->GetClipBox(&box), COMPLEXREGION);
    // The hole makes the region complex but leaves its bounding box alone, which comes back as the
    // logical rectangle first given.
    EXPECT_EQ(box, (Rect{2, 2, 12, 10}));
}

TEST_F(Clipping, EveryKindOfDrawingRespectsTheClip)
{
    // The shapes all run across x = 10 or, like the pixel at 20, lie wholly beyond it. A right
    // bound of exactly 10 also proves that something was drawn up to column 9.
    const Region clip(Rect{0, 0, 10, 30});
    dc->SelectClipRgn(&clip);
    dc->SelectBrush(StockBrush(BLACK_BRUSH));
    dc->Rectangle(5, 0, 20, 4);
    dc->Ellipse(5, 5, 20, 9);
    dc->MoveTo(0, 10);
    dc->LineTo(30, 10);
    dc->InvertRect({5, 12, 20, 14});
    dc->FillRgn(Region(Rect{5, 15, 20, 17}), StockBrush(BLACK_BRUSH));
    dc->SetPixel(20, 18, kBlack);
    dc->TextOut(0, 19, "WWWWWWWW");
    EXPECT_EQ(InkBounds().right, 10) << Picture();
}

TEST_F(Clipping, RegionFillsMapRectangleByRectangle)
{
    // The two rectangles touch only at the corner 6,4, so no pixel is counted twice. At 150% they
    // become 6 x 3 and 5 x 8 pixels, 58 in all, since 9 maps to 13.5 and rounds to 14.
    Region region(Rect{2, 2, 6, 4});
    region.Combine(region, Region(Rect{6, 4, 9, 9}), RGN_OR);
    for (const int zoom : {100, 150}) {
        SCOPED_TRACE(zoom);
        SetUp();
        Zoom(zoom);
        dc->FillRgn(region, StockBrush(BLACK_BRUSH));
        const int filled = InkCount();
        Clear();
        dc->FillRect({2, 2, 6, 4}, StockBrush(BLACK_BRUSH));
        dc->FillRect({6, 4, 9, 9}, StockBrush(BLACK_BRUSH));
        EXPECT_EQ(InkCount(), filled);

        // Inverting the same region twice leaves nothing.
        Clear();
        dc->InvertRgn(region);
        EXPECT_EQ(InkCount(), filled);
        dc->InvertRgn(region);
        EXPECT_EQ(InkCount(), 0);
    }
}

TEST_F(Clipping, FrameRgnDrawsInsideTheRegion)
{
    // The sides are 2 wide and the top and bottom 1 high, so the hollow part spans columns 4 to 9
    // and rows 3 to 7, which is 6 x 5 pixels.
    dc->FrameRgn(Region(Rect{2, 2, 12, 9}), StockBrush(BLACK_BRUSH), 2, 1);
    EXPECT_EQ(InkBounds(), (Rect{2, 2, 12, 9}));
    EXPECT_TRUE(Inked(3, 5));
    EXPECT_FALSE(Inked(4, 5));
    EXPECT_TRUE(Inked(5, 2));
    EXPECT_FALSE(Inked(5, 3));
    EXPECT_EQ(InkCount(), 10 * 7 - 6 * 5);
}
