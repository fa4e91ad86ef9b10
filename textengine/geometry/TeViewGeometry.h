// Where document coordinates meet the window's: the drawing offset, the scale, the visible area, and chunk access.
#pragma once

#include "TeTypes.h"

#include <cstdint>

struct TeDocument;
struct TeLineMark;
struct TeTextChunk;

// A point of the window (device units) in document coordinates and back.
TePoint te_window_to_document(const TeDocument* document, TePoint point);
TePoint te_document_to_window(const TeDocument* document, TePoint point);
// A document rectangle in window coordinates, before the scale (logical) or after it (device).
TeRect te_document_rect_to_window(const TeDocument* document, TeRect rect, bool scaled);
// Whether the scale, origin, scroll, visible area or page area changed since the view was last
// saved; saving remembers them and clears the change bits.
bool te_view_changed(TeDocument* document, bool save);
// The bounds of the visible area in document coordinates.
TeRect te_visible_in_document(const TeDocument* document);
// The bounds of the visible area in the target's logical coordinates (before the scale).
TeRect te_visible_logical(const TeDocument* document);
// A length of the device in document units (for the scale) and back.
std::int32_t te_device_to_document_length(const TeDocument* document, std::int32_t length, bool vertical);

TeTextChunk* te_chunk_record(TeDocument* document, std::int32_t index);
// The index of a chunk record, from its place in the document's chunk list.
std::int32_t te_chunk_index(TeDocument* document, const TeTextChunk* chunk);
TeLineMark* te_chunk_marks(const TeTextChunk* chunk);
// The chunk holding the offset with its lines laid out; its index when asked.
TeTextChunk* te_laid_out_chunk(TeDocument* document, std::int32_t offset, std::int32_t* index);
// The first and last piece of the display line holding a piece.
std::int32_t te_line_first_piece(const TeLineMark* marks, std::int32_t piece);
std::int32_t te_line_last_piece(const TeLineMark* marks, std::int32_t piece);
