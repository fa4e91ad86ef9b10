// Selection ends and their geometry, setting, extending and listing selections, units, caret and range rectangles.
#include "TeSelection.h"

#include "TeBoundaries.h"
#include "TeCharClass.h"
#include "TeCharPosCache.h"
#include "TeChunks.h"
#include "TeDirection.h"
#include "TeDisplayLine.h"
#include "TeDocument.h"
#include "TeEditing.h"
#include "TeFormats.h"
#include "TeGlobals.h"
#include "TeHiddenText.h"
#include "TeHilite.h"
#include "TeLayoutAndFormatFlags.h"
#include "TeLineBuilder.h"
#include "TeRects.h"
#include "TeRuns.h"
#include "TeScaling.h"
#include "TeViewGeometry.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Keeps the selection as a list of end records and works out where each end stands in the laid-out
// text. With selectedRanges at 0 the first record is the caret and the second a copy of it;
// otherwise every two records form one range. Setters store bare offsets marked kTeEndRecompute,
// and te_compute_selection_end later fills in the piece and x position through te_end_place. When
// text or layout changes, te_forget_range_geometry marks the affected ends again, so stored
// geometry may be read only after that flag has been checked.
constexpr std::uint32_t kClassSentence = 0x40;

// The piece that holds a chunk offset: the last one, not only hidden, starting at or before it.
std::int32_t pieceHolding(const TeLineMark* marks, std::int32_t at)
{
    std::int32_t piece = 0;
    for (std::int32_t i = 0; marks[i].flags != kTeMarkTerminator && marks[i].offset <= at; ++i) {
        // With pieces at 0, 5 (hidden) and 9, offset 7 gives the piece at 0. Offset 9 gives the
        // one at 9, since a boundary belongs to the piece it begins. Piece 0 is the fallback even
        // when hidden.
        if (!(marks[i].flags & kTeMarkHidden) || i == 0) {
            piece = i;
        }
    }
    return piece;
}

// Whether a chunk holds a piece that is not only hidden, starting at or before a document offset.
bool shownPieceFrom(const TeTextChunk* chunk, std::int32_t offset)
{
    const TeLineMark* marks = te_chunk_marks(chunk);
    for (std::int32_t i = 0; marks[i].flags != kTeMarkTerminator && chunk->begin + marks[i].offset <= offset; ++i) {
        if (!(marks[i].flags & kTeMarkHidden)) {
            return true;
        }
    }
    return false;
}

std::int32_t pieceWidth(const TeLineMark& piece)
{
    return piece.rect.right - piece.rect.left;
}

// The distance from a piece's left edge to the boundary count characters into it.
std::int32_t measuredX(TeDocument* d, TeTextChunk* chunk, std::int32_t piece, std::int32_t count)
{
    // The start of a piece needs no measuring.
    if (count <= 0) {
        return 0;
    }
    const TeLineMark mark = te_chunk_marks(chunk)[piece];
    const TeMemHandle positions = te_measure_piece(d, chunk, piece, count, 0, te_piece_extra(&mark));
    // Entry count of the measured positions is the wanted boundary; it is read out before the
    // memory is disposed.
    const std::int32_t x = static_cast<const std::int32_t*>(te_record_pointer(positions, 0, false))[count];
    te_dispose_memory(positions);
    return x;
}

// Only ever grows the list, so asking for an early record cannot drop later ones.
void ensureEndRecords(TeDocument* d, std::int32_t count)
{
    if (te_record_count(d->selectionEnds) < count) {
        te_append_records(d->selectionEnds, count - te_record_count(d->selectionEnds), true);
        te_unlock_memory(d->selectionEnds);
    }
}

// The unit around the end is empty and all geometry is zero until te_compute_selection_end has
// run, which the recompute flag asks for.
TeSelectionEnd endAt(std::int32_t offset, std::uint16_t flags)
{
    TeSelectionEnd end{};
    end.offset = offset;
    end.unitStart = offset;
    end.unitEnd = offset;
    end.flags = static_cast<std::uint16_t>(flags | kTeEndRecompute);
    return end;
}

