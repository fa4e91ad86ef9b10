// Copying and scrolling pixels, bitmaps from bits, window back buffers, the caret and printed pages.
#include "Caret.h"
#include "GdiQt.h"
#include "PixelCanvas.h"
#include "WindowHost.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <vector>

using namespace gdi;

// Copies and scrolls pixels between memory devices, builds bitmaps from raw bits, and drives
// window devices, carets and painter-based pages. The Surfaces tests draw on the fixture's bitmap;
// the window and caret tests use FakeWindow, which records the notices it receives. A window
// device reports its drawing when it is destroyed, so those tests scope each device and look at
// the records afterwards. The page tests likewise release the device before ending the painter and
// reading the output.
class Surfaces : public PixelCanvas {};

TEST_F(Surfaces, BitBltCopiesBetweenDevicesInLogicalUnits)
{
    auto source = DeviceContext::CreateMemory();
    source->SelectBitmap(Bitmap::Create(10, 10));
    source->FillRect({0, 0, 10, 10}, StockBrush(WHITE_BRUSH));
    source->SetPixel(2, 3, Rgb(200, 0, 0));

    // Each side maps its own rectangle, so a 200% destination stretches the source.
    Zoom(200);
    // The 4 x 4 source area starting at 2,3 lands on 8 x 8 pixels from 2,2, so the red source
    // pixel covers 2,2 to 3,3 and white begins at 4,4.
    dc->BitBlt(1, 1, 4, 4, *source, 2, 3, SRCCOPY);
    EXPECT_EQ(At(2, 2), Rgb(200, 0, 0));
    EXPECT_EQ(At(3, 3), Rgb(200, 0, 0));
    EXPECT_EQ(At(4, 4), kWhite);

    // A stretched copy scales the source pixel.
    Clear();
    // Text mode drops the 200% zoom, leaving the stretch to the two sizes in the call: 10 to 20
    // doubles each pixel, and source 2,3 covers 4,6 to 5,7.
    dc->SetMapMode(MM_TEXT);
    dc->StretchBlt(0, 0, 20, 20, *source, 0, 0, 10, 10, SRCCOPY);
    EXPECT_EQ(At(4, 6), Rgb(200, 0, 0));
    EXPECT_EQ(At(5, 7), Rgb(200, 0, 0));
    EXPECT_EQ(At(6, 6), kWhite);
}

TEST_F(Surfaces, BitBltFromPastTheSourceBitmapCopiesBlackThere)
{
    auto source = DeviceContext::CreateMemory();
    source->SelectBitmap(Bitmap::Create(10, 10));
    source->FillRect({0, 0, 10, 10}, StockBrush(WHITE_BRUSH));
    // The source ends at 10, so only its pixels 8 and 9 exist on each axis. They fill destination
    // 0 and 1, and from 2 on there is nothing to read.
    dc->BitBlt(0, 0, 4, 4, *source, 8, 8, SRCCOPY);
    EXPECT_EQ(At(1, 1), kWhite);
    EXPECT_EQ(At(2, 1), Rgb(0, 0, 0));
    EXPECT_EQ(At(1, 2), Rgb(0, 0, 0));
}

TEST_F(Surfaces, BitBltOntoItselfMovesOverlappingPixels)
{
    // Each pixel gets its own shade, so a copy from the wrong column is visible.
    for (int x = 0; x < 10; ++x)
        dc->SetPixel(x, 0, Rgb(x * 20, 0, 0));
    // Source and destination share pixels 2 to 9. Copying left to right in place would overwrite
    // pixel 2 before it is read and repeat the first two colours along the row.
    dc->BitBlt(2, 0, 10, 1, *dc, 0, 0, SRCCOPY);
    for (int x = 0; x < 10; ++x) {
        SCOPED_TRACE(x);
        EXPECT_EQ(At(x + 2, 0), Rgb(x * 20, 0, 0));
    }
}

