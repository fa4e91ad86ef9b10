// Counts the clicks of a double or triple click.
#include "QWClickCounter.h"

#include "QSClockTicks.h"
#include "UserMetrics.h"

#include <cstdlib>

namespace {

// The largest sum of the horizontal and vertical distances between the clicks of one sequence.
constexpr int kClickDistance = 4;

} // namespace

QWClickCounter::~QWClickCounter() = default;

std::int32_t QWClickCounter::RegisterClick(const QSPoint& point, std::int64_t now, std::int64_t doubleClickTime)
{
    if (mHasLastClick && now == mLastClickTime)
        return mClickCount;
    const int distance = std::abs(point.x - mLastPoint.x) + std::abs(point.y - mLastPoint.y);
    if (!mHasLastClick || now - mLastClickTime > doubleClickTime || distance > kClickDistance)
        mClickCount = 1;
    else
        ++mClickCount;
    mHasLastClick = true;
    mLastClickTime = now;
    mLastPoint = point;
    return mClickCount;
}

std::int32_t QWClickCounter::RegisterClick(const QSPoint& point)
{
    return RegisterClick(point, GetClockTicks(), user::GetDoubleClickTime());
}