// The selection as the given ranges (or a caret for none), each end to be recomputed.
void storeRanges(TeDocument* d, const std::vector<TeRange>& ranges, std::uint16_t flags)
{
    // An empty list leaves the selection untouched, so the callers pass the caret as an empty
    // range when they have nothing else.
    if (ranges.empty()) {
        return;
    }
    const auto count = static_cast<std::int32_t>(ranges.size());
    // A single empty range is a caret and is stored as 0 ranges, yet still with two records. Among
    // several ranges an empty one counts like any other.
    const bool caret = count == 1 && ranges[0].start == ranges[0].end;
    te_set_record_count(d->selectionEnds, 2 * count);
    for (std::int32_t i = 0; i < count; ++i) {
        *te_selection_end(d, 2 * i) = endAt(ranges[static_cast<std::size_t>(i)].start, flags);
        *te_selection_end(d, 2 * i + 1) = endAt(ranges[static_cast<std::size_t>(i)].end, flags);
    }
    d->selectedRanges = static_cast<std::int16_t>(caret ? 0 : count);
}

// To be called after the records are stored. For a caret it brings the anchor, the second record
// and the insertion format into line; for ranges only the remembered caret point is dropped, and
// the anchor is left to the caller.
void afterCaretChange(TeDocument* d)
{
    if (d->selectedRanges == 0) {
        d->anchor = te_caret_offset(d);
        *te_selection_end(d, 1) = *te_selection_end(d, 0);
        te_update_insertion_format(d);
    }
    d->caretPoint = TePoint{};
}

TeRange styleRunAround(TeDocument* d, std::int32_t offset)
{
    std::int32_t index = 0;
    // The end of the text belongs to the last character's run: with a length of 10, offset 10 is
    // looked up as 9. In an empty text it is 0.
    te_char_run_at(d, std::min(offset, std::max(d->textLength - 1, 0)), &index);
    const auto* runs = static_cast<const TeFormatRun*>(te_record_pointer(d->charRuns, 0, false));
    return TeRange{runs[index].offset, std::min(runs[index + 1].offset, d->textLength)};
}

} // namespace

// Missing records are added on the way, so callers need not check the count before asking for an
// index.
TeSelectionEnd* te_selection_end(TeDocument* d, std::int32_t index)
{
    ensureEndRecords(d, index + 1);
    return static_cast<TeSelectionEnd*>(te_record_pointer(d->selectionEnds, index, false));
}

// Counts the ends that carry meaning, so a caret gives 1 although a second record holds its copy.
std::int32_t te_selection_end_count(const TeDocument* d)
{
    return d->selectedRanges > 0 ? 2 * d->selectedRanges : 1;
}

// Ranges come back in the order they were stored, neither sorted nor merged, but each with start
// before end, because te_set_selection_list may store a pair reversed. A caret gives an empty
// list.
std::vector<TeRange> te_selected_ranges(TeDocument* d)
{
    std::vector<TeRange> ranges;
    for (std::int32_t i = 0; i < d->selectedRanges; ++i) {
        TeRange r{te_selection_end(d, 2 * i)->offset, te_selection_end(d, 2 * i + 1)->offset};
        te_order_pair(&r.start, &r.end);
        ranges.push_back(r);
    }
    return ranges;
}

// Looks at every end, so neither the order of the ranges nor a reversed pair matters. For a caret
// both results are its offset.
void te_get_selection_range(TeMemHandle document, std::int32_t* lowest, std::int32_t* highest)
{
    TeDocument* d = te_lock_document(document);
    std::int32_t low = te_caret_offset(d);
    std::int32_t high = low;
    for (std::int32_t i = 0; i < te_selection_end_count(d); ++i) {
        low = std::min(low, te_selection_end(d, i)->offset);
        high = std::max(high, te_selection_end(d, i)->offset);
    }
    *lowest = low;
    *highest = high;
    te_unlock_document(document);
}

std::int32_t te_selection_range_count(TeMemHandle document)
{
    const std::int32_t count = te_lock_document(document)->selectedRanges;
    te_unlock_document(document);
    return count;
}

