// Deleting text chunk by chunk with every stored offset kept in step, and deleting ranges or the selection.
#include "TeEditing.h"

#include "TeBoundaries.h"
#include "TeCharPosCache.h"
#include "TeChunks.h"
#include "TeDisplayUpdate.h"
#include "TeDocument.h"
#include "TeFormats.h"
#include "TeGlobals.h"
#include "TeHilite.h"
#include "TeLayoutAndFormatFlags.h"
#include "TeLineBuilder.h"
#include "TeOffsets.h"
#include "TeRects.h"
#include "TeRuns.h"
#include "TeSelection.h"
#include "TeViewGeometry.h"

#include <algorithm>
#include <vector>

namespace {

bool paragraphStart(TeDocument* d, std::int32_t offset)
{
    TeRange r{offset, offset};
    te_paragraph_bounds(d, &r);
    return r.start == offset;
}

// Paragraph runs near the deletion point that no longer begin a paragraph go: the joined paragraph
// keeps the format of its first part. A run that went on into the paragraphs after the joined one
// starts at the next of them instead, so that they keep their format.
void dropJoinedParagraphRuns(TeDocument* d, std::int32_t at)
{
    for (std::int32_t i = te_record_count(d->paraRuns) - 2; i >= 1; --i) {
        auto* run = static_cast<TeFormatRun*>(te_record_pointer(d->paraRuns, i, false));
        if (run->offset < at - 1 || run->offset > at + 1 || run->offset >= d->textLength) {
            continue;
        }
        if (paragraphStart(d, run->offset)) {
            continue;
        }
        TeRange joined{run->offset, run->offset};
        te_paragraph_bounds(d, &joined);
        const std::int32_t next = static_cast<TeFormatRun*>(te_record_pointer(d->paraRuns, i + 1, false))->offset;
        // The empty paragraph after a final paragraph end is a paragraph after the joined one too.
        const bool later = joined.end < d->textLength || te_is_paragraph_end(d->textLength - 1, d);
        // The joined paragraph's lines from here to its end take the format it keeps.
        te_mark_chunks_changed(d, run->offset, joined.end);
        if (joined.end < next && later) {
            static_cast<TeFormatRun*>(te_record_pointer(d->paraRuns, i, false))->offset = joined.end;
            continue;
        }
        const std::int32_t index = run->index;
        te_delete_records(d->paraRuns, i, 1);
        te_release_para_format(d, index);
    }
}

// Typing after a deletion takes the format of what was deleted first, as char hook 12 lets it (an
// embedded object's format, for one, gives its typing copy without the object).
void takeInsertionStyleAt(TeDocument* d, std::int32_t offset)
{
    const std::int32_t index = te_char_run_at(d, offset, nullptr)->index;
    TeCharFormat format = *te_char_format_record(d, index);
    if (format.hooks.insertionStyle && format.hooks.insertionStyle(d, &format, offset)) {
        te_set_insertion_format(d, &format, nullptr);
        return;
    }
    te_retain_char_format(d, index);
    te_release_char_format(d, d->insertionFormat);
    d->insertionFormat = static_cast<std::int16_t>(index);
}

void removeBytes(TeDocument* d, std::int32_t index, std::int32_t a, std::int32_t n)
{
    TeTextChunk* chunk = te_chunk_record(d, index);
    te_load_chunk_text(d, chunk);
    te_delete_records(chunk->text, a - chunk->begin, n);
    chunk->secondFlags |= kTeChunkChangedSinceLoad;
}

// Deletes [a, b) of one chunk, b no further than the chunk's end; true when chunks were balanced.
// The first part of a range deleted chunk by chunk gives the insertion style: what was deleted first.
bool deleteInChunk(TeDocument* d, std::int32_t index, std::int32_t a, std::int32_t b, bool firstPart,
                   TeChangedRange* changed)
{
    const std::int32_t n = b - a;
    TeTextChunk* chunk = te_chunk_record(d, index);
    const bool endsChunk = b == chunk->end && index + 1 < te_record_count(d->chunks);
    // A chunk left empty goes, as balancing removes it: it would show as a line of its own.
    const bool emptiesChunk = a == chunk->begin && b == chunk->end && te_record_count(d->chunks) > 1;
    te_invalidate_lines_for_edit(d, chunk, b, -n);
    te_run_messages(d, nullptr, kTeRunEdited, a, n, kTeRunMessage, 0, 0, 0);
    if (firstPart) {
        takeInsertionStyleAt(d, a);
    }
    d->attributes |= kTeAttrTextDeleted;
    removeBytes(d, index, a, n);
    d->textLength -= n;
    if (endsChunk) {
        // The rest of the chunk joins the next one; balancing makes the pair one chunk again.
        te_chunk_record(d, index)->layoutFlags |= kTeChunkMergeNext;
    }
    te_keep_offsets(d, index, a, -n);
    const bool balance = endsChunk || emptiesChunk;
    chunk = te_chunk_record(d, index);
    if (balance) {
        chunk->layoutFlags = static_cast<std::uint16_t>((chunk->layoutFlags | kTeChunkRebuilt) & ~kTeChunkMarksValid);
    } else {
        te_measure_after_delete(d, chunk, a - chunk->begin, n);
    }
    // The formats as the text now stands, wherever the deletion's chunk ends: the paragraphs it
    // joined, and whether the text still ends with a paragraph end.
    dropJoinedParagraphRuns(d, a);
    if (a >= d->textLength) {
        te_recompute_ends_with_paragraph(d);
    }
    te_clean_formats(d, 0);
    if (balance) {
        te_balance_chunks(d);
        d->insertedSinceBalance = 0;
        if (changed) {
            *changed = TeChangedRange{0, 0, d->textLength, -1, -1};
        }
        return true;
    }
    te_shift_line_marks(d, te_chunk_record(d, index), a, -n);
    if (changed) {
        te_compute_edited_lines(d, index, changed);
    }
    return false;
}

} // namespace

