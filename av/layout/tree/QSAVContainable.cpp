// A node of an editing window's layout tree: its parent, frame, drawing, hit testing and coordinate conversion.
#include "QSAVContainable.h"

#include "QSAVContainer.h"
#include "QSAVPage.h"
#include "QSGraphics.h"
#include "QSRectOperations.h"

#include <utility>

namespace {

using PointConversion = QSPoint (QSAVContainable::*)(const QSPoint&) const;

// Converts both corners and spans the result between them, so a conversion
// that mirrors an axis still gives a rectangle with a positive extent.
QSRect ConvertRect(const QSAVContainable& node, const QSRect& rect, PointConversion convert)
{
    // Both corners are converted instead of scaling the size: a rectangle at (10, 20) sized 30 by
    // 40 goes through (10, 20) and (40, 60).
    const QSPoint corner = (node.*convert)(TopLeft(rect));
    const QSPoint farCorner = (node.*convert)(Offset(TopLeft(rect), QSPoint(rect.width, rect.height)));
    QSRect result;
    SetFromPoints(result, corner, farCorner);
    return result;
}

} // namespace

QSAVContainable::QSAVContainable(QSAVContainer* parent)
{
    // Virtual calls that reach this node from here still get the base versions, because the
    // derived constructor has not run yet.
    if (parent)
        parent->AddChild(this);
}

// Derived parts are already gone here, so a class whose own GetFrame matters while it leaves must
// call LeaveParent in its own destructor.
QSAVContainable::~QSAVContainable() { LeaveParent(); }

void QSAVContainable::LeaveParent()
{
    if (mParent)
        mParent->RemoveChild(this);
}

// The search starts at the parent, so a page is never its own enclosing page; null when no
// ancestor is a page.
QSAVPage* QSAVContainable::FindEnclosingPage() const
{
    for (QSAVContainer* node = GetParent(); node; node = node->GetParent()) {
        if (QSAVPage* page = node->AsPage())
            return page;
    }
    return nullptr;
}

QSRect QSAVContainable::GetFrame() const { return QSRect(); }

// A frame given to this base is dropped; a class with a movable frame overrides both this and
// GetFrame.
void QSAVContainable::SetFrame(const QSRect&) {}

void QSAVContainable::FrameChanged() {}

QSPoint QSAVContainable::FrameOrigin() const { return TopLeft(GetFrame()); }

// Adds the frame corners up the tree: a node at (10, 20) in a parent at (5, 5) shifts the origin
// by (15, 25) in all.
void QSAVContainable::SetUpGraphics(QSGraphics& graphics)
{
    const QSPoint origin = FrameOrigin();
    if (!(origin == QSPoint()))
        graphics.SetOrigin(Offset(graphics.GetOrigin(), origin));
    if (mParent)
        mParent->SetUpGraphics(graphics);
}

// Takes local coordinates and hands them up a level at a time: (2, 3) in a frame at (10, 20)
// becomes (12, 23) for the parent. The rectangle is not clipped to the frame, and a node without a
// parent ignores the request.
void QSAVContainable::Invalidate(const QSRect& rect, std::int32_t flag)
{
    if (!mParent)
        return;
    const QSPoint corner = Offset(TopLeft(rect), FrameOrigin());
    mParent->Invalidate(QSRect(corner.x, corner.y, rect.width, rect.height), flag);
}

void QSAVContainable::ScrollIntoView(const QSRect& rect)
{
    if (!mParent)
        return;
    const QSPoint corner = Offset(TopLeft(rect), FrameOrigin());
    mParent->ScrollIntoView(QSRect(corner.x, corner.y, rect.width, rect.height));
}

// The point is in this node's own coordinates, so the frame's position plays no part in the test.
QSAVContainable* QSAVContainable::FindContainableAt(const QSPoint& point)
{
    return ContainsPoint(GetBounds(), point) ? this : nullptr;
}

QSAVContainable* QSAVContainable::FindContainableForCursorAt(const QSPoint& point)
{
    return ContainsPoint(GetBounds(), point) ? this : nullptr;
}

std::int32_t QSAVContainable::GetCursorKind(const QSMouseEvent&) { return 1; }

QSPoint QSAVContainable::ConvertToWindow(const QSPoint& point) const
{
    const QSPoint here = Offset(point, FrameOrigin());
    return mParent ? mParent->ConvertToWindow(here) : here;
}

QSPoint QSAVContainable::ConvertToDocument(const QSPoint& point) const
{
    const QSPoint here = Offset(point, FrameOrigin());
    return mParent ? mParent->ConvertToDocument(here) : here;
}

// The inverse of the way up: the root undoes scrolling and zoom first, then
// each frame corner comes off on the way down, so a zoom other than 100
// converts back to the same point.
QSPoint QSAVContainable::ConvertFromWindow(const QSPoint& point) const
{
    // With an outer node at (5, 5) that has no parent and this one at (10, 20), the point (50, 60)
    // becomes (45, 55) and then (35, 35).
    const QSPoint inParent = mParent ? mParent->ConvertFromWindow(point) : point;
    return Difference(inParent, FrameOrigin());
}

QSPoint QSAVContainable::ConvertFromDocument(const QSPoint& point) const
{
    const QSPoint inParent = mParent ? mParent->ConvertFromDocument(point) : point;
    return Difference(inParent, FrameOrigin());
}

QSRect QSAVContainable::GetBounds() const
{
    const QSRect frame = GetFrame();
    return QSRect(0, 0, frame.width, frame.height);
}

void QSAVContainable::InvalidateAll(std::int32_t flag) { Invalidate(GetBounds(), flag); }

// Sums frame corners only, without the root's window or document conversion. The ancestor's own
// corner is left out, so the node itself as ancestor returns the point unchanged; a null ancestor,
// or one not above this node, adds every corner up to the root.
QSPoint QSAVContainable::ConvertPointToAncestor(const QSPoint& point, const QSAVContainable* ancestor) const
{
    QSPoint result = point;
    for (const QSAVContainable* node = this; node && node != ancestor; node = node->mParent)
        result = Offset(result, node->FrameOrigin());
    return result;
}

QSRect QSAVContainable::RectToWindow(const QSRect& rect) const
{
    return ConvertRect(*this, rect, &QSAVContainable::ConvertToWindow);
}

QSRect QSAVContainable::RectToDocument(const QSRect& rect) const
{
    return ConvertRect(*this, rect, &QSAVContainable::ConvertToDocument);
}

QSRect QSAVContainable::RectFromWindow(const QSRect& rect) const
{
    return ConvertRect(*this, rect, &QSAVContainable::ConvertFromWindow);
}

void QSAVContainable::SetFrameAndInvalidate(const QSRect& frame)
{
    // An unchanged frame also skips FrameChanged, so that hook cannot be used to force a new
    // layout.
    if (frame == GetFrame())
        return;
    // Must come before SetFrame: the area is taken from the current frame, and afterwards the old
    // place could no longer be found.
    InvalidateAll(0);
    SetFrame(frame);
    // Runs once the new frame is set but before the second redraw request, so that request covers
    // whatever frame the hook leaves.
    FrameChanged();
    InvalidateAll(0);
}
