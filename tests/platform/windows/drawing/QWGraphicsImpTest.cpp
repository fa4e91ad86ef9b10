// Tests of the device-context graphics: mapping, shapes, text and offscreen drawing, on images.
#include "DeviceContext.h"
#include "GdiCanvas.h"
#include "QSFontSpec.h"
#include "QSGraphics.h"
#include "QSRegion.h"
#include "QSException.h"
#include "QWGraphicsFactory.h"
#include "QWGraphicsImp.h"
#include "StockObjects.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Draws through QWGraphicsImp on a white image and judges the result by its pixels, by the bounds
// of the ink, or by what the device itself measures. A graphics borrows its device: it sets
// mapping, alignment and background mode for its own drawing, and the device gets its former state
// back when the last graphics on it goes. Graphics on one device therefore influence each other,
// and some tests build two to show it. Ink bounds are left, top, right and bottom, the last two
// just outside the ink, while a QSRect holds left, top, width and height.
const QSColor kBlack = QSColor::Black();
const QSColor kRed = QSColor::Red();

QSFontSpec Spec(const std::string& name, std::int32_t size, std::uint32_t style = 0, const QSColor& color = kBlack)
{
    return QSFontSpec(name, size, style, color, QSColor::White(), 0, 0);
}

// A white 300 x 200 image with a device drawing on it.
struct Canvas : testsupport::GdiCanvas {
    Canvas() : GdiCanvas(300, 200) {}
    bool IsWhite(int x, int y) const { return !Inked(x, y); }
};

} // namespace

TEST(QWGraphicsImp, ScaleAndZeroScaleMeanNoScaling)
{
    Canvas canvas;
    QWGraphicsImp graphics(*canvas.dc);
    EXPECT_EQ(graphics.GetScalePercent(), 100) << "unscaled device";
    struct Row {
        const char* name;
        double scale;
        int percent;
    };
    const Row rows[] = {
        {"one and a half", 1.5, 150}, {"just below a half", 0.994, 99}, {"a half rounds up", 0.995, 100},
        {"zero is no scaling", 0.0, 100}, {"a quarter", 0.25, 25},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        graphics.SetScale(r.scale);
        EXPECT_EQ(graphics.GetScalePercent(), r.percent);
        // The scale read back comes from the rounded percent, so after 0.994 it is 0.99.
        EXPECT_DOUBLE_EQ(graphics.GetScale(), r.percent / 100.0);
        // The window extent stays at 100 by 100, so the percent has to be in the viewport extent.
        EXPECT_EQ(canvas.dc->GetWindowExt(), (gdi::Size{100, 100}));
    }
    graphics.SetScalePercent(0);
    EXPECT_EQ(graphics.GetScalePercent(), 100);
    graphics.SetScalePercent(200);
    // At 200 percent a side from 10 to 15 becomes pixels 20 to 29, so 30 is the first one outside.
    graphics.FillRect(QSRect(10, 10, 5, 5), kBlack);
    EXPECT_FALSE(canvas.IsWhite(20, 20));
    EXPECT_FALSE(canvas.IsWhite(29, 29));
    EXPECT_TRUE(canvas.IsWhite(30, 30));
}

TEST(QWGraphicsImp, OriginsAreRememberedAndReappliedBeforeDrawing)
{
    Canvas canvas;
    QWGraphicsImp first(*canvas.dc);
    first.SetViewportOrigin(QSPoint(30, 40));
    // The device takes the opposite sign: a viewport origin of 30, 40 moves the drawing left and
    // up by that much.
    EXPECT_EQ(canvas.dc->GetViewportOrg(), (gdi::Point{-30, -40}));
    EXPECT_EQ(first.GetViewportOrigin(), QSPoint(30, 40));
    first.SetViewportOrigin(QSPoint(0, 0));
    // With this origin the logical point 100, 100 falls on pixel 0, 0.
    first.SetOrigin(QSPoint(100, 100));
    EXPECT_EQ(first.GetOrigin(), QSPoint(100, 100));

    // A second graphics on the same device moves the origin; the first puts its own back.
    QWGraphicsImp second(*canvas.dc);
    // If first did not reapply its own origin, the fill below would land at pixel 100, 100 instead
    // of 0, 0.
    second.SetOrigin(QSPoint(0, 0));
    first.FillRect(QSRect(100, 100, 2, 2), kBlack);
    EXPECT_FALSE(canvas.IsWhite(0, 0));
    EXPECT_TRUE(canvas.IsWhite(100, 100));
}