TEST_F(Surfaces, ScrollDCMovesPixelsAndReportsTheUncoveredArea)
{
    // Every row is a grey equal to its number, so a pixel's colour tells which row it came from.
    for (int y = 0; y < kHeight; ++y)
        dc->FillRect({0, y, kWidth, y + 1}, SolidBrush(Rgb(y, y, y)));
    const Rect area{5, 5, 25, 25};
    Region update;
    Rect updateRect;
    // Moving up by 4 leaves the last four rows of the area, 21 to 24, without a source, and those
    // are the rows reported.
    ASSERT_TRUE(dc->ScrollDC(0, -4, &area, &area, &update, &updateRect));
    EXPECT_EQ(At(10, 5), Rgb(9, 9, 9));    // from row 9
    EXPECT_EQ(At(10, 20), Rgb(24, 24, 24));  // from row 24
    EXPECT_EQ(At(10, 21), Rgb(21, 21, 21));  // uncovered: left alone
    EXPECT_EQ(At(10, 25), Rgb(25, 25, 25));  // outside the area
    EXPECT_EQ(At(3, 10), Rgb(10, 10, 10));
    EXPECT_EQ(updateRect, (Rect{5, 21, 25, 25}));
    EXPECT_EQ(update, Region(Rect{5, 21, 25, 25}));

    // The distance follows the mapping; the uncovered area stays in device pixels.
    Zoom(200);
    const Rect logical{0, 0, 10, 10};
    // Two logical units are 4 pixels and the area is 20 x 20 pixels, so the strip 0,0 - 4,20 is
    // uncovered. The clip and the update region may be left out.
    ASSERT_TRUE(dc->ScrollDC(2, 0, &logical, nullptr, nullptr, &updateRect));
    EXPECT_EQ(updateRect, (Rect{0, 0, 4, 20}));

    // Without movement nothing is uncovered.
    ASSERT_TRUE(dc->ScrollDC(0, 0, &logical, nullptr, &update, &updateRect));
    EXPECT_TRUE(update.IsEmpty());
}

TEST(Bitmaps, FromBitsReadsPaddedRows)
{
    // 3 x 2 at 1 bit: each row padded to 16 bits.
    const unsigned char mono[] = {0b10100000, 0, 0b01000000, 0};
    const Bitmap m = Bitmap::FromBits(3, 2, 1, mono, sizeof mono);
    ASSERT_FALSE(m.IsNull());
    EXPECT_EQ(m.PixelAt(0, 0), Rgb(255, 255, 255));
    EXPECT_EQ(m.PixelAt(1, 0), Rgb(0, 0, 0));
    EXPECT_EQ(m.PixelAt(1, 1), Rgb(255, 255, 255));

    // 1 x 2 at 24 bits: blue, green, red, then a pad byte.
    const unsigned char colour[] = {1, 2, 3, 0, 30, 20, 10, 0};
    const Bitmap c = Bitmap::FromBits(1, 2, 24, colour, sizeof colour);
    ASSERT_FALSE(c.IsNull());
    EXPECT_EQ(c.PixelAt(0, 0), Rgb(3, 2, 1));
    EXPECT_EQ(c.PixelAt(0, 1), Rgb(10, 20, 30));
    // Column 1 is already outside a bitmap one pixel wide, though the row has a pad byte there.
    EXPECT_EQ(c.PixelAt(1, 0), CLR_INVALID);

    struct Row {
        const char* name;
        int width, height, bits;
        std::size_t bytes;
    };
    // Each row breaks one condition. Two padded rows of 4 bytes need 8, one more than the 7 given;
    // the depth of 8 fails although 16 bytes are plenty. The huge shape would take 2 to the power
    // of 42 bytes, so its size has to be worked out without wrapping in 32 bits.
    const Row bad[] = {
        {"too few bytes", 1, 2, 24, 7},
        {"unsupported depth", 1, 1, 8, 16},
        {"zero width", 0, 1, 32, 16},
        {"huge", 1 << 20, 1 << 20, 32, 16},
    };
    for (const Row& r : bad) {
        SCOPED_TRACE(r.name);
        const std::vector<unsigned char> bytes(r.bytes);
        EXPECT_TRUE(Bitmap::FromBits(r.width, r.height, r.bits, bytes.data(), bytes.size()).IsNull());
    }
}

namespace {

// A window host without a window: it lends out a 50 x 40 bitmap and keeps what it is told, so
// tests can count notices and compare rectangles.
class FakeWindow : public WindowHost {
public:
    FakeWindow() : buffer(Bitmap::Create(50, 40)) {}
    // The caret functions identify a window by its address, so its caret entry has to go before
    // the object does.
    ~FakeWindow() override { ForgetCaretWindow(this); }
    // The bitmap is returned by value, yet the tests find what devices drew by reading buffer, so
    // drawing on the returned bitmap has to reach the same pixels.
    Bitmap BackBuffer() override { return buffer; }
    void BackBufferChanged(const Rect& r) override { changed.push_back(r); }
    void CaretChanged() override { ++caretNotices; }

