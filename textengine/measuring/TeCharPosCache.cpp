// The three-slot cache of measured chunks, its patching after edits, and measuring single pieces.
#include "TeCharPosCache.h"

#include "TeCharClass.h"
#include "TeChunks.h"
#include "TeDocument.h"
#include "TeFailure.h"
#include "TeFonts.h"
#include "TeFormats.h"
#include "TeGlobals.h"
#include "TeHiddenText.h"
#include "TeLayoutAndFormatFlags.h"
#include "TeLineBuilder.h"
#include "TeRuns.h"
#include "TeViewGeometry.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// Keeps the pen positions and class words of measured chunks in a few slots that all documents of
// one TeGlobals share, keyed by document and chunk begin. te_measure_chunk hands out locked
// arrays, measuring on a miss, and each such call must be matched by te_release_measure. After an
// edit the idle slot of the chunk is patched or freed, and the slots of later chunks are moved
// along. The rest of the code clears the valid flag of line marks an edit touches, shifts their
// offsets, and measures single pieces, leaving out blanks that hang at a line's end.
constexpr std::int32_t kMostPerCall = 4096;
constexpr std::int32_t kCallWidthBudget = 32500;
constexpr std::int32_t kNarrowestW = 6;

std::int32_t documentId(const TeDocument* d)
{
    return static_cast<std::int32_t>(d->memoryId);
}

TeCharPosSlot& slotAt(TeDocument* d, std::int32_t slot)
{
    return d->globals->charPosCache[slot];
}

// The document is part of the match because two documents can have chunks with the same begin.
// With mustBeIdle, a slot whose arrays are still handed out is not found, so the edit functions
// leave it alone.
std::int32_t findSlot(TeDocument* d, std::int32_t key, bool mustBeIdle)
{
    for (std::int32_t i = 0; i < kTeCharPosSlots; ++i) {
        const TeCharPosSlot& s = slotAt(d, i);
        if (s.documentId == documentId(d) && s.key == key && (!mustBeIdle || s.useCount == 0)) {
            return i;
        }
    }
    return -1;
}

// How many characters one call of the measure hook may take in this format.
std::int32_t charsPerCall(TeDocument* d, const TeCharFormat* format)
{
    const unsigned char w = 'W';
    std::int32_t width = 0;
    te_measure_positions(d, format, kTeMeasureWidths, &w, 1, 0, 0, &width);
    // A 'W' 20 wide allows 32500 / 20 = 1625 characters, and one of 6 or less gives 5416, cut to
    // 4096. A 'W' wider than the budget gives 0, which measureRange raises to 1.
    return std::min(kMostPerCall, kCallWidthBudget / std::max(std::abs(width), kNarrowestW));
}

// The chunk offset where the character or paragraph run next changes, whichever comes first.
// Measuring up to it keeps one call within one format. The clamped indexes keep the lookup inside
// the run tables.
std::int32_t runLimit(TeDocument* d, const TeFormatCursor& cursor, std::int32_t chunkBegin)
{
    const auto* charRuns = static_cast<const TeFormatRun*>(te_record_pointer(d->charRuns, 0, false));
    const auto* paraRuns = static_cast<const TeFormatRun*>(te_record_pointer(d->paraRuns, 0, false));
    std::int32_t limit = charRuns[std::min(cursor.nextCharRun, te_record_count(d->charRuns) - 1)].offset;
    limit = std::min(limit, paraRuns[std::min(cursor.nextParaRun, te_record_count(d->paraRuns) - 1)].offset);
    return limit - chunkBegin;
}

