// Scaling of values, points and rectangles by a TeScale factor around an origin.
#pragma once

#include "TeTypes.h"

#include <cstdint>

// Numerator and denominator of a factor, the inverse already applied; false means no scaling.
bool te_scale_ratio(std::int32_t factor, std::int32_t* numerator, std::int32_t* denominator);
std::int32_t te_make_scale_factor(std::int16_t numerator, std::int16_t denominator);
void te_scale_value(std::int32_t factor, std::int32_t origin, std::int32_t* value);
void te_scale_value16(std::int32_t factor, std::int32_t origin, std::int16_t* value);
void te_scale_point(const TeScale* scale, const TePoint* offset, TePoint* point);
void te_scale_rect(const TeScale* scale, const TePoint* offset, TeRect* rect);
void te_copy_scaled_rect(const TeScale* scale, const TeRect* source, TeRect* out, const TePoint* offset);

struct TeCharFormat;
struct TeParaFormat;
// The device-unit values of a format, scaled by a factor around 0 (a resolution change): the
// character width, ascent, descent, leading, overhang and character spacing. The point size is
// not a device length and stays.
void te_scale_char_format(TeCharFormat* format, std::int32_t factor);
// The indents, spacings, tab interval and tab positions of a paragraph format.
void te_scale_para_format(TeParaFormat* format, std::int32_t factor);
