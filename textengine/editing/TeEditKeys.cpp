// The keys that reach the engine as control characters: Backspace, Delete and the four arrows.
#include "TeEditing.h"

#include "TeBoundaries.h"
#include "TeCharClass.h"
#include "TeChunks.h"
#include "TeContainers.h"
#include "TeDisplayLine.h"
#include "TeDisplayUpdate.h"
#include "TeDocument.h"
#include "TeFormats.h"
#include "TeGlobals.h"
#include "TeHiddenText.h"
#include "TeHilite.h"
#include "TeLayoutAndFormatFlags.h"
#include "TeLineBuilder.h"
#include "TeRuns.h"
#include "TeSelection.h"
#include "TeViewGeometry.h"

#include <algorithm>
#include <vector>

namespace {

// Carries out the editing keys: te_do_key compares the key with the codes in the globals and
// passes it to the erase, horizontal or vertical handler. Erasing and plain left and right moves
// share one rule for how far a step goes, so the caret passes as one unit what Backspace or Delete
// removes as one. With a selection, the moving end or the selection's edges take the caret's
// place. Calls that take the document by handle are made with this code's lock given up, and the
// lock is taken again afterwards.
constexpr std::uint32_t kClassJoinsStart = 0x0008;
constexpr std::uint32_t kClassControl = 0x0040;

// Whether a step goes on over the byte: inside a sequence, hidden, or a line feed that belongs to
// the paragraph end before it.
bool passedOver(TeDocument* d, std::int32_t offset)
{
    // The start and the end of the text stop any step, and no character class is asked for outside
    // the text.
    if (offset <= 0 || offset >= d->textLength) {
        return false;
    }
    const std::uint32_t cls = te_char_class_at(d, offset, kTeClassInSequence | kTeClassLineBreak);
    return (cls & kTeClassInSequence) || te_hidden_at(d, offset) ||
           ((d->attributes & kTeAttrLineFeedInParagraph) && (cls & kTeClassLineBreak));
}

// Always goes back at least one byte, then on until it stands on a byte where a step may stop. For
// a two-byte sequence at 4 and 5, a step from 6 passes 5 and stops at 4.
std::int32_t stepBack(TeDocument* d, std::int32_t offset)
{
    std::int32_t at = offset - 1;
    while (at > 0 && passedOver(d, at)) {
        --at;
    }
    return std::max(at, 0);
}

// The mirror of stepBack: from 4, with a sequence at 4 and 5, it passes 5 and stops at 6.
std::int32_t stepForward(TeDocument* d, std::int32_t offset)
{
    std::int32_t at = offset + 1;
    while (at < d->textLength && passedOver(d, at)) {
        ++at;
    }
    return std::min(at, d->textLength);
}

std::int32_t boundary(TeDocument* d, std::int32_t offset, bool forward)
{
    // At the text's edge in the given direction the offset comes back unchanged, so callers can
    // get an empty step.
    if (forward ? offset >= d->textLength : offset <= 0) {
        return offset;
    }
    std::int32_t at = forward ? stepForward(d, offset) : stepBack(d, offset);
    // A joining character next to the start goes with the first step.
    const std::int32_t neighbour = forward ? offset : offset - 1;
    // The character tested is the one just stepped over: at offset going forward, before it going
    // back. If it joins, one more step is taken, and just one: with a joining character at 3,
    // going forward from 3 ends at 5 instead of 4 where the characters are single bytes.
    if ((te_char_class_at(d, neighbour, kClassJoinsStart) & kClassJoinsStart) && at > 0 && at < d->textLength) {
        at = forward ? stepForward(d, at) : stepBack(d, at);
    }
    return at;
}

std::int32_t nextWordStart(TeDocument* d, std::int32_t offset)
{
    std::int32_t begin = 0;
    std::int32_t end = 0;
    te_find_word_bounds(d, offset, kTeBoundWordAndBlanks, &begin, &end, false);
    // At least one byte forward, even if the word found ends at or before the offset, so a
    // repeated key cannot get stuck before the text's end.
    std::int32_t at = std::max(end, std::min(offset + 1, d->textLength));
    // A punctuation mark is a word of its own, and like any word the blanks after it are passed:
    // the move never stops on the blank after "," "." or ")".
    while (at < d->textLength) {
        const std::uint32_t cls = te_char_class_at(d, at, kTeClassBlank | kClassControl);
        // A blank that is also a control character ends the pass, so the caret stops in front of
        // it.
        if (!(cls & kTeClassBlank) || (cls & kClassControl)) {
            break;
        }
        ++at;
    }
    return at;
}

std::int32_t previousWordStart(TeDocument* d, std::int32_t offset)
{
    std::int32_t at = offset;
    // Blanks before the caret belong to no word: the word before them is meant.
    while (at > 0 && (te_char_class_at(d, at - 1, kTeClassBlank) & kTeClassBlank)) {
        --at;
    }
    // Nothing but blanks lie before the caret, so there is no word to look for.
    if (at == 0) {
        return 0;
    }
    std::int32_t begin = 0;
    std::int32_t end = 0;
    te_find_word_bounds(d, at, kTeBoundWord, &begin, &end, true);
    // At least one byte back, even if the bounds begin at the position itself. In "ab  cd" with
    // the caret at 4, the blanks take it to 2 and the word found there begins at 0.
    return std::min(begin, at - 1);
}

// The end of the selection a keyboard extension moves: the one that is not the anchor.
TeSelectionEnd* movingEnd(TeDocument* d)
{
    // Without a range, selection end 0 stands for the caret.
    if (d->selectedRanges == 0) {
        return te_selection_end(d, 0);
    }
    // The ends lie in pairs, one pair to a range, and the last range is the one extended: with
    // three ranges these are ends 4 and 5.
    const std::int32_t last = 2 * d->selectedRanges - 1;
    TeSelectionEnd* first = te_selection_end(d, last - 1);
    return first->offset == d->anchor ? te_selection_end(d, last) : first;
}

void moveCaret(TeDocument* d, std::int32_t to, int drawMode)
{
    if (drawMode) {
        te_run_caret(d, kTeCaretHide);
    }
    te_set_insertion_point(d, to);
    te_update_insertion_format(d);
    // Read back rather than copied from the argument, so the anchor matches where the insertion
    // point really went.
    d->anchor = te_caret_offset(d);
    if (drawMode) {
        te_run_caret(d, kTeCaretShow);
    }
}

void collapseTo(TeDocument* d, std::int32_t at, int drawMode)
{
    te_unlock_document(d->self);
    te_set_selection(d->self, at, at, 0, drawMode);
    te_lock_document(d->self);
}

// te_extend_selection takes a signed distance, not a target, so the move is measured from the
// moving end; a distance of zero is not passed on.
void extendTo(TeDocument* d, std::int32_t to, int drawMode)
{
    const std::int32_t from = movingEnd(d)->offset;
    if (to == from) {
        return;
    }
    te_unlock_document(d->self);
    te_extend_selection(d->self, to - from, kTeSelAnchored, drawMode);
    te_lock_document(d->self);
}

// Moves the caret or extends the selection by one character or one word. A plain arrow over a
// selection does not step at all; it drops the selection at the edge it points to.
void horizontalKey(TeDocument* d, bool forward, int modifiers, int drawMode)
{
    const bool extend = (modifiers & kTeKeyExtend) != 0;
    const bool words = (modifiers & kTeKeyWords) != 0;
    const std::vector<TeRange> ranges = te_selected_ranges(d);
    const std::int32_t from = extend ? movingEnd(d)->offset : te_caret_offset(d);
    const std::int32_t edge = forward ? d->textLength : 0;
    // Nothing to move and nothing to deselect: the key leaves the text position alone and at most
    // refreshes the caret.
    if (from == edge && ranges.empty()) {
        if (!extend && drawMode) {
            te_run_caret(d, kTeCaretRefresh);
        }
        return;
    }
    if (!extend && !ranges.empty() && !words) {
        // With 5 to 9 selected, right goes to 9 and left to 5.
        collapseTo(d, forward ? ranges.back().end : ranges.front().start, drawMode);
        return;
    }
    // A word move that starts at the text's edge has nowhere to go, but the selection must still
    // be dropped.
    if (!extend && !ranges.empty() && from == edge) {
        collapseTo(d, edge, drawMode);
        return;
    }
    std::int32_t to = 0;
    if (words) {
        to = forward ? nextWordStart(d, from) : previousWordStart(d, from);
    } else {
        to = boundary(d, from, forward);
    }
    if (extend) {
        extendTo(d, to, drawMode);
    } else if (!ranges.empty()) {
        collapseTo(d, to, drawMode);
    } else {
        moveCaret(d, to, drawMode);
    }
}

// Up and down click one unit below the top of the neighbouring display line, at the caret's x.
void verticalKey(TeDocument* d, bool down, int modifiers, int drawMode)
{
    const bool extend = (modifiers & kTeKeyExtend) != 0;
    // Without extending, down starts from the last selection end and up from the first, so the
    // caret leaves the selection on the side the key points to.
    TeSelectionEnd* end = extend ? movingEnd(d)
                                 : te_selection_end(d, down ? te_selection_end_count(d) - 1 : 0);
    // A stale end must be computed before its line index and caret position are read below.
    if (end->flags & kTeEndRecompute) {
        te_compute_selection_end(d, end);
    }
    const TeSelectionEnd at = *end;
    std::int32_t index = 0;
    TeTextChunk* chunk = te_end_chunk(d, at, &index);
    const std::int32_t x = te_chunk_marks(chunk)[at.lineIndex].rect.left + at.caretX;
    // Kept to at least 1, since a device unit may round to 0 in document units and the click would
    // then fall on the band's very edge.
    const std::int32_t unit = std::max(te_device_to_document_length(d, 1, true), 1);
    const TeDisplayLine line = te_display_line(d, index, at.lineIndex);
    TeDisplayLine neighbour;
    const bool found = down ? te_next_display_line(d, line, &neighbour) : te_previous_display_line(d, line, &neighbour);
    // On the first or last line there is no neighbour, so the click is put just outside the line's
    // own band and the tracking decides what it hits.
    std::int32_t v = found ? neighbour.band.top + unit : (down ? line.band.bottom + unit : line.band.top - unit);
    std::int32_t across = x;
    if (found) {
        // A line in another column is clicked as far into its container as the caret stands in its own.
        TeRect from{};
        TeRect to{};
        te_container_rect(d, line.first().m.container, &from);
        te_container_rect(d, neighbour.first().m.container, &to);
        // In a container starting at 50, a caret at 70 stands 20 in; with the neighbour's
        // container at 300, the click goes to 320.
        across += to.left - from.left;
    }
    const TePoint window = te_document_to_window(d, TePoint{v, across});
    const int tracking = extend ? (kTeSelExtend | kTeSelAnchored) : 0;
    te_unlock_document(d->self);
    // A press and a release at the same point make one click, which sets the caret, or extends the
    // selection from the anchor if asked to.
    te_track_mouse(d->self, &window, kTeTrackPress, tracking, 0, false);
    te_track_mouse(d->self, &window, kTeTrackRelease, tracking, 0, false);
    te_lock_document(d->self);
}

// Answers whether text was deleted, which te_do_key passes on. A selection is deleted as a whole,
// whichever of the two keys was pressed.
bool eraseKey(TeDocument* d, bool forward, int drawMode)
{
    if (d->selectedRanges > 0) {
        te_unlock_document(d->self);
        te_delete_text(d->self, nullptr, 0, drawMode);
        te_lock_document(d->self);
        return true;
    }
    const std::int32_t caret = te_caret_offset(d);
    if (forward ? caret >= d->textLength : caret <= 0) {
        if (drawMode) {
            te_run_caret(d, kTeCaretRefresh);
        }
        return false;
    }
    // Hidden text next to the caret is not erased, as the user would see nothing go.
    if (te_hidden_at(d, forward ? caret : caret - 1)) {
        return false;
    }
    const std::int32_t other = boundary(d, caret, forward);
    const TeRange range{std::min(caret, other), std::max(caret, other)};
    if (drawMode) {
        te_run_caret(d, kTeCaretHide);
    }
    TeChangedRange changed{};
    const bool balanced = te_delete_range(d, range.start, range.end, drawMode ? &changed : nullptr);
    // Both directions leave the caret at the range's start: Backspace from 6 over a sequence at 4
    // and 5, and Delete from 4, both remove 4 to 6 and end at 4.
    te_set_insertion_point(d, range.start);
    d->anchor = range.start;
    if (drawMode) {
        // Once chunks were balanced in any part of the deletion, the changed range no longer
        // describes the lines as they stand, so 0 and -1 are passed in its place.
        te_update_display(d, nullptr, balanced ? 0 : changed.first, balanced ? -1 : changed.last, nullptr, nullptr,
                          te_edit_draw_mode(drawMode), true);
    }
    return true;
}

} // namespace

// Gives other code the step the erase keys use. It does not test for hidden text next to the
// offset; eraseKey does that itself.
std::int32_t te_erase_boundary(TeDocument* d, std::int32_t offset, bool forward)
{
    return boundary(d, offset, forward);
}

bool te_do_key(TeDocument* d, std::uint16_t key, int modifiers, int drawMode)
{
    const TeCharCodes& k = d->globals->codes;
    bool changed = false;
    if (key == k.backspace || key == k.del) {
        changed = eraseKey(d, key == k.del, drawMode);
    } else if (key == k.left || key == k.right) {
        horizontalKey(d, key == k.right, modifiers, drawMode);
    } else if (key == k.up || key == k.down) {
        verticalKey(d, key == k.down, modifiers, drawMode);
    }
    // Runs for a key that matched no code too: the stored caret point is reset and, when drawing
    // without a selection, the caret refreshed. The answer stays false unless an erase changed the
    // text.
    d->caretPoint = TePoint{};
    if (d->selectedRanges == 0 && drawMode) {
        te_run_caret(d, kTeCaretRefresh);
    }
    return changed;
}
