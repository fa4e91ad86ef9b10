// Progress arithmetic.
#include "QWProgressMeter.h"

#include <algorithm>
#include <cmath>

void QWProgressMeter::SetRange(std::int32_t first, std::int32_t last)
{
    mEmpty = last == first;
    mScale = mEmpty ? 0.0 : 100.0 / (static_cast<double>(last) - static_cast<double>(first));
    mTotal = 0;
}

std::int32_t QWProgressMeter::Increment(std::int32_t amount)
{
    mTotal += amount;
    return PercentOf(mTotal);
}

std::int32_t QWProgressMeter::MoveTo(std::int64_t position)
{
    mTotal = position;
    return PercentOf(mTotal);
}

std::int32_t QWProgressMeter::PercentOf(std::int64_t value) const
{
    if (mEmpty)
        return 100;
    // Held inside what an int can take before truncating; any value past the
    // ends is as good as the end for a bar and its text.
    const double percent = std::clamp(std::trunc(static_cast<double>(value) * mScale), -1000.0, 1000.0);
    return static_cast<std::int32_t>(percent);
}

std::int32_t QWProgressMeter::BarPosition(std::int32_t percent) { return std::clamp(percent, 0, 100); }

std::string QWProgressMeter::PercentText(std::int32_t percent)
{
    return std::to_string(std::min(percent, 100)) + "%";
}