bool te_delete_range(TeDocument* d, std::int32_t start, std::int32_t end, TeChangedRange* changed)
{
    start = std::clamp(start, 0, d->textLength);
    end = std::clamp(end, start, d->textLength);
    bool balanced = false;
    bool firstPart = true;
    while (end > start) {
        std::int32_t index = 0;
        te_chunk_at_offset(d, start, &index, false, true);
        te_unlock_memory(d->chunks);
        const std::int32_t stop = std::min(end, te_chunk_record(d, index)->end);
        if (stop <= start) {
            break;
        }
        balanced = deleteInChunk(d, index, start, stop, firstPart, changed) || balanced;
        firstPart = false;
        end -= stop - start;
    }
    if (d->textLength == 0) {
        te_recompute_ends_with_paragraph(d);
    }
    return balanced;
}

void te_delete_text(TeMemHandle document, const TeRange* given, std::int32_t count, int drawMode)
{
    te_flush_typing(document);
    TeDocument* d = te_lock_document(document);
    ++d->changeCount;
    std::vector<TeRange> ranges = given ? std::vector<TeRange>(given, given + std::max(count, 0))
                                        : te_selection_ranges(d, nullptr, false, false);
    for (TeRange& r : ranges) {
        te_order_pair(&r.start, &r.end);
    }
    std::sort(ranges.begin(), ranges.end(), [](const TeRange& a, const TeRange& b) { return a.start < b.start; });
    if (drawMode) {
        te_hide_selection(d);
    }
    const std::int32_t caret = te_caret_offset(d);
    std::int32_t newCaret = caret;
    std::int32_t removed = 0;
    for (const TeRange& r : ranges) {
        const std::int32_t a = std::clamp(r.start - removed, 0, d->textLength);
        const std::int32_t b = std::clamp(r.end - removed, a, d->textLength);
        if (b <= a) {
            continue;
        }
        // Where the caret goes is decided in the offsets before this deletion.
        if (newCaret > a) {
            newCaret = newCaret < b ? a : newCaret - (b - a);
        }
        te_delete_range(d, a, b, nullptr);
        removed += b - a;
    }
    const std::int32_t at = given ? std::clamp(newCaret, 0, d->textLength)
                                  : (ranges.empty() ? caret : std::clamp(ranges.front().start, 0, d->textLength));
    te_set_insertion_point(d, at);
    d->anchor = at;
    if (drawMode) {
        te_redraw_all(d, drawMode);
    }
    te_unlock_document(document);
}
