// The desktop's paint surface: converts between surface and screen through its window's client area.
#pragma once

#include "QSPaintSurfaceImp.h"

class QWPaintSurface : public QSPaintSurfaceImp {
public:
    QWPaintSurface(QSPaintWindow* window, const QSRect& rect, const QSPoint& origin, double scale);
    ~QWPaintSurface() override;

    QSPoint LocalToScreen(const QSPoint& point) const override;
    QSPoint ScreenToLocal(const QSPoint& point) const override;
    QSPoint LocalToScreenAlways(const QSPoint& point) const override;
    QSPoint ScreenToLocalAlways(const QSPoint& point) const override;
    QSRect GetScreenRect() const override;
};

// Marks the rectangle of the surface's window for repainting; nothing without a window.
void InvalidateWindowRect(const QSPaintSurfaceImp& surface, const QSRect& rect);