// Measures count characters of the chunk from a chunk offset; positions[from] is where they start.
void measureRange(TeDocument* d, const TeTextChunk* chunk, const unsigned char* text, std::int32_t from,
                  std::int32_t count, std::int32_t* positions, std::uint16_t* classWords)
{
    const std::int32_t length = chunk->end - chunk->begin;
    TeFormatCursor cursor{};
    te_cursor_at(d, chunk->begin + from, &cursor, true);
    std::int32_t call = 0;
    for (std::int32_t at = from; at < from + count;) {
        const TeCharFormat* format = cursor.charFormat;
        std::int32_t n = std::min(from + count - at, charsPerCall(d, format));
        // At least one character is taken each time, so the loop moves on even when the width
        // budget or the run limit leaves none.
        n = std::max(1, std::min(n, runLimit(d, cursor, chunk->begin) - at));
        if (te_text_hidden(d, format)) {
            // Hidden text takes no room: each position repeats the one before it, and the pen goes
            // on from there.
            std::fill(positions + at + 1, positions + at + n + 1, positions[at]);
            std::fill(classWords + at, classWords + at + n, std::uint16_t{0});
        } else if (format->hooks.measure) {
            if (format->hooks.selectFont) {
                format->hooks.selectFont(d, format, cursor.font, nullptr, false);
            }
            TeDrawContext context{&cursor, format, cursor.font, nullptr, 0, 0, 0, 0, 0};
            // The call that reaches the chunk's end is numbered -1 and those before it 0, 1, 2 and
            // so on. A range inside the chunk, as after an insertion, has no call numbered -1.
            const std::int32_t number = at + n == length ? -1 : call++;
            // The hook starts from the pen in positions[at], which the previous call or fill left
            // there, so the stretches join without an adjustment.
            format->hooks.measure(d, &context, text + at, n, 0, positions + at, classWords + at, number);
        } else {
            std::fill(positions + at + 1, positions + at + n + 1, positions[at]);
            std::fill(classWords + at, classWords + at + n, std::uint16_t{0});
        }
        at += n;
        te_cursor_set(&cursor, chunk->begin + at);
    }
    te_cursor_at(d, 0, nullptr, false);
}

void measureWhole(TeDocument* d, TeTextChunk* chunk, TeMemHandle positions, TeMemHandle classWords)
{
    te_load_chunk_text(d, chunk);
    const std::int32_t length = chunk->end - chunk->begin;
    // One position more than there are characters: entry 0 is the pen before the first and entry
    // length the pen after the last. An empty chunk thus still has its single position 0.
    te_set_record_count(positions, length + 1);
    te_set_record_count(classWords, length);
    auto* p = static_cast<std::int32_t*>(te_lock_memory(positions));
    auto* c = static_cast<std::uint16_t*>(te_lock_memory(classWords));
    p[0] = 0;
    if (length > 0) {
        const auto* text = static_cast<const unsigned char*>(te_lock_memory(chunk->text));
        te_acquire_dc(&d->target);
        measureRange(d, chunk, text, 0, length, p, c);
        te_release_dc(&d->target);
        te_unlock_memory(chunk->text);
    }
    te_unlock_memory(classWords);
    te_unlock_memory(positions);
}

} // namespace

// Prefers the slot that already has this chunk, then a free one, then the first idle one, whose
// old contents are given up. The slot is marked as used, but its arrays are neither filled nor
// locked: the caller has to do both.
TeMemHandle te_claim_measure_slot(TeDocument* d, const TeTextChunk* chunk, std::int32_t* slot,
                                  TeMemHandle* classWords, bool failIfMissing, bool mustBeIdle)
{
    std::int32_t found = findSlot(d, chunk->begin, mustBeIdle);
    if (found < 0 && failIfMissing) {
        // Returns before slot and classWords are written, so the caller must not read them after a
        // null handle.
        return kTeNullHandle;
    }
    for (std::int32_t i = 0; found < 0 && i < kTeCharPosSlots; ++i) {
        if (slotAt(d, i).key == -1) {
            found = i;
        }
    }
    for (std::int32_t i = 0; found < 0 && i < kTeCharPosSlots; ++i) {
        if (slotAt(d, i).useCount == 0) {
            found = i;
        }
    }
    *slot = found;
    // slot stays -1 here. The two new arrays belong to this one measurement, and
    // te_release_measure disposes of them because no slot has their handle.
    if (found < 0) {
        // Every slot is held by a running measurement: this one is measured without the cache.
        TeMemPool* pool = d->globals->pool;
        *classWords = te_new_memory(pool, 2, 0, 0, true);
        return te_new_memory(pool, 4, 0, 16, true);
    }
    TeCharPosSlot& s = slotAt(d, found);
    s.key = chunk->begin;
    s.end = chunk->end;
    s.documentId = documentId(d);
    ++s.useCount;
    *classWords = s.classWords;
    return s.positions;
}

// Only the bookkeeping is reset. The slot keeps its two handles, and the next chunk that claims it
// sizes and fills them again.
void te_free_measure_slot(TeDocument* d, std::int32_t slot)
{
    TeCharPosSlot& s = slotAt(d, slot);
    s.key = -1;
    s.documentId = 0;
    s.useCount = 0;
}

