// Printer measurements in points.
#include "QWPrinterMetrics.h"

#include "QSPrintArea.h"
#include "QWGraphicsImp.h"

#include <cstdint>

namespace {

// Turns a device's pixel measurements into points, dividing each by the dots per inch of its own
// axis. ReadDeviceCaps gathers the numbers and the other functions work on that copy without
// touching the device. Paper sizes are truncated in integer arithmetic, while offsets and
// printable sizes go through InchesToPoints. A missing resolution is caught before the division
// and answered with Letter sizes or a zero offset.
const std::int32_t kHalfInch = 36;

// Device pixels to inches to points, rounding as inches round to points.
std::int32_t PixelsToPoints(int pixels, int dotsPerInch)
{
    // The cast keeps the fraction of an inch that integer division would drop: 150 pixels at 600
    // dpi are 0.25 inch, not 0.
    return InchesToPoints(static_cast<double>(pixels) / dotsPerInch);
}

} // namespace

gdi::DeviceCaps ReadDeviceCaps(const gdi::DeviceContext& device)
{
    gdi::DeviceCaps caps;
    caps.dpiX = device.GetDeviceCaps(gdi::LOGPIXELSX);
    caps.dpiY = device.GetDeviceCaps(gdi::LOGPIXELSY);
    caps.horzRes = device.GetDeviceCaps(gdi::HORZRES);
    caps.vertRes = device.GetDeviceCaps(gdi::VERTRES);
    caps.physicalWidth = device.GetDeviceCaps(gdi::PHYSICALWIDTH);
    caps.physicalHeight = device.GetDeviceCaps(gdi::PHYSICALHEIGHT);
    caps.physicalOffsetX = device.GetDeviceCaps(gdi::PHYSICALOFFSETX);
    caps.physicalOffsetY = device.GetDeviceCaps(gdi::PHYSICALOFFSETY);
    return caps;
}

bool HasResolution(const gdi::DeviceCaps& caps) { return caps.dpiX > 0 && caps.dpiY > 0; }

QSRect PaperRectInPoints(const gdi::DeviceCaps* caps)
{
    if (!caps || !HasResolution(*caps))
        return QSPrintAreaImp::LetterPaperRect();
    // The product is taken in 64 bits so that multiplying by 72 cannot overflow. 4961 pixels at
    // 600 dpi come to 595.32 and give 595 points.
    return QSRect(0, 0, static_cast<std::int32_t>(std::int64_t{caps->physicalWidth} * 72 / caps->dpiX),
                  static_cast<std::int32_t>(std::int64_t{caps->physicalHeight} * 72 / caps->dpiY));
}

QSRect MarginRectInPoints(const gdi::DeviceCaps* caps)
{
    const QSRect paper = PaperRectInPoints(caps);
    // The size loses two half inches because the origin moves in by one: a sheet of 612 by 792
    // gives 540 by 720 at (36, 36).
    return QSRect(paper.left + kHalfInch, paper.top + kHalfInch, paper.width - 2 * kHalfInch,
                  paper.height - 2 * kHalfInch);
}

QSPoint PrintableOffsetInPoints(const gdi::DeviceCaps& caps)
{
    if (!HasResolution(caps))
        return QSPoint(0, 0);
    return QSPoint(PixelsToPoints(caps.physicalOffsetX, caps.dpiX), PixelsToPoints(caps.physicalOffsetY, caps.dpiY));
}

QSSize PrintableSizeInPoints(const gdi::DeviceCaps& caps)
{
    if (!HasResolution(caps)) {
        const QSRect letter = QSPrintAreaImp::LetterMarginRect();
        return QSSize(letter.width, letter.height);
    }
    return QSSize(PixelsToPoints(caps.horzRes, caps.dpiX), PixelsToPoints(caps.vertRes, caps.dpiY));
}
