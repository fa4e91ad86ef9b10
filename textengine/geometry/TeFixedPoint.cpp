// Numbers of 16.16 fixed point: dividing, multiplying and rounding to the nearest whole value.
#include "TeFixedPoint.h"

#include "MulDiv.h"

std::uint64_t te_fixed_divide(std::int32_t a, std::int32_t b)
{
    const auto divisor = static_cast<std::int16_t>(b);
    if (divisor == 0) {
        return 0;
    }
    const std::int64_t dividend = static_cast<std::int64_t>(a) * 65536;
    const auto quotient = static_cast<std::uint32_t>(static_cast<std::int32_t>(dividend / divisor));
    const auto remainder = static_cast<std::uint32_t>(static_cast<std::int32_t>(dividend % divisor));
    return static_cast<std::uint64_t>(remainder) << 32 | quotient;
}

std::int32_t te_fixed_multiply(std::int32_t value, std::int32_t factor)
{
    return MulDiv(value, factor, 65536);
}

std::int32_t te_fixed_divide_by(std::int32_t value, std::int32_t factor)
{
    // A zero factor in stored data stands for no scaling, never for a division.
    return factor == 0 ? value : MulDiv(value, 65536, factor);
}

std::int32_t te_fixed_nearest(std::int32_t value)
{
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(value) + 0x8000u) & 0xFFFF0000u);
}