// Frees held slots as well. A holder that releases its arrays later still finds the slot by its
// handle, and the use count is kept from going below 0.
void te_forget_measures(TeDocument* d)
{
    for (std::int32_t i = 0; i < kTeCharPosSlots; ++i) {
        if (slotAt(d, i).documentId == documentId(d)) {
            te_free_measure_slot(d, i);
        }
    }
}

// Both arrays come back locked, on a hit and after a fresh measurement alike, and
// te_release_measure undoes one lock of each. On a hit the use count goes up, so several callers
// can hold the same slot at once.
std::int32_t* te_measure_chunk(TeDocument* d, TeTextChunk* chunk, TeMemHandle* positions, TeMemHandle* classWords)
{
    std::int32_t slot = findSlot(d, chunk->begin, false);
    // A slot that no longer spans the chunk was missed by an edit; its positions cannot be trusted.
    if (slot >= 0 && slotAt(d, slot).end != chunk->end && slotAt(d, slot).useCount == 0) {
        te_free_measure_slot(d, slot);
        slot = -1;
    }
    if (slot >= 0) {
        TeCharPosSlot& s = slotAt(d, slot);
        ++s.useCount;
        *positions = s.positions;
        *classWords = s.classWords;
        te_lock_memory(s.classWords);
        return static_cast<std::int32_t*>(te_lock_memory(s.positions));
    }
    *positions = te_claim_measure_slot(d, chunk, &slot, classWords, false, true);
    // A slot gets its key when it is claimed, before it has been measured. If measuring fails it
    // must be freed, or the next lookup would take the half-filled arrays for good ones. The
    // failure is then raised again for the caller.
    te_under_frame(
        d->globals->pool, [&] { measureWhole(d, chunk, *positions, *classWords); },
        [&] {
            te_release_measure(d, *positions, *classWords);
            if (slot >= 0) {
                te_free_measure_slot(d, slot);
            }
            te_reraise_last(d->globals->pool);
        });
    te_lock_memory(*classWords);
    return static_cast<std::int32_t*>(te_lock_memory(*positions));
}

// The slot is looked up by its positions handle, not by its key, because an edit may have shifted
// or cleared the key while the arrays were held.
void te_release_measure(TeDocument* d, TeMemHandle positions, TeMemHandle classWords)
{
    for (std::int32_t i = 0; i < kTeCharPosSlots; ++i) {
        TeCharPosSlot& s = slotAt(d, i);
        if (s.positions == positions) {
            te_unlock_memory(s.positions);
            te_unlock_memory(s.classWords);
            s.useCount = std::max(s.useCount - 1, 0);
            return;
        }
    }
    te_unlock_all_and_dispose_checked(positions);
    te_unlock_all_and_dispose_checked(classWords);
}

// Expects the text to be in the chunk already, with chunk->end moved but the slot still as it was
// before: s.end + count must equal chunk->end, otherwise the slot is freed and the chunk is
// measured afresh when next asked for.
void te_measure_after_insert(TeDocument* d, TeTextChunk* chunk, std::int32_t chunkOffset, std::int32_t count)
{
    const std::int32_t slot = findSlot(d, chunk->begin, true);
    if (slot < 0 || count <= 0) {
        return;
    }
    TeCharPosSlot& s = slotAt(d, slot);
    te_load_chunk_text(d, chunk);
    // Text put inside a multi-byte character pairs its bytes anew on both sides: measured again.
    if (te_inside_sequence(d, chunk->begin + chunkOffset) || te_inside_sequence(d, chunk->begin + chunkOffset + count) ||
        s.end + count != chunk->end) {
        te_free_measure_slot(d, slot);
        return;
    }
    // New positions go in after entry chunkOffset, because that entry is the pen where the
    // inserted text starts and stays true. Class words belong to the characters themselves and go
    // in at chunkOffset.
    te_insert_records(s.positions, chunkOffset + 1, count);
    te_unlock_memory(s.positions);
    te_insert_records(s.classWords, chunkOffset, count);
    te_unlock_memory(s.classWords);
    s.end += count;
    auto* p = static_cast<std::int32_t*>(te_lock_memory(s.positions));
    auto* c = static_cast<std::uint16_t*>(te_lock_memory(s.classWords));
    const auto* text = static_cast<const unsigned char*>(te_lock_memory(chunk->text));
    const std::int32_t oldAfter = p[chunkOffset];
    te_acquire_dc(&d->target);
    measureRange(d, chunk, text, chunkOffset, count, p, c);
    te_release_dc(&d->target);
    // Later positions move by the width of the new text. With positions 0, 10, 20 and one
    // character 7 wide put in at offset 1, the array becomes 0, 10, 17, 20; the shift is 17 - 10 =
    // 7, and the last entry becomes 27.
    const std::int32_t shift = p[chunkOffset + count] - oldAfter;
    const std::int32_t total = te_record_count(s.positions);
    for (std::int32_t i = chunkOffset + count + 1; i < total; ++i) {
        p[i] += shift;
    }
    te_unlock_memory(chunk->text);
    te_unlock_memory(s.classWords);
    te_unlock_memory(s.positions);
}

