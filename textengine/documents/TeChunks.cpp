// Text chunks: lookup by offset, text loading, split points and the maintenance pass.
#include "TeChunks.h"

#include "TeCharClass.h"
#include "TeCharPosCache.h"
#include "TeDocument.h"
#include "TeFailure.h"
#include "TeFormats.h"
#include "TeGlobals.h"
#include "TeLayoutAndFormatFlags.h"
#include "TeMultiByte.h"
#include "TeRects.h"
#include "TeRuns.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// The class bit of characters a chunk may be split after when no paragraph end is near.
constexpr std::uint32_t kClassSplitBlank = 0x2;

// The table is a movable block, so the pointer holds only until the table may move; splitChunk
// therefore fetches the record again by index after steps that allocate.
TeTextChunk* chunkRecord(TeDocument* d, std::int32_t index)
{
    return static_cast<TeTextChunk*>(te_record_pointer(d->chunks, index, false));
}

// The length balancing keeps chunks under, and the split aims at when no break is found.
std::int32_t largestChunk(const TeDocument* d)
{
    // A limit of zero or less falls back to 4096, the same value te_init_globals sets.
    return d->globals->largestChunk > 0 ? d->globals->largestChunk : 4096;
}

// Runs the body with the document's memory id current, so new blocks belong to the document.
template <class Body>
void underDocumentId(TeDocument* d, Body&& body)
{
    TeMemPool* pool = d->globals->pool;
    // On both ways out the id becomes lastId, not the id found on entry. A nested use, such as
    // te_init_chunk inside splitChunk, therefore ends the outer setting as well, and blocks meant
    // for the document must be made before it.
    pool->currentId = d->memoryId;
    te_under_frame(pool, body, [&] {
        pool->currentId = pool->lastId;
        te_reraise_last(pool);
    });
    pool->currentId = pool->lastId;
}

// Class words of a chunk's characters through the format in force at each of them.
class ChunkClasses {
public:
    // Begin and length are copied here, so the chunk must not be edited while the object lives.
    ChunkClasses(TeDocument* d, TeTextChunk* chunk) : d_(d), begin_(chunk->begin), length_(chunk->end - chunk->begin)
    {
        te_load_chunk_text(d, chunk);
        // Read after the load, since the load hook may be what fills in the handle.
        text_ = chunk->text;
        te_cursor_at(d, begin_, &cursor_, false);
    }
    ~ChunkClasses() { te_cursor_at(d_, 0, nullptr, false); }
    ChunkClasses(const ChunkClasses&) = delete;
    ChunkClasses& operator=(const ChunkClasses&) = delete;

    std::int32_t length() const { return length_; }

    // Moves the cursor to the character first, so that the hook asked is the one of the format in
    // force there. A format without the hook gives 0, which the searches take as a character of no
    // class.
    std::uint32_t classAt(std::int32_t index, std::uint32_t query)
    {
        te_cursor_set(&cursor_, begin_ + index);
        // Fetched anew for each character because the text block can move between calls.
        const auto* bytes = static_cast<const unsigned char*>(te_record_pointer(text_, 0, false));
        TeCharClassProc proc = cursor_.charFormat->hooks.charClass;
        return proc ? proc(d_, &cursor_, bytes, begin_, 0, length_, index, query) : 0;
    }

private:
    TeDocument* d_;
    std::int32_t begin_;
    std::int32_t length_;
    TeMemHandle text_ = kTeNullHandle;
    TeFormatCursor cursor_{};
};

// After a character of the wanted class, past the rest of its multi-byte sequence; 0 when none
// is found or the sequence runs out of the window.
std::int32_t searchWindow(ChunkClasses& classes, std::int32_t from, std::int32_t count, std::uint32_t bits)
{
    // The window is clipped to the chunk, so a start or count beyond the text simply finds
    // nothing.
    const std::int32_t limit = std::min(from + std::max(count, 0), classes.length());
    for (std::int32_t k = std::max(from, 0); k < limit; ++k) {
        if (!(classes.classAt(k, bits) & bits)) {
            continue;
        }
        std::int32_t split = k + 1;
        while (split < classes.length() && (classes.classAt(split, kTeClassInSequence) & kTeClassInSequence)) {
            ++split;
        }
        // A split is the offset after the character, so it may equal the limit. If the sequence
        // runs past the limit the search gives up here and does not try a later character.
        return split <= limit ? split : 0;
    }
    return 0;
}