TEST(QWGraphicsImp, LinesAndShapeExtents)
{
    struct Row {
        const char* name;
        int width;
        gdi::Rect want;
    };
    // A single point is drawn as a square of the pen's size: 50 plus 3 gives the right edge 53.
    // Width 0 leaves no ink.
    const Row rows[] = {
        {"point, width 3", 3, {50, 60, 53, 63}},
        {"point, width 0", 0, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Canvas canvas;
        QWGraphicsImp graphics(*canvas.dc);
        graphics.DrawLine(QSPoint(50, 60), QSPoint(50, 60), QSPen(r.width, r.width, kBlack, 0));
        EXPECT_EQ(canvas.InkBounds(), r.want);
    }

    const QSRect rect(10, 10, 100, 50);
    const QSPen pen(2, 2, kBlack, 0);
    Canvas rectangle, ellipse, rounded;
    QWGraphicsImp(*rectangle.dc).DrawRectangle(rect, pen, HollowBrush());
    QWGraphicsImp(*ellipse.dc).DrawEllipse(rect, pen, HollowBrush());
    QWGraphicsImp(*rounded.dc).DrawRoundRect(rect, QSPoint(8, 8), pen, HollowBrush());
    // With the 2 wide pen the ellipse and the rounded rectangle reach 2 pixels further right and
    // down than the plain rectangle.
    EXPECT_EQ(ellipse.InkBounds().right, rectangle.InkBounds().right + 2) << "grown by the pen";
    EXPECT_EQ(ellipse.InkBounds().bottom, rectangle.InkBounds().bottom + 2);
    EXPECT_EQ(rounded.InkBounds(), ellipse.InkBounds());
    EXPECT_TRUE(rectangle.IsWhite(60, 35)) << "a hollow brush fills nothing";
}

// The pen's w x w square hung below and right of every point from one end to the
// other, at every scale (a thin pen is as wide as one logical unit maps to), each pixel
// painted once.
TEST(QWGraphicsImp, LinesReachBothEndsAndShowWholeInXorMode)
{
    struct Row {
        const char* name;
        int zoom;
        QSPoint from;
        QSPoint to;
        int width;
        gdi::Rect ink;
    };
    // Worked for 200 percent: x runs from 20 to 60 and one unit is 2 pixels wide; the pen covers
    // 19 and 20 at the start and 59 and 60 at the end, so the bounds are 19 and 61. At 150 percent
    // the width 1.5 becomes 2 and the ink goes from 14 to 46; at 50 percent the width is still 1
    // and x runs from 5 to 15, which gives the bound 16.
    const Row rows[] = {
        {"thin horizontal", 100, {10, 20}, {30, 20}, 1, {10, 20, 31, 21}},
        {"thin diagonal", 100, {10, 20}, {25, 32}, 1, {10, 20, 26, 33}},
        {"thin leftwards", 100, {40, 20}, {12, 20}, 1, {12, 20, 41, 21}},
        {"thin horizontal at 200%", 200, {10, 20}, {30, 20}, 1, {19, 39, 61, 41}},
        {"thin vertical at 200%", 200, {10, 20}, {10, 40}, 1, {19, 39, 21, 81}},
        {"thin horizontal at 150%", 150, {10, 20}, {30, 20}, 1, {14, 29, 46, 31}},
        {"thin horizontal at 50%", 50, {10, 20}, {30, 20}, 1, {5, 10, 16, 11}},
        {"2 wide horizontal", 100, {10, 10}, {20, 10}, 2, {10, 10, 22, 12}},
        {"2 wide vertical", 100, {50, 10}, {50, 40}, 2, {50, 10, 52, 42}},
        {"3 wide horizontal", 100, {10, 20}, {30, 20}, 3, {10, 20, 33, 23}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Canvas copy;
        QWGraphicsImp graphics(*copy.dc);
        graphics.SetScalePercent(r.zoom);
        graphics.DrawLine(r.from, r.to, QSPen(r.width, r.width, kBlack, 0));
        EXPECT_EQ(copy.InkBounds(), r.ink);
        // White XORed onto white gives black wherever a pixel is drawn an odd number of times.
        Canvas xored;
        QWGraphicsImp xoring(*xored.dc);
        xoring.SetScalePercent(r.zoom);
        xoring.SetDrawMode(0);
        xoring.DrawLine(r.from, r.to, QSPen(r.width, r.width, QSColor::White(), 0));
        int differing = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 300; ++x)
                differing += copy.IsWhite(x, y) != xored.IsWhite(x, y);
        EXPECT_EQ(differing, 0) << "pixels drawn twice (cancelled) or missing";
    }
}

TEST(QWGraphicsImp, RegionsFillFrameAndInvert)
{
    Canvas canvas;
    QWGraphicsImp graphics(*canvas.dc);
    QSRegion empty;
    graphics.DrawRegion(empty, QSPen(kBlack, 0), QSBrush(kBlack, 0));
    graphics.InvertRegion(empty);
    EXPECT_EQ(canvas.InkBounds(), gdi::Rect{}) << "an empty region draws nothing";

    QSRegion region;
    region.AddRect(QSRect(10, 10, 20, 20));
    // The frame lies on the region's edge, so pixel 10, 10 has the black of the pen, while 20, 20
    // has the red of the brush.
    graphics.DrawRegion(region, QSPen(kBlack, 0), QSBrush(kRed, 0));
    EXPECT_EQ(canvas.bitmap.PixelAt(20, 20), gdi::Rgb(255, 0, 0));
    EXPECT_EQ(canvas.bitmap.PixelAt(10, 10), gdi::Rgb(0, 0, 0));
    graphics.InvertRegion(region);
    EXPECT_EQ(canvas.bitmap.PixelAt(20, 20), gdi::Rgb(0, 255, 255));

    Canvas framed;
    QWGraphicsImp(*framed.dc).DrawRegion(region, QSPen(kBlack, 0), HollowBrush());
    EXPECT_TRUE(framed.IsWhite(20, 20)) << "a hollow brush frames only";
    EXPECT_FALSE(framed.IsWhite(10, 20));
}

TEST(QWGraphicsImp, MeasuresTextLikeThePointFontOfTheDevice)
{
    Canvas canvas;
    QWGraphicsImp graphics(*canvas.dc);
    QSGraphics handle(std::make_shared<QWGraphicsImp>(*canvas.dc));

    gdi::LogFont logFont;
    // A negative height asks for the character height without internal leading; a positive one
    // would set the cell height and give other measures.
    logFont.height = -16;  // 12 points at 96 dots per inch
    logFont.faceName = "Arial";
    const gdi::Font expected = gdi::Font::Create(logFont);
    const gdi::Font previous = canvas.dc->SelectFont(expected);
    const gdi::Size hello = canvas.dc->GetTextExtentPoint32("Hello");
    const gdi::Size capitals = canvas.dc->GetTextExtentPoint32("HELLO");
    const gdi::TextMetrics metrics = canvas.dc->GetTextMetrics();
    // The former font goes back before the graphics measures, so that the result cannot come from
    // the font selected here.
    canvas.dc->SelectFont(previous);

    EXPECT_EQ(handle.MeasureText("Hello", Spec("Arial", 12)), QSSize(hello.cx, hello.cy));
    // With all caps the text is measured in capitals, so Hello has the size of HELLO.
    EXPECT_EQ(handle.MeasureText("Hello", Spec("Arial", 12, kStyleAllCaps)), QSSize(capitals.cx, capitals.cy));
    EXPECT_EQ(handle.MeasureText("", Spec("Arial", 12)), QSSize());
    EXPECT_EQ(handle.MeasureTextInWidth("", Spec("Arial", 12), QSRect(0, 0, 50, 50)), QSSize());

    const QSFontMetrics got = handle.GetFontMetrics(Spec("Arial", 12));
    EXPECT_EQ(got.ascent, metrics.ascent);
    EXPECT_EQ(got.descent, metrics.descent);
    EXPECT_EQ(got.leading, metrics.externalLeading);
    // External leading is reported separately and is not part of the height.
    EXPECT_EQ(got.GetHeight(), metrics.ascent + metrics.descent);

    // The rectangle limits the width alone: its height is 10, yet the answer is at least two lines
    // high.
    const QSSize wrapped = handle.MeasureTextInWidth("one two three four five six", Spec("Arial", 12),
                                                      QSRect(0, 0, 60, 10));
    EXPECT_LE(wrapped.width, 60);
    EXPECT_GE(wrapped.height, 2 * metrics.height) << "wrapped onto several lines";
    EXPECT_EQ(canvas.dc->GetCurrentFont(), previous) << "the font is released after the call";
}

TEST(QWGraphicsImp, DefaultGuiFontIgnoresSizeAndStyle)
{
    Canvas canvas;
    QWGraphicsImp graphics(*canvas.dc);
    canvas.dc->SelectFont(gdi::DefaultGuiFont());
    const gdi::Size want = canvas.dc->GetTextExtentPoint32("Menu");
    const QSFontSpec& gui = QSFontSpec::GetDefaultGuiFont();
    // Size 40 and bold would change the measure of an ordinary font; here the face name alone
    // selects the default font, so the result matches the plain one.
    EXPECT_EQ(graphics.MeasureText("Menu", Spec(gui.GetName(), 40, kStyleBold)), QSSize(want.cx, want.cy));
}

TEST(QWGraphicsImp, TextInRectangleIsInsideAndLeavesTheAlignment)
{
    Canvas canvas;
    QWGraphicsImp graphics(*canvas.dc);
    EXPECT_EQ(canvas.dc->GetTextAlign(), gdi::TA_BASELINE);
    graphics.DrawTextInRect("Wrapped words in a box", QSRect(20, 20, 100, 80), 0, Spec("Arial", 12, 0, kRed));
    const gdi::Rect ink = canvas.InkBounds();
    EXPECT_GE(ink.left, 20);
    EXPECT_GE(ink.top, 19);
    EXPECT_LE(ink.right, 120);
    EXPECT_LE(ink.bottom, 100);
    // One line of 12 point text is less than 20 pixels high, so a taller block proves a wrap.
    EXPECT_GT(ink.bottom, ink.top + 20) << "more than one line";
    EXPECT_EQ(canvas.dc->GetTextAlign(), gdi::TA_BASELINE) << "alignment given back";
    EXPECT_EQ(canvas.dc->GetTextColor(), gdi::Rgb(0, 0, 0)) << "text colour given back";

    Canvas line;
    QWGraphicsImp lineGraphics(*line.dc);
    lineGraphics.DrawTextInRect("x", QSRect(0, 0, 50, 50), 0, Spec("Arial", 12));
    Canvas fresh;
    QWGraphicsImp(*fresh.dc).DrawString("Baseline", QSPoint(10, 100), Spec("Arial", 12));
    lineGraphics.DrawString("Baseline", QSPoint(10, 100), Spec("Arial", 12));
    // Paints over the x directly on the device, so the bounds compare the ink of the word Baseline
    // alone.
    line.dc->FillRect({0, 0, 50, 50}, gdi::SolidBrush(gdi::Rgb(255, 255, 255)));
    EXPECT_EQ(line.InkBounds(), fresh.InkBounds()) << "one-line text still placed by its baseline";
    EXPECT_LT(fresh.InkBounds().top, 100);
}

TEST(QWGraphicsImp, TextAlignmentInRectangle)
{
    struct Row {
        const char* name;
        int alignment;
        bool nearLeft;
    };
    const Row rows[] = {{"left", 0, true}, {"centre", 1, false}, {"right", 2, false}, {"unknown is left", 7, true}};
    // Holds the right edge of the row before, which for the right-aligned row is the centred one,
    // so the order of the rows matters.
    int previousRight = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Canvas canvas;
        QWGraphicsImp(*canvas.dc).DrawTextInRect("ab", QSRect(0, 0, 300, 50), r.alignment, Spec("Arial", 12));
        const gdi::Rect ink = canvas.InkBounds();
        EXPECT_EQ(ink.left < 20, r.nearLeft);
        if (r.alignment == 2) {
            EXPECT_GT(ink.right, 280);
            EXPECT_GT(ink.right, previousRight);
        }
        previousRight = ink.right;
    }
}

