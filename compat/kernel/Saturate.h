// Integer arithmetic that stops at the ends of the 32-bit range instead of overflowing: coordinates and lengths
// that come from files, and what is added to them, may lie anywhere in that range.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

inline std::int32_t SaturateToInt32(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

inline std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) { return SaturateToInt32(std::int64_t{a} + b); }

inline std::int32_t SaturatingSub(std::int32_t a, std::int32_t b) { return SaturateToInt32(std::int64_t{a} - b); }
