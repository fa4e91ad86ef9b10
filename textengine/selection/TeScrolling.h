// Scrolling: the position and its limits, 16-bit scroll-bar values, scrolling by amounts, units, bar values and to an offset.
#pragma once

#include "TeMemory.h"
#include "TeTypes.h"

#include <cstdint>

struct TeDocument;

// Attribute and layout bits of scrolling.
constexpr std::uint32_t kTeAttr2NoVerticalShow = 0x100000;
constexpr std::uint32_t kTeAttr2NoHorizontalShow = 0x80000;
// Scroll-bar values never go above this.
constexpr std::int32_t kTeScrollValueLimit = 16367;

// Reported values and maximums (each optional); true when any differs from what was reported last.
bool te_get_scroll_values(TeMemHandle document, std::int16_t* hValue, std::int16_t* vValue, std::int16_t* hMaximum,
                          std::int16_t* vMaximum);
bool te_clamp_scroll_position(TeMemHandle document, int drawMode);
// A positive amount shows what lies above or to the left.
void te_scroll_by_distance(TeMemHandle document, std::int32_t horizontal, std::int32_t vertical, int drawMode);
void te_scroll_by_units(TeMemHandle document, std::int16_t horizontalCode, std::int16_t verticalCode, int drawMode);
void te_scroll_to_bar_values(TeMemHandle document, std::int16_t horizontal, std::int16_t vertical, bool lineSnap,
                             int drawMode);
// True when it scrolled to bring the character at the offset into view.
bool te_scroll_to_offset(TeMemHandle document, std::int32_t offset, std::int32_t horizontalMargin,
                         std::int32_t verticalMargin, bool lineSnap, int drawMode);
// Hook 15's default: one unit in each direction asked for.
void te_default_auto_scroll(TeDocument* document, int horizontal, int vertical, TePoint* point, int drawMode);

// The smallest power of two that brings the extent's edge to at most the value limit.
std::int32_t te_scroll_divisor(std::int32_t edge);
std::int32_t te_scroll_value_of(std::int32_t position, std::int32_t maximum, std::int32_t divisor);
std::int32_t te_scroll_position_of(std::int32_t value, std::int32_t maximum, std::int32_t divisor);
// The scroll extent and the maximum position on each axis, the masks applied.
void te_scroll_limits(TeDocument* document, TeRect* extent, std::int32_t* hMaximum, std::int32_t* vMaximum);
// The repeated page holding a point, and the offset of its origin.
std::int32_t te_page_index_of(TeDocument* document, const TePoint* point, TePoint* origin);
// Every scroll ends here: amounts in document units (cut to what was possible, handed back); the
// flags say that an axis's target is its maximum. True when anything moved.
bool te_scroll_core(TeDocument* document, std::int32_t* horizontal, std::int32_t* vertical, bool hToMaximum,
                    bool vToMaximum, bool notice, int drawMode);
