// Counts the clicks of a double or triple click.
#include "QWClickCounter.h"

#include <cstdlib>

namespace {

// The largest sum of the horizontal and vertical distances between the clicks of one sequence.
constexpr int kClickDistance = 4;

} // namespace

QWClickCounter::~QWClickCounter() = default;

std::int32_t QWClickCounter::RegisterClick(const QSPoint& point, std::int64_t now, std::int64_t doubleClickTime,
                                           bool secondOfDouble)
{
    if (mHasLastClick && now == mLastClickTime)
        return mClickCount;
    const int distance = std::abs(point.x - mLastPoint.x) + std::abs(point.y - mLastPoint.y);
    // Event times from another source may lie before the last click's: such a click starts afresh.
    const bool inTime = now > mLastClickTime && now - mLastClickTime <= doubleClickTime;
    const bool goesOn = mHasLastClick && inTime && distance <= kClickDistance;
    mClickCount = goesOn ? mClickCount + 1 : (secondOfDouble ? 2 : 1);
    mHasLastClick = true;
    mLastClickTime = now;
    mLastPoint = point;
    return mClickCount;
}
