// The print context, print area and print spec: pages in points from the paper corner, measured from the right device.
#include "PrinterTestSupport.h"
#include "QSException.h"
#include "QSPrintArea.h"
#include "QWPrintArea.h"
#include "QWPrintContext.h"
#include "QWPrintFactory.h"
#include "QWPrinterMetrics.h"

#include <gtest/gtest.h>

using printtest::InstalledPrinter;
using printtest::MakePrinter;
using printtest::PrinterCaps;

TEST(QWPrintContext, EveryPageIsInPointsFromThePaperCorner)
{
    // 600 dots per inch, letter paper, a quarter inch the printer cannot reach.
    auto printer = MakePrinter(PrinterCaps(600, 8.5, 11, 0.25));
    // The context borrows the printer: the unique_ptr keeps ownership and outlives the context.
    QWPrintContext context(printer.get());
    ASSERT_TRUE(context.StartDoc("doc"));
    // The second page is checked as well, so a mapping set up only once and lost between pages
    // would show.
    for (int page = 0; page < 2; ++page) {
        SCOPED_TRACE(page);
        context.StartPage(page);
        gdi::DeviceContext& dc = printer->DC();
        EXPECT_EQ(dc.GetMapMode(), gdi::MM_ANISOTROPIC);
        // A quarter inch is 150 dots at 600 dpi, or 18 points. With 72 units mapped to 600 dots, x
        // = 90 lands on (90 - 18) * 600 / 72 = 600.
        EXPECT_EQ(dc.GetWindowOrg(), (gdi::Point{18, 18}));
        EXPECT_EQ(dc.GetWindowExt(), (gdi::Size{72, 72}));
        EXPECT_EQ(dc.GetViewportExt(), (gdi::Size{600, 600}));
        // The paper corner lies an offset before the device's first pixel.
        EXPECT_EQ(dc.LPtoDP(gdi::Point{18, 18}), (gdi::Point{0, 0}));
        EXPECT_EQ(dc.LPtoDP(gdi::Point{90, 18}), (gdi::Point{600, 0}));
        EXPECT_GT(context.EndPage(), 0);
    }
    EXPECT_TRUE(context.EndDoc());

    QSPoint offset;
    context.GetPageOffset(offset);
    EXPECT_EQ(offset, QSPoint(18, 18));
    QSRect printable;
    context.GetPrintableRect(printable);
    // Letter paper is 5100 by 6600 dots; less 150 on each side that leaves 4800 by 6300, or 576 by
    // 756 points.
    EXPECT_EQ(printable, QSRect(0, 0, 576, 756)) << "the context's own device, not the default printer's";
}

TEST(QWPrintContext, WithoutADeviceNothingStarts)
{
    // StartDoc and EndDoc report the lack of a device as false and EndPage as a negative number.
    // StartPage has no result to report through, so it throws.
    QWPrintContext context(nullptr);
    EXPECT_FALSE(context.StartDoc("doc"));
    EXPECT_FALSE(context.EndDoc());
    EXPECT_THROW(context.StartPage(0), QSException);
    EXPECT_LT(context.EndPage(), 0);
}

TEST(QWPrintContext, APreviewPlacesThePageByTheDefaultPrinter)
{
    // Half an inch is 150 dots at 300 dpi, or 36 points. The preview device has no offset of its
    // own, so an answer of 36 can only come from the default printer.
    const gdi::DeviceCaps defaultCaps = PrinterCaps(300, 8.5, 11, 0.5);
    InstalledPrinter installed(&defaultCaps);
    auto preview = MakePrinter(PrinterCaps(96, 8.5, 11, 0), true);
    QWPrintContext context(preview.get());
    QSPoint offset;
    context.GetPageOffset(offset);
    EXPECT_EQ(offset, QSPoint(36, 36));
    EXPECT_GT(installed.asked, 0);
    QWPrintArea area;
    EXPECT_EQ(area.GetPaperRect(context), area.GetDefaultPaperRect());
}

