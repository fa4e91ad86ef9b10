// Counts the clicks of a double or triple click: one counter per editing window.
#pragma once

#include "QSGenericRect.h"

#include <cstdint>

class QWClickCounter {
public:
    QWClickCounter() = default;
    virtual ~QWClickCounter();

    // Counts a click at the time now (milliseconds, the clock's or the input
    // event's own) with the double-click time given; answers the click count.
    // A click at the same millisecond as the last one changes nothing: the
    // platform reports the second click of a double click twice, as a press
    // and as a double click, at the time of the press. A click the platform
    // already took for a double click (secondOfDouble) goes on from the last
    // one whatever the times, and is at least the second.
    std::int32_t RegisterClick(const QSPoint& point, std::int64_t now, std::int64_t doubleClickTime,
                               bool secondOfDouble = false);

    std::int32_t GetClickCount() const { return mClickCount; }

private:
    std::int32_t mClickCount = 0;
    // The clock starts at 0 on first use, so a click may come at time 0 and near
    // (0, 0): before the first click there is no last click to compare with.
    bool mHasLastClick = false;
    std::int64_t mLastClickTime = 0;
    QSPoint mLastPoint;
};
