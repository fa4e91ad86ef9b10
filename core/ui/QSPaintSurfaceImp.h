// Where a view paints: its window, a rectangle, an origin and a scale, with conversions to and from the screen.
#pragma once

#include "QSGenericRect.h"

#include <cstdint>

class QSPaintWindow;

class QSPaintSurfaceImp {
public:
    // No window, id 0, empty rectangle, origin (0, 0), scale 0.
    QSPaintSurfaceImp() = default;
    QSPaintSurfaceImp(QSPaintWindow* window, std::int32_t id, const QSRect& rect, const QSPoint& origin,
                      double scale);
    virtual ~QSPaintSurfaceImp();

    virtual QSRect GetRect() const { return mRect; }
    // Surface point to screen point; unchanged without a window.
    virtual QSPoint LocalToScreen(const QSPoint& point) const = 0;
    virtual QSPoint ScreenToLocal(const QSPoint& point) const = 0;
    // Adds the screen corner of the client area, which is (0, 0) without a window.
    virtual QSPoint LocalToScreenAlways(const QSPoint& point) const = 0;
    virtual QSPoint ScreenToLocalAlways(const QSPoint& point) const = 0;
    // The window's client area on the screen; all zero without a window.
    virtual QSRect GetScreenRect() const = 0;

    QSPaintWindow* GetWindow() const { return mWindow; }
    bool HasWindow() const { return mWindow != nullptr; }
    std::int32_t GetId() const { return mId; }
    QSPoint GetOrigin() const { return mOrigin; }
    void SetOrigin(const QSPoint& origin) { mOrigin = origin; }
    double GetScale() const { return mScale; }
    bool IsEqual(const QSPaintSurfaceImp& other) const;

private:
    QSPaintWindow* mWindow = nullptr;  // not owned
    std::int32_t mId = 0;
    QSRect mRect;
    QSPoint mOrigin;
    double mScale = 0.0;
};