std::int32_t te_selection_anchor(TeMemHandle document)
{
    TeDocument* d = te_lock_document(document);
    std::int32_t anchor = te_caret_offset(d);
    if (d->selectedRanges > 0) {
        const std::int32_t last = 2 * d->selectedRanges - 1;
        const std::int32_t a = te_selection_end(d, last - 1)->offset;
        const std::int32_t b = te_selection_end(d, last)->offset;
        // Only the last range counts. For 10 to 20, a stored anchor of 20 gives 20, and anything
        // else gives 10, even an anchor that matches neither end.
        anchor = d->anchor == b ? b : a;
    }
    te_unlock_document(document);
    return anchor;
}

// An offset that is not an end of the last range is ignored, and so is any offset while there is
// only a caret.
void te_set_selection_anchor(TeMemHandle document, std::int32_t offset)
{
    TeDocument* d = te_lock_document(document);
    if (d->selectedRanges > 0) {
        const std::int32_t last = 2 * d->selectedRanges - 1;
        if (offset == te_selection_end(d, last - 1)->offset || offset == te_selection_end(d, last)->offset) {
            d->anchor = offset;
        }
    }
    te_unlock_document(document);
}

// Moves the caret without drawing and without touching the anchor or the insertion format; callers
// that need those must see to them.
void te_set_insertion_point(TeDocument* d, std::int32_t offset)
{
    offset = te_clamp_offset(d, offset);
    TeSelectionEnd* caret = te_selection_end(d, 0);
    // A caret that is already there keeps its computed geometry and its caret point.
    if (caret->offset != offset || d->selectedRanges > 0) {
        *caret = endAt(offset, 0);
        d->caretPoint = TePoint{};
    }
    d->selectedRanges = 0;
    te_set_record_count(d->selectionEnds, std::max(te_record_count(d->selectionEnds), 2));
    *te_selection_end(d, 1) = *te_selection_end(d, 0);
}

TeEndPlace te_end_place(TeDocument* d, std::int32_t offset, bool atLineEnd)
{
    offset = std::clamp(offset, 0, d->textLength);
    std::int32_t at = 0;
    TeTextChunk* chunk = te_laid_out_chunk(d, offset, &at);
    // Hidden text holds no caret: an end in hidden text that begins a chunk stands after the last
    // piece shown before it, in whichever chunk that piece lies.
    while (at > 0 && !shownPieceFrom(chunk, offset)) {
        chunk = te_chunk_record(d, --at);
    }
    const TeLineMark* marks = te_chunk_marks(chunk);
    const std::int32_t piece = pieceHolding(marks, offset - chunk->begin);
    const TeEndPlace place{at, piece, false};
    // The line-end wish matters only where a piece begins. If a line wraps at offset 40, the same
    // offset can stand at the end of the upper line or at the start of the lower one; everywhere
    // else there is one place.
    if (!atLineEnd || offset == 0 || chunk->begin + marks[piece].offset != offset) {
        return place;
    }
    // The piece that ends where the offset's piece begins, in this chunk or last in the chunk before.
    std::int32_t beforeChunk = at;
    std::int32_t before = piece - 1;
    if (piece == 0) {
        if (at == 0 || offset != chunk->begin) {
            return place;
        }
        beforeChunk = at - 1;
        const TeLineMark* previous = te_chunk_marks(te_chunk_record(d, beforeChunk));
        // A chunk before without any pieces has no line that could end here.
        if (previous[0].flags == kTeMarkTerminator) {
            return place;
        }
        before = 0;
        while (previous[before + 1].flags != kTeMarkTerminator) {
            ++before;
        }
    }
    const std::uint16_t flags = te_chunk_marks(te_chunk_record(d, beforeChunk))[before].flags;
    // Only a line that wraps ends where the next begins: one that ends at a break of its own ends
    // before its break, and the offset after the break stands on the line it begins, even an
    // empty one. A piece before on the same line changes nothing the writer sees.
    const bool wraps = (flags & kTeMarkLineLast) && !(flags & (kTeMarkEndsAtBreak | kTeMarkContinues | kTeMarkHidden));
    return wraps ? TeEndPlace{beforeChunk, before, true} : place;
}

