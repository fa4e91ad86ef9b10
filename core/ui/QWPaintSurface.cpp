// The desktop's paint surface: converts between surface and screen through its window's client area.
#include "QWPaintSurface.h"

#include "QSPaintWindow.h"

// Maps points between surface and screen by adding or subtracting the top left corner of the
// window's client area, asked for anew at each conversion, so a moved window needs no update here.
QWPaintSurface::QWPaintSurface(QSPaintWindow* window, const QSRect& rect, const QSPoint& origin, double scale)
    : QSPaintSurfaceImp(window, 0, rect, origin, scale)
{
}

QWPaintSurface::~QWPaintSurface() = default;

QSRect QWPaintSurface::GetScreenRect() const
{
    // Without a window the rectangle is all zero, so ScreenToLocal then returns its point
    // unchanged.
    return HasWindow() ? GetWindow()->GetClientRectOnScreen() : QSRect();
}

QSPoint QWPaintSurface::LocalToScreen(const QSPoint& point) const
{
    return HasWindow() ? LocalToScreenAlways(point) : point;
}

QSPoint QWPaintSurface::LocalToScreenAlways(const QSPoint& point) const
{
    const QSRect screen = GetScreenRect();
    // With the client area at (100, 50), local (5, 5) becomes (105, 55).
    return QSPoint(point.x + screen.left, point.y + screen.top);
}

QSPoint QWPaintSurface::ScreenToLocal(const QSPoint& point) const
{
    const QSRect screen = GetScreenRect();
    return QSPoint(point.x - screen.left, point.y - screen.top);
}

QSPoint QWPaintSurface::ScreenToLocalAlways(const QSPoint& point) const { return ScreenToLocal(point); }

void InvalidateWindowRect(const QSPaintSurfaceImp& surface, const QSRect& rect)
{
    if (QSPaintWindow* window = surface.GetWindow())
        window->InvalidateClientRect(rect);
}
