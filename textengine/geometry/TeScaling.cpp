// Scaling by a 16/16 ratio factor, rounded like MulDiv. A zero numerator or denominator scales nothing.
#include "TeScaling.h"

#include "MulDiv.h"
#include "TeFormats.h"
#include "TeRects.h"

#include <algorithm>
#include <cstdlib>

bool te_scale_ratio(std::int32_t factor, std::int32_t* numerator, std::int32_t* denominator)
{
    if (factor == 0) {
        return false;
    }
    // The sign marks the inverse ratio: 0x00030002 stands for 3/2 and its negation for 2/3. The
    // magnitude is taken in 64 bits because the smallest 32-bit value has no positive counterpart
    // in 32 bits.
    const bool inverse = factor < 0;
    const std::int64_t magnitude = std::llabs(static_cast<std::int64_t>(factor));
    std::int32_t num = static_cast<std::int16_t>((magnitude >> 16) & 0xFFFF);
    std::int32_t den = static_cast<std::int16_t>(magnitude & 0xFFFF);
    // Stored data may hold a zero half; scaling by it would divide by zero or collapse every value.
    if (num == 0 || den == 0) {
        return false;
    }
    if (inverse) {
        std::swap(num, den);
    }
    *numerator = num;
    *denominator = den;
    return true;
}

std::int32_t te_make_scale_factor(std::int16_t numerator, std::int16_t denominator)
{
    // Each half passes through an unsigned 16-bit type, so a negative denominator cannot spread
    // its sign bits over the numerator. The pair 3 and 2 gives 0x00030002.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint16_t>(numerator)) << 16 |
                                     static_cast<std::uint16_t>(denominator));
}

namespace {

std::int32_t scaled(std::int32_t factor, std::int32_t origin, std::int32_t value)
{
    std::int32_t num = 0;
    std::int32_t den = 0;
    if (!te_scale_ratio(factor, &num, &den)) {
        return value;
    }
    // Mirroring the origin makes negative values scale as the mirror image of positive ones: at a
    // ratio of 2 and origin 10, 30 becomes 50 and -30 becomes -50.
    if (value < 0) {
        origin = -origin;
    }
    // The ratio is first rounded to 16 fraction bits, 3/2 becoming 98304, and the value is then
    // rounded again. For ratios such as 1/3 large values can therefore land slightly off the exact
    // quotient.
    const int ratio = MulDiv(num, 65536, den);
    return MulDiv(value - origin, ratio, 65536) + origin;
}

} // namespace

void te_scale_value(std::int32_t factor, std::int32_t origin, std::int32_t* value)
{
    *value = scaled(factor, origin, *value);
}

void te_scale_value16(std::int32_t factor, std::int32_t origin, std::int16_t* value)
{
    *value = static_cast<std::int16_t>(scaled(factor, origin, *value));
}

void te_scale_point(const TeScale* scale, const TePoint* offset, TePoint* point)
{
    if (!scale || scale->factor == 0) {
        return;
    }
    // The point is scaled relative to the offset, and the offset, scaled around 0, is added back.
    // With ratio 2, origin 10, offset 20 and point 50, that is (30 - 10) * 2 + 10 = 50, plus 40,
    // giving 90.
    TePoint shift = offset ? *offset : TePoint{};
    point->v -= shift.v;
    point->h -= shift.h;
    te_scale_value(scale->factor, scale->originY, &point->v);
    te_scale_value(scale->factor, scale->originX, &point->h);
    te_scale_value(scale->factor, 0, &shift.v);
    te_scale_value(scale->factor, 0, &shift.h);
    point->v += shift.v;
    point->h += shift.h;
}

void te_scale_rect(const TeScale* scale, const TePoint* offset, TeRect* rect)
{
    // The corners are scaled as points, not as a corner and a size, so rectangles sharing an edge
    // still share it after rounding.
    TePoint topLeft{rect->top, rect->left};
    TePoint bottomRight{rect->bottom, rect->right};
    te_scale_point(scale, offset, &topLeft);
    te_scale_point(scale, offset, &bottomRight);
    *rect = TeRect{topLeft.v, topLeft.h, bottomRight.v, bottomRight.h};
}

void te_copy_scaled_rect(const TeScale* scale, const TeRect* source, TeRect* out, const TePoint* offset)
{
    *out = *source;
    // The offset is in source units and goes in before the scale, which is why te_scale_rect gets
    // none.
    if (offset) {
        te_shift_rect(out, offset->h, offset->v);
    }
    te_scale_rect(scale, nullptr, out);
}

void te_scale_char_format(TeCharFormat* format, std::int32_t factor)
{
    for (std::int16_t* value : {&format->ascent, &format->descent, &format->leading}) {
        te_scale_value16(factor, 0, value);
    }
    for (int i : {kTeMetricWidth, kTeMetricOverhang, kTeMetricSpacing}) {
        te_scale_value(factor, 0, &format->metrics[i]);
    }
}

void te_scale_para_format(TeParaFormat* format, std::int32_t factor)
{
    for (std::int32_t* value : {&format->leftIndent, &format->rightIndent, &format->firstIndent, &format->spaceBefore,
                                &format->spaceAfter, &format->defaultTabInterval}) {
        te_scale_value(factor, 0, value);
    }
    // The clamp keeps the loop within kTeMaxTabs entries whatever count the format holds; a
    // negative count scales no tabs.
    for (int t = 0; t < std::clamp<int>(format->tabCount, 0, kTeMaxTabs); ++t) {
        te_scale_value(factor, 0, &format->tabs[t].position);
    }
}