// The chunk is looked up from the offset and the line-end flag each time, not remembered. An end's
// lineIndex is valid only for the marks of this chunk, so the end must have been computed first.
TeTextChunk* te_end_chunk(TeDocument* d, const TeSelectionEnd& end, std::int32_t* index)
{
    const TeEndPlace place = te_end_place(d, end.offset, (end.flags & kTeEndAtLineEnd) != 0);
    if (index) {
        *index = place.chunk;
    }
    return te_chunk_record(d, place.chunk);
}

void te_compute_selection_end(TeDocument* d, TeSelectionEnd* end)
{
    end->offset = std::clamp(end->offset, 0, d->textLength);
    // The place is found before the flags are cut down, because the lookup needs the line-end
    // wish. That flag is then set again only if the place really is a line's end.
    const TeEndPlace place = te_end_place(d, end->offset, (end->flags & kTeEndAtLineEnd) != 0);
    end->flags &= kTeEndKeptFlags;
    if (place.atLineEnd) {
        end->flags |= kTeEndAtLineEnd;
    }
    TeTextChunk* chunk = te_chunk_record(d, place.chunk);
    const TeLineMark* marks = te_chunk_marks(chunk);
    const std::int32_t at = end->offset - chunk->begin;
    const std::int32_t piece = place.mark;
    const TeLineMark& mark = marks[piece];
    // After a tab that ends its piece (at the text's end, or at the end of a line it ends), the
    // caret stands where the tab takes the pen, as the hit test puts it, not a blank's width on.
    const bool afterTab = (mark.flags & kTeMarkTab) && at == marks[piece + 1].offset;
    if (d->textLength == 0 || afterTab) {
        end->caretX = pieceWidth(mark);
    } else if (end->offset == 0 && (mark.flags & kTeMarkRightToLeft)) {
        // The text's first offset in a right-to-left piece: wherever chunks begin, an offset inside
        // the text is measured as in one chunk.
        end->caretX = pieceWidth(mark);
    } else {
        // In a chunk beginning at 100, with a piece at 20 and the end at 125, at is 25 and 5
        // characters are measured; pieceStart becomes 120.
        end->caretX = measuredX(d, chunk, piece, at - mark.offset);
    }
    end->lineIndex = static_cast<std::uint16_t>(piece);
    end->pieceStart = chunk->begin + mark.offset;
    // Runs after lineIndex and pieceStart are set and before the copy is taken, so that caretXCopy
    // includes whatever the right-to-left adjustment changed.
    te_rtl_adjust_end(d, chunk, end);
    end->caretXCopy = end->caretX;
}

namespace {

// An offset inside a multi-byte character (or an embed's pair): back to its start in its first
// half, on to its end otherwise.
std::int32_t outOfSequence(TeDocument* d, std::int32_t at)
{
    if (!te_inside_sequence(d, at)) {
        return at;
    }
    std::int32_t start = at;
    while (te_inside_sequence(d, start)) {
        --start;
    }
    std::int32_t stop = at;
    while (te_inside_sequence(d, stop)) {
        ++stop;
    }
    const std::int32_t size = std::max<std::int32_t>(te_char_format_at(d, start)->unitValue + 1, stop - start);
    // For a size of 2 the middle goes to the end. For a size of 3, one unit in goes back to the
    // start and two go on to the end.
    return at - start < (size + 1) / 2 ? start : stop;
}

} // namespace

bool te_snap_offset(TeDocument* d, std::int32_t* offset)
{
    const std::int32_t given = *offset;
    std::int32_t at = std::clamp(given, 0, d->textLength);
    // Hidden text is skipped before the character test, so the offset reached by skipping is
    // itself checked for lying inside a character.
    while (te_hidden_at(d, at)) {
        ++at;
    }
    at = outOfSequence(d, at);
    *offset = at;
    // True also when the offset was merely cut to the text's limits.
    return at != given;
}

