// Outlines made of rectangles, and the rectangle unions they rest on.
#include "QSShape.h"

#include "QSRegion.h"

#include <algorithm>

// Keeps a shape's rectangles in the order they were added; each addition restacks them when
// stacking is on, then refreshes the bounds, and CreateRegion joins them on request.
QSRect UnionRects(const QSRect& a, const QSRect& b)
{
    const int left = std::min(a.left, b.left);
    const int top = std::min(a.top, b.top);
    const int right = std::max(a.GetRight(), b.GetRight());
    const int bottom = std::max(a.GetBottom(), b.GetBottom());
    return QSRect(left, top, right - left, bottom - top);
}

void AccumulateBounds(QSRect& bounds, const QSRect& rect)
{
    bounds = bounds.IsEmpty() ? rect : UnionRects(bounds, rect);
}

QSRect GetBoundsOf(const std::vector<QSRect>& rects)
{
    QSRect bounds;
    for (const QSRect& rect : rects)
        AccumulateBounds(bounds, rect);
    return bounds;
}

QSShape::~QSShape() = default;

void QSShape::AddRect(const QSRect& rect)
{
    mRects.push_back(rect);
    if (mStackRects)
        StackRects();
    // Recomputed from all rectangles instead of grown, because stacking may just have shortened
    // the previous one.
    mBounds = GetBoundsOf(mRects);
}

void QSShape::StackRects()
{
    // Tops 0 and 20 make the first height 20, whatever it was before. Rectangles must arrive top
    // to bottom, or a height turns negative.
    for (std::size_t i = 0; i + 1 < mRects.size(); ++i)
        mRects[i].height = mRects[i + 1].top - mRects[i].top;
}

void QSShape::Clear()
{
    mRects.clear();
    mBounds = QSRect();
}

QSRegion* QSShape::CreateRegion() const
{
    auto* region = new QSRegion;
    for (const QSRect& rect : mRects)
        region->AddRect(rect);
    return region;
}
