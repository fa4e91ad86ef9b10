// Scrolling a text inside the surface it is shown on.
#pragma once

#include "QSGenericRect.h"

#include <cstdint>

class QSRangeSpec;

// Positions are scroll values of the text; units are its scroll steps.
class QSScrollable {
public:
    virtual ~QSScrollable();
    virtual void ScrollToSelection() = 0;
    virtual bool IsScrollingEnabled() = 0;
    virtual void SetScrollingEnabled(bool on) = 0;
    virtual bool IsAutoScrollEnabled() = 0;
    virtual void SetAutoScrollEnabled(bool on) = 0;
    // Distances; a positive one shows what lies above or to the left.
    virtual void ScrollTo(std::int32_t horizontal, std::int32_t vertical) = 0;
    // Kinds: 0 none, 1 a unit towards the end, 2 towards the start, 3 a page towards the end,
    // 4 towards the start, 5 to the start, 6 to the end.
    virtual void ScrollByUnits(std::int32_t horizontalKind, std::int32_t verticalKind) = 0;
    // Modes: 1 with margins of a quarter of the view; 2 only when the range's start is out of
    // view, pinned inside the view less its margins; 3 to an eighth of the height below the
    // top; 0 to the top.
    virtual void ScrollRangeIntoView(std::int32_t mode, const QSRangeSpec& range) = 0;
    // Keeps the line at the range's end clear of a rectangle (screen coordinates); false when
    // nothing had to move.
    virtual bool ScrollRectIntoView(const QSRect& rect, const QSRangeSpec& range) = 0;
    virtual QSPoint GetScrollPosition() = 0;
    virtual void SetScrollPosition(const QSPoint& position) = 0;
    virtual QSPoint GetScrollMaximum() = 0;
    virtual std::int32_t GetVerticalScrollUnit() = 0;
    virtual std::int32_t GetHorizontalScrollUnit() = 0;
};
