// Device contexts: copying pixels between devices and scrolling them inside one.
#include "DeviceContext.h"

#include "DeviceCanvas.h"

namespace gdi {

bool DeviceContext::BitBlt(int x, int y, int width, int height, const DeviceContext& source, int sx, int sy,
                           std::uint32_t rop)
{
    return StretchBlt(x, y, width, height, source, sx, sy, width, height, rop);
}

bool DeviceContext::StretchBlt(int x, int y, int width, int height, const DeviceContext& source, int sx, int sy,
                               int sw, int sh, std::uint32_t rop)
{
    const QRect dest = DeviceBox(LPtoDP(Rect{x, y, x + width, y + height}));
    if (rop == DSTINVERT)
        return InvertRect(Rect{x, y, x + width, y + height});
    if (rop != SRCCOPY)
        return false;
    QRect from = DeviceBox(source.LPtoDP(Rect{sx, sy, sx + sw, sy + sh}));
    if (dest.isEmpty() || from.isEmpty())
        return true;
    QImage pixels;
    {
        DeviceCanvas sourceCanvas(source);
        if (!sourceCanvas.IsRaster())
            return false;
        pixels = sourceCanvas.Image()->copy(from);  // a copy, so a device may copy onto itself
    }
    DeviceCanvas canvas(*this);
    if (!canvas.Usable())
        return false;
    QPainter& painter = canvas.Painter();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    if (dest.size() == from.size())
        painter.drawImage(dest.topLeft(), pixels);
    else
        painter.drawImage(dest, pixels);
    canvas.Touch(dest);
    return true;
}

bool DeviceContext::ScrollDC(int dx, int dy, const Rect* scroll, const Rect* clip, Region* update,
                             Rect* updateRect)
{
    DeviceCanvas canvas(*this);
    if (!canvas.IsRaster())
        return false;
    QImage& image = *canvas.Image();
    const Point zero = LPtoDP(Point{0, 0});
    const Point moved = LPtoDP(Point{dx, dy});
    const QPoint delta(moved.x - zero.x, moved.y - zero.y);

    const QRect area = scroll ? DeviceBox(LPtoDP(*scroll)) : image.rect();
    QRegion limit = canvas.Drawable();
    if (clip)
        limit = limit.intersected(DeviceBox(LPtoDP(*clip)));
    const QRect source = area.intersected(image.rect());
    const QRegion landed = limit.intersected(source.translated(delta));
    if (!landed.isEmpty() && !delta.isNull()) {
        const QImage piece = image.copy(source);
        QPainter& painter = canvas.Painter();
        painter.setClipRegion(landed);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(source.topLeft() + delta, piece);
        canvas.Touch(landed.boundingRect());
    }
    const QRegion uncovered = delta.isNull() ? QRegion() : limit.intersected(area).subtracted(landed);
    if (update)
        *update = FromQRegion(uncovered);
    if (updateRect)
        *updateRect = uncovered.isEmpty() ? Rect{} : FromQRect(uncovered.boundingRect());
    return true;
}

} // namespace gdi