// Runs after the text is gone from the chunk. Nothing is measured: the width of the deleted
// characters is read from the old positions and taken off those behind them. From 0, 10, 17, 27,
// deleting one character at offset 1 gives a width of 7 and leaves 0, 10, 20.
void te_measure_after_delete(TeDocument* d, TeTextChunk* chunk, std::int32_t chunkOffset, std::int32_t count)
{
    const std::int32_t slot = findSlot(d, chunk->begin, true);
    if (slot < 0 || count <= 0) {
        return;
    }
    TeCharPosSlot& s = slotAt(d, slot);
    if (s.end - count != chunk->end || chunkOffset + count > te_record_count(s.classWords)) {
        te_free_measure_slot(d, slot);
        return;
    }
    auto* p = static_cast<std::int32_t*>(te_record_pointer(s.positions, 0, false));
    const std::int32_t width = p[chunkOffset + count] - p[chunkOffset];
    te_delete_records(s.positions, chunkOffset + 1, count);
    te_delete_records(s.classWords, chunkOffset, count);
    s.end -= count;
    // The pointer is fetched again because the records were changed since it was taken.
    p = static_cast<std::int32_t*>(te_record_pointer(s.positions, 0, false));
    const std::int32_t total = te_record_count(s.positions);
    for (std::int32_t i = chunkOffset + 1; i < total; ++i) {
        p[i] -= width;
    }
}

// Keeps the keys equal to the begins of chunks behind an edit, whose measurements are still good.
// A slot whose key equals the offset is not moved.
void te_shift_measures(TeDocument* d, std::int32_t offset, std::int32_t delta)
{
    for (std::int32_t i = 0; i < kTeCharPosSlots; ++i) {
        TeCharPosSlot& s = slotAt(d, i);
        if (s.documentId == documentId(d) && s.key > offset) {
            s.key += delta;
            s.end += delta;
        }
    }
}

namespace {

TeLineMark* markRecords(TeTextChunk* chunk)
{
    return static_cast<TeLineMark*>(te_record_pointer(chunk->lineMarks, 0, false));
}

// Counts the marks before the terminator. The terminator still matters as a neighbour: its offset
// is where the last piece ends, so marks[i + 1].offset can be read for each counted mark.
std::int32_t markCount(TeTextChunk* chunk)
{
    const std::int32_t count = te_record_count(chunk->lineMarks);
    const TeLineMark* marks = markRecords(chunk);
    for (std::int32_t i = 0; i < count; ++i) {
        if (marks[i].flags == kTeMarkTerminator) {
            return i;
        }
    }
    return count;
}

// The index of the mark holding the chunk offset (the last one starting at or before it).
std::int32_t markHolding(const TeLineMark* marks, std::int32_t count, std::int32_t at)
{
    std::int32_t found = 0;
    for (std::int32_t i = 0; i < count && marks[i].offset <= at; ++i) {
        found = i;
    }
    return found;
}

// Stops at mark 0 even without the flag, since a chunk's first piece may go on with a line begun
// in the chunk before.
std::int32_t lineFirst(const TeLineMark* marks, std::int32_t m)
{
    while (m > 0 && !(marks[m].flags & kTeMarkLineFirst)) {
        --m;
    }
    return m;
}

void clearValid(TeLineMark& mark)
{
    mark.flags = static_cast<std::uint16_t>(mark.flags & ~kTeMarkValid);
}

} // namespace