TEST(QWGraphicsImp, AbbreviatesToTheWidth)
{
    Canvas canvas;
    QWGraphicsImp graphics(*canvas.dc);
    const QSFontSpec font = Spec("Arial", 10);
    EXPECT_EQ(graphics.AbbreviateText("short", 500, font, false), "short");
    const std::string end = graphics.AbbreviateText("A long title that cannot fit", 60, font, false);
    EXPECT_NE(end.find("..."), std::string::npos);
    // The dots count towards the limit, so the shortened text still fits in 60.
    EXPECT_LE(graphics.MeasureText(end, font).width, 60);
    EXPECT_EQ(canvas.InkBounds(), gdi::Rect{}) << "nothing drawn where it shows";
}

TEST(QWGraphicsImp, OffscreenGraphicsDrawsInTheCoordinatesOfItsArea)
{
    QWGraphicsFactory factory;
    // The area starts at 100, 200, but the image has just its size of 50 by 40, so logical 100,
    // 200 is pixel 0, 0.
    const std::unique_ptr<QSGraphics> offscreen = QSGraphics::CreateOffscreen(QSRect(100, 200, 50, 40));
    ASSERT_NE(offscreen, nullptr);
    auto* imp = dynamic_cast<QWGraphicsImp*>(offscreen->GetImp());
    ASSERT_NE(imp, nullptr);
    EXPECT_EQ(imp->GetDeviceRect(), QSRect(100, 200, 50, 40));
    const gdi::Bitmap bitmap = imp->GetCDC()->GetCurrentBitmap();
    EXPECT_EQ(bitmap.Dimensions(), (gdi::Size{50, 40}));
    // Gives the image a known white ground; the rectangle from 0 to 1000 contains the whole area.
    imp->FillRect(QSRect(0, 0, 1000, 1000), QSColor::White());
    offscreen->DrawLine(QSPoint(100, 200), QSPoint(100, 200), QSPen(kBlack, 0));
    EXPECT_EQ(bitmap.PixelAt(0, 0), gdi::Rgb(0, 0, 0));
    EXPECT_EQ(bitmap.PixelAt(1, 1), gdi::Rgb(255, 255, 255));

    EXPECT_EQ(QSGraphics::CreateOffscreen(QSRect(0, 0, 0, 10)), nullptr) << "no bitmap, no graphics";

    Canvas canvas;
    QWGraphicsImp onDevice(*canvas.dc);
    const QSRect rect = onDevice.GetDeviceRect();
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.width, canvas.dc->GetDeviceCaps(gdi::HORZRES));
    // The source rectangle is in the coordinates of the offscreen area and the target in those of
    // the canvas: 100, 200 goes to 5, 5 and 101, 201 to 6, 6.
    onDevice.CopyBits(*offscreen, QSRect(100, 200, 50, 40), QSRect(5, 5, 50, 40));
    EXPECT_EQ(canvas.bitmap.PixelAt(5, 5), gdi::Rgb(0, 0, 0));
    EXPECT_EQ(canvas.bitmap.PixelAt(6, 6), gdi::Rgb(255, 255, 255));
}

