// Tests and constructions on rectangles: overlap, containment, intersection, insetting and the rectangle spanned by two points.
#include "QSRectOperations.h"

#include "Saturate.h"

#include <algorithm>
#include <cstdint>

namespace {

// Spans are compared one axis at a time with the far edge excluded, so rectangles that merely
// share an edge do not overlap. The tests add in 64 bits, where a 32-bit origin plus extent cannot
// overflow; the constructions return 32-bit values held to the ends of the range.
bool SpansOverlap(std::int64_t a, std::int64_t aExtent, std::int64_t b, std::int64_t bExtent)
{
    return b < a + aExtent && a < b + bExtent;
}

} // namespace

bool Intersects(const QSRect& a, const QSRect& b)
{
    // The span test alone would accept an empty span inside another: 5 < 0 + 10 and 0 < 5 + 0 both
    // hold.
    if (a.width == 0 || a.height == 0 || b.width == 0 || b.height == 0)
        return false;
    return SpansOverlap(a.left, a.width, b.left, b.width) && SpansOverlap(a.top, a.height, b.top, b.height);
}

bool ContainsPoint(const QSRect& rect, const QSPoint& point)
{
    return rect.left <= point.x && point.x < std::int64_t{rect.left} + rect.width && rect.top <= point.y &&
           point.y < std::int64_t{rect.top} + rect.height;
}

void SetFromPoints(QSRect& rect, const QSPoint& a, const QSPoint& b)
{
    rect = QSRect(a.x, a.y, SaturatingSub(b.x, a.x), SaturatingSub(b.y, a.y));
    // From a.x = 10 to b.x = 4 the width is -6, so left becomes 4 and width 6. Subtracting again
    // avoids negating the lowest 32-bit value, which would overflow.
    if (rect.width < 0) {
        rect.left = b.x;
        rect.width = SaturatingSub(a.x, b.x);
    }
    if (rect.height < 0) {
        rect.top = b.y;
        rect.height = SaturatingSub(a.y, b.y);
    }
}

QSPoint Offset(const QSPoint& point, const QSPoint& by)
{
    return QSPoint(SaturatingAdd(point.x, by.x), SaturatingAdd(point.y, by.y));
}

QSPoint Difference(const QSPoint& point, const QSPoint& less)
{
    return QSPoint(SaturatingSub(point.x, less.x), SaturatingSub(point.y, less.y));
}

QSPoint TopLeft(const QSRect& rect) { return QSPoint(rect.left, rect.top); }

bool Contains(const QSRect& outer, const QSRect& inner)
{
    return inner.left >= outer.left && std::int64_t{inner.left} + inner.width <= std::int64_t{outer.left} + outer.width &&
           inner.top >= outer.top && std::int64_t{inner.top} + inner.height <= std::int64_t{outer.top} + outer.height;
}

QSRect Inset(const QSRect& r, std::int32_t dx, std::int32_t dy)
{
    // Width 10 with dx 6 gives -2, not 0; a negative dx grows the rectangle.
    return QSRect(SaturatingAdd(r.left, dx), SaturatingAdd(r.top, dy),
                  SaturateToInt32(std::int64_t{r.width} - 2 * std::int64_t{dx}),
                  SaturateToInt32(std::int64_t{r.height} - 2 * std::int64_t{dy}));
}

QSRect IntersectRects(const QSRect& a, const QSRect& b)
{
    const std::int32_t left = std::max(a.left, b.left);
    const std::int32_t top = std::max(a.top, b.top);
    // Spans 0 to 10 and 20 to 25 give 10 - 20 = -10, which IsEmpty() reports as empty.
    return QSRect(left, top, SaturatingSub(std::min(a.GetRight(), b.GetRight()), left),
                  SaturatingSub(std::min(a.GetBottom(), b.GetBottom()), top));
}