void te_whole_characters(TeDocument* d, TeRange* range)
{
    range->start = std::clamp(range->start, 0, d->textLength);
    range->end = std::clamp(range->end, range->start, d->textLength);
    // An empty range moves as one point and stays empty, while any other range grows outwards.
    // With a three-byte character from 10 to 13, the range 11 to 12 becomes 10 to 13.
    if (range->start == range->end) {
        range->start = range->end = outOfSequence(d, range->start);
        return;
    }
    while (te_inside_sequence(d, range->start)) {
        --range->start;
    }
    while (te_inside_sequence(d, range->end)) {
        ++range->end;
    }
}

// Uses the end's lineIndex, so the end must be computed. The result is 0 at the text's end and
// also when the offset is not inside that piece, as with an end standing at a line's end.
std::int32_t te_char_width_after(TeDocument* d, const TeSelectionEnd* end)
{
    if (end->offset >= d->textLength) {
        return 0;
    }
    TeTextChunk* chunk = te_end_chunk(d, *end, nullptr);
    const TeLineMark* marks = te_chunk_marks(chunk);
    const std::int32_t pieceStart = chunk->begin + marks[end->lineIndex].offset;
    const std::int32_t pieceEnd = chunk->begin + marks[end->lineIndex + 1].offset;
    if (end->offset < pieceStart || end->offset >= pieceEnd) {
        return 0;
    }
    std::int32_t next = end->offset + 1;
    // The character's remaining units are taken in, but not past the piece, since positions are
    // measured within one piece.
    while (next < pieceEnd && (te_char_class_at(d, next, kTeClassInSequence) & kTeClassInSequence)) {
        ++next;
    }
    const std::int32_t before = measuredX(d, chunk, end->lineIndex, end->offset - pieceStart);
    // In right-to-left text the boundary after the character can lie to the left of the one before
    // it, so the sign is dropped.
    return std::abs(measuredX(d, chunk, end->lineIndex, next - pieceStart) - before);
}

// The modifiers are tried in a fixed order and the first that matches decides, words before
// paragraphs, lines, sentences and style runs. Without any of them the unit is empty at the
// offset.
TeRange te_unit_around(TeDocument* d, std::int32_t offset, int modifiers, bool forward)
{
    offset = std::clamp(offset, 0, d->textLength);
    TeRange unit{offset, offset};
    if (modifiers & kTeSelWords) {
        // Blanks after a word are asked for only when looking for the far end of a selection, and
        // not when the document's attribute forbids it.
        const bool blanks = forward && !(d->attributes & kTeAttrKeepTrailingBlanks);
        te_find_word(d, offset, &unit.start, &unit.end, false, blanks);
    } else if (modifiers & kTeSelParagraphs) {
        te_find_paragraph(d, offset, &unit.start, &unit.end);
    } else if (modifiers & kTeSelLines) {
        te_find_line(d, offset, &unit.start, &unit.end);
    } else if (modifiers & kTeSelSentences) {
        te_find_word_bounds(d, offset, kClassSentence, &unit.start, &unit.end, false);
    } else if (modifiers & kTeSelStyleRuns) {
        unit = styleRunAround(d, offset);
    }
    return unit;
}

