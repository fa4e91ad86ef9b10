// Device contexts: rectangles, ellipses, lines, pixels and regions, with the GDI edge rules.
#include "DeviceContext.h"

#include "DeviceCanvas.h"

#include <QPainterPath>
#include <QPolygon>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

namespace gdi {
namespace {

void FillArea(QPainter& painter, const QRegion& area, const QColor& color)
{
    for (const QRect& r : area)
        painter.fillRect(r, color);
}

// Every pixel whose centre lies inside the ellipse that fills the box, one row at a
// time so that no pixel is painted twice under a mix mode. Qt's sampling of the same
// ellipse (as a path or a region) drops the top row.
void FillEllipse(QPainter& painter, const QRect& box, const QColor& color)
{
    if (box.isEmpty())
        return;
    const double rx = box.width() / 2.0;
    const double ry = box.height() / 2.0;
    const double cx = box.left() + rx;
    const double cy = box.top() + ry;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        const double dy = (y + 0.5 - cy) / ry;
        const double half = rx * std::sqrt(std::max(0.0, 1.0 - dy * dy));
        const int first = static_cast<int>(std::ceil(cx - half - 0.5));
        const int last = static_cast<int>(std::floor(cx + half - 0.5));
        if (first <= last)
            painter.fillRect(QRect(first, y, last - first + 1, 1), color);
    }
}

// Inverting flips the colour bits of each pixel and leaves alpha alone.
void InvertPixels(QImage& image, const QRegion& area)
{
    for (const QRect& r : area.intersected(image.rect())) {
        for (int y = r.top(); y <= r.bottom(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = r.left(); x <= r.right(); ++x)
                line[x] ^= 0x00FFFFFFu;
        }
    }
}

bool IsNullPen(const Pen& pen)
{
    return (pen.style & PS_STYLE_MASK) == PS_NULL;
}

Qt::PenCapStyle CapOf(const Pen& pen)
{
    return (pen.style & PS_ENDCAP_SQUARE) ? Qt::SquareCap : Qt::RoundCap;
}

// Where a wide pen's centre line runs, as GDI centres it: an odd width on the pixel,
// an even width on the pixel's top-left corner (2 wide at y = 10 covers rows 9 and 10).
QPointF WidePenCentre(int width)
{
    return width % 2 == 1 ? QPointF(0.5, 0.5) : QPointF(0, 0);
}

// The pixels of a one-pixel line from a up to, not including, b.
QPolygon LinePixels(QPoint a, QPoint b)
{
    QPolygon pixels;
    const int dx = std::abs(b.x() - a.x());
    const int dy = -std::abs(b.y() - a.y());
    const int sx = a.x() < b.x() ? 1 : -1;
    const int sy = a.y() < b.y() ? 1 : -1;
    int err = dx + dy;
    int x = a.x();
    int y = a.y();
    while (x != b.x() || y != b.y()) {
        pixels << QPoint(x, y);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
    return pixels;
}

} // namespace

bool DeviceContext::FillRect(const Rect& r, const Brush& brush)
{
    DeviceCanvas canvas(*this);
    if (!canvas.Usable())
        return false;
    if (brush.style == BS_NULL)
        return true;
    const QRect device = DeviceBox(LPtoDP(r));
    if (device.isEmpty())
        return true;
    canvas.Painter().fillRect(device, ToQColor(brush.color));
    canvas.Touch(device);
    return true;
}

bool DeviceContext::FrameRect(const Rect& r, const Brush& brush)
{
    DeviceCanvas canvas(*this);
    if (!canvas.Usable())
        return false;
    if (brush.style == BS_NULL)
        return true;
    const QRect outer = DeviceBox(LPtoDP(r));
    if (outer.isEmpty())
        return true;
    const Rect n = Normalised(r);
    QRegion frame(outer);
    if (n.Width() > 2 && n.Height() > 2)
        frame -= QRegion(DeviceBox(LPtoDP(Rect{n.left + 1, n.top + 1, n.right - 1, n.bottom - 1})));
    FillArea(canvas.Painter(), frame, ToQColor(brush.color));
    canvas.Touch(outer);
    return true;
}

bool DeviceContext::InvertRect(const Rect& r)
{
    DeviceCanvas canvas(*this);
    if (!canvas.IsRaster())
        return false;
    const QRect device = DeviceBox(LPtoDP(r));
    InvertPixels(*canvas.Image(), canvas.Drawable().intersected(device));
    canvas.Touch(device);
    return true;
}

// The pen's band runs along the first and last pixel rows and columns of the device
// rectangle, centred on them for wide pens; the brush fills what lies inside the band.
// With a null pen the fill stops one pixel short on the right and at the bottom.
bool DeviceContext::DrawRectangleShape(const Rect& device, bool rounded, int cornerWidth, int cornerHeight)
{
    DeviceCanvas canvas(*this);
    if (!canvas.Usable())
        return false;
    const QRect outer = DeviceBox(device);
    if (outer.isEmpty())
        return true;
    const Pen& pen = state_.pen;
    const Brush& brush = state_.brush;
    const bool nullPen = IsNullPen(pen);
    const int pw = nullPen ? 0 : (pen.width == 0 ? 1 : std::max(1, DeviceLengthX(pen.width)));
    const int half = pw / 2;
    QPainter& painter = canvas.Painter();

    if (rounded) {
        // The outline runs through the centres of the box's first and last pixels, as
        // the rectangle's band does: an odd wide pen is centred on a pixel, an even one
        // on the line between two.
        const qreal shift = pw % 2 == 1 && pw > 1 ? 0.5 : 0.0;
        const QRectF box(outer.left() + shift, outer.top() + shift, outer.width() - 1, outer.height() - 1);
        const qreal rx = DeviceLengthX(cornerWidth) / 2.0;
        const qreal ry = DeviceLengthY(cornerHeight) / 2.0;
        const bool ellipse = cornerWidth == 0 && cornerHeight == 0;
        QColor fill = ToQColor(brush.color);
        if (brush.style != BS_NULL && canvas.ApplyMix(state_.rop2, fill)) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(fill);
            if (nullPen && ellipse)
                // Without a pen only the right column and bottom row go, as for a
                // rectangle; Qt's sampling of the path would drop the top row too.
                FillEllipse(painter, outer.adjusted(0, 0, -1, -1), fill);
            else if (ellipse)
                painter.drawEllipse(box);
            else
                painter.drawRoundedRect(box, rx, ry, Qt::AbsoluteSize);
        }
        QColor line = ToQColor(pen.color);
        if (!nullPen && canvas.ApplyMix(state_.rop2, line)) {
            painter.setPen(QPen(line, pw == 1 ? 0 : pw));
            painter.setBrush(Qt::NoBrush);
            if (ellipse)
                painter.drawEllipse(box);
            else
                painter.drawRoundedRect(box, rx, ry, Qt::AbsoluteSize);
        }
        canvas.Touch(outer.adjusted(-half - 1, -half - 1, pw + 1, pw + 1));
        return true;
    }

