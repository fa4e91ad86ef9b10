// Opening a device's pixels for one operation.
#include "DeviceCanvas.h"

#include <limits>

namespace gdi {

// Gives one drawing operation its surface, either the device's image or a painter lent by its
// target. The constructor settles which of the two is used and the region that may change; the
// first call to Painter() makes or prepares the painter, and later calls return the same one.
// ClipTo and ApplyMix go through that call, so either may come first. Touch gathers changed pixels
// in the target, which outlives the operation. The destructor ends or restores the painter, except
// for kept state, which stays until ReleaseKeptPainter.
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
    // A quarter of the range keeps both the width, 2 * big, and the far edge, big - 1, within an
    // int.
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

void ReleaseKeptPainter(DeviceTarget& target)
{
    // Pairs with the save in PrepareKeptPainter; clearing the record makes the next operation save
    // and prepare again.
    if (target.kept.painter)
        target.kept.painter->restore();
    target.kept = KeptPainterState{};
}

DeviceCanvas::~DeviceCanvas()
{
    // A borrowed painter is restored only if Painter() ran, since only then was its state saved.
    if (own_)
        own_->end();
    else if (foreign_ && painterReady_ && !target_.keepsPainterState)
        foreign_->restore();
}

namespace {

void PrepareForDevicePixels(QPainter& p)
{
    // Coordinates arrive already mapped to device pixels, so a transform left by the painter's
    // owner would map them twice.
    p.resetTransform();
    p.setOpacity(1.0);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);
}

} // namespace

QPainter& DeviceCanvas::Painter()
{
    if (!painterReady_) {
        // Set before preparing, because PrepareKeptPainter may call ClipTo, which calls Painter()
        // again; otherwise the two would recurse without end.
        painterReady_ = true;
        if (foreign_ && target_.keepsPainterState) {
            PrepareKeptPainter();
            return *foreign_;
        }
        QPainter* p;
        if (image_) {
            own_.emplace(image_);
            p = &*own_;
            p->setRenderHint(QPainter::Antialiasing, false);
            p->setRenderHint(QPainter::TextAntialiasing, true);
        } else {
            p = foreign_;
            p->save();
            PrepareForDevicePixels(*p);
        }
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

// Every operation starts as on a fresh painter (source-over, no brush, the device's clip) but
// sets only what an earlier one left otherwise; the pen is set by each operation that draws with it.
void DeviceCanvas::PrepareKeptPainter()
{
    QPainter& p = *foreign_;
    KeptPainterState& kept = target_.kept;
    if (kept.painter != &p) {
        ReleaseKeptPainter(target_);
        p.save();
        PrepareForDevicePixels(p);
        p.setPen(Qt::NoPen);
        p.setClipping(false);
        kept.painter = &p;
    }
    if (p.compositionMode() != QPainter::CompositionMode_SourceOver)
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (p.brush().style() != Qt::NoBrush)
        p.setBrush(Qt::NoBrush);
    if (dc_.state_.clip) {
        ClipTo(drawable_);
    } else if (kept.clipped) {
        // The clip may also come from an earlier operation's ClipTo, so the record is checked and
        // not the device's state.
        p.setClipping(false);
        kept.clipped = false;
    }
}

void DeviceCanvas::ClipTo(const QRegion& region)
{
    QPainter& p = Painter();
    if (!foreign_ || !target_.keepsPainterState) {
        p.setClipRegion(region);
        return;
    }
    KeptPainterState& kept = target_.kept;
    // Successive operations under the same clip send it to the painter once.
    if (kept.clipped && kept.clip == region)
        return;
    p.setClipRegion(region);
    kept.clipped = true;
    kept.clip = region;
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
        // Raster operations combine with existing pixels, so without an image nothing is drawn.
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
    // Dirty pixels are kept as one bounding rectangle: 10 x 10 boxes at (0, 0) and (20, 20) become
    // 30 x 30 at (0, 0).
    const QRect r = deviceRect.intersected(drawable_.boundingRect());
    if (!r.isEmpty())
        target_.dirty = target_.dirty.united(r);
}

} // namespace gdi