// A split that keeps offsets inside what a line mark holds when no allowed break was found.
std::int32_t forcedSplitPoint(TeDocument* d, TeTextChunk* chunk)
{
    ChunkClasses classes(d, chunk);
    const std::int32_t preferred = largestChunk(d);
    std::int32_t split = preferred;
    // Steps back until the split no longer falls inside a multi-byte sequence. If that leads down
    // to 1, the preferred length is used after all, since a chunk this long has to be cut
    // somewhere.
    while (split > 1 && (classes.classAt(split, kTeClassInSequence) & kTeClassInSequence)) {
        --split;
    }
    return split > 1 ? split : preferred;
}

// Nulling the handles keeps a record that is still in the table from naming blocks that are gone.
void disposeChunkBlocks(TeTextChunk* chunk)
{
    te_dispose_memory_checked(chunk->lineMarks);
    te_dispose_memory_checked(chunk->text);
    te_dispose_memory_checked(chunk->extraLineData);
    chunk->lineMarks = chunk->text = chunk->extraLineData = kTeNullHandle;
}

// Copies the whole text of a chunk in front of the next chunk's text. The source record stays in
// the table with its old span until te_balance_chunks removes it, so the two overlap for that
// short time.
void prependToNext(TeDocument* d, std::int32_t index)
{
    TeTextChunk* chunk = chunkRecord(d, index);
    TeTextChunk* next = chunkRecord(d, index + 1);
    te_load_chunk_text(d, chunk);
    te_load_chunk_text(d, next);
    const std::int32_t moved = te_record_count(chunk->text);
    // Both stay locked while bytes move: growing one may purge the other.
    const char* from = static_cast<const char*>(te_lock_memory(chunk->text));
    auto* at = static_cast<char*>(te_insert_records(next->text, 0, moved));
    from = static_cast<const char*>(te_record_pointer(chunk->text, 0, false));
    std::memcpy(at, from, static_cast<std::size_t>(moved));
    te_unlock_memory(next->text);
    te_unlock_memory(chunk->text);
    chunk->secondFlags |= kTeChunkChangedSinceLoad;
    next->secondFlags |= kTeChunkChangedSinceLoad;
    // Its own positions go with its old begin: kept, the edits after would move them on to be
    // taken for another chunk's.
    te_forget_chunk_positions(d, next);
    // The end stays as it is because the chunks adjoin: 0 to 100 and 100 to 250 become 0 to 250.
    next->begin = chunk->begin;
    te_union_bounds(&chunk->bounds, &next->bounds, &next->bounds);
    next->layoutFlags = kTeChunkRebuilt;
    // This time the begin is the merged one, so positions cached for the chunk that used to start
    // there are dropped too.
    te_forget_chunk_positions(d, next);
}

void removeChunk(TeDocument* d, std::int32_t index)
{
    TeTextChunk* chunk = chunkRecord(d, index);
    // Cached positions are found through the chunk's begin, so this has to come before the record
    // is deleted.
    te_forget_chunk_positions(d, chunk);
    disposeChunkBlocks(chunk);
    te_delete_records(d->chunks, index, 1);
    if (index < te_record_count(d->chunks)) {
        // After the deletion this index names the chunk that followed, whose first line may have
        // started in the removed one.
        chunkRecord(d, index)->layoutFlags = kTeChunkRebuilt;
    } else if (index > 0) {
        // The chunk before is now the last: its last line runs into nothing, and a paragraph end
        // that ends it is followed by the text's empty last line.
        chunkRecord(d, index - 1)->layoutFlags = kTeChunkRebuilt;
    }
}

