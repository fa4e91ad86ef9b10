// What the scroller needs of the platform window: setting the scroll bars and moving the window's pixels.
#pragma once

#include "QSGenericRect.h"

class QSAVScrollBarUpdater {
public:
    virtual ~QSAVScrollBarUpdater() = default;
    // Range 0 to the scaled content size, page the frame size, position the scroll offset.
    virtual void UpdateScrollBars() = 0;
    // Moves the window's pixels by the negated change and repaints what was uncovered.
    virtual void ScrollBy(const QSPoint& change) = 0;
    virtual void WillScrollIntoView() {}
    virtual bool CanScroll() { return true; }
};