TEST(PrinterMetrics, MeasuresInPointsWithoutDividingByZero)
{
    struct Row {
        const char* name;
        gdi::DeviceCaps caps;
        QSRect paper;
        QSRect margin;
        QSPoint offset;
        QSSize printable;
    };
    gdi::DeviceCaps a4 = PrinterCaps(600, 8.27, 11.69, 0.25);
    // Only the horizontal resolution is cleared below, which is enough to make the whole device
    // fall back to letter instead of mixing measured and assumed sizes.
    gdi::DeviceCaps noResolution = PrinterCaps(600, 8.5, 11, 0.25);
    noResolution.dpiX = 0;
    // A4 comes to about 595.4 by 841.7 points and the paper is cut to 595 by 841; the margin
    // rectangle takes 36 off each side of that, 595 - 72 = 523. The printable size is rounded
    // instead: about 805.7 gives 806.
    const Row rows[] = {
        {"600 dpi letter", PrinterCaps(600, 8.5, 11, 0.25), QSRect(0, 0, 612, 792), QSRect(36, 36, 540, 720),
         QSPoint(18, 18), QSSize(576, 756)},
        {"600 dpi A4, truncating", a4, QSRect(0, 0, 595, 841), QSRect(36, 36, 523, 769), QSPoint(18, 18),
         QSSize(559, 806)},
        {"no resolution: letter", noResolution, QSRect(0, 0, 612, 792), QSRect(36, 36, 540, 720), QSPoint(0, 0),
         QSSize(540, 720)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(PaperRectInPoints(&r.caps), r.paper);
        EXPECT_EQ(MarginRectInPoints(&r.caps), r.margin);
        EXPECT_EQ(PrintableOffsetInPoints(r.caps), r.offset);
        EXPECT_EQ(PrintableSizeInPoints(r.caps), r.printable);
    }
    // Without any measurements the paper is taken to be letter.
    EXPECT_EQ(PaperRectInPoints(nullptr), QSRect(0, 0, 612, 792));
}

TEST(QWPrintArea, TheDefaultPrinterIsReadOnceAndNonsenseFallsBackToLetter)
{
    struct Row {
        const char* name;
        bool hasPrinter;
        gdi::DeviceCaps caps;
        QSRect paper;
        QSRect margin;
        QSRect printable;
    };
    // Paper only 200 points wide is rejected although its height is sound, and all three
    // rectangles then come from letter. In that case the printable area is the margin rectangle,
    // starting at (36, 36), not the whole sheet.
    const Row rows[] = {
        {"letter printer", true, PrinterCaps(600, 8.5, 11, 0.25), QSRect(0, 0, 612, 792), QSRect(36, 36, 540, 720),
         QSRect(0, 0, 576, 756)},
        {"paper of 200 points", true, PrinterCaps(72, 200.0 / 72, 11, 0), QSRect(0, 0, 612, 792),
         QSRect(36, 36, 540, 720), QSRect(36, 36, 540, 720)},
        {"no default printer", false, {}, QSRect(0, 0, 612, 792), QSRect(36, 36, 540, 720),
         QSRect(36, 36, 540, 720)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // A source is installed even in the row without a printer; it answers false, which is a
        // different case from having no source.
        InstalledPrinter installed(r.hasPrinter ? &r.caps : nullptr);
        // Made anew for each row, since an area keeps the measurements it has read.
        QWPrintArea area;
        EXPECT_EQ(area.GetDefaultPaperRect(), r.paper);
        EXPECT_EQ(area.GetDefaultMarginRect(), r.margin);
        EXPECT_EQ(area.GetDefaultPrintableRect(), r.printable);
        EXPECT_EQ(QSPrintAreaInfo().GetPrintableRect(), QSPrintAreaImp::LetterMarginRect())
            << "without a print factory the handle answers letter";
        // The count is taken after the getters have run, so any reading they needed is already
        // included and one more call must not add to it.
        const int asked = installed.asked;
        area.GetDefaultPaperRect();
        EXPECT_EQ(installed.asked, asked) << "kept, not asked again";
    }
}

TEST(QWPrintFactory, SpecsAndAreas)
{
    QWPrintFactory factory;
    EXPECT_TRUE(factory.NewPrintArea());
    const auto spec = factory.NewPrintSpec();
    EXPECT_EQ(spec->GetName(), "");
    EXPECT_EQ(spec->NewPrintContext(), nullptr) << "a spec without a device makes no context";

    const gdi::DeviceCaps caps = PrinterCaps(300, 8.5, 11, 0);
    InstalledPrinter installed(&caps);
    // With the factory alive the same handle now answers from the installed printer. Its offset is
    // 0, so the whole sheet is printable, where the letter fallback would give the margin
    // rectangle.
    EXPECT_EQ(QSPrintAreaInfo().GetPrintableRect(), QSRect(0, 0, 612, 792));
    auto printer = MakePrinter(caps);
    // The spec is a temporary that is gone after this statement, so the context must work without
    // it. The printer is declared earlier and outlives the context, which the unique_ptr deletes.
    std::unique_ptr<QSPrintContextImp> context(QWPrintSpec("Printer", printer.get()).NewPrintContext());
    ASSERT_TRUE(context);
    EXPECT_TRUE(context->StartDoc("doc"));
}