// Returns where to cut, or 0 to leave the chunk whole. A hook answer outside 1 to length - 1
// counts as none; that is accepted up to kTeChunkHardLimit, but a longer chunk gets a forced
// split, also when the hook's answer would leave the first part above the limit.
std::int32_t chooseSplit(TeDocument* d, TeTextChunk* chunk)
{
    const std::int32_t length = chunk->end - chunk->begin;
    std::int32_t split = d->hooks.splitPoint ? d->hooks.splitPoint(d, chunk) : 0;
    if (split <= 0 || split >= length) {
        split = 0;
    }
    if (length > kTeChunkHardLimit && (split == 0 || split > kTeChunkHardLimit)) {
        split = forcedSplitPoint(d, chunk);
    }
    return split;
}

// Everything the split needs is made and filled before the chunk is cut, so that a failure on the
// way leaves the chunk whole instead of losing its tail.
void splitChunk(TeDocument* d, std::int32_t index, std::int32_t split)
{
    TeTextChunk fresh{};
    underDocumentId(d, [&] {
        // The tail's size is fixed here: a chunk of 5000 bytes split at 1900 needs 3100.
        const TeMemHandle tail = [&] {
            const TeTextChunk* chunk = chunkRecord(d, index);
            return te_new_memory(d->globals->pool, 1, chunk->end - chunk->begin - split, 32, false);
        }();
        te_under_frame(
            d->globals->pool,
            [&] {
                te_init_chunk(d, chunkRecord(d, index)->begin + split, tail, &fresh, false);
                // Both stay locked while bytes move: reloading one may purge the other.
                char* to = static_cast<char*>(te_lock_memory(fresh.text));
                const TeMemHandle text = chunkRecord(d, index)->text;
                const char* from = static_cast<const char*>(te_lock_memory(text));
                std::memcpy(to, from + split, static_cast<std::size_t>(te_record_count(fresh.text)));
                te_unlock_memory(text);
                te_unlock_memory(fresh.text);
                // Makes room for the new record but does not fill it yet. It comes last because
                // the steps after this frame only cut the old chunk and store the new one. The
                // insertion leaves the table locked, hence the unlock.
                te_insert_records(d->chunks, index + 1, 1);
                te_unlock_memory(d->chunks);
            },
            [&] {
                // Once te_init_chunk has taken the tail over, disposing of the new chunk frees it
                // as well; before that the tail stands alone and must be freed by itself.
                if (fresh.text) {
                    te_dispose_chunk(&fresh);
                } else {
                    te_dispose_memory(tail);
                }
                te_reraise_last(d->globals->pool);
            });
    });
    // Selection ends hold a line index into a chunk's marks, which the cut makes out of date.
    te_invalidate_selection(d);
    TeTextChunk* chunk = chunkRecord(d, index);
    te_set_record_count(chunk->text, split);
    chunk->end = chunk->begin + split;
    chunk->layoutFlags = kTeChunkRebuilt;
    // Until its lines are built, the tail is a strip of no height at the lower edge of the chunk
    // it came from.
    fresh.bounds.top = chunk->bounds.bottom;
    fresh.bounds.bottom = chunk->bounds.bottom;
    *chunkRecord(d, index + 1) = fresh;
}

} // namespace

// Makes a chunk starting at begin that takes over the given text block, its end following from the
// block's length. Without a block it gets an empty one, or none at all with noText, so that
// te_load_chunk_text will ask the hook for it. It is marked for rebuilding either way.
void te_init_chunk(TeDocument* d, std::int32_t begin, TeMemHandle text, TeTextChunk* chunk, bool noText)
{
    *chunk = TeTextChunk{};
    chunk->begin = begin;
    chunk->end = begin;
    chunk->textState = 2;
    chunk->layoutFlags = kTeChunkRebuilt;
    underDocumentId(d, [&] {
        if (text) {
            chunk->text = text;
            chunk->end += te_record_count(text);
        } else if (!noText) {
            chunk->text = te_new_memory(d->globals->pool, 1, 0, 32, true);
        }
        if (chunk->text) {
            te_set_purge_level(chunk->text, 32, false);
        }
        chunk->lineMarks = te_new_memory(d->globals->pool, sizeof(TeLineMark), 2, 4, true);
        te_set_purge_level(chunk->lineMarks, 64, false);
        auto* marks = static_cast<TeLineMark*>(te_record_pointer(chunk->lineMarks, 0, false));
        // The smallest valid set of marks: one piece that is both first and last of its line, then
        // the terminator that stops scans such as the one in te_selection_end_position.
        marks[0].flags = kTeMarkLineLast | kTeMarkLineFirst;
        marks[1].flags = kTeMarkTerminator;
    });
}