TEST(QWGraphicsImp, DrawModesAndUnimplementedOperations)
{
    Canvas canvas;
    QWGraphicsImp graphics(*canvas.dc);
    EXPECT_EQ(graphics.GetDrawMode(), 2);
    // Pairs of the mode given and the raster operation the device then has. An unknown mode such
    // as 9 falls back to copying and reads back as 2.
    const int modes[][2] = {{0, gdi::R2_XORPEN}, {1, gdi::R2_MERGEPEN}, {2, gdi::R2_COPYPEN}, {9, gdi::R2_COPYPEN}};
    for (const auto& m : modes) {
        graphics.SetDrawMode(m[0]);
        EXPECT_EQ(canvas.dc->GetROP2(), m[1]);
        EXPECT_EQ(graphics.GetDrawMode(), m[0] == 9 ? 2 : m[0]);
    }
    EXPECT_EQ(graphics.GetBitsPerPixel(), 32);
    EXPECT_FALSE(graphics.IsPrinting());
    // Operations not implemented here throw, so a caller notices instead of silently getting no
    // drawing.
    EXPECT_THROW(graphics.BlendGraphic(QSRect(), kBlack, kBlack), QSUnimplementedException);
    EXPECT_THROW(graphics.DrawGraphics(1, QSRect()), QSUnimplementedException);
}

