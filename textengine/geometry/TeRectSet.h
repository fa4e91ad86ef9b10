// Shapes: a block of TeRect records, record 0 the bounds of records 1 to n-1.
#pragma once

#include "TeMemory.h"
#include "TeTypes.h"

#include <cstdint>

using TeRectSet = TeMemHandle;

TeRectSet te_new_rect_set(TeMemPool* pool, const TeRect* rect);
void te_dispose_rect_set(TeRectSet shape);
void te_set_rect_set_single(TeRectSet shape, const TeRect* rect);
void te_rect_set_bounds(TeRectSet shape, TeRect* out);
bool te_rect_set_is_empty(TeRectSet shape);
bool te_rect_sets_equal(TeRectSet a, TeRectSet b);
void te_offset_rect_set(TeRectSet shape, std::int32_t dx, std::int32_t dy);
void te_recompute_bounds(TeRectSet shape);
void te_add_rect_to_set(TeRectSet shape, const TeRect* rect);
bool te_rect_set_sect_rect(TeRectSet shape, const TeRect* rect, const TePoint* offset, TeRect* out);
void te_rect_set_subtract(TeRectSet p, TeRectSet q, TeRectSet out);
std::uint32_t te_rect_set_shape_flags(TeRectSet shape);
// Copies of records 1..n-1 and the count, for callers that walk the containers.
std::int32_t te_rect_set_count(TeRectSet shape);
TeRect te_rect_set_rect(TeRectSet shape, std::int32_t index);