// Clears the valid flag of the lines an edit can change and returns the document offset of the
// first mark to be built again, or the chunk's end when none is invalid.
std::int32_t te_invalidate_lines_for_edit(TeDocument* d, TeTextChunk* chunk, std::int32_t offset, std::int32_t length)
{
    // With marks already invalid or a full rebuild due there is nothing to narrow down, so the
    // answer is the chunk's begin.
    if (!(chunk->layoutFlags & kTeChunkMarksValid) || (chunk->layoutFlags & kTeChunkFullRebuild)) {
        return chunk->begin;
    }
    chunk->layoutFlags |= kTeChunkRebuilt;
    std::int32_t from = offset - chunk->begin;
    std::int32_t to = from + length;
    // A negative length covers the characters before the offset. In a chunk that begins at 100,
    // offset 120 with length -5 gives 20 and 15, swapped to the range 15 to 20.
    if (to < from) {
        std::swap(from, to);
    }
    TeLineMark* marks = markRecords(chunk);
    const std::int32_t count = markCount(chunk);
    std::int32_t first = lineFirst(marks, markHolding(marks, count, from));
    // A line that wrapped may take back the start of the next one once that changes: the edit
    // invalidates the line before it too, unless that one ended at a break of its own.
    if (first > 0 && !(marks[first - 1].flags & kTeMarkEndsAtBreak)) {
        first = lineFirst(marks, first - 1);
    }
    // A centred, right or decimal tab stands where the text after it, up to the next tab or line
    // end, lets it: the line of the last tab before the edit, in its paragraph, is built again too.
    for (std::int32_t i = first - 1; i >= 0 && !(marks[i].flags & kTeMarkEndsAtBreak); --i) {
        if (marks[i].flags & kTeMarkTab) {
            first = lineFirst(marks, i);
            break;
        }
    }
    std::int32_t last = first;
    // The first mark is cleared even when the range is empty or ends at its offset.
    for (std::int32_t i = first; i < count && (marks[i].offset < to || i == first); ++i) {
        clearValid(marks[i]);
        last = i;
    }
    const bool deletion = length < 0;
    const TeLineMark* atEnd = nullptr;
    for (std::int32_t i = 0; i < count; ++i) {
        if (marks[i].offset == to && (marks[i].flags & kTeMarkLineFirst) && i > 0) {
            atEnd = &marks[i];
        }
    }
    // The deletion took the break just before a line's start, so the text behind it joins the line
    // above. Line ends further down can all move, and the marks to the chunk's end are cleared. In
    // the other case only the rest of the last touched line is.
    if (deletion && atEnd && (marks[atEnd - marks - 1].flags & (kTeMarkLineBreak | kTeMarkParagraphEnd))) {
        for (std::int32_t i = last; i < count; ++i) {
            clearValid(marks[i]);
        }
    } else {
        for (std::int32_t i = last + 1; i < count && !(marks[i].flags & kTeMarkLineFirst); ++i) {
            clearValid(marks[i]);
        }
    }
    std::int32_t invalid = 0;
    while (invalid < count && (marks[invalid].flags & kTeMarkValid)) {
        ++invalid;
    }
    // When the first mark is invalid and the edit reaches the chunk's end, the chunk loses its
    // valid flag as a whole.
    if (invalid == 0 && to >= chunk->end - chunk->begin) {
        chunk->layoutFlags = static_cast<std::uint16_t>(chunk->layoutFlags & ~kTeChunkMarksValid);
    }
    return chunk->begin + (invalid < count ? marks[invalid].offset : chunk->end - chunk->begin);
}

