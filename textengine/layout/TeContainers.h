// Page containers: repeated pages, the container of an offset or a point, fitting lines, exclusions, rescaling.
#pragma once

#include "TeRectSet.h"
#include "TeTypes.h"

#include <cstdint>
#include <vector>

struct TeDocument;

// The index within one repetition; offset gets the repetition's shift (zero without repetition).
std::int32_t te_container_offset(TeDocument* document, std::int32_t index, TePoint* offset);
// Container index (counted through repetitions) with its repetition shift applied.
void te_container_rect(TeDocument* document, std::int32_t index, TeRect* out);
// Whether containers of the page area stand side by side, some of them beside others, so that
// lines later in the text may stand higher up than earlier ones.
bool te_containers_side_by_side(TeDocument* document);
// The highest top of the containers after the given one on its page, where the text that goes on
// after its lines may stand higher up (containers side by side), or the page's top when pages
// repeat across; INT32_MAX when there is none (the pages after it lie below the whole of its page).
std::int32_t te_later_containers_top(TeDocument* document, std::int32_t container);
void te_page_rect_at(TeDocument* document, std::int32_t offset, std::int32_t shift, TeRect* out);
std::int32_t te_container_at(TeDocument* document, const TePoint* point, std::int32_t* index, TePoint* offset);

// The container (counted through repetitions) that holds the point, -1 for none. The last container
// of a page area that does not repeat goes on down, as text goes on below it.
std::int32_t te_container_holding(TeDocument* document, const TePoint* point);

bool te_fit_line_in_containers(TeRectSet pageArea, TeRect* line, std::int32_t minimumWidth, std::int32_t* container,
                               const TePoint* offset);
// The spans of the line's band blocked by the exclusion area, sorted by left, then an end marker;
// answers their number. An exclusion rectangle that the document's range list anchors at the text
// offset (the line's first character) travels with that line and blocks nothing on it.
std::int32_t te_exclusions_on_line(TeDocument* document, TeRect* line, std::int32_t minimumWidth,
                                   std::int32_t* lowestBottom, std::int32_t textOffset, std::vector<TeRect>* spans);
// The text ranges of the lines that meet the shape, contiguous ones joined: a line wholly inside
// gives its whole text, a line cut by the shape the text between the cut's left and right edges.
void te_rect_set_to_ranges(TeDocument* document, TeRectSet shape, std::vector<TeRange>* ranges);
// Resolutions are packed as documents and targets keep them (horizontal dots per inch << 16 |
// vertical); lengths scale by the ratio of the horizontal halves. The document's own resolution
// is left to the caller, which sets it once the document is rescaled.
void te_rescale_document(TeDocument* document, std::int32_t oldResolution, std::int32_t newResolution, bool pages);