    Bitmap buffer;
    std::vector<Rect> changed;
    int caretNotices = 0;
};

} // namespace

TEST(WindowDevice, ReleasingReportsWhatWasDrawn)
{
    FakeWindow window;
    {
        // The inner scope destroys the device, and that is the moment the window is told; until
        // then changed stays empty.
        auto dc = DeviceContext::ForWindow(window);
        dc->SetMapMode(MM_ANISOTROPIC);
        dc->SetWindowExt(2, 2);
        dc->SetViewportExt(3, 3);
        dc->FillRect({2, 2, 6, 6}, StockBrush(WHITE_BRUSH));
        dc->FillRect({10, 4, 12, 8}, StockBrush(WHITE_BRUSH));
        EXPECT_TRUE(window.changed.empty());
    }
    ASSERT_EQ(window.changed.size(), 1u);
    // One rectangle covers both fills, in device pixels: 3,3 - 9,9 and 15,6 - 18,12 join to 3,3 -
    // 18,12, including the untouched strip between them.
    EXPECT_EQ(window.changed[0], (Rect{3, 3, 18, 12}));
    EXPECT_EQ(window.buffer.PixelAt(3, 3), Rgb(255, 255, 255));

    // Two devices on one window at once both draw; measuring alone reports nothing.
    window.changed.clear();
    {
        auto a = DeviceContext::ForWindow(window);
        auto b = DeviceContext::ForWindow(window);
        a->FillRect({0, 0, 1, 1}, StockBrush(WHITE_BRUSH));
        b->FillRect({49, 39, 50, 40}, StockBrush(WHITE_BRUSH));
        b->GetTextExtentPoint32("measure");
    }
    // Each device reports for itself, and the text measured on b adds no third notice.
    EXPECT_EQ(window.changed.size(), 2u);
    EXPECT_EQ(window.buffer.PixelAt(49, 39), Rgb(255, 255, 255));
    window.changed.clear();
    {
        auto dc = DeviceContext::ForWindow(window);
        dc->GetTextMetrics();
        Rect box;
        EXPECT_EQ(dc->GetClipBox(&box), SIMPLEREGION);
        EXPECT_EQ(box, (Rect{0, 0, 50, 40}));
    }
    EXPECT_TRUE(window.changed.empty());
}

TEST(Caret, ShowsOnlyWhenEveryHideIsMatched)
{
    FakeWindow window;
    FakeWindow other;
    ASSERT_TRUE(CreateCaret(&window, 2, 15));
    EXPECT_FALSE(CaretOf(&window).visible);  // made hidden
    EXPECT_TRUE(SetCaretPos(&window, 7, 9));
    EXPECT_TRUE(ShowCaret(&window));
    CaretView view = CaretOf(&window);
    EXPECT_TRUE(view.visible);
    // The caret's position is its top left corner: 7,9 with a size of 2 x 15 ends at 9,24.
    EXPECT_EQ(view.rect, (Rect{7, 9, 9, 24}));
    // The other window has no caret yet, so it can't be shown or moved, and asking for its view is
    // still allowed.
    EXPECT_FALSE(CaretOf(&other).visible);
    EXPECT_FALSE(ShowCaret(&other));
    EXPECT_FALSE(SetCaretPos(&other, 1, 1));

    // Two hides need two shows; after the first show one hide is still open.
    HideCaret(&window);
    HideCaret(&window);
    ShowCaret(&window);
    EXPECT_FALSE(CaretOf(&window).visible);
    ShowCaret(&window);
    EXPECT_TRUE(CaretOf(&window).visible);
    ShowCaret(&window);  // extra shows do not bank
    HideCaret(&window);
    EXPECT_FALSE(CaretOf(&window).visible);
    // Makes the caret visible again, so the checks below can tell whether the other window's calls
    // disturbed it.
    ShowCaret(&window);

    // Another window's caret is its own: making, moving and destroying it
    // leaves the first window's as it was.
    const int before = window.caretNotices;
    ASSERT_TRUE(CreateCaret(&other, 1, 10));
    ASSERT_TRUE(SetCaretPos(&other, 3, 4));
    ASSERT_TRUE(ShowCaret(&other));
    EXPECT_TRUE(DestroyCaret(&other));
    // A caret can be destroyed once; the second call finds none and fails.
    EXPECT_FALSE(DestroyCaret(&other));
    EXPECT_EQ(window.caretNotices, before);
    EXPECT_TRUE(CaretOf(&window).visible);
    EXPECT_EQ(GetCaretPos(&window), (Point{7, 9}));
    EXPECT_TRUE(DestroyCaret(&window));
    EXPECT_FALSE(CaretOf(&window).visible);
}

