// The handle of a paint surface: where a view paints; copies share one implementation.
#pragma once

#include "QSGenericRect.h"

#include <memory>

class QSPaintSurfaceImp;
class QSPaintWindow;

class QSPaintSurface {
public:
    // An empty surface: no window, scale 1.
    QSPaintSurface();
    // Takes shared ownership of the implementation.
    explicit QSPaintSurface(QSPaintSurfaceImp* imp);
    // A surface over the window, made by the graphics factory.
    static QSPaintSurface OnWindow(QSPaintWindow* window, const QSRect& rect, const QSPoint& origin, double scale);
    virtual ~QSPaintSurface();

    QSPaintSurfaceImp* GetImp() const { return mImp.get(); }
    QSPaintWindow* GetWindow() const;
    bool HasWindow() const;
    QSRect GetRect() const;
    QSPoint GetOrigin() const;
    void SetOrigin(const QSPoint& origin);
    bool IsEqual(const QSPaintSurface& other) const;
    QSPoint LocalToScreen(const QSPoint& point) const;
    QSPoint ScreenToLocal(const QSPoint& point) const;
    QSPoint LocalToScreenAlways(const QSPoint& point) const;
    QSPoint ScreenToLocalAlways(const QSPoint& point) const;

private:
    std::shared_ptr<QSPaintSurfaceImp> mImp;
};
