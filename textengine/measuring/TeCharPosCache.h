// The character-position cache: measured pen positions and class words of chunks, patched after edits.
#pragma once

#include "TeMemory.h"

#include <cstdint>

struct TeDocument;
struct TeTextChunk;

// The chunk's positions (one more than its characters) and class words, from the cache or freshly
// measured, both locked until te_release_measure gives them back.
std::int32_t* te_measure_chunk(TeDocument* document, TeTextChunk* chunk, TeMemHandle* positions,
                               TeMemHandle* classWords);
void te_release_measure(TeDocument* document, TeMemHandle positions, TeMemHandle classWords);
// The slot of the chunk, or a slot claimed for it (-1 in slot when all three are in use: the
// handles are then the caller's own). Null when missing and failIfMissing is set.
TeMemHandle te_claim_measure_slot(TeDocument* document, const TeTextChunk* chunk, std::int32_t* slot,
                                  TeMemHandle* classWords, bool failIfMissing, bool mustBeIdle);
void te_free_measure_slot(TeDocument* document, std::int32_t slot);
// Whenever widths may change all over the document.
void te_forget_measures(TeDocument* document);
// Patching an idle slot of the chunk after an edit at a chunk offset.
void te_measure_after_insert(TeDocument* document, TeTextChunk* chunk, std::int32_t chunkOffset, std::int32_t count);
void te_measure_after_delete(TeDocument* document, TeTextChunk* chunk, std::int32_t chunkOffset, std::int32_t count);
// The keys and ends of the document's slots at or after a document offset move with an edit.
void te_shift_measures(TeDocument* document, std::int32_t offset, std::int32_t delta);

// Marks the line marks an edit touches (offset in the document; a negative length deletes) and
// answers the document offset from which the lines must be rebuilt.
std::int32_t te_invalidate_lines_for_edit(TeDocument* document, TeTextChunk* chunk, std::int32_t offset,
                                          std::int32_t length);
// The chunk's line marks after n bytes were inserted (n > 0) or removed (n < 0) at a document
// offset: later marks move, the marks at the edit lose their valid bit.
void te_shift_line_marks(TeDocument* document, TeTextChunk* chunk, std::int32_t offset, std::int32_t delta);
// How many of a piece's first count characters are measured and drawn: the blanks that hang at
// the end of the last piece of a wrapped line that is not left aligned are left out (they take no
// part in alignment or justification); blanks inside the piece always count.
std::int32_t te_piece_measured_count(TeDocument* document, TeTextChunk* chunk, std::int32_t mark, std::int32_t count);
// Pen positions of the first count characters of a piece (count + 1 records from firstPosition),
// where the whole piece's drawing puts them, in a block the caller disposes.
TeMemHandle te_measure_piece(TeDocument* document, TeTextChunk* chunk, std::int32_t mark, std::int32_t count,
                             std::int32_t firstPosition, std::int32_t extra);
