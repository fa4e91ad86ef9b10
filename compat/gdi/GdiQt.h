// The Qt side of the device layer: our values as Qt values, and devices on surfaces that Qt owns (host widgets, printers, PDF pages).
#pragma once

// Quirks kept in mind here:
// - A paint device takes one active QPainter at a time, so raster devices open a
//   painter for each operation only, and a painter the caller also draws with is
//   saved and restored around each operation. A printer's own painter is saved once
//   a page instead: the PDF engine writes every restored state into the page.
// - Raster operations (XOR, NOT) need aliased drawing on a 32-bit image; printers and
//   PDF pages have none, so inverting and XOR drawing are skipped there.

#include "Bitmap.h"
#include "DeviceContext.h"
#include "GdiTypes.h"
#include "Region.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QRegion>
#include <memory>

class QPainter;
class QPaintDevice;

namespace gdi {

struct RegionData {
    QRegion region;
};

struct BitmapData {
    QImage image;  // always a 32-bit format
};

inline QRect ToQRect(const Rect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }
inline Rect FromQRect(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }
inline QColor ToQColor(ColorRef c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }
inline ColorRef FromQRgb(QRgb c) { return Rgb(qRed(c), qGreen(c), qBlue(c)); }

QRegion ToQRegion(const Region& region);
Region FromQRegion(const QRegion& region);

// The pixels of a bitmap; a null bitmap gives a null image. Host widgets paint their
// back buffer from this.
const QImage& ImageOf(const Bitmap& bitmap);
// A bitmap over a copy of the image, converted to a 32-bit format when needed.
Bitmap BitmapFromImage(const QImage& image);

// The capabilities of a printer or PDF page: its resolution, printable size and paper
// size from its page layout.
DeviceCaps CapsOfPaintDevice(const QPaintDevice& device);

// A device drawing through a painter that the caller owns and keeps active (a printer
// or PDF page). Device pixels are the paint device's own, under an identity transform.
std::unique_ptr<DeviceContext> CreatePainterDevice(QPainter& painter, const DeviceCaps& caps);

} // namespace gdi
