// A display line as one, whatever chunks hold it: the one place that knows how a line runs across a chunk boundary.
//
// A line is built whole by the chunk where it begins, reading on into the chunks after it as far as
// it runs (TeLineBuilder.h): that chunk keeps the pieces of its own text, the last of them flagged
// kTeMarkContinues, and each chunk the line runs into begins with the pieces of its text (the first
// without kTeMarkLineFirst), built again with the line as a whole. Drawing, hit testing, hiliting,
// the arrow keys and every other reader of lines take a line from here, never a chunk's part of it.
#pragma once

#include "TeChunks.h"

#include <cstdint>
#include <vector>

struct TeDocument;

// One piece of a display line.
struct TeLinePiece {
    std::int32_t chunk;  // index of the chunk holding it
    std::int32_t mark;   // index of its mark there
    std::int32_t start;  // document offset of its first character
    std::int32_t end;    // after its last
    TeLineMark m;        // its mark as laid out
};

struct TeDisplayLine {
    std::vector<TeLinePiece> pieces;  // in text order, never empty
    TeRect band{};                    // first piece's top and left, lowest bottom, last piece's right

    std::int32_t start() const { return pieces.front().start; }
    std::int32_t end() const { return pieces.back().end; }
    const TeLinePiece& first() const { return pieces.front(); }
    const TeLinePiece& last() const { return pieces.back(); }
    // The index of the piece of a chunk's mark, or -1 when the line has none.
    std::int32_t find(std::int32_t chunk, std::int32_t mark) const;
};

// The display line holding a mark of a chunk; the chunks it runs into are laid out.
TeDisplayLine te_display_line(TeDocument* document, std::int32_t chunk, std::int32_t mark);
// The display line holding a document offset (the one whose piece te_line_mark_at finds).
TeDisplayLine te_display_line_at(TeDocument* document, std::int32_t offset);
// The display lines after and before a line, chunks of hidden text passed over; false at the ends.
bool te_next_display_line(TeDocument* document, const TeDisplayLine& line, TeDisplayLine* next);
bool te_previous_display_line(TeDocument* document, const TeDisplayLine& line, TeDisplayLine* previous);

// Whether the chunk's first marks are pieces of a line begun in a chunk before it.
bool te_chunk_continues_line(const TeTextChunk* chunk);
// Whether the last line of the chunk before runs on into this one.
bool te_line_runs_into(TeDocument* document, std::int32_t chunk);

// The pieces a chunk holds of the line begun before it, with their offsets in the chunk, and where its
// own lines begin (the chunk's length when the line covers it).
struct TeContinuedPart {
    std::vector<TeLineMark> pieces;
    std::int32_t end = 0;
};
TeContinuedPart te_continued_part(TeDocument* document, std::int32_t chunk);

// Before a chunk is laid out: every chunk sharing a line with it is brought to agree that the line
// is built again when any of them must build its part again (an edit, a format, a move of the line's
// first part), and the line before a changed first line too, which may take back its text.
void te_join_line_parts(TeDocument* document, std::int32_t chunk);
// After a chunk's lines were laid out: the chunk after it takes its part of the chunk's last line again.
void te_line_parts_changed(TeDocument* document, std::int32_t chunk);
