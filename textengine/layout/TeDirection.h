// Text direction: of the system and of paragraphs, reordering and mirroring built lines, caret and hilite where directions meet.
#pragma once

#include "TeTypes.h"

#include <cstdint>
#include <vector>

struct TeDisplayLine;
struct TeDocument;
struct TeLineMark;
struct TeParaFormat;
struct TeSelectionEnd;
struct TeTextChunk;

// 1 left to right, -1 right to left: by the system's default language (Arabic and Hebrew are
// right to left). The language is that of the user's locale settings (LC_ALL, LANG).
std::int32_t te_system_direction();
std::int32_t te_paragraph_direction(const TeParaFormat* format);
// Brings the document's direction up to the system's; true when it changed, and then every chunk
// and selection end is marked for its geometry to be redone.
bool te_update_direction(TeDocument* document);

// Whether a piece goes on the piece before it on its line as one: split from it only where a chunk
// begins (chunkStart), inside one format run (start: the piece's document offset), after no tab or
// split and with no gap between them, where one chunk holds one piece. Reordering keeps such pieces
// together in their order, and carets and hilites take them as one.
bool te_piece_joins_previous(TeDocument* document, const TeLineMark& before, const TeLineMark& piece,
                             std::int32_t start, bool chunkStart);
bool te_line_has_rtl(const TeLineMark* first, std::int32_t count);
// Lays every right-to-left run of the pieces out in reverse order. Joined, when given, tells for
// each piece whether it goes on the piece before it as one, split from it only where a chunk ends:
// such pieces move together and keep their order, as the one piece that one chunk holds.
void te_reverse_rtl_runs(TeLineMark* first, std::int32_t count, const std::vector<bool>* joined = nullptr);
// The leftmost left and rightmost right of count pieces (count 0: through the line's last piece).
void te_run_extent(const TeLineMark* first, std::int32_t count, std::int32_t* left, std::int32_t* right);
// marks: the chunk's marks; piece: the index of a piece in them.
std::int32_t te_run_mirror_shift(const TeRect* rect, const TeLineMark* marks, std::int32_t piece);
void te_mirror_line_runs(const TeRect* rect, TeLineMark* first, std::int32_t count);
std::int32_t te_mirror_rect(const TeRect* outer, TeRect* inner);
bool te_order_rect(TeRect* rect);

// The caret x of an end at a boundary between directions (Part of computing a selection end).
void te_rtl_adjust_end(TeDocument* document, TeTextChunk* chunk, TeSelectionEnd* end);
// The hilite of one selected range on one display line, added to the region: from the first end (or
// the line's start) to the second (or past the line's end), whatever chunks hold the line.
void te_rtl_hilite_range(TeDocument* document, const TeDisplayLine& line, TeMemHandle region,
                         const TeSelectionEnd* first, const TeSelectionEnd* second, const TeRect* container);
