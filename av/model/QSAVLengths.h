// Lengths of the page layout in whole points, and arithmetic on lengths that may come from files.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

// 0.5 inch in points (72 to the inch).
inline constexpr std::int32_t kAVHalfInch = 36;

// Stored rectangles may hold any values: results beyond the 32-bit range stop at its ends.
inline std::int32_t SaturateToInt32(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// Whole points of a length in inches: the nearest point, halves away from
// zero; beyond the 32-bit range the ends, and NaN 0.
inline std::int32_t AVInchesToPoints(double inches)
{
    const double points = std::round(inches * 72.0);
    if (std::isnan(points))
        return 0;
    if (points >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (points <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(points);
}

inline double AVPointsToInches(std::int32_t points) { return points / 72.0; }