// Finds the chunk holding an offset by binary search and returns it with the chunk table locked;
// the caller has to unlock d->chunks. The table must hold at least one chunk, because the fallback
// is the last one.
TeTextChunk* te_chunk_at_offset(TeDocument* d, std::int32_t offset, std::int32_t* index, bool, bool load)
{
    auto* chunks = static_cast<TeTextChunk*>(te_lock_memory(d->chunks));
    const std::int32_t count = te_record_count(d->chunks);
    // Looks for the first chunk that ends after the offset, so a boundary belongs to the later
    // chunk. With chunks 0 to 100 and 100 to 250, offset 100 gives the second, and 250, which no
    // chunk passes, gives the last.
    const TeTextChunk* found =
        std::upper_bound(chunks, chunks + count, offset, [](std::int32_t o, const TeTextChunk& c) { return o < c.end; });
    const std::int32_t at = found == chunks + count ? count - 1 : static_cast<std::int32_t>(found - chunks);
    if (index) {
        *index = at;
    }
    // Laying out lines on request belongs to the line builder, which reads the chunk's flags itself.
    if (load) {
        te_load_chunk_text(d, &chunks[at]);
    }
    return static_cast<TeTextChunk*>(te_record_pointer(d->chunks, at, false));
}

// Returns the address of the character at an offset and how many bytes follow it in the same
// chunk, so a caller can walk the text piece by piece. On success the text block stays locked and
// the caller unlocks it through textHandle; a null result leaves nothing locked.
char* te_chunk_text_at(TeDocument* d, std::int32_t offset, TeMemHandle* textHandle, std::int32_t* available)
{
    if (offset < 0 || offset >= d->textLength) {
        return nullptr;
    }
    TeTextChunk* chunk = te_chunk_at_offset(d, offset, nullptr, false, true);
    const TeMemHandle text = chunk->text;
    // Only a checked document's chunks always hold their span; a half-read one may not, and no
    // caller may then get an address outside the chunk's text or a piece that never ends.
    const std::int64_t inChunk = std::int64_t{offset} - chunk->begin;
    // The smaller of what the chunk's span and its stored bytes leave. The sums are done in 64
    // bits so that wild offsets cannot overflow.
    const std::int64_t left = std::min<std::int64_t>(std::int64_t{chunk->end} - offset,
                                                     (text ? te_record_count(text) : 0) - inChunk);
    if (inChunk < 0 || left <= 0) {
        te_unlock_memory(d->chunks);
        return nullptr;
    }
    if (available) {
        *available = static_cast<std::int32_t>(left);
    }
    char* at = static_cast<char*>(te_lock_memory(text)) + inChunk;
    // The table can go now, because the address returned lies in the text block, which has its own
    // lock.
    te_unlock_memory(d->chunks);
    if (textHandle) {
        *textHandle = text;
    }
    return at;
}

void te_invalidate_selection(TeDocument* d)
{
    // A selected range has two end records and a caret has one: three ranges give 6, none gives 1.
    // The next line keeps the count within the records that exist.
    const std::int32_t ends = d->selectedRanges > 0 ? 2 * d->selectedRanges : 1;
    const std::int32_t count = std::min(ends, te_record_count(d->selectionEnds));
    auto* records = static_cast<TeSelectionEnd*>(te_record_pointer(d->selectionEnds, 0, false));
    for (std::int32_t i = 0; i < count; ++i) {
        records[i].flags |= kTeEndRecompute;
    }
}

