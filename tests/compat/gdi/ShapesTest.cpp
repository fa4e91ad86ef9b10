// Rectangles, ellipses, lines and fills land on the pixels GDI's edge rules give, at 100% and 150%.
#include "PixelCanvas.h"

using namespace gdi;

// Draws shapes, lines, pixels and paths on the fixture's bitmap and compares the ink with exact
// bounds, counts or colours. Rows that need a clean start call SetUp and then Zoom, in that order,
// because SetUp replaces the device along with its mapping, pen and brush. Bounds are half-open,
// so the right and bottom values are one past the last inked pixel. Several tests draw by
// inversion or in XOR mode, where painting a pixel twice restores it, so a double hit shows up as
// missing ink.
class Shapes : public PixelCanvas {};

TEST_F(Shapes, FilledAndFramedRectanglesExcludeRightAndBottom)
{
    struct Row {
        const char* name;
        int zoom;
        Rect logical;
        Rect ink;
    };
    // At 150% the edges 2, 3, 10 and 8 map to 3, 4.5, 15 and 12, and the half rounds up to 5.
    // Reversed corners must be put in order and give the same pixels.
    const Row rows[] = {
        {"100%", 100, {2, 3, 10, 8}, {2, 3, 10, 8}},
        {"150%", 150, {2, 3, 10, 8}, {3, 5, 15, 12}},
        {"150% reversed corners", 150, {10, 8, 2, 3}, {3, 5, 15, 12}},
        {"one pixel", 100, {4, 4, 5, 5}, {4, 4, 5, 5}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        for (const int kind : {0, 1, 2}) {
            SCOPED_TRACE(kind == 0 ? "FillRect" : kind == 1 ? "FrameRect" : "Rectangle");
            // A fresh bitmap for each kind keeps the ink of one call from hiding a short edge of
            // the next.
            SetUp();
            Zoom(r.zoom);
            if (kind == 0)
                dc->FillRect(r.logical, StockBrush(BLACK_BRUSH));
            else if (kind == 1)
                dc->FrameRect(r.logical, StockBrush(BLACK_BRUSH));
            else
                dc->Rectangle(r.logical.left, r.logical.top, r.logical.right, r.logical.bottom);
            EXPECT_EQ(InkBounds(), r.ink) << Picture();
        }
    }
}

TEST_F(Shapes, RectangleFramesWithThePenAndFillsInsideWithTheBrush)
{
    // Only the brush is chosen; the frame comes from the device's default black pen. It takes
    // columns 2 and 7 and rows 2 and 5, leaving 3,3 to 6,4 for the brush.
    dc->SelectBrush(SolidBrush(Rgb(255, 0, 0)));
    dc->Rectangle(2, 2, 8, 6);
    EXPECT_EQ(InkBounds(), (Rect{2, 2, 8, 6}));
    EXPECT_EQ(At(2, 2), kBlack);
    EXPECT_EQ(At(7, 5), kBlack);
    EXPECT_EQ(At(7, 3), kBlack);
    EXPECT_EQ(At(3, 3), Rgb(255, 0, 0));
    EXPECT_EQ(At(6, 4), Rgb(255, 0, 0));

    // Without a pen the fill stops one pixel short of the right and bottom edges.
    Clear();
    dc->SelectPen(StockPen(NULL_PEN));
    dc->Rectangle(2, 2, 8, 6);
    EXPECT_EQ(InkBounds(), (Rect{2, 2, 7, 5}));

    // A hollow brush leaves the inside alone.
    Clear();
    dc->SelectPen(StockPen(BLACK_PEN));
    dc->SelectBrush(StockBrush(NULL_BRUSH));
    dc->Rectangle(2, 2, 8, 6);
    // Two full rows of 6 pixels, plus the 2 remaining pixels of each side column.
    EXPECT_EQ(InkCount(), 2 * 6 + 2 * 2);
}

TEST_F(Shapes, AdjacentRectanglesTileWithoutGapOrOverlap)
{
    // Inverting is undone by a second inversion, so an overlap shows as white and a gap too.
    for (const int zoom : {100, 150, 133}) {
        SCOPED_TRACE(zoom);
        SetUp();
        Zoom(zoom);
        // Seven strips run from 0 to 21. At 133% the shared edges 3, 6 and 9 map to 4, 8 and 12,
        // and neighbours must round a common edge the same way, or a column is inverted twice or
        // not at all.
        for (int x = 0; x < 20; x += 3)
            dc->InvertRect({x, 1, x + 3, 7});
        const Rect whole = dc->LPtoDP(Rect{0, 1, 21, 7});
        EXPECT_EQ(InkBounds(), whole) << Picture();
        // The bounds alone would miss a gap between strips, so every pixel of the 28 x 8 area at
        // 133% has to be counted.
        EXPECT_EQ(InkCount(), whole.Width() * whole.Height()) << Picture();
    }
}

TEST_F(Shapes, EllipsesStayInsideTheirBox)
{
    struct Row {
        const char* name;
        int zoom;
        Rect logical;
    };
    const Row rows[] = {
        {"100%", 100, {2, 3, 14, 11}},
        {"150%", 150, {2, 2, 14, 12}},
        {"small", 100, {5, 5, 9, 8}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        SetUp();
        Zoom(r.zoom);
        dc->Ellipse(r.logical.left, r.logical.top, r.logical.right, r.logical.bottom);
        // The ellipse has to touch all four sides of the mapped box, for instance 3,3 - 21,18 in
        // the 150% row, and not merely stay within it.
        EXPECT_EQ(InkBounds(), dc->LPtoDP(r.logical)) << Picture();
    }
}

TEST_F(Shapes, LinesLeaveOutTheirLastPoint)
{
    struct Row {
        const char* name;
        int zoom;
        Point from, to;
        Rect ink;
        int count;
    };
    // The end point is dropped whatever the direction: leftwards from 10 to 2 it is column 2 that
    // stays white, so the ink starts at 3. The ends are mapped before the last pixel is dropped,
    // so at 150% the line runs from 3 up to 15 and has 12 pixels. A line of no length draws
    // nothing.
    const Row rows[] = {
        {"horizontal", 100, {2, 5}, {10, 5}, {2, 5, 10, 6}, 8},
        {"leftwards", 100, {10, 5}, {2, 5}, {3, 5, 11, 6}, 8},
        {"vertical", 100, {4, 1}, {4, 9}, {4, 1, 5, 9}, 8},
        {"diagonal", 100, {1, 1}, {6, 6}, {1, 1, 6, 6}, 5},
        {"150%", 150, {2, 2}, {10, 2}, {3, 3, 15, 4}, 12},
        {"zero length", 100, {4, 4}, {4, 4}, {}, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        SetUp();
        Zoom(r.zoom);
        dc->MoveTo(r.from.x, r.from.y);
        dc->LineTo(r.to.x, r.to.y);
        EXPECT_EQ(InkBounds(), r.ink) << Picture();
        EXPECT_EQ(InkCount(), r.count) << Picture();
    }
}

TEST_F(Shapes, PolylineJoinsSegmentsAndLeavesOutOnlyTheEnd)
{
    // The turning point 8,2 is the first pixel of the second segment, so it is painted and the
    // bounds reach 9.
    const Point there_and_back[] = {{2, 2}, {8, 2}, {2, 2}};
    dc->Polyline(there_and_back, 3);
    EXPECT_EQ(InkBounds(), (Rect{2, 2, 9, 3})) << Picture();

    Clear();
    const Point corner[] = {{2, 2}, {8, 2}, {8, 6}};
    dc->Polyline(corner, 3);
    // The first segment gives columns 2 to 7, the second rows 2 to 5 of column 8. The corner is
    // counted once, as the start of the second.
    EXPECT_EQ(InkCount(), 6 + 4);
    EXPECT_FALSE(Inked(8, 6));
}

TEST_F(Shapes, DottedPenAlternatesThreeOnThreeOff)
{
    dc->SelectPen(Pen{PS_DOT, 0, kBlack});
    // In opaque mode the gaps would be filled with the background colour; here they have to keep
    // the bitmap's own pixels.
    dc->SetBkMode(TRANSPARENT);
    dc->MoveTo(0, 1);
    dc->LineTo(12, 1);
    std::string row;
    // Thirteen columns are read for a line of 12, so the last dot also shows that the end point
    // was left out.
    for (int x = 0; x < 13; ++x)
        row += Inked(x, 1) ? '#' : '.';
    EXPECT_EQ(row, "###...###....");
}

TEST_F(Shapes, PixelsAreSetAndReadInLogicalUnits)
{
    // Logical 3,4 is device 6,8 here. At reads the bitmap in device pixels, which makes it an
    // independent check on the mapping in SetPixel and GetPixel.
    Zoom(200);
    EXPECT_EQ(dc->SetPixel(3, 4, Rgb(1, 2, 3)), Rgb(1, 2, 3));
    EXPECT_EQ(At(6, 8), Rgb(1, 2, 3));
    EXPECT_EQ(dc->GetPixel(3, 4), Rgb(1, 2, 3));
    // Points that map outside the bitmap give CLR_INVALID for reading and writing alike.
    EXPECT_EQ(dc->GetPixel(1000, 4), CLR_INVALID);
    EXPECT_EQ(dc->SetPixel(-5, 4, kBlack), CLR_INVALID);
}

TEST_F(Shapes, XorDrawingTwiceRestoresThePixels)
{
    dc->FillRect({0, 0, 20, 10}, SolidBrush(Rgb(10, 200, 30)));
    const int before = InkCount();
    dc->SetROP2(R2_XORPEN);
    dc->SelectPen(SolidPen(0, Rgb(255, 255, 255)));
    dc->SelectBrush(SolidBrush(Rgb(255, 0, 255)));
    // Both shapes are drawn in each pass and overlap each other, but every pixel is hit an even
    // number of times in total and so returns to its first colour.
    for (int pass = 0; pass < 2; ++pass) {
        dc->MoveTo(1, 1);
        dc->LineTo(30, 20);
        dc->Rectangle(5, 5, 25, 15);
    }
    EXPECT_EQ(InkCount(), before);
    // One point lies on the green area and the other on white inside the rectangle, so restoring
    // is checked over two different backgrounds.
    EXPECT_EQ(At(3, 3), Rgb(10, 200, 30));
    EXPECT_EQ(At(22, 12), kWhite);

    // One pass inverts the rectangle's frame against the white background.
    dc->Rectangle(30, 20, 35, 25);
    EXPECT_EQ(At(30, 20), kBlack);
    // White 255,255,255 XOR the brush's 255,0,255 leaves 0,255,0.
    EXPECT_EQ(At(32, 22), Rgb(0, 255, 0));
}

TEST_F(Shapes, WidePensStraddleTheEdge)
{
    dc->SelectPen(SolidPen(3, kBlack));
    dc->SelectBrush(StockBrush(NULL_BRUSH));
    dc->Rectangle(5, 5, 15, 12);
    // Centred on the first and last pixel rows and columns.
    EXPECT_EQ(InkBounds(), (Rect{4, 4, 16, 13})) << Picture();
    // The frame is centred on columns 5 and 14 and rows 5 and 11, one pixel to each side, so it
    // fills columns 4 to 6 and the inside starts at 7.
    EXPECT_FALSE(Inked(7, 7));
}

// An ellipse reaches exactly as far as the rectangle of the same box and pen; without a
// pen both lose only their right column and bottom row.
TEST_F(Shapes, EllipseCoversTheRectangleOfTheSameBoxAndPen)
{
    struct Row {
        const char* name;
        Pen pen;
        Rect ink;
    };
    // For a pen of width w the ink runs from 5 - w / 2 to 25 + (w - 1) / 2 across, in whole-number
    // division. An even width puts its extra pixel to the left and above: width 2 gives 4 to 25,
    // width 3 gives 4 to 26.
    const Row rows[] = {
        {"null pen", StockPen(NULL_PEN), {5, 5, 24, 19}},
        {"thin pen", SolidPen(1, kBlack), {5, 5, 25, 20}},
        {"2 wide", SolidPen(2, kBlack), {4, 4, 25, 20}},
        {"3 wide", SolidPen(3, kBlack), {4, 4, 26, 21}},
        {"4 wide", SolidPen(4, kBlack), {3, 3, 26, 21}},
        {"5 wide", SolidPen(5, kBlack), {3, 3, 27, 22}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        for (const bool ellipse : {false, true}) {
            SCOPED_TRACE(ellipse ? "ellipse" : "rectangle");
            SetUp();
            dc->SelectPen(r.pen);
            dc->SelectBrush(SolidBrush(Rgb(255, 0, 0)));
            if (ellipse)
                dc->Ellipse(5, 5, 25, 20);
            else
                dc->Rectangle(5, 5, 25, 20);
            EXPECT_EQ(InkBounds(), r.ink) << Picture();
        }
    }
}

TEST_F(Shapes, NullPenEllipseIsSymmetricAndPaintsEachPixelOnce)
{
    dc->SelectPen(StockPen(NULL_PEN));
    dc->SelectBrush(SolidBrush(kBlack));
    dc->Ellipse(5, 5, 25, 20);
    const Rect ink = InkBounds();
    for (int y = ink.top; y < ink.bottom; ++y)
        for (int x = ink.left; x < ink.right; ++x) {
            SCOPED_TRACE(testing::Message() << "(" << x << ", " << y << ")");
            // The right bound is exclusive, hence the minus one: with ink from 5 to 24, column 5
            // is compared with 5 + 24 - 1 - 5 = 23.
            EXPECT_EQ(Inked(x, y), Inked(ink.left + ink.right - 1 - x, y)) << Picture();
            EXPECT_EQ(Inked(x, y), Inked(x, ink.top + ink.bottom - 1 - y)) << Picture();
        }

    // In the XOR mode a second ellipse takes the first away again.
    dc->SetROP2(R2_XORPEN);
    dc->SelectBrush(SolidBrush(kWhite));
    dc->Ellipse(5, 5, 25, 20);
    dc->Ellipse(5, 5, 25, 20);
    const int once = InkCount();
    dc->Ellipse(5, 5, 25, 20);
    EXPECT_EQ(InkCount(), 0) << Picture();
    // Without this, a mode that drew nothing at all would also end with no ink.
    EXPECT_GT(once, 0);
}

// GDI centres a wide pen on the line: an odd width on the pixel row, an even width
// with the extra row above; square caps reach half the width past each end.
TEST_F(Shapes, WideLinesLandWhereGdiPutsThem)
{
    struct Row {
        const char* name;
        int width;
        Point from, to;
        Rect ink;
    };
    // With square caps and width w the ink runs from 11 - w / 2 to 21 + (w + 1) / 2 along the
    // line, in whole-number division: width 3 gives 10 to 23, width 4 gives 9 to 23. Across the
    // line it is exactly w pixels thick.
    const Row rows[] = {
        {"2 wide horizontal", 2, {11, 11}, {21, 11}, {10, 10, 22, 12}},
        {"2 wide vertical", 2, {11, 11}, {11, 21}, {10, 10, 12, 22}},
        {"3 wide horizontal", 3, {11, 11}, {21, 11}, {10, 10, 23, 13}},
        {"4 wide horizontal", 4, {11, 11}, {21, 11}, {9, 9, 23, 13}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        SetUp();
        dc->SelectPen(Pen{PS_GEOMETRIC | PS_ENDCAP_SQUARE, r.width, kBlack});
        dc->MoveTo(r.from.x, r.from.y);
        dc->LineTo(r.to.x, r.to.y);
        EXPECT_EQ(InkBounds(), r.ink) << Picture();
    }
}

// A stroked path paints each pixel once: there and back shows whole in the XOR mode,
// where a polyline cancels itself out.
TEST_F(Shapes, StrokedPathPaintsEachPixelOnce)
{
    struct Row {
        const char* name;
        int width;
        int zoom;
        Rect ink;
    };
    // The pen width scales with the mapping: at 200% the width of 1 becomes 2 pixels, so the line
    // from 4 to 24 on row 6 inks 3 to 25 and rows 5 and 6. Unlike LineTo with a thin pen, the far
    // end is included.
    const Row rows[] = {
        {"thin", 1, 100, {2, 3, 13, 4}},
        {"thin at 200%", 1, 200, {3, 5, 25, 7}},
        {"3 wide", 3, 100, {1, 2, 14, 5}},
    };
    const Point there_and_back[] = {{2, 3}, {12, 3}, {2, 3}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        SetUp();
        Zoom(r.zoom);
        // A white pen in XOR mode turns white pixels black, so one pass shows as ink and a second
        // would erase it.
        dc->SelectPen(Pen{PS_GEOMETRIC | PS_ENDCAP_SQUARE, r.width, kWhite});
        dc->SetROP2(R2_XORPEN);
        // The calls have to come in this order: BeginPath starts recording, Polyline adds to the
        // path, EndPath closes it, and only then can StrokePath draw it, once.
        EXPECT_TRUE(dc->BeginPath());
        dc->Polyline(there_and_back, 3);
        EXPECT_EQ(InkCount(), 0) << "recorded, not drawn";
        EXPECT_FALSE(dc->StrokePath()) << "still open";
        EXPECT_TRUE(dc->EndPath());
        EXPECT_TRUE(dc->StrokePath());
        EXPECT_EQ(InkBounds(), r.ink) << Picture();
        // The count must fill the whole bounds. If the way back painted over the way out, those
        // pixels would be white again.
        EXPECT_EQ(InkCount(), r.ink.Width() * r.ink.Height()) << Picture();
        EXPECT_FALSE(dc->StrokePath()) << "the path is used up";
    }
}
