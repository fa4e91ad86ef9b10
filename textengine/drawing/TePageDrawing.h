// Drawing a document's lines and page areas, and printing one page of it into another device.
#pragma once

#include "TeMemory.h"
#include "TeTypes.h"

#include <cstdint>

struct TeDocument;
struct TeDisplayLine;
struct TeDrawTarget;
struct TeTextChunk;

// Where the ink of a display line may reach, in document coordinates: its band, and above and below
// it as far as the glyphs of its formats (and the marks of invisible characters) may go from its baseline.
TeRect te_line_ink(TeDocument* document, const TeDisplayLine& line);
// How far past the ascent and descent of their formats the glyphs of the document may reach, at most.
std::int32_t te_ink_slack(TeDocument* document);
// How far past its band the ink of any line of the document may reach, at most.
std::int32_t te_ink_reach(TeDocument* document);

// Draws every piece of the display line holding a chunk's mark (its runs, invisible-character marks
// and tab leaders), whatever chunks hold them, on the current target; the caller holds a drawing bracket.
void te_draw_line_pieces(TeDocument* document, TeTextChunk* chunk, std::int32_t mark, int drawMode);
// Draws the lines from the one holding the first offset up to the one holding the last (-1: the
// end) that meet the area (logical coordinates of the target; null: everywhere), a line meeting it
// with the ink that reaches past its band too unless whole lines only are asked for. With whole
// lines only, drawing stops before the first line that does not end above the area's bottom; at
// least one line is drawn. Answers the offset of the first line not drawn, or the text length.
std::int32_t te_draw_lines(TeDocument* document, std::int32_t first, std::int32_t last, const TeRect* area,
                           bool wholeLinesOnly, int drawMode);
// Draws the text of a range on the document's own target, inside a drawing bracket.
void te_draw_text_range(TeDocument* document, std::int32_t first, std::int32_t last, int drawMode);

// Page areas through document hook 23: each container from one to another (index -1: the first,
// or the last; the tops and bottoms cut at the given vertical positions), or those meeting a shape.
void te_draw_page_containers(TeDocument* document, const TeRect* area, std::int32_t fromIndex, std::int32_t fromV,
                             std::int32_t toIndex, std::int32_t toV);
void te_call_page_area_hook(TeDocument* document, std::int32_t index, const TeRect* rect, int verb);
void te_draw_page_areas(TeDocument* document, TeMemHandle shape);
void te_default_erase_page_area(TeDocument* document, int verb, std::int32_t index, const TeRect* rect);

// Prints the text from the first offset into the destination rectangle of a target: answers 0 when
// the text was drawn to its end, else the offset the next page starts at (always after first).
std::int32_t te_draw_page_to(TeDocument* document, TeDrawTarget* target, std::int32_t first,
                             const TeRect* destination, int drawMode);
// The top of the display line holding the offset, relative to the page area's top.
std::int32_t te_line_top_at(TeDocument* document, std::int32_t offset);