// Walks the chunks once, removing empty ones, joining those marked kTeChunkMergeNext to their
// successor and splitting those that are too long. Returns whether the table changed, in which
// case indexes and record pointers held by the caller are out of date.
bool te_balance_chunks(TeDocument* d)
{
    bool changed = false;
    const std::int32_t largest = largestChunk(d);
    for (std::int32_t i = 0; i < te_record_count(d->chunks);) {
        TeTextChunk* chunk = chunkRecord(d, i);
        // Once a chunk has been removed or split, those after it may sit at another place, so they
        // are marked for layout.
        if (changed) {
            chunk->layoutFlags |= kTeChunkMoved;
        }
        const std::int32_t count = te_record_count(d->chunks);
        const bool empty = chunk->begin == chunk->end;
        // The last chunk has no successor to join, so there the merge mark is passed over and only
        // its length is checked.
        if (empty || ((chunk->layoutFlags & kTeChunkMergeNext) && i < count - 1)) {
            te_invalidate_selection(d);
            if (!empty) {
                prependToNext(d, i);
            }
            // A document without text keeps its single empty chunk, since the lookup by offset
            // relies on there being one.
            if (!(chunk->begin == 0 && count == 1)) {
                removeChunk(d, i);
                changed = true;
                // The index stays, because the next chunk has moved into this place. If it has
                // just taken in the merged text and grown too long, it is split on this next turn.
                continue;
            }
        } else if (chunk->end - chunk->begin > largest) {
            te_load_chunk_text(d, chunk);
            chunk->secondFlags |= kTeChunkChangedSinceLoad;
            const std::int32_t split = chooseSplit(d, chunk);
            if (split > 0) {
                // The loop then goes on to the tail, so a very long chunk is cut down piece by
                // piece in the same pass.
                splitChunk(d, i, split);
                changed = true;
            }
        }
        ++i;
    }
    d->pendingMaintenance = 0;
    if (changed) {
        te_compact_memory(d->chunks);
    }
    return changed;
}

// Slots are matched by the chunk's begin and the document's memory id, so this must be called
// while the chunk still has the begin its positions were cached under.
void te_forget_chunk_positions(TeDocument* d, const TeTextChunk* chunk)
{
    for (std::int32_t i = 0; i < kTeCharPosSlots; ++i) {
        const TeCharPosSlot& slot = d->globals->charPosCache[i];
        if (slot.key == chunk->begin && slot.documentId == static_cast<std::int32_t>(d->memoryId)) {
            te_free_measure_slot(d, i);
        }
    }
}

void te_default_load_chunk_text(TeDocument*, TeTextChunk*)
{
    // Nothing in this system gives a document a text source; chunk text is always resident.
}

void te_load_chunk_text(TeDocument* d, TeTextChunk* chunk)
{
    if (!chunk->text && d->hooks.loadChunkText) {
        d->hooks.loadChunkText(d, chunk);
    }
}

// Looks for a place to split near the middle, trying ever looser choices. For 8000 bytes a is 2000
// and e is 1000: first a paragraph break from 3000 up to 6000, then one from 2000 up to 6000, then
// a blank from 3000 up to 6000. The first match wins, so the cut tends to lie at the front of the
// window.
std::int32_t te_default_split_point(TeDocument* d, TeTextChunk* chunk)
{
    ChunkClasses classes(d, chunk);
    const std::int32_t length = classes.length();
    const std::int32_t a = length / 4;
    const std::int32_t e = length / 8;
    if (std::int32_t split = searchWindow(classes, a + e, 2 * a - e, kTeClassBreakAfter)) {
        return split;
    }
    if (std::int32_t split = searchWindow(classes, a, 2 * a, kTeClassBreakAfter)) {
        return split;
    }
    if (std::int32_t split = searchWindow(classes, a + e, 2 * a - e, kClassSplitBlank)) {
        return split;
    }
    // With neither found, the middle is taken and moved forward out of any multi-byte sequence.
    // Reaching the end gives 0, which chooseSplit reads as no split.
    std::int32_t split = length / 2;
    while (split < length && (classes.classAt(split, kTeClassInSequence) & kTeClassInSequence)) {
        ++split;
    }
    return split < length ? split : 0;
}

std::int32_t te_text_state_of(std::int32_t encoding)
{
    // The low eight and top four bits do not count: 255 leaves nothing and gives 1, 257 leaves
    // 0x100 and gives 2, and 0x100000 gives 3.
    const std::uint32_t bits = static_cast<std::uint32_t>(encoding) & 0x0FFFFF00u;
    if (bits == 0) {
        return 1;
    }
    return bits == 0x100000 ? 3 : 2;
}