void te_set_selection(TeMemHandle document, std::int32_t start, std::int32_t end, int modifiers, int drawMode)
{
    // Comes before the lock and the clamping, so that the offsets are cut to the text as this call
    // leaves it.
    te_flush_typing(document);
    TeDocument* d = te_lock_document(document);
    d->caretPoint = TePoint{};
    if (drawMode) {
        // The old selection is hidden while its records still describe it; the new one is shown
        // once everything is stored.
        te_hide_selection(d);
    }
    if (modifiers & kTeSelExtend) {
        // An end given as -1 stays where it is.
        const TeRange now = d->selectedRanges > 0 ? te_selected_ranges(d).back()
                                                  : TeRange{te_caret_offset(d), te_caret_offset(d)};
        start = start == -1 ? now.start : start;
        end = end == -1 ? now.end : end;
    }
    start = te_clamp_offset(d, start);
    end = te_clamp_offset(d, end);
    te_order_pair(&start, &end);
    std::uint16_t flags = 0;
    if (modifiers & kTeSelUnits) {
        const bool words = (modifiers & kTeSelWords) != 0;
        const TeRange first = te_unit_around(d, start, modifiers, false);
        // The last unit is found from the character before the end. With a paragraph from 0 to 10
        // selected, looking at 10 would add the paragraph that follows; looking at 9 does not.
        const TeRange last = te_unit_around(d, end > start ? end - 1 : end, modifiers, true);
        start = first.start;
        end = std::max(last.end, start);
        if (words && end > start) {
            flags = kTeEndByUnit;
        }
    }
    // A range's ends are not ambiguous in this way, so the line-end wish is kept for a caret only.
    if ((modifiers & kTeSelAtLineEnd) && start == end) {
        flags |= kTeEndAtLineEnd;
    }
    std::vector<TeRange> ranges;
    // An empty range adds nothing to existing ranges and leaves them selected. With only a caret
    // to add to, the new range simply takes its place.
    if ((modifiers & kTeSelAddRange) && d->selectedRanges > 0) {
        ranges = te_selected_ranges(d);
        if (end > start) {
            ranges.push_back(TeRange{start, end});
        }
    } else {
        ranges.push_back(TeRange{start, end});
    }
    storeRanges(d, ranges, flags);
    afterCaretChange(d);
    if (d->selectedRanges > 0) {
        // The anchor is the lower end here, because the pair has been ordered. A caller that
        // extends backwards has to set the anchor again afterwards.
        d->anchor = start;
    }
    d->attributes |= kTeAttrChanged;
    if (drawMode) {
        te_show_selection(d);
    }
    te_unlock_document(document);
}

// The base is added to both offsets of each pair before clamping. A pair may be reversed and is
// stored that way, and when ranges are stored the anchor keeps its old value. A count of 0 leaves
// a caret.
void te_set_selection_list(TeMemHandle document, const TeRange* pairs, std::int32_t count, std::int32_t base,
                           int drawMode)
{
    te_flush_typing(document);
    TeDocument* d = te_lock_document(document);
    if (drawMode) {
        te_hide_selection(d);
    }
    std::vector<TeRange> ranges;
    for (std::int32_t i = 0; i < count; ++i) {
        ranges.push_back(TeRange{te_clamp_offset(d, pairs[i].start + base), te_clamp_offset(d, pairs[i].end + base)});
    }
    if (ranges.empty()) {
        ranges.push_back(TeRange{te_caret_offset(d), te_caret_offset(d)});
    }
    storeRanges(d, ranges, 0);
    if (count == 1 && ranges[0].start == ranges[0].end) {
        d->selectedRanges = 0;
    }
    afterCaretChange(d);
    d->attributes |= kTeAttrChanged;
    if (drawMode) {
        te_show_selection(d);
    }
    te_unlock_document(document);
}

