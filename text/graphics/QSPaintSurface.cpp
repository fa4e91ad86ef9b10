// The handle of a paint surface.
#include "QSPaintSurface.h"

#include "QSGraphicsFactory.h"
#include "QWPaintSurface.h"

namespace {

// Makes paint surfaces and forwards questions about them to the implementation that copies of the
// handle share. Creation asks the graphics factory first and falls back to a QWPaintSurface when
// no factory exists, so a default-made surface does not depend on one. The forwarding methods do
// not test the pointer.
QSPaintSurfaceImp* NewEmptySurface()
{
    if (QSGraphicsFactory* factory = QSGraphicsFactory::GetInstance())
        return factory->NewEmptyPaintSurface();
    return new QWPaintSurface(nullptr, QSRect(), QSPoint(), 1.0);
}

} // namespace

QSPaintSurface::QSPaintSurface() : mImp(NewEmptySurface()) {}

// Ownership passes to this handle, so a raw pointer may be wrapped only once; further handles must
// be copies of it.
QSPaintSurface::QSPaintSurface(QSPaintSurfaceImp* imp) : mImp(imp) {}

QSPaintSurface QSPaintSurface::OnWindow(QSPaintWindow* window, const QSRect& rect, const QSPoint& origin,
                                        double scale)
{
    if (QSGraphicsFactory* factory = QSGraphicsFactory::GetInstance())
        return QSPaintSurface(factory->NewPaintSurface(window, rect, origin, scale));
    // The fallback takes the same window, rectangle, origin and scale as the factory would.
    return QSPaintSurface(new QWPaintSurface(window, rect, origin, scale));
}

QSPaintSurface::~QSPaintSurface() = default;

QSPaintWindow* QSPaintSurface::GetWindow() const { return mImp->GetWindow(); }

bool QSPaintSurface::HasWindow() const { return mImp->HasWindow(); }

QSRect QSPaintSurface::GetRect() const { return mImp->GetRect(); }

QSPoint QSPaintSurface::GetOrigin() const { return mImp->GetOrigin(); }

void QSPaintSurface::SetOrigin(const QSPoint& origin) { mImp->SetOrigin(origin); }

// Both implementations are used here, so neither handle may be without one.
bool QSPaintSurface::IsEqual(const QSPaintSurface& other) const { return mImp->IsEqual(*other.mImp); }

QSPoint QSPaintSurface::LocalToScreen(const QSPoint& point) const { return mImp->LocalToScreen(point); }

QSPoint QSPaintSurface::ScreenToLocal(const QSPoint& point) const { return mImp->ScreenToLocal(point); }

QSPoint QSPaintSurface::LocalToScreenAlways(const QSPoint& point) const { return mImp->LocalToScreenAlways(point); }

QSPoint QSPaintSurface::ScreenToLocalAlways(const QSPoint& point) const { return mImp->ScreenToLocalAlways(point); }
