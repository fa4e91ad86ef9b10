// Outlines made of rectangles (a selection's shape), and the rectangle unions they rest on.
#pragma once

#include "QSGenericRect.h"

#include <vector>

class QSRegion;

// The smallest rectangle reaching both: smaller left and top, larger right and bottom.
QSRect UnionRects(const QSRect& a, const QSRect& b);
// Adds a rectangle to a running bound: an empty bound becomes the rectangle, any other
// grows to the union (the added rectangle counts even when it is empty).
void AccumulateBounds(QSRect& bounds, const QSRect& rect);
// The accumulation over the rectangles, from the all-zero rectangle.
QSRect GetBoundsOf(const std::vector<QSRect>& rects);

class QSShape {
public:
    QSShape() = default;
    virtual ~QSShape();

    // With stacking on, every rectangle but the last reaches down to the top of the
    // next one, so the lines of a selection leave no gaps between them.
    void AddRect(const QSRect& rect);
    void Clear();
    const QSRect& GetBounds() const { return mBounds; }
    const std::vector<QSRect>& GetRects() const { return mRects; }
    void SetStackRects(bool stack) { mStackRects = stack; }
    bool GetStackRects() const { return mStackRects; }
    // The union of the rectangles as a new region, owned by the caller.
    QSRegion* CreateRegion() const;

private:
    void StackRects();

    std::vector<QSRect> mRects;
    QSRect mBounds;
    bool mStackRects = true;
};
