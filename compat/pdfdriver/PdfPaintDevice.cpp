// PDF paint devices: the paper's measurements as a painter asks for them.
#include "PdfPaintDevice.h"

#include <cmath>

namespace pdfdriver {

// Presents the paper to QPainter as a raster surface: the engine created here receives the
// painting, while metric answers size and resolution queries from the same paper size and dots per
// inch, so layout and page content agree.
PdfPaintDevice::PdfPaintDevice(PdfDocument& document, double paperWidth, double paperHeight, int dotsPerInch)
    : mEngine(std::make_unique<PdfPaintEngine>(document, paperHeight, dotsPerInch)), mPaperWidth(paperWidth),
      mPaperHeight(paperHeight), mDotsPerInch(dotsPerInch)
{
}

PdfPaintDevice::~PdfPaintDevice() = default;

// Sizes are kept in points, 72 to the inch, and rounded to the nearest whole unit: 612 points at
// 600 dpi give 5100 pixels and 216 mm. Metrics not handled here fall to QPaintDevice.
int PdfPaintDevice::metric(PaintDeviceMetric metric) const
{
    const auto pixels = [&](double points) { return static_cast<int>(std::lround(points * mDotsPerInch / 72.0)); };
    const auto millimetres = [](double points) { return static_cast<int>(std::lround(points * 25.4 / 72.0)); };
    switch (metric) {
    case PdmWidth:
        return pixels(mPaperWidth);
    case PdmHeight:
        return pixels(mPaperHeight);
    case PdmWidthMM:
        return millimetres(mPaperWidth);
    case PdmHeightMM:
        return millimetres(mPaperHeight);
    case PdmNumColors:
        return 1 << 24;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return mDotsPerInch;
    case PdmDevicePixelRatio:
        return 1;
    default:
        return QPaintDevice::metric(metric);
    }
}

} // namespace pdfdriver
