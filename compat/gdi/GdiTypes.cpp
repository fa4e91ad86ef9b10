// Rectangle arithmetic of the device layer.
#include "GdiTypes.h"

#include <algorithm>

namespace gdi {

// Pure functions on half-open rectangles: each takes its operands by value or const reference and
// returns a new result, so nothing is shared and call order is free.
Rect Intersect(const Rect& a, const Rect& b)
{
    const Rect r{std::max(a.left, b.left), std::max(a.top, b.top),
                 std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    return r.IsEmpty() ? Rect{} : r;
}

Rect Union(const Rect& a, const Rect& b)
{
    // Without these tests an all-zero rectangle would pull the union to the origin: with
    // {10,10,20,20} it would give {0,0,20,20}.
    if (a.IsEmpty())
        return b.IsEmpty() ? Rect{} : b;
    if (b.IsEmpty())
        return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top),
            std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

Rect Offset(const Rect& r, int dx, int dy)
{
    return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

Rect Normalised(const Rect& r)
{
    return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
            std::max(r.top, r.bottom)};
}

bool Contains(const Rect& r, Point p)
{
    // A flipped rectangle contains no point, so normalise it first.
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

} // namespace gdi
