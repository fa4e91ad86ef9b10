// Device regions of the engine's shapes: a shape, the page area as the view shows it, the exclusion area.
#pragma once

#include "TeMemory.h"
#include "TeTypes.h"

#include <cstdint>

namespace gdi {
class Region;
} // namespace gdi

struct TeDocument;

// The union of the shape's rectangles, each cut to the clip rectangle when given, moved by the
// offsets, scaled and shrunk by the inset on every side.
void te_shape_region(TeMemHandle shape, std::int32_t dv, std::int32_t dh, const TeScale* scale, std::int32_t inset,
                     const TeRect* clip, gdi::Region* region);
void te_page_area_region(TeDocument* document, const TeScale* scale, gdi::Region* region);
// False (and an empty region) when the exclusion area is nowhere in view.
bool te_exclusion_region(TeDocument* document, const TeScale* scale, gdi::Region* region);
bool te_region_is_empty(const gdi::Region* region);
void te_set_rect_region(gdi::Region* region, const TeRect* rect);
