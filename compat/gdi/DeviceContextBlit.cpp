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
    // The source's pixels belong to its bitmap (a memory device's selected one, a window's back
    // buffer), which outlives the copy.
    const QImage* pixels = nullptr;
    {
        DeviceCanvas sourceCanvas(source);
        if (!sourceCanvas.IsRaster())
            return false;
        pixels = sourceCanvas.Image();
    }
    DeviceCanvas canvas(*this);
    if (!canvas.Usable())
        return false;
    // Pixels copied onto their own image are taken out first, or the copy would read what it has just
    // written, and so are those of a rectangle reaching outside its image, whose missing part the copy
    // makes black; any other source is drawn from where it lies. A window's whole paint comes through
    // here, and a copy of it each time cost a window-sized allocation.
    QImage own;
    if (pixels == canvas.Image() || !pixels->rect().contains(from)) {
        own = pixels->copy(from);
        pixels = &own;
        from = own.rect();
    }
    QPainter& painter = canvas.Painter();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    if (dest.size() == from.size())
        painter.drawImage(dest.topLeft(), *pixels, from);
    else
        painter.drawImage(dest, *pixels, from);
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