// Graphics sharing a device may go in any order: the ones that remain keep drawing
// with their scale, background mode and alignment, and the device gets its own state
// back when the last one goes.
TEST(QWGraphicsImp, BorrowedDeviceStateIsGivenBackWhenTheLastGraphicsGoes)
{
    for (const bool firstGoesFirst : {true, false}) {
        SCOPED_TRACE(firstGoesFirst ? "first goes first" : "second goes first");
        Canvas canvas;
        // These differ from what the graphics sets, baseline and transparent; otherwise a missing
        // restore would not show.
        canvas.dc->SetTextAlign(gdi::TA_TOP);
        canvas.dc->SetBkMode(gdi::OPAQUE);
        auto first = std::make_unique<QWGraphicsImp>(*canvas.dc);
        // This one meets a device already changed by the first, so what it finds is not the
        // device's own state and must not be what is given back at the end.
        auto second = std::make_unique<QWGraphicsImp>(*canvas.dc);
        second->SetScalePercent(200);
        // References to the owners, so reset destroys the chosen graphics while the other stays in
        // its own pointer.
        std::unique_ptr<QWGraphicsImp>& goer = firstGoesFirst ? first : second;
        std::unique_ptr<QWGraphicsImp>& stayer = firstGoesFirst ? second : first;
        goer.reset();
        // The scale was set through second, so when second goes, first must still answer 200: the
        // scale is shared by the graphics on the device.
        EXPECT_EQ(stayer->GetScalePercent(), 200);
        EXPECT_EQ(canvas.dc->GetBkMode(), gdi::TRANSPARENT);
        EXPECT_EQ(canvas.dc->GetTextAlign(), gdi::TA_BASELINE);
        stayer->FillRect(QSRect(10, 10, 5, 5), kBlack);
        EXPECT_EQ(canvas.InkBounds(), (gdi::Rect{20, 20, 30, 30}));
        stayer.reset();
        EXPECT_EQ(canvas.dc->GetTextAlign(), gdi::TA_TOP);
        EXPECT_EQ(canvas.dc->GetBkMode(), gdi::OPAQUE);
        EXPECT_EQ(canvas.dc->GetMapMode(), gdi::MM_TEXT);
    }
}

