// Rectangle utilities of the engine: shift, inset, intersection, union, containment and word compares.
#pragma once

#include "TeTypes.h"

#include <cstdint>

void te_shift_rect(TeRect* rect, std::int32_t dx, std::int32_t dy);
void te_inset_rect(TeRect* rect, std::int32_t dx, std::int32_t dy);
// A null rectangle stands for the whole plane.
bool te_sect_rect(const TeRect* a, const TeRect* b, TeRect* out);
void te_union_rect(const TeRect* a, const TeRect* b, TeRect* out);
void te_union_bounds(const TeRect* a, const TeRect* b, TeRect* out);
// The smallest rectangle holding both, flat ones included.
TeRect te_hull_rect(const TeRect* a, const TeRect* b);
bool te_point_in_rect(const TePoint* point, const TeRect* rect);
bool te_point_in_scaled_rect(const TePoint* point, const TeRect* rect, const TePoint* inset, const TeScale* scale);
bool te_rect_contains(const TeRect* outer, const TeRect* inner);
bool te_rect_is_empty(const TeRect* rect);
void te_order_pair(std::int32_t* a, std::int32_t* b);
bool te_words_equal(const void* a, const void* b, std::int32_t byteCount);
bool te_words_zero(const void* a, std::int32_t byteCount);
bool te_rects_equal(const TeRect* a, const TeRect* b);
