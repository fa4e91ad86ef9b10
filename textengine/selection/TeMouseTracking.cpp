// Mouse tracking: press, drag and release; unit selection; objects and links under the pointer; auto-scrolling.
#include "TeLayoutAndFormatFlags.h"
#include "TeSelection.h"

#include "TeDocument.h"
#include "TeEditing.h"
#include "TeFormats.h"
#include "TeGlobals.h"
#include "TeHilite.h"
#include "TeLinks.h"
#include "TeRects.h"
#include "TeRuns.h"
#include "TeScaling.h"
#include "TeViewGeometry.h"

#include <algorithm>
#include <cstdlib>

namespace {


// Turns mouse presses, drags and releases into selection changes, going from a hit test on the
// point to the last pair of selection ends. A press starts or extends a range, a drag moves that
// range's second end, and a release drops empty ranges and puts the rest in order. An object that
// answers a press with a nonzero result captures the tracking until release. The document carries
// the state between calls: anchor, pressUnit, lastUnit and trackingObject, so a drag relies on
// what the press left there.
void drawing(TeDocument* d, int verb)
{
    if (d->hooks.beginEndDrawing) {
        d->hooks.beginEndDrawing(d, verb, &d->target, nullptr);
    }
}

// Reduces the modifiers to the unit bits. Words, paragraphs, lines and sentences win over style
// runs, which matters because te_track_mouse may add the style-run bit by itself when the hit lies
// in a whole-run format.
int unitModifiers(int modifiers)
{
    int units = modifiers & kTeSelUnits;
    if (units & (kTeSelWords | kTeSelParagraphs | kTeSelLines | kTeSelSentences)) {
        units &= ~kTeSelStyleRuns;
    }
    return units;
}

// The run of a format that keeps the pointer: the dragged end stays inside it.
bool keptRun(TeDocument* d, std::int32_t offset, TeRange* run)
{
    // The end of the text is no character, so it has no run that could hold the pointer.
    if (offset >= d->textLength) {
        return false;
    }
    std::int32_t index = 0;
    te_char_run_at(d, offset, &index);
    const auto* runs = static_cast<const TeFormatRun*>(te_record_pointer(d->charRuns, 0, false));
    if (!(te_char_format_record(d, runs[index].index)->flags & kTeFormatKeepsPointer)) {
        return false;
    }
    // The run array is fetched again so that no pointer into it is held across the format lookup.
    // The run ends where the next one begins, cut off at the text's length.
    runs = static_cast<const TeFormatRun*>(te_record_pointer(d->charRuns, 0, false));
    *run = TeRange{runs[index].offset, std::min(runs[index + 1].offset, d->textLength)};
    return true;
}

// With no range selected only end 0 counts, as the caret. Copying it to end 1 gives the extension
// an empty range to stretch.
void makeRangeOfCaret(TeDocument* d)
{
    if (d->selectedRanges == 0) {
        *te_selection_end(d, 1) = *te_selection_end(d, 0);
    }
}

// Moves the last range to the hit. The first end is the fixed one and the second follows the
// pointer; the ends may therefore stand in reverse order until settleOnRelease sorts them.
void extendWithHit(TeDocument* d, TeSelectionEnd hit, int modifiers, int units)
{
    makeRangeOfCaret(d);
    const std::int32_t pair = std::max<std::int32_t>(d->selectedRanges, 1) - 1;
    TeSelectionEnd* first = te_selection_end(d, 2 * pair);
    TeSelectionEnd* second = te_selection_end(d, 2 * pair + 1);
    const bool column = (modifiers & kTeSelColumn) != 0;
    if ((modifiers & kTeSelExtend) && !column) {
        // Decides which end stays fixed. An anchored extension keeps the end at the anchor;
        // otherwise the end nearer to the hit moves. With 10 to 20 selected and a hit at 12, the
        // distances are 2 and 8, so the ends swap and the range becomes 20 to 12. At equal
        // distances the second end moves.
        const bool swap = (modifiers & kTeSelAnchored)
                              ? first->offset != d->anchor && second->offset == d->anchor
                              : std::abs(first->offset - hit.offset) < std::abs(second->offset - hit.offset);
        if (swap) {
            std::swap(*first, *second);
        }
    }
    if (!units) {
        *second = hit;
        return;
    }
    const bool forward = hit.offset >= first->offset;
    const TeRange unit = te_unit_around(d, hit.offset, units, forward);
    // While the pointer stays within the same unit, the ends already stand where they belong.
    if (unit.start == d->lastUnit.start && unit.end == d->lastUnit.end) {
        return;
    }
    d->lastUnit = unit;
    *second = hit;
    // With a press on the word 10 to 15, dragging back into 3 to 7 puts the second end at 3 and
    // the first at 15; dragging on into 20 to 24 puts them at 24 and 10. The offsets no longer
    // match the measured hit, hence the recompute flags.
    second->offset = forward ? unit.end : unit.start;
    second->flags |= kTeEndRecompute;
    // The unit first hit stays selected whichever way the drag goes.
    first->offset = forward ? std::min(first->offset, d->pressUnit.start) : std::max(first->offset, d->pressUnit.end);
    first->flags |= kTeEndRecompute;
}

// Starts a range at the hit, after the existing ones when a range is being added, otherwise in
// place of them. Without units both ends are equal, and settleCount then turns a lone empty range
// into a caret.
void newSelectionWithHit(TeDocument* d, TeSelectionEnd hit, int modifiers, int units)
{
    std::int32_t pair = 0;
    if ((modifiers & kTeSelAddRange) && d->selectedRanges > 0) {
        pair = d->selectedRanges;
    }
    te_set_record_count(d->selectionEnds, std::max(2 * pair + 2, 2));
    TeSelectionEnd a = hit;
    TeSelectionEnd b = hit;
    if (units) {
        const TeRange unit = te_unit_around(d, hit.offset, units, true);
        a.offset = unit.start;
        b.offset = unit.end;
        a.flags |= kTeEndRecompute;
        b.flags |= kTeEndRecompute;
        // Later drags compare with these: pressUnit must stay covered, and lastUnit tells whether
        // the pointer has entered another unit.
        d->pressUnit = unit;
        d->lastUnit = unit;
    }
    *te_selection_end(d, 2 * pair) = a;
    *te_selection_end(d, 2 * pair + 1) = b;
    d->selectedRanges = static_cast<std::int16_t>(pair + 1);
    d->anchor = a.offset;
}

// Brings the range count in line with the last pair: differing ends make it count, and a single
// empty pair becomes a caret with count 0. An empty pair after other ranges keeps its place,
// because the drag may still stretch it; release removes it if not.
void settleCount(TeDocument* d)
{
    const std::int32_t pairs = std::max<std::int32_t>(d->selectedRanges, 1);
    TeSelectionEnd* a = te_selection_end(d, 2 * pairs - 2);
    TeSelectionEnd* b = te_selection_end(d, 2 * pairs - 1);
    if (a->offset != b->offset) {
        d->selectedRanges = static_cast<std::int16_t>(pairs);
    } else if (pairs == 1) {
        d->selectedRanges = 0;
    }
}

void updateWithHit(TeDocument* d, TeSelectionEnd hit, int modifiers, bool extending)
{
    const int units = unitModifiers(modifiers);
    if (units) {
        hit.flags |= kTeEndByUnit;
    }
    const bool caretMoves = d->selectedRanges > 0 || te_caret_offset(d) != hit.offset || units;
    // The old hilite has to be remembered before an end changes, since te_finish_hilite inverts
    // only the difference.
    te_prepare_hilite(d, caretMoves);
    if (extending) {
        extendWithHit(d, hit, modifiers, units);
    } else {
        newSelectionWithHit(d, hit, modifiers, units);
    }
    if (modifiers & kTeSelColumn) {
        const std::uint16_t column = (modifiers & kTeSelSentences) ? 0x000D : 0x0005;
        const std::int32_t pair = std::max<std::int32_t>(d->selectedRanges, 1) - 1;
        te_selection_end(d, 2 * pair)->flags |= column;
        te_selection_end(d, 2 * pair + 1)->flags |= column;
    }
    settleCount(d);
    // The caret is read from end 0, while the pointer moved end 1, so the moved end is copied
    // over.
    if (d->selectedRanges == 0) {
        *te_selection_end(d, 0) = *te_selection_end(d, 1);
        te_selection_end(d, 0)->flags |= kTeEndRecompute;
    }
    te_finish_hilite(d, true);
}

// Zero-length ranges go, the others are put in order.
void settleOnRelease(TeDocument* d)
{
    // Ranges are packed in place. The write index never passes the read index, so no pair is
    // overwritten before it is read. Pairs 5,5 and 9,3 leave one range, 3 to 9.
    std::int32_t kept = 0;
    for (std::int32_t pair = 0; pair < d->selectedRanges; ++pair) {
        TeSelectionEnd a = *te_selection_end(d, 2 * pair);
        TeSelectionEnd b = *te_selection_end(d, 2 * pair + 1);
        if (a.offset == b.offset) {
            continue;
        }
        if (a.offset > b.offset) {
            std::swap(a, b);
        }
        *te_selection_end(d, 2 * kept) = a;
        *te_selection_end(d, 2 * kept + 1) = b;
        ++kept;
    }
    // This needs the old count, so it comes before the count is replaced. When every range was
    // empty, the caret goes to the last moved end of the first pair.
    if (kept == 0 && d->selectedRanges > 0) {
        *te_selection_end(d, 0) = *te_selection_end(d, 1);
        te_selection_end(d, 0)->flags |= kTeEndRecompute;
    }
    d->selectedRanges = static_cast<std::int16_t>(kept);
    if (kept == 0) {
        *te_selection_end(d, 1) = *te_selection_end(d, 0);
        te_update_insertion_format(d);
        d->caretPoint = TePoint{};
    }
}

// Asks the hook to scroll when the point lies outside the visible area: 1 for left or above, -1
// for right or below, 0 for no movement on that axis. The right and bottom edges already count as
// outside.
void autoScroll(TeDocument* d, TePoint* point)
{
    if (!d->hooks.autoScroll) {
        return;
    }
    TeRect visible = te_visible_logical(d);
    if (d->target.scale.factor) {
        te_scale_rect(&d->target.scale, nullptr, &visible);
    }
    TePoint p = *point;
    // An axis that must not scroll gets a coordinate just inside the view, so its direction comes
    // out as 0. Only the local copy changes; the hook receives the caller's point.
    if (d->attributes2 & kTeAttr2KeepVertical) {
        p.v = visible.top + 1;
    }
    if (d->attributes2 & kTeAttr2KeepHorizontal) {
        p.h = visible.left + 1;
    }
    const int h = p.h < visible.left ? 1 : (p.h >= visible.right ? -1 : 0);
    const int v = p.v < visible.top ? 1 : (p.v >= visible.bottom ? -1 : 0);
    if (h == 0 && v == 0) {
        return;
    }
    d->hooks.autoScroll(d, h, v, point, d->autoScrollMode);
    // Closes the drawing bracket and opens it again, so that the rest of the tracking draws in a
    // bracket begun after the scroll.
    drawing(d, 1);
    drawing(d, 0);
}

// Passes the event to the object's format at the given offset. An offset outside the text or a
// format with no such hook yields 0, which lets the normal selection go on.
std::int32_t objectResult(TeDocument* d, int verb, TeSelectionEnd* hit, const TePoint* point, int modifiers,
                          std::int32_t objectValue, std::int32_t at)
{
    if (at < 0 || at >= d->textLength) {
        return 0;
    }
    TeCharFormat* format = te_char_format_at(d, at);
    if (!format->hooks.mouseNotice) {
        return 0;
    }
    return format->hooks.mouseNotice(d, format, verb, hit, point, modifiers, objectValue);
}

// Looks for a link at the lowest selected offset, sources before targets, and stops at the first
// span that contains it.
std::int32_t offerToLinks(TeDocument* d, int verb, int modifiers)
{
    std::int32_t lowest = te_caret_offset(d);
    for (std::int32_t i = 0; i < te_selection_end_count(d); ++i) {
        lowest = std::min(lowest, te_selection_end(d, i)->offset);
    }
    for (TeMemHandle list : {d->linkSources, d->linkTargets}) {
        const TeLinkSpan* found = te_find_link(list, lowest, nullptr);
        if (found->begin > lowest || found->end <= lowest || found->begin >= d->textLength + 2) {
            continue;
        }
        // The span is copied so that neither the procedure's argument nor the result depends on
        // the list while the procedure runs.
        const TeLinkSpan copy = *found;
        const int linkVerb = verb == kTeTrackRelease ? kTeLinkRelease
                                                     : ((modifiers & kTeSelWords) ? kTeLinkPressModified : kTeLinkPress);
        if (copy.procedure) {
            copy.procedure(d, &copy, linkVerb, copy.begin, te_link_name(&copy));
        }
        // The complement keeps a link at offset 0 distinct from "no link": 0 gives -1 and 12 gives
        // -13.
        return ~copy.begin;
    }
    return 0;
}

} // namespace