    QRect inside;
    QRegion band;
    if (nullPen) {
        inside = outer.adjusted(0, 0, -1, -1);
    } else {
        const QRect bandOuter(QPoint(outer.left() - half, outer.top() - half),
                              QPoint(outer.right() - half + pw - 1, outer.bottom() - half + pw - 1));
        inside = QRect(QPoint(bandOuter.left() + pw, bandOuter.top() + pw),
                       QPoint(bandOuter.right() - pw, bandOuter.bottom() - pw));
        band = QRegion(bandOuter);
        if (inside.isValid())
            band -= QRegion(inside);
    }
    QColor fill = ToQColor(brush.color);
    if (brush.style != BS_NULL && inside.isValid() && canvas.ApplyMix(state_.rop2, fill))
        painter.fillRect(inside, fill);
    QColor line = ToQColor(pen.color);
    if (!band.isEmpty() && canvas.ApplyMix(state_.rop2, line))
        FillArea(painter, band, line);
    canvas.Touch(band.isEmpty() ? outer : band.boundingRect());
    return true;
}

bool DeviceContext::Rectangle(int left, int top, int right, int bottom)
{
    return DrawRectangleShape(LPtoDP(Rect{left, top, right, bottom}), false, 0, 0);
}

bool DeviceContext::Ellipse(int left, int top, int right, int bottom)
{
    return DrawRectangleShape(LPtoDP(Rect{left, top, right, bottom}), true, 0, 0);
}

