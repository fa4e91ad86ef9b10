// Lengths of the page layout in whole points, and arithmetic on lengths that may come from files.
#pragma once

#include <algorithm>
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