void te_mark_chunks_changed(TeDocument* d, std::int32_t begin, std::int32_t end)
{
    const std::int32_t count = te_record_count(d->chunks);
    for (std::int32_t i = 0; i < count; ++i) {
        TeTextChunk* chunk = chunkRecord(d, i);
        // A negative end means up to the last chunk and marks them all, whatever begin is.
        // Otherwise both ends are inclusive, so a change at offset 100 marks the chunk ending
        // there as well as the one starting there.
        const bool overlaps = end < 0 || (chunk->begin <= end && begin <= chunk->end);
        if (overlaps) {
            chunk->layoutFlags |= kTeChunkTextChanged;
            chunk->layoutFlags &= static_cast<std::uint16_t>(~kTeChunkMarksValid);
        }
    }
}

// Shifts everything the chunk stores in page coordinates by the same amount, so lines already
// built can be moved without building them again.
void te_move_chunk_lines(TeTextChunk* chunk, std::int32_t dx, std::int32_t dy)
{
    if (dx == 0 && dy == 0) {
        return;
    }
    te_shift_rect(&chunk->bounds, dx, dy);
    te_shift_rect(&chunk->lastLine.rect, dx, dy);
    if (!chunk->lineMarks) {
        return;
    }
    const std::int32_t count = te_record_count(chunk->lineMarks);
    auto* marks = static_cast<TeLineMark*>(te_record_pointer(chunk->lineMarks, 0, false));
    for (std::int32_t i = 0; i < count; ++i) {
        te_shift_rect(&marks[i].rect, dx, dy);
    }
}

// Frees only the blocks; the record itself stays the caller's, who must take it out of the chunk
// table if it is there.
void te_dispose_chunk(TeTextChunk* chunk)
{
    disposeChunkBlocks(chunk);
}

std::int32_t te_chunk_count(TeDocument* d)
{
    return te_record_count(d->chunks);
}

namespace {

bool startsWithMark(const unsigned char* bytes, std::int32_t count)
{
    // Text of 16-bit units has an even number of bytes, so an odd count is taken as single-byte
    // text whatever it starts with.
    if (count < 2 || count % 2 != 0) {
        return false;
    }
    // Read low byte first, so FF FE gives 0xFEFF and FE FF gives 0xFFFE; either byte order is
    // recognised.
    const auto first = static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
    return first == 0xFEFF || first == 0xFFFE;
}

} // namespace

// Returns the chunk's text as a new block of 16-bit units that the caller must dispose of; the
// chunk keeps its own text. Text starting with a byte order mark is already wide and is only
// copied and normalised, while other text goes run by run through the textIn hook of its format.
TeMemHandle te_chunk_text_to_wide(TeDocument* d, TeTextChunk* chunk)
{
    te_load_chunk_text(d, chunk);
    const std::int32_t count = te_record_count(chunk->text);
    TeMemPool* pool = d->globals->pool;
    const TeMemHandle wide = te_new_memory(pool, 2, 0, 128, true);
    const auto* bytes = static_cast<const unsigned char*>(te_lock_memory(chunk->text));
    if (startsWithMark(bytes, count)) {
        te_set_record_count(wide, count / 2);
        auto* units = static_cast<std::uint16_t*>(te_record_pointer(wide, 0, false));
        std::memcpy(units, bytes, static_cast<std::size_t>(count));
        te_set_record_count(wide, te_normalize_wide_text(units, count / 2, false));
        te_unlock_memory(chunk->text);
        return wide;
    }
    // Leaves room for one unit per byte, which a textIn hook must not exceed; the count is cut to
    // what was written at the end.
    te_set_record_count(wide, count);
    auto* units = static_cast<std::uint16_t*>(te_record_pointer(wide, 0, false));
    std::int32_t written = 0;
    for (std::int32_t at = 0; at < count;) {
        std::int32_t run = 0;
        const TeFormatRun* found = te_char_run_at(d, chunk->begin + at, &run);
        const TeCharFormat* format = te_char_format_record(d, found->index);
        const auto* runs = static_cast<const TeFormatRun*>(te_record_pointer(d->charRuns, 0, false));
        // Reads the record after the run, so the run table needs a closing record behind the last
        // run. For a chunk beginning at 100, a next run at 130 ends this piece at byte 30.
        const std::int32_t runEnd = std::min(runs[run + 1].offset - chunk->begin, count);
        // At least one byte is taken each time, so the loop ends even if a run has no length.
        const std::int32_t length = std::max(runEnd - at, 1);
        // Bytes of a format without the hook add nothing to the result.
        written += format->hooks.textIn ? format->hooks.textIn(bytes + at, units + written, format, length) : 0;
        at += length;
    }
    te_set_record_count(wide, written);
    te_unlock_memory(chunk->text);
    return wide;
}