bool DeviceContext::RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight)
{
    // A zero corner would read as an ellipse below; a square corner is meant.
    return DrawRectangleShape(LPtoDP(Rect{left, top, right, bottom}), true, std::max(cornerWidth, 1),
                              std::max(cornerHeight, 1));
}

bool DeviceContext::MoveTo(int x, int y, Point* previous)
{
    if (previous)
        *previous = state_.currentPosition;
    state_.currentPosition = {x, y};
    return true;
}

bool DeviceContext::LineTo(int x, int y)
{
    AddLineSegment(LPtoDP(state_.currentPosition), LPtoDP(Point{x, y}));
    state_.currentPosition = {x, y};
    return true;
}

bool DeviceContext::Polyline(const Point* points, int count)
{
    if (!points || count < 2)
        return false;
    for (int i = 1; i < count; ++i)
        AddLineSegment(LPtoDP(points[i - 1]), LPtoDP(points[i]));
    return true;
}

void DeviceContext::AddLineSegment(Point from, Point to)
{
    if (recordingPath_)
        path_.emplace_back(from, to);
    else
        DrawLineSegment(from, to);
}

bool DeviceContext::BeginPath()
{
    path_.clear();
    recordingPath_ = true;
    return true;
}

bool DeviceContext::EndPath()
{
    if (!recordingPath_)
        return false;
    recordingPath_ = false;
    return true;
}