TEST(PrintedPage, DrawsInDevicePixelsWithoutInvertingOrXor)
{
    QImage page(60, 40, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.scale(3, 3);  // whatever the caller set, the device draws in device pixels
    DeviceCaps caps;
    caps.dpiX = caps.dpiY = 600;
    caps.horzRes = 60;
    caps.vertRes = 40;
    auto dc = CreatePainterDevice(painter, caps);
    EXPECT_TRUE(dc->IsPrinting());
    EXPECT_FALSE(dc->IsRaster());
    EXPECT_EQ(dc->GetDeviceCaps(LOGPIXELSY), 600);

    dc->FillRect({2, 2, 4, 4}, StockBrush(BLACK_BRUSH));
    // A page can't be read back, so inverting is refused. The line in XOR mode below is left out
    // as well, which the white pixel at 20,30 confirms.
    EXPECT_FALSE(dc->InvertRect({10, 10, 20, 20}));
    dc->SetROP2(R2_XORPEN);
    dc->MoveTo(0, 30);
    dc->LineTo(50, 30);
    EXPECT_EQ(dc->GetPixel(2, 2), CLR_INVALID);
    EXPECT_FALSE(dc->ScrollDC(0, 1, nullptr, nullptr, nullptr, nullptr));
    // The device draws through the painter, so it is released before the painter ends and the
    // image is read.
    dc.reset();
    painter.end();

    // The fill covers pixels 2 and 3 on each axis. Had the painter's scale of 3 stayed in force,
    // it would have landed on 6 to 11.
    EXPECT_EQ(page.pixel(2, 2), qRgb(0, 0, 0));
    EXPECT_EQ(page.pixel(3, 3), qRgb(0, 0, 0));
    EXPECT_EQ(page.pixel(4, 4), qRgb(255, 255, 255));
    EXPECT_EQ(page.pixel(15, 15), qRgb(255, 255, 255));
    EXPECT_EQ(page.pixel(20, 30), qRgb(255, 255, 255));
}

TEST(PrintedPage, PdfPageReportsItsLayoutAndTakesText)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The writer sends its output to this buffer, which has to be open before painting begins.
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(600);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                     QMarginsF(0.25, 0.5, 0.25, 0.5), QPageLayout::Inch));
    // At 600 dots per inch, Letter's 8.5 x 11 inches are 5100 x 6600 pixels. The margins of 0.25
    // and 0.5 inch give the offsets 150 and 300, and the printable width is 5100 - 2 * 150 = 4800.
    const DeviceCaps caps = CapsOfPaintDevice(writer);
    EXPECT_EQ(caps.dpiX, 600);
    EXPECT_EQ(caps.physicalWidth, 5100);
    EXPECT_EQ(caps.physicalHeight, 6600);
    EXPECT_EQ(caps.physicalOffsetX, 150);
    EXPECT_EQ(caps.physicalOffsetY, 300);
    EXPECT_EQ(caps.horzRes, 4800);

    QPainter painter(&writer);
    auto dc = CreatePainterDevice(painter, caps);
    dc->SetMapMode(MM_ANISOTROPIC);
    dc->SetWindowExt(72, 72);
    // 72 logical units span one inch of 600 pixels, so the coordinates below are in points and the
    // text starts at device 600,600.
    dc->SetViewportExt(dc->GetDeviceCaps(LOGPIXELSX), dc->GetDeviceCaps(LOGPIXELSY));
    EXPECT_EQ(dc->GetDeviceCaps(PHYSICALOFFSETX), 150);
    LogFont lf;
    lf.height = -12;
    lf.faceName = "Times New Roman";
    dc->SelectFont(Font::Create(lf));
    EXPECT_TRUE(dc->TextOut(72, 72, "Fade in."));
    EXPECT_TRUE(dc->Rectangle(36, 36, 540, 720));
    dc.reset();
    // Ending the painter completes the document, so the bytes are examined only afterwards.
    EXPECT_TRUE(painter.end());
    EXPECT_TRUE(bytes.startsWith("%PDF"));
}
