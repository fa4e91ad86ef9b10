// Rectangle tests and constructions the layout tree uses: overlap and the rectangle spanned by two points.
#pragma once

#include "QSGenericRect.h"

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