// Returns the object's nonzero answer, the complement of a link's start, or 0 when neither took
// the event.
std::int32_t te_track_mouse(TeMemHandle document, const TePoint* point, int verb, int modifiers,
                            std::int32_t objectValue, bool autoScrollOn)
{
    te_flush_typing(document);
    TeDocument* d = te_lock_document(document);
    if (verb == kTeTrackPress) {
        d->attributes2 |= kTeAttr2MouseDown;
        // A press that extends from a caret needs the caret's offset as its anchor.
        if (d->selectedRanges == 0) {
            d->anchor = te_caret_offset(d);
        }
    }
    drawing(d, 0);
    std::int32_t result = 0;
    TePoint window = *point;
    if (verb == kTeTrackRelease) {
        if (d->trackingObject) {
            // The stored value is the object's offset plus one, so 0 can mean that no object is
            // being tracked.
            result = objectResult(d, kTeTrackRelease, te_selection_end(d, 0), &window, modifiers, objectValue,
                                  d->trackingObject - 1);
            d->trackingObject = 0;
        }
        settleOnRelease(d);
        d->attributes2 &= ~kTeAttr2MouseDown;
    } else {
        if (verb == kTeTrackDrag && autoScrollOn && !d->trackingObject) {
            autoScroll(d, &window);
        }
        // Converted only after auto-scrolling, which may have changed both the scroll position and
        // the point.
        const TePoint at = te_window_to_document(d, window);
        TeSelectionEnd hit{};
        hit.flags = static_cast<std::uint16_t>((modifiers & kTeSelColumn) ? kTeEndColumn : 0);
        if (d->hooks.hitTest) {
            d->hooks.hitTest(d, &window,
                             kTeHitWindowPoint | ((modifiers & kTeSelChooseBefore) ? kTeHitChooseBefore : 0), &hit);
        }
        TeRange kept{};
        if (verb == kTeTrackDrag && keptRun(d, te_selection_end(d, 0)->offset, &kept)) {
            // The clamp may move the offset away from where the hit was measured, so its place has
            // to be computed again.
            hit.offset = std::clamp(hit.offset, kept.start, kept.end);
            hit.flags |= kTeEndRecompute;
        }
        d->caretPoint = TePoint{};
        if (hit.offset < d->textLength && (te_char_format_at(d, hit.offset)->flags & kTeFormatWholeRun)) {
            modifiers |= kTeSelStyleRuns;
        }
        if (verb == kTeTrackPress) {
            d->attributes |= kTeAttrChanged;
        }
        // A drag goes to the object that captured the press, even when the pointer has left it;
        // with none captured this gives -1. A press looks at the object under the pointer.
        const std::int32_t objectAt = verb == kTeTrackDrag ? d->trackingObject - 1
                                                           : ((hit.flags & kTeEndObjectHit) ? hit.pieceStart : -1);
        if (objectAt >= 0) {
            result = objectResult(d, verb, &hit, &at, modifiers, objectValue, objectAt);
            if (verb == kTeTrackPress && result) {
                d->trackingObject = objectAt + 1;
            }
        }
        if (!result) {
            const bool extending = verb == kTeTrackDrag || (modifiers & kTeSelExtend);
            updateWithHit(d, hit, modifiers, extending);
        }
    }
    if (d->hooks.trackNotice) {
        const std::int32_t pair = std::max<std::int32_t>(d->selectedRanges, 1) - 1;
        d->hooks.trackNotice(d, verb, modifiers, result, te_selection_end(d, 2 * pair), te_selection_end(d, 2 * pair + 1));
    }
    drawing(d, 1);
    // Links get their turn only after the drawing bracket is closed, and not for drags or events
    // an object has taken.
    if (!result && verb != kTeTrackDrag) {
        result = offerToLinks(d, verb, modifiers);
    }
    te_unlock_document(document);
    return result;
}