// Turns a chunk whose text starts with a byte order mark back into bytes in place and returns the
// resulting byte count. Text without the mark is left alone. The chunk's begin and end are not
// touched, so the returned count is how the caller learns of a new length.
std::int32_t te_chunk_text_from_wide(TeDocument* d, TeTextChunk* chunk)
{
    te_load_chunk_text(d, chunk);
    const std::int32_t count = te_record_count(chunk->text);
    auto* bytes = static_cast<unsigned char*>(te_lock_memory(chunk->text));
    if (!startsWithMark(bytes, count)) {
        te_unlock_memory(chunk->text);
        return count;
    }
    // The units are copied out first because the hook writes its bytes over the same block it
    // would otherwise be reading from.
    std::vector<std::uint16_t> units(static_cast<std::size_t>(count / 2));
    std::memcpy(units.data(), bytes, static_cast<std::size_t>(count));
    // The format at the chunk's start converts the whole text, unlike the way in, which goes run
    // by run.
    const TeCharFormat* format = te_char_format_at(d, chunk->begin);
    const std::int32_t written = format->hooks.textOut ? format->hooks.textOut(units.data(), bytes, format, count / 2) : 0;
    te_unlock_memory(chunk->text);
    te_set_record_count(chunk->text, written);
    chunk->secondFlags |= kTeChunkChangedSinceLoad;
    return written;
}

// Returns the horizontal place of a selection end: the left edge of its line piece plus its
// caretX. On request it also gives the rectangle and value of the whole display line, which can
// consist of several pieces within the chunk.
std::int32_t te_selection_end_position(TeDocument*, TeTextChunk* chunk, const TeSelectionEnd* end, TeRect* lineRect,
                                       std::int16_t* lineValue)
{
    const auto* marks = static_cast<const TeLineMark*>(te_record_pointer(chunk->lineMarks, 0, false));
    const std::int32_t count = te_record_count(chunk->lineMarks);
    // A line index left from an earlier layout may lie beyond the present marks, so it is held
    // within the table.
    const std::int32_t mark = std::clamp<std::int32_t>(end->lineIndex, 0, std::max(count - 1, 0));
    if (lineRect || lineValue) {
        std::int32_t first = mark;
        // Goes back to the piece that opens the line, or to the chunk's first mark when the line
        // began in an earlier chunk.
        while (first > 0 && !(marks[first].flags & kTeMarkLineFirst)) {
            --first;
        }
        std::int32_t last = first;
        // Goes on until a piece that closes the line, stopping before the terminator when the line
        // continues in the next chunk.
        while (last + 1 < count && marks[last + 1].flags != kTeMarkTerminator && !(marks[last].flags & kTeMarkLineLast)) {
            ++last;
        }
        if (lineRect) {
            *lineRect = TeRect{marks[first].rect.top, marks[first].rect.left, marks[last].rect.bottom,
                               marks[last].rect.right};
        }
        if (lineValue) {
            *lineValue = marks[first].pieceValue;
        }
    }
    return marks[mark].rect.left + end->caretX;
}

std::int32_t te_count_char(const TeTextChunk* chunk, unsigned char byte)
{
    // The text is not loaded for this, so a chunk without a text block counts as 0.
    if (!chunk->text) {
        return 0;
    }
    const std::int32_t length = te_record_count(chunk->text);
    const auto* text = static_cast<const unsigned char*>(te_record_pointer(chunk->text, 0, false));
    return static_cast<std::int32_t>(std::count(text, text + length, byte));
}