// Moves the marks behind the edit by delta. A deletion is counted forward from the offset here,
// unlike in te_invalidate_lines_for_edit, where a negative length reaches back from it.
void te_shift_line_marks(TeDocument* d, TeTextChunk* chunk, std::int32_t offset, std::int32_t delta)
{
    if (!chunk->lineMarks || delta == 0) {
        return;
    }
    const std::int32_t at = offset - chunk->begin;
    TeLineMark* marks = markRecords(chunk);
    const std::int32_t count = markCount(chunk);
    // The terminator is moved too, as its offset ends the last piece, but its flags are left alone
    // because markCount compares them as a whole.
    for (std::int32_t i = 0; i <= count && i < te_record_count(chunk->lineMarks); ++i) {
        TeLineMark& m = marks[i];
        // A mark at the edit itself does not move, so inserted text falls into its piece. Part of
        // that text may fit on the line before, so the piece before is cleared with it, except at
        // a paragraph's start.
        if (m.offset == at && i < count && !(m.flags & kTeMarkParagraphFirst)) {
            clearValid(m);
            if (i > 0) {
                clearValid(marks[i - 1]);
            }
        }
        if (m.offset <= at) {
            continue;
        }
        // Marks inside deleted text gather at the edit. With the edit at 10, delta -5 and marks at
        // 8, 11, 13 and 20, the results are 8, 10, 10 and 15; the second mark at 10 has lost its
        // text and is cleared.
        std::int32_t moved = std::max(static_cast<std::int32_t>(m.offset) + delta, at);
        if (i > 0 && i < count && moved <= marks[i - 1].offset) {
            moved = marks[i - 1].offset;
            clearValid(m);
        }
        m.offset = static_cast<std::uint16_t>(moved);
    }
    const TeParaFormat* format = te_para_format_at(d, offset);
    // The lines of such a paragraph are built together, so the marks are cleared back to its
    // first, or to the chunk's first when it starts earlier.
    if (format->flags & kTeParaLaidOutWhole) {
        std::int32_t m = markHolding(marks, count, at);
        for (; m >= 0; --m) {
            clearValid(marks[m]);
            if (marks[m].flags & kTeMarkParagraphFirst) {
                break;
            }
        }
    }
}

namespace {

// Whether a character may hang at the end of a line: a blank or a break, but not a tab, which
// takes its room as the line's alignment counts it; hidden text takes no room anywhere.
bool hangs(TeDocument* d, std::int32_t offset)
{
    const bool blank = (te_char_class_at(d, offset, kTeClassBlank) & kTeClassBlank) != 0;
    return (blank && te_text_byte(d, offset) != d->globals->codes.tab) || te_hidden_at(d, offset);
}

// Whether the blanks that end a piece hang at the end of a line that text follows, or (at a
// paragraph's end) that a break or the text's end ends, as the line builder gives them no room in
// an aligned line: the piece ends its display line, or only blanks and the break follow it there,
// in pieces of their own, in this chunk or in the chunks the line runs into.
bool blanksHangAtLineEnd(TeDocument* d, TeTextChunk* chunk, std::int32_t mark, bool atParagraphEnds)
{
    // Walks piece by piece from the mark towards the end of its display line, and gives up at the
    // first following character that does not hang.
    std::int32_t index = te_chunk_index(d, chunk);
    TeTextChunk* holding = chunk;
    std::int32_t k = mark;
    for (;;) {
        const TeLineMark* marks = markRecords(holding);
        if (marks[k].flags & kTeMarkLineLast) {
            const bool textEnds =
                !(marks[k].flags & kTeMarkEndsAtBreak) && holding->begin + marks[k + 1].offset >= d->textLength;
            if (atParagraphEnds && ((marks[k].flags & kTeMarkEndsAtBreak) || textEnds)) {
                return true;
            }
            // True for a line that wrapped or ended at a line break within the paragraph. A
            // paragraph's end or the text's end counts only with atParagraphEnds, handled above.
            return !(marks[k].flags & kTeMarkParagraphEnd) && !textEnds;
        }
        if (marks[k + 1].flags != kTeMarkTerminator) {
            // The line goes on in the next chunk, whose first mark can be read only when its marks
            // are valid. Otherwise the end of the line is unknown and the blanks keep their width.
            ++k;
        } else if ((marks[k].flags & kTeMarkContinues) && index + 1 < te_record_count(d->chunks) &&
                   (te_chunk_record(d, index + 1)->layoutFlags & kTeChunkMarksValid)) {
            holding = te_chunk_record(d, ++index);
            k = 0;
        } else {
            return false;
        }
        const TeLineMark* after = markRecords(holding);
        for (std::int32_t at = after[k].offset; at < after[k + 1].offset; ++at) {
            if (!hangs(d, holding->begin + at)) {
                return false;
            }
        }
    }
}

} // namespace

