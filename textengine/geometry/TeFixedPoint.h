// Numbers of 16.16 fixed point: dividing, multiplying and rounding to the nearest whole value.
#pragma once

#include <cstdint>

// (a << 16) / b in the low half, the remainder in the high half; b is taken as 16-bit; 0 for b = 0.
std::uint64_t te_fixed_divide(std::int32_t a, std::int32_t b);
std::int32_t te_fixed_multiply(std::int32_t value, std::int32_t factor);
std::int32_t te_fixed_divide_by(std::int32_t value, std::int32_t factor);
std::int32_t te_fixed_nearest(std::int32_t value);