bool DeviceContext::StrokePath()
{
    if (recordingPath_ || path_.empty())
        return false;
    const std::vector<std::pair<Point, Point>> segments = std::exchange(path_, {});
    const Pen& pen = state_.pen;
    if (IsNullPen(pen))
        return true;
    DeviceCanvas canvas(*this);
    if (!canvas.Usable())
        return false;
    QColor color = ToQColor(pen.color);
    if (!canvas.ApplyMix(state_.rop2, color))
        return true;
    QPainter& painter = canvas.Painter();
    const int pw = pen.width == 0 ? 1 : std::max(1, DeviceLengthX(pen.width));
    QRect touched;
    if (pw == 1) {
        std::vector<QPoint> pixels;
        for (const auto& [from, to] : segments)
            for (const QPoint& p : LinePixels(QPoint(from.x, from.y), QPoint(to.x, to.y)))
                pixels.push_back(p);
        std::sort(pixels.begin(), pixels.end(),
                  [](const QPoint& a, const QPoint& b) { return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x(); });
        pixels.erase(std::unique(pixels.begin(), pixels.end()), pixels.end());
        painter.setPen(QPen(color, 0));
        painter.drawPoints(pixels.data(), static_cast<int>(pixels.size()));
        for (const QPoint& p : pixels)
            touched |= QRect(p, QSize(1, 1));
    } else {
        // One outline for the whole path, filled once: overlapping strokes do not add up.
        const QPointF centre = WidePenCentre(pw);
        QPainterPath outline;
        for (const auto& [from, to] : segments) {
            const QPointF a = QPointF(from.x, from.y) + centre;
            if (outline.isEmpty() || outline.currentPosition() != a)
                outline.moveTo(a);
            outline.lineTo(QPointF(to.x, to.y) + centre);
        }
        painter.setPen(QPen(color, pw, Qt::SolidLine, CapOf(pen), Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(outline);
        touched = outline.boundingRect().toAlignedRect().adjusted(-pw, -pw, pw, pw);
    }
    canvas.Touch(touched);
    return true;
}

void DeviceContext::DrawLineSegment(Point from, Point to)
{
    const Pen& pen = state_.pen;
    if (IsNullPen(pen) || from == to)
        return;
    DeviceCanvas canvas(*this);
    if (!canvas.Usable())
        return;
    QColor color = ToQColor(pen.color);
    if (!canvas.ApplyMix(state_.rop2, color))
        return;
    QPainter& painter = canvas.Painter();
    const int pw = pen.width == 0 ? 1 : std::max(1, DeviceLengthX(pen.width));
    const QPoint a(from.x, from.y);
    const QPoint b(to.x, to.y);
    if (pw == 1) {
        const QPolygon pixels = LinePixels(a, b);
        if ((pen.style & PS_STYLE_MASK) == PS_DOT) {
            // Three pixels on, three off; the gaps take the background in opaque mode.
            QPolygon on;
            QPolygon off;
            for (int i = 0; i < pixels.size(); ++i)
                ((i / 3) % 2 == 0 ? on : off) << pixels[i];
            painter.setPen(QPen(color, 0));
            painter.drawPoints(on);
            if (state_.bkMode == OPAQUE) {
                QColor gap = ToQColor(state_.bkColor);
                if (canvas.ApplyMix(state_.rop2, gap)) {
                    painter.setPen(QPen(gap, 0));
                    painter.drawPoints(off);
                }
            }
        } else {
            painter.setPen(QPen(color, 0));
            painter.drawPoints(pixels);
        }
    } else {
        painter.setPen(QPen(color, pw, Qt::SolidLine, CapOf(pen), Qt::RoundJoin));
        const QPointF centre = WidePenCentre(pw);
        painter.drawLine(QPointF(a) + centre, QPointF(b) + centre);
    }
    canvas.Touch(QRect(a, b).normalized().adjusted(-pw, -pw, pw, pw));
}

ColorRef DeviceContext::SetPixel(int x, int y, ColorRef color)
{
    DeviceCanvas canvas(*this);
    const Point d = LPtoDP(Point{x, y});
    const QPoint p(d.x, d.y);
    if (!canvas.Usable() || !canvas.Drawable().contains(p))
        return CLR_INVALID;
    if (QImage* image = canvas.Image())
        image->setPixel(p, ToQColor(color).rgb());
    else
        canvas.Painter().fillRect(QRect(p, QSize(1, 1)), ToQColor(color));
    canvas.Touch(QRect(p, QSize(1, 1)));
    return color & 0x00FFFFFFu;
}

ColorRef DeviceContext::GetPixel(int x, int y) const
{
    DeviceCanvas canvas(*this);
    const Point d = LPtoDP(Point{x, y});
    const QPoint p(d.x, d.y);
    if (!canvas.IsRaster() || !canvas.Drawable().contains(p))
        return CLR_INVALID;
    return FromQRgb(canvas.Image()->pixel(p));
}

bool DeviceContext::FillRgn(const Region& region, const Brush& brush)
{
    DeviceCanvas canvas(*this);
    if (!canvas.Usable())
        return false;
    if (brush.style == BS_NULL)
        return true;
    const QRegion device = ToQRegion(ToDevice(region));
    FillArea(canvas.Painter(), device, ToQColor(brush.color));
    canvas.Touch(device.boundingRect());
    return true;
}

// The frame is the part of the region within width pixels of its left or right edge
// or height pixels of its top or bottom edge.
bool DeviceContext::FrameRgn(const Region& region, const Brush& brush, int width, int height)
{
    DeviceCanvas canvas(*this);
    if (!canvas.Usable())
        return false;
    if (brush.style == BS_NULL || width <= 0 || height <= 0)
        return true;
    const QRegion device = ToQRegion(ToDevice(region));
    const int w = std::max(1, DeviceLengthX(width));
    const int h = std::max(1, DeviceLengthY(height));
    const QRegion inner = device.intersected(device.translated(w, 0))
                              .intersected(device.translated(-w, 0))
                              .intersected(device.translated(0, h))
                              .intersected(device.translated(0, -h));
    FillArea(canvas.Painter(), device.subtracted(inner), ToQColor(brush.color));
    canvas.Touch(device.boundingRect());
    return true;
}

bool DeviceContext::InvertRgn(const Region& region)
{
    DeviceCanvas canvas(*this);
    if (!canvas.IsRaster())
        return false;
    const QRegion device = ToQRegion(ToDevice(region));
    InvertPixels(*canvas.Image(), canvas.Drawable().intersected(device));
    canvas.Touch(device.boundingRect());
    return true;
}

} // namespace gdi
