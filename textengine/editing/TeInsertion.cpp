// Putting bytes into a chunk: the text, every stored offset, the insertion style, measurements and lines patched.
#include "TeEditing.h"

#include "TeCharPosCache.h"
#include "TeChunks.h"
#include "TeDocument.h"
#include "TeFailure.h"
#include "TeFormats.h"
#include "TeGlobals.h"
#include "TeLayoutAndFormatFlags.h"
#include "TeLineBuilder.h"
#include "TeOffsets.h"
#include "TeRuns.h"
#include "TeViewGeometry.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::int32_t kBalanceAfter = 256;
constexpr std::uint16_t kNoFormat = 0xFFFF;

// Typed text takes the insertion style when it differs from the format the text would take.
void applyInsertionStyle(TeDocument* d, std::int32_t at, std::int32_t length)
{
    const auto style = static_cast<std::uint16_t>(d->insertionFormat);
    if (style == kNoFormat || style >= te_record_count(d->charFormats)) {
        return;
    }
    if (te_char_run_at(d, at, nullptr)->index == style) {
        return;
    }
    std::int32_t index = style;
    te_apply_to_runs(d, false, {TeRange{at, at + length}}, te_fixed_run_index, &index);
    te_clean_formats(d, 0);
}

} // namespace

namespace {

void putBytes(TeDocument* d, std::int32_t index, std::int32_t at, const char* bytes, std::int32_t length)
{
    TeTextChunk* chunk = te_chunk_record(d, index);
    te_load_chunk_text(d, chunk);
    // The chunk list never moves here, but growing the text block may move the block.
    const TeMemHandle text = chunk->text;
    auto* gap = static_cast<char*>(te_insert_records(text, at - chunk->begin, length));
    std::memcpy(gap, bytes, static_cast<std::size_t>(length));
    te_unlock_memory(text);
    chunk = te_chunk_record(d, index);
    chunk->secondFlags |= kTeChunkChangedSinceLoad;
}

} // namespace

bool te_insert_bytes(TeDocument* d, const char* bytes, std::int32_t length, std::int32_t offset, int insertMode,
                     TeChangedRange* changed)
{
    // A run that begins with the ignored character is not inserted at all: no text, no offsets
    // moved, no measurements patched and no count towards balancing for bytes that never went in.
    if (length <= 0 ||
        (insertMode != kTeInsertPlain && static_cast<unsigned char>(bytes[0]) == d->globals->codes.ignored)) {
        return false;
    }
    d->insertedSinceBalance += length;
    const std::int32_t at = std::clamp(offset, 0, d->textLength);
    const bool atInsertionPoint = d->selectedRanges == 0 && at == te_caret_offset(d);
    std::int32_t index = 0;
    te_chunk_at_offset(d, at, &index, false, true);
    te_unlock_memory(d->chunks);
    putBytes(d, index, at, bytes, length);
    d->textLength += length;
    te_keep_offsets(d, index, at, length);
    if (atInsertionPoint) {
        applyInsertionStyle(d, at, length);
    }
    TeTextChunk* chunk = te_chunk_record(d, index);
    te_shift_line_marks(d, chunk, at, length);
    te_measure_after_insert(d, chunk, at - chunk->begin, length);
    te_invalidate_lines_for_edit(d, te_chunk_record(d, index), at, length);
    if (changed) {
        te_compute_edited_lines(d, index, changed);
    }
    if (at + length >= d->textLength) {
        te_recompute_ends_with_paragraph(d);
    }
    return true;
}