// Says how many of a piece's first count characters take room. For "ab" and two blanks ending a
// wrapped, aligned line, 2 characters are measured: a count of 3 gives 2 and a count of 1 gives 1.
// In a left-aligned, left-to-right piece nothing is trimmed and 3 gives 3.
std::int32_t te_piece_measured_count(TeDocument* d, TeTextChunk* chunk, std::int32_t mark, std::int32_t count)
{
    te_load_chunk_text(d, chunk);
    const TeLineMark* marks = markRecords(chunk);
    const TeLineMark piece = marks[mark];
    const std::int32_t length = chunk->end - chunk->begin;
    // Only the blanks that hang at the end of the whole piece are left out: a blank that merely
    // ends the first count characters is drawn, and so takes its width.
    std::int32_t measured = std::max(std::min<std::int32_t>(marks[mark + 1].offset, length) - piece.offset, 0);
    const auto* text = static_cast<const unsigned char*>(te_lock_memory(chunk->text));
    TeFormatCursor cursor{};
    te_cursor_at(d, chunk->begin + piece.offset, &cursor, true);
    const TeCharFormat* format = cursor.charFormat;
    // A right-to-left piece of a left-aligned line leaves out the blanks of a wrapped line only.
    const bool aligned = cursor.paraFormat->alignment != 0;
    const bool trimBlanks =
        (aligned || (piece.flags & kTeMarkRightToLeft)) && blanksHangAtLineEnd(d, chunk, mark, aligned);
    const TeCharClassProc classOf = format->hooks.charClass;
    while (trimBlanks && measured > 0 && classOf) {
        te_cursor_set(&cursor, chunk->begin + piece.offset + measured - 1);
        if (!classOf(d, &cursor, text, chunk->begin, 0, length, piece.offset + measured - 1, 1) ||
            text[piece.offset + measured - 1] == d->globals->codes.tab) {
            break;
        }
        // A blank in a unit format takes the whole unit with it, unitValue + 1 bytes. This can
        // step past the piece's start, and the clamp below brings the result back to 0.
        measured -= std::max<std::int32_t>(format->unitValue + 1, 1);
    }
    te_cursor_at(d, 0, nullptr, false);
    te_unlock_memory(chunk->text);
    return std::clamp(measured, 0, std::max(count, 0));
}

// The caller owns the returned handle, which holds count + 1 positions with firstPosition as the
// first.
TeMemHandle te_measure_piece(TeDocument* d, TeTextChunk* chunk, std::int32_t mark, std::int32_t count,
                             std::int32_t firstPosition, std::int32_t extra)
{
    count = std::max(count, 0);
    const TeMemHandle handle = te_new_memory(d->globals->pool, 4, count + 1, 0, true);
    // The whole piece is measured, as it is drawn: the positions of its first characters depend on
    // the rest of it (a justified piece spreads its extra over all of its blanks).
    const TeLineMark piece = markRecords(chunk)[mark];
    // The largest count asks for the whole piece less its hanging blanks. This call also loads the
    // chunk's text, which is locked below.
    const std::int32_t whole = te_piece_measured_count(d, chunk, mark, 0x7FFFFFFF);
    const std::int32_t measured = std::min(whole, count);
    // Filled with the start position beforehand, so a hidden piece, or one whose format has no
    // measure hook, comes out with no width.
    std::vector<std::int32_t> positions(static_cast<std::size_t>(whole) + 1, firstPosition);
    const auto* text = static_cast<const unsigned char*>(te_lock_memory(chunk->text));
    TeFormatCursor cursor{};
    te_cursor_at(d, chunk->begin + piece.offset, &cursor, true);
    const TeCharFormat* format = cursor.charFormat;
    te_acquire_dc(&d->target);
    if (whole > 0 && !te_text_hidden(d, format) && format->hooks.measure) {
        if (format->hooks.selectFont) {
            format->hooks.selectFont(d, format, cursor.font, nullptr, false);
        }
        TeDrawContext context{&cursor, format, cursor.font, nullptr, 0, 0, 0, 0, 0};
        format->hooks.measure(d, &context, text + piece.offset, whole, extra, positions.data(), nullptr, -1);
    }
    auto* p = static_cast<std::int32_t*>(te_lock_memory(handle));
    te_release_dc(&d->target);
    std::copy(positions.begin(), positions.begin() + measured + 1, p);
    // Characters past the measured ones repeat the last position. With a start of 100, three
    // measured characters 10 wide and a count of 5, the result is 100, 110, 120, 130, 130, 130.
    std::fill(p + measured + 1, p + count + 1, p[measured]);
    te_cursor_at(d, 0, nullptr, false);
    te_unlock_memory(chunk->text);
    te_unlock_memory(handle);
    return handle;
}