void te_extend_selection(TeMemHandle document, std::int32_t amount, int modifiers, int drawMode)
{
    te_flush_typing(document);
    TeDocument* d = te_lock_document(document);
    if (d->selectedRanges == 0) {
        d->anchor = te_caret_offset(d);
    }
    // The end that moves: the one that is not the anchor when the anchor is one of the last range's
    // ends, else the last end for a positive amount and the first for a negative one.
    std::int32_t moving = 0;
    if (d->selectedRanges > 0) {
        const std::int32_t last = 2 * d->selectedRanges - 1;
        const std::int32_t a = te_selection_end(d, last - 1)->offset;
        const std::int32_t b = te_selection_end(d, last)->offset;
        const bool keyboard = (modifiers & (kTeSelExtend | kTeSelAnchored)) != 0;
        if (keyboard && (a == d->anchor || b == d->anchor) && a != b) {
            moving = a == d->anchor ? last : last - 1;
        } else {
            moving = amount > 0 ? last : last - 1;
        }
    }
    // Ends come in pairs, even index first, so the partner of an odd index is the one before and
    // of an even index the one after. For a caret both are record 0, which lets the range grow out
    // of it.
    const std::int32_t fixed = d->selectedRanges > 0 ? (moving % 2 ? moving - 1 : moving + 1) : 0;
    const std::int32_t from = te_selection_end(d, fixed)->offset;
    const std::int32_t to = te_clamp_offset(d, te_selection_end(d, moving)->offset + amount);
    // The document is unlocked because te_set_selection locks it itself. For 10 to 20 with anchor
    // 20 and amount -5 in keyboard use, 5 to 20 is selected; that call leaves the anchor at 5, so
    // it is put back to 20.
    if (!drawMode) {
        te_unlock_document(document);
        te_set_selection(document, std::min(from, to), std::max(from, to), 0, 0);
        d = te_lock_document(document);
        d->anchor = from;
        te_unlock_document(document);
        return;
    }
    // Drawn as the mouse would make it: a press (a drag when units extend a range) at the new
    // offset with the extend modifier, then the release.
    TeSelectionEnd target = endAt(to, 0);
    // The target must be computed before its lineIndex is used to find the piece below.
    te_compute_selection_end(d, &target);
    const TeTextChunk* chunk = te_end_chunk(d, target, nullptr);
    const TeLineMark piece = te_chunk_marks(chunk)[target.lineIndex];
    // One unit below the line's top keeps the simulated press inside this line, not on its border
    // with the line above.
    const TePoint window =
        te_document_to_window(d, TePoint{piece.rect.top + 1, piece.rect.left + target.caretX});
    const bool ranges = d->selectedRanges > 0;
    d->anchor = from;
    te_unlock_document(document);
    const int verb = (modifiers & kTeSelUnits) && ranges ? kTeTrackDrag : kTeTrackPress;
    // The add-range bit is taken out so that the press extends the present range and does not
    // start another.
    const int tracking = (modifiers & ~kTeSelAddRange) | kTeSelExtend | kTeSelAnchored;
    te_track_mouse(document, &window, verb, tracking, 0, false);
    te_track_mouse(document, &window, kTeTrackRelease, tracking, 0, false);
}

// A negative offset means the first selection end as stored; any other is clamped and computed on
// the side, leaving the selection alone. The rectangle is one unit wide and relative to the scroll
// position. The result tells whether the selection is a caret, whichever offset was asked for.
bool te_caret_rect(TeMemHandle document, std::int32_t offset, TeRect* out)
{
    TeDocument* d = te_lock_document(document);
    TeSelectionEnd end{};
    if (offset < 0) {
        TeSelectionEnd* caret = te_selection_end(d, 0);
        if (caret->flags & kTeEndRecompute) {
            te_compute_selection_end(d, caret);
        }
        end = *te_selection_end(d, 0);
    } else {
        end = endAt(te_clamp_offset(d, offset), 0);
        te_compute_selection_end(d, &end);
    }
    const TeTextChunk* chunk = te_end_chunk(d, end, nullptr);
    const TeLineMark piece = te_chunk_marks(chunk)[end.lineIndex];
    const std::int32_t x = piece.rect.left + end.caretX;
    TeRect r{piece.rect.top, x, piece.rect.bottom, x + 1};
    te_shift_rect(&r, -d->scrollH, -d->scrollV);
    *out = r;
    const bool caret = d->selectedRanges == 0;
    te_unlock_document(document);
    return caret;
}

bool te_caret_ends_previous_line(TeMemHandle document)
{
    TeDocument* d = te_lock_document(document);
    bool atEnd = false;
    if (d->selectedRanges == 0) {
        TeSelectionEnd* caret = te_selection_end(d, 0);
        // Before the computation the line-end flag is only a wish; te_compute_selection_end keeps
        // it only where a wrapped line really ends.
        if (caret->flags & kTeEndRecompute) {
            te_compute_selection_end(d, caret);
        }
        atEnd = (caret->flags & kTeEndAtLineEnd) != 0;
    }
    te_unlock_document(document);
    return atEnd;
}

