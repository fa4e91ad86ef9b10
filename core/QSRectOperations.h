// Tests and constructions on rectangles: overlap, containment, intersection, insetting and the rectangle spanned by two points.
#pragma once

#include "QSGenericRect.h"

#include <cstdint>

// False when either rectangle has no width or no height, even inside the
// other; otherwise whether they overlap, the far edges excluded.
bool Intersects(const QSRect& a, const QSRect& b);

// Whether the point lies inside, the right and bottom edges excluded.
bool ContainsPoint(const QSRect& rect, const QSPoint& point);

// The rectangle from a to b; a negative extent is turned round so that the
// corner is the smaller coordinate.
void SetFromPoints(QSRect& rect, const QSPoint& a, const QSPoint& b);

QSPoint Offset(const QSPoint& point, const QSPoint& by);
QSPoint Difference(const QSPoint& point, const QSPoint& less);
QSPoint TopLeft(const QSRect& rect);

// Whether inner lies wholly inside outer, edges included.
bool Contains(const QSRect& outer, const QSRect& inner);

// Like the rectangle's edges, every value these make stops at the ends of
// the 32-bit range: stored rectangles may hold any values.

// The rectangle shrunk by dx on the left and right and by dy at the top and bottom.
QSRect Inset(const QSRect& r, std::int32_t dx, std::int32_t dy);
// Width or height are 0 or negative when the two do not meet.
QSRect IntersectRects(const QSRect& a, const QSRect& b);
