// The print area and the cache of the default printer's rectangles.
#include "QWPrintArea.h"

#include "PrinterDC.h"
#include "QWDefaultPrinter.h"
#include "QWPrintContext.h"
#include "QWPrinterMetrics.h"

namespace {

// Narrower paper than this is taken for a printer that answered nonsense.
const std::int32_t kNarrowestPaper = 288;

// Answers paper, margin and printable rectangles in points from one of two places: the device of a
// platform print context that is no preview, measured again on each call, or a static cache of the
// default printer's rectangles. The three default getters go through FilledCache, which runs
// ReadDefaultPrinter while the filled flag is down, and ForgetDefaultPrinter lowers that flag so
// the next question measures again.
struct DefaultPrinterCache {
    bool filled = false;
    QSRect paper;
    QSRect margin;
    QSRect printable;
};

DefaultPrinterCache& Cache()
{
    static DefaultPrinterCache cache;
    return cache;
}

const DefaultPrinterCache& FilledCache()
{
    // ReadDefaultPrinter writes to this same static cache, so a temporary QWPrintArea is enough to
    // fill it.
    if (!Cache().filled)
        QWPrintArea().ReadDefaultPrinter();
    return Cache();
}

// The device of a platform print context that measures itself; none for a
// preview or any other context.
pdfdriver::PrinterDC* MeasuredDevice(QSPrintContextImp& context)
{
    auto* platform = dynamic_cast<QWPrintContext*>(&context);
    return platform && !platform->IsPreview() ? platform->GetDevice() : nullptr;
}

} // namespace

QSRect QWPrintArea::GetDefaultPaperRect() { return FilledCache().paper; }

QSRect QWPrintArea::GetDefaultMarginRect() { return FilledCache().margin; }

QSRect QWPrintArea::GetDefaultPrintableRect() { return FilledCache().printable; }

QSRect QWPrintArea::GetPaperRect(QSPrintContextImp& context)
{
    return MeasureOr(context, &PaperRectInPoints, &QWPrintArea::GetDefaultPaperRect);
}

QSRect QWPrintArea::GetMarginRect(QSPrintContextImp& context)
{
    return MeasureOr(context, &MarginRectInPoints, &QWPrintArea::GetDefaultMarginRect);
}

// The fallback is passed as a member pointer, so the default printer is read only when the context
// has no device to measure.
QSRect QWPrintArea::MeasureOr(QSPrintContextImp& context, QSRect (*measure)(const gdi::DeviceCaps*),
                              QSRect (QWPrintArea::*fallback)())
{
    const pdfdriver::PrinterDC* device = MeasuredDevice(context);
    if (!device)
        return (this->*fallback)();
    const gdi::DeviceCaps caps = ReadDeviceCaps(device->DC());
    return measure(&caps);
}

QSRect QWPrintArea::GetPrintableRect(QSPrintContextImp& context)
{
    if (!MeasuredDevice(context))
        return GetDefaultPrintableRect();
    QSRect rect;
    context.GetPrintableRect(rect);
    return rect;
}

void QWPrintArea::ReadDefaultPrinter()
{
    DefaultPrinterCache& cache = Cache();
    gdi::DeviceCaps caps;
    // A printer that answers without a resolution counts as not found, because points come from
    // dividing by its dots per inch.
    const bool found = GetDefaultPrinterCaps(caps) && HasResolution(caps);
    cache.paper = PaperRectInPoints(found ? &caps : nullptr);
    cache.margin = MarginRectInPoints(found ? &caps : nullptr);
    if (found) {
        const QSSize size = PrintableSizeInPoints(caps);
        cache.printable = QSRect(0, 0, size.width, size.height);
    } else {
        cache.printable = LetterMarginRect();
    }
    // All three rectangles are replaced together so they describe one sheet. At 300 dpi, 1199
    // pixels give 287 points and fall back to Letter, while 1200 give 288 and are kept.
    if (cache.paper.width < kNarrowestPaper) {
        cache.paper = LetterPaperRect();
        cache.margin = LetterMarginRect();
        cache.printable = LetterMarginRect();
    }
    cache.filled = true;
}

// The offset is not in the cache, so each call asks the printer source.
QSPoint QWPrintArea::DefaultPrinterOffsetInPoints()
{
    gdi::DeviceCaps caps;
    return GetDefaultPrinterCaps(caps) ? PrintableOffsetInPoints(caps) : QSPoint(0, 0);
}

void QWPrintArea::ForgetDefaultPrinter() { Cache().filled = false; }