namespace {

// A graphics whose borrowed device may go first, as a print page's does.
class DetachableGraphics : public QWGraphicsImp {
public:
    explicit DetachableGraphics(gdi::DeviceContext& device) : QWGraphicsImp(device) {}
    using QWGraphicsImp::DetachDevice;
};

} // namespace

TEST(QWGraphicsImp, DetachedGraphicsDrawsOnNothing)
{
    Canvas canvas;
    DetachableGraphics graphics(*canvas.dc);
    graphics.SetScalePercent(150);
    graphics.DetachDevice();
    EXPECT_EQ(canvas.dc->GetMapMode(), gdi::MM_TEXT) << "the device is given back";
    EXPECT_EQ(graphics.GetCDC(), nullptr);

    const QSFontSpec font = Spec("Arial", 12);
    const QSPen pen(2, 2, kBlack, 0);
    const QSBrush brush(kBlack, 0);
    QSRegion region;
    region.AddRect(QSRect(1, 1, 5, 5));
    // Made after the map mode check, since another graphics on the device would have kept its
    // mapping in place. It is a working source, so a CopyBits without ink is due to the detached
    // target.
    QSGraphics source(new QWGraphicsImp(*canvas.dc));
    struct Row { const char* name; std::function<void()> call; };
    // With no device, drawing leaves no ink, measures are zero, the clip rectangle is empty, and
    // AbbreviateText gives the text back whole although 5 is too narrow for it.
    const Row rows[] = {
        {"DrawLine", [&] { graphics.DrawLine(QSPoint(1, 1), QSPoint(9, 9), pen); }},
        {"DrawEllipse", [&] { graphics.DrawEllipse(QSRect(1, 1, 9, 9), pen, brush); }},
        {"CopyBits", [&] { graphics.CopyBits(source, QSRect(0, 0, 5, 5), QSRect(1, 1, 5, 5)); }},
        {"DrawRegion", [&] { graphics.DrawRegion(region, pen, brush); }},
        {"DrawRectangle", [&] { graphics.DrawRectangle(QSRect(1, 1, 9, 9), pen, brush); }},
        {"DrawRoundRect", [&] { graphics.DrawRoundRect(QSRect(1, 1, 9, 9), QSPoint(2, 2), pen, brush); }},
        {"FillRect", [&] { graphics.FillRect(QSRect(1, 1, 9, 9), kBlack); }},
        {"Draw3dRect", [&] { graphics.Draw3dRect(QSRect(1, 1, 9, 9), kBlack, kBlack); }},
        {"DrawTextInRect", [&] { graphics.DrawTextInRect("Text", QSRect(1, 1, 90, 30), 0, font); }},
        {"DrawString", [&] { graphics.DrawString("Text", QSPoint(5, 20), font); }},
        {"GetFontMetrics", [&] { EXPECT_EQ(graphics.GetFontMetrics(font).GetHeight(), 0); }},
        {"AbbreviateText", [&] { EXPECT_EQ(graphics.AbbreviateText("Text", 5, font, false), "Text"); }},
        {"InvertRegion", [&] { graphics.InvertRegion(region); }},
        {"MeasureTextInWidth", [&] { EXPECT_EQ(graphics.MeasureTextInWidth("Text", font, QSRect(0, 0, 50, 50)).width, 0); }},
        {"MeasureText", [&] { EXPECT_EQ(graphics.MeasureText("Text", font).width, 0); }},
        {"SetClipRegion", [&] { graphics.SetClipRegion(&region); }},
        {"GetClipRect", [&] { EXPECT_EQ(graphics.GetClipRect(), QSRect()); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        r.call();
        EXPECT_EQ(canvas.InkCount(), 0);
    }
}

TEST(InchConversions, RoundHalvesUpwards)
{
    // 0.0625 inch is 4.5 points and becomes 5; -4.5 becomes -4, as halves go up and not away from
    // zero.
    EXPECT_EQ(InchesToPoints(0.0625), 5);
    EXPECT_EQ(InchesToPoints(-0.0625), -4);
    EXPECT_EQ(InchesToPoints(1.0), 72);
    EXPECT_DOUBLE_EQ(PointsToInches(36), 0.5);
    EXPECT_EQ(InchesToPointsRect(0.5, 0.5, 1.25, 1.25), QSRect(36, 36, 90, 90));
    // Left is 4.5, rounded to 5, and the right edge is 9, so the width is 9 minus 5, which is 4;
    // rounding the width of 4.5 by itself would give 5 and shift the edge to 10.
    EXPECT_EQ(InchesToPointsRect(0.0625, 0, 0.0625, 1), QSRect(5, 0, 4, 72)) << "width between rounded edges";
    EXPECT_EQ(InchesToPointsPair(0.5, -0.0625), QSPoint(36, -4));
}