// Without ranges the current selection is used and count is not read. A selection that is only a
// caret gives the bounds of its line.
void te_range_bounds(TeMemHandle document, const TeRange* ranges, std::int32_t count, bool windowCoordinates,
                     bool scaled, TeRect* out)
{
    TeDocument* d = te_lock_document(document);
    std::vector<TeRange> list = ranges ? std::vector<TeRange>(ranges, ranges + count) : te_selected_ranges(d);
    if (list.empty()) {
        list.push_back(TeRange{te_caret_offset(d), te_caret_offset(d)});
    }
    TeRect bounds{};
    bool any = false;
    for (TeRange r : list) {
        te_order_pair(&r.start, &r.end);
        for (std::int32_t at : {te_clamp_offset(d, r.start), te_clamp_offset(d, r.end)}) {
            const TeDisplayLine shown = te_display_line_at(d, at);
            const TeRect line{shown.first().m.rect.top, shown.first().m.rect.left, shown.last().m.rect.bottom,
                              shown.last().m.rect.right};
            // The first line is taken as it is, since joining it with the zero rectangle would
            // pull the bounds to the document's origin.
            bounds = any ? te_hull_rect(&bounds, &line) : line;
            any = true;
        }
    }
    // The scroll position is in document units, so it is taken off before scaling.
    if (windowCoordinates) {
        te_shift_rect(&bounds, -d->scrollH, -d->scrollV);
    }
    if (scaled && d->target.scale.factor) {
        te_scale_rect(&d->target.scale, nullptr, &bounds);
    }
    *out = bounds;
    te_unlock_document(document);
}

namespace {

// The indexes of the chunks holding the first and the last offset (-1: the text's end).
void chunkSpan(TeDocument* d, std::int32_t first, std::int32_t last, std::int32_t* from, std::int32_t* to)
{
    // Only the index is wanted from each lookup, so the chunk records are unlocked straight after
    // it.
    te_chunk_at_offset(d, std::clamp(first, 0, d->textLength), from, false, false);
    te_unlock_memory(d->chunks);
    te_chunk_at_offset(d, std::clamp(last < 0 ? d->textLength : last, 0, d->textLength), to, false, false);
    te_unlock_memory(d->chunks);
}

} // namespace

// Drops measured positions for the chunks the range touches, but marks every end from the first of
// those chunks onwards, even beyond the range. Ends before that chunk keep their geometry.
void te_forget_range_geometry(TeDocument* d, std::int32_t first, std::int32_t last)
{
    std::int32_t from = 0;
    std::int32_t to = 0;
    chunkSpan(d, first, last, &from, &to);
    for (std::int32_t i = from; i <= to; ++i) {
        te_forget_chunk_positions(d, te_chunk_record(d, i));
    }
    const std::int32_t begin = te_chunk_record(d, from)->begin;
    // Goes by the record count, not the number of ranges, so the caret's second record is marked
    // too.
    for (std::int32_t i = 0; i < te_record_count(d->selectionEnds); ++i) {
        TeSelectionEnd* end = te_selection_end(d, i);
        if (end->offset >= begin) {
            end->flags |= kTeEndRecompute;
        }
    }
    if (d->selectedRanges == 0) {
        d->caretPoint = TePoint{};
    }
}

// Goes further than te_forget_range_geometry: besides the measured positions, the chunks lose all
// layout flags outside kTeChunkKeptOnInvalidate and are marked as rebuilt. Whole chunks are
// affected, however small the range, and a last offset of -1 reaches to the text's end.
void te_invalidate_range(TeDocument* d, std::int32_t first, std::int32_t last)
{
    d->attributes |= kTeAttrChanged;
    te_forget_range_geometry(d, first, last);
    std::int32_t from = 0;
    std::int32_t to = 0;
    chunkSpan(d, first, last, &from, &to);
    for (std::int32_t i = from; i <= to; ++i) {
        TeTextChunk* chunk = te_chunk_record(d, i);
        chunk->layoutFlags = static_cast<std::uint16_t>((chunk->layoutFlags & kTeChunkKeptOnInvalidate) | kTeChunkRebuilt);
    }
}
