// Where a view paints: its window, a rectangle, an origin and a scale.
#include "QSPaintSurfaceImp.h"

#include "QSPaintWindow.h"

QSPaintWindow::~QSPaintWindow() = default;

QSPaintSurfaceImp::QSPaintSurfaceImp(QSPaintWindow* window, std::int32_t id, const QSRect& rect,
                                     const QSPoint& origin, double scale)
    : mWindow(window), mId(id), mRect(rect), mOrigin(origin), mScale(scale)
{
}

QSPaintSurfaceImp::~QSPaintSurfaceImp() = default;

bool QSPaintSurfaceImp::IsEqual(const QSPaintSurfaceImp& other) const
{
    return mWindow == other.mWindow && mId == other.mId && mRect == other.mRect && mOrigin == other.mOrigin &&
           mScale == other.mScale;
}
