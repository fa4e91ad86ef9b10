// Opening a device's pixels for one operation.
#include "DeviceCanvas.h"

#include <limits>

namespace gdi {

QRect DeviceBox(const Rect& device)
{
    const Rect n = Normalised(device);
    return QRect(QPoint(n.left, n.top), QPoint(n.right - 1, n.bottom - 1));
}

QRect SurfaceBounds(const DeviceTarget& target, const QImage* image)
{
    if (image)
        return image->rect();
    if (target.caps.horzRes > 0 && target.caps.vertRes > 0)
        return QRect(0, 0, target.caps.horzRes, target.caps.vertRes);
    const int big = std::numeric_limits<int>::max() / 4;
    return QRect(-big, -big, 2 * big, 2 * big);
}

DeviceCanvas::DeviceCanvas(const DeviceContext& dc) : dc_(dc), target_(*dc.target_), pixels_(dc.Pixels())
{
    if (target_.kind == DeviceTarget::Kind::Painter)
        foreign_ = target_.painter;
    if (pixels_.Data() && !pixels_.Data()->image.isNull())
        image_ = &pixels_.Data()->image;
    drawable_ = QRegion(SurfaceBounds(target_, image_));
    if (dc.state_.clip)
        drawable_ = drawable_.intersected(ToQRegion(*dc.state_.clip));
}

DeviceCanvas::~DeviceCanvas()
{
    if (own_)
        own_->end();
    else if (foreign_ && painterReady_)
        foreign_->restore();
}

QPainter& DeviceCanvas::Painter()
{
    if (!painterReady_) {
        painterReady_ = true;
        QPainter* p;
        if (image_) {
            own_.emplace(image_);
            p = &*own_;
        } else {
            p = foreign_;
            p->save();
            p->resetTransform();
            p->setOpacity(1.0);
        }
        p->setRenderHint(QPainter::Antialiasing, false);
        p->setRenderHint(QPainter::TextAntialiasing, true);
        p->setCompositionMode(QPainter::CompositionMode_SourceOver);
        p->setBrush(Qt::NoBrush);
        p->setPen(Qt::NoPen);
        // Without a clip of its own the device is bounded by its surface alone.
        if (dc_.state_.clip)
            p->setClipRegion(drawable_);
        else
            p->setClipping(false);
    }
    return own_ ? *own_ : *foreign_;
}

bool DeviceCanvas::ApplyMix(int rop2, QColor& color)
{
    QPainter& p = Painter();
    switch (rop2) {
    case R2_NOP:
        return false;
    case R2_BLACK:
        color = Qt::black;
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        return true;
    case R2_WHITE:
        color = Qt::white;
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        return true;
    case R2_XORPEN:
        if (!image_)
            return false;
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        return true;
    case R2_NOT:
        if (!image_)
            return false;
        p.setCompositionMode(QPainter::RasterOp_NotDestination);
        return true;
    case R2_MERGEPEN:
        // On paper a merge would mostly vanish into the white; draw the colour there.
        p.setCompositionMode(image_ ? QPainter::RasterOp_SourceOrDestination
                                    : QPainter::CompositionMode_SourceOver);
        return true;
    default:
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        return true;
    }
}

void DeviceCanvas::Touch(const QRect& deviceRect)
{
    if (target_.kind != DeviceTarget::Kind::Window || !image_)
        return;
    const QRect r = deviceRect.intersected(drawable_.boundingRect());
    if (!r.isEmpty())
        target_.dirty = target_.dirty.united(r);
}

} // namespace gdi
