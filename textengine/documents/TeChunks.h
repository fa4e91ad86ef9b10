// Text chunks: the pieces of a document's text, found by offset, loaded, split and merged.
#pragma once

#include "TeMemory.h"
#include "TeTypes.h"

#include <cstdint>

struct TeDocument;

// One line piece built by the line builder; offsets are relative to the chunk.
struct TeLineMark {
    std::uint16_t offset;
    std::int16_t pieceValue;
    std::int16_t baseline;
    std::uint16_t flags;
    std::int32_t container;
    TeRect rect;
};

struct TeTextChunk {
    std::int32_t begin;
    std::int32_t end;
    TeRect bounds;
    TeMemHandle text;       // bytes; null while not loaded
    TeMemHandle lineMarks;  // TeLineMark records
    std::uint16_t layoutFlags;
    std::uint16_t secondFlags;
    std::int32_t sourcePosition;
    std::int32_t textState;
    TeRect secondRect;
    TeMemHandle extraLineData;
    std::int32_t layoutValues[6];  // [0] to [3] the four line-count values the file format stores
    TeLineMark lastLine;           // a copy of the last line's mark
};

// Layout flags and line-mark flags: TeLayoutAndFormatFlags.h. Second flags:
constexpr std::uint16_t kTeChunkChangedSinceLoad = 0x0001;
constexpr std::uint16_t kTeChunkExtraChar = 0x0004;
constexpr std::uint16_t kTeChunkNeverDrop = 0x0008;

// Line-mark offsets are 16-bit: a chunk is split before it can outgrow them, whatever the split hook says.
constexpr std::int32_t kTeChunkHardLimit = 0x8000;

void te_init_chunk(TeDocument* document, std::int32_t begin, TeMemHandle text, TeTextChunk* chunk, bool noText);
TeTextChunk* te_chunk_at_offset(TeDocument* document, std::int32_t offset, std::int32_t* index, bool layOut,
                                bool load);
char* te_chunk_text_at(TeDocument* document, std::int32_t offset, TeMemHandle* textHandle, std::int32_t* available);
void te_invalidate_selection(TeDocument* document);
bool te_balance_chunks(TeDocument* document);
void te_forget_chunk_positions(TeDocument* document, const TeTextChunk* chunk);
void te_default_load_chunk_text(TeDocument* document, TeTextChunk* chunk);
std::int32_t te_default_split_point(TeDocument* document, TeTextChunk* chunk);
void te_load_chunk_text(TeDocument* document, TeTextChunk* chunk);
std::int32_t te_text_state_of(std::int32_t encoding);
// Marks chunks overlapping [begin, end) for layout (all chunks for an end below 0).
void te_mark_chunks_changed(TeDocument* document, std::int32_t begin, std::int32_t end);
void te_dispose_chunk(TeTextChunk* chunk);
// The chunk's laid-out lines moved by dx and dy: its bounds, every line mark, and the copy of its
// last line, from which the layout of the chunk after it starts.
void te_move_chunk_lines(TeTextChunk* chunk, std::int32_t dx, std::int32_t dy);
// The chunk's text as 16-bit units in a new block the caller disposes: converted run by run through
// each run's text-in hook, or, for a text already 16-bit (it starts with a byte-order mark), copied
// without the mark.
TeMemHandle te_chunk_text_to_wide(TeDocument* document, TeTextChunk* chunk);
// A chunk text that starts with a byte-order mark becomes bytes through the text-out hook of the
// chunk's first format; answers the new byte count (the old one when there was nothing to do). The
// caller moves the chunk's end and the offsets after it.
std::int32_t te_chunk_text_from_wide(TeDocument* document, TeTextChunk* chunk);
struct TeSelectionEnd;
// The horizontal position of a selection end (its piece's left plus its caret x), and the
// rectangle and value of its display line when asked.
std::int32_t te_selection_end_position(TeDocument* document, TeTextChunk* chunk, const TeSelectionEnd* end,
                                       TeRect* lineRect, std::int16_t* lineValue);
std::int32_t te_chunk_count(TeDocument* document);
// How often the byte occurs in the chunk's text.
std::int32_t te_count_char(const TeTextChunk* chunk, unsigned char byte);
