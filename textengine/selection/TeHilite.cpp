// Building the hilite shape line by line, inverting what changed between two hilites, and the hilite states.
#include "TeHilite.h"

#include "TeContainers.h"
#include "TeDeviceDrawing.h"
#include "TeDirection.h"
#include "TeDisplayLine.h"
#include "TeDocument.h"
#include "TeFormats.h"
#include "TeGlobals.h"
#include "TeLayoutAndFormatFlags.h"
#include "TeLineBuilder.h"
#include "TeRectSet.h"
#include "TeRects.h"
#include "TeRuns.h"
#include "TeSelection.h"
#include "TeViewGeometry.h"

#include <algorithm>
#include <vector>

namespace {

// Either bit alone is enough to make the document inactive; the two are set separately by
// te_set_hilite_state.
constexpr std::uint32_t kInactive = kTeAttrInactive1 | kTeAttrInactive2;

// Copies the non-empty rectangles out, so the shape may be rebuilt while the caller still works
// with the list.
std::vector<TeRect> rectsOf(TeMemHandle shape)
{
    std::vector<TeRect> rects;
    for (std::int32_t i = 0; i < te_rect_set_count(shape); ++i) {
        const TeRect r = te_rect_set_rect(shape, i);
        if (!te_rect_is_empty(&r)) {
            rects.push_back(r);
        }
    }
    return rects;
}

// Replaces what the shape held; an empty list leaves it empty.
void writeRects(TeMemHandle shape, const std::vector<TeRect>& rects)
{
    te_set_rect_set_single(shape, nullptr);
    for (const TeRect& r : rects) {
        te_add_rect_to_set(shape, &r);
    }
}

// What is left of r once cut is taken away.
void cutAway(const TeRect& r, const TeRect& cut, std::vector<TeRect>* out)
{
    // Without a real overlap r survives whole, which includes rectangles that merely touch.
    TeRect meet{};
    if (!te_sect_rect(&r, &cut, &meet) || te_rect_is_empty(&meet)) {
        out->push_back(r);
        return;
    }
    // Fields run top, left, bottom, right. The strips above and below take the full width and the
    // side pieces only the height of the overlap, so the pieces do not overlap. Cutting {2,3,6,7}
    // from {0,0,10,10} leaves {0,0,2,10}, {2,0,6,3}, {2,7,6,10} and {6,0,10,10}.
    const TeRect pieces[] = {{r.top, r.left, meet.top, r.right},
                             {meet.top, r.left, meet.bottom, meet.left},
                             {meet.top, meet.right, meet.bottom, r.right},
                             {meet.bottom, r.left, r.bottom, r.right}};
    // Where the cut reaches an edge of r, the strip on that side has no extent and is dropped.
    for (const TeRect& p : pieces) {
        if (p.top < p.bottom && p.left < p.right) {
            out->push_back(p);
        }
    }
}

// Rectangles that never overlap: the hilite is drawn by inversion, and a pixel inverted twice
// would show as not selected.
std::vector<TeRect> disjoint(const std::vector<TeRect>& rects)
{
    // Earlier rectangles are kept whole and later ones lose whatever is already covered. A
    // rectangle lying entirely under earlier ones adds nothing.
    std::vector<TeRect> kept;
    for (const TeRect& r : rects) {
        std::vector<TeRect> work{r};
        for (const TeRect& k : kept) {
            std::vector<TeRect> next;
            for (const TeRect& w : work) {
                cutAway(w, k, &next);
            }
            work.swap(next);
        }
        kept.insert(kept.end(), work.begin(), work.end());
    }
    return kept;
}

// Takes the cuts away one after another, each from what the previous ones left. If the rectangles
// in from do not overlap, neither do those in the result.
std::vector<TeRect> minus(const std::vector<TeRect>& from, const std::vector<TeRect>& cuts)
{
    std::vector<TeRect> work = from;
    for (const TeRect& cut : cuts) {
        std::vector<TeRect> next;
        for (const TeRect& w : work) {
            cutAway(w, cut, &next);
        }
        work.swap(next);
    }
    return work;
}

// Inverting the same area twice restores it, so showing, hiding and changing the hilite all come
// through here. The rectangles must not overlap, and the caller keeps hiliteShown in step.
void invert(TeDocument* d, const std::vector<TeRect>& rects)
{
    if (rects.empty() || !d->hooks.drawHilite) {
        return;
    }
    const TeMemHandle shape = te_new_rect_set(d->globals->pool, nullptr);
    // Record 0 of a rectangle set holds the bounds, hence one record more than there are
    // rectangles and the copy starting at record 1. The bounds must be recomputed before the hook
    // receives the shape.
    te_set_record_count(shape, static_cast<std::int32_t>(rects.size()) + 1);
    auto* records = static_cast<TeRect*>(te_record_pointer(shape, 0, false));
    std::copy(rects.begin(), rects.end(), records + 1);
    te_recompute_bounds(shape);
    // The hook brackets the drawing, with 0 to begin and 1 to end; both calls are skipped when it
    // is not installed.
    if (d->hooks.beginEndDrawing) {
        d->hooks.beginEndDrawing(d, 0, &d->target, nullptr);
    }
    d->hooks.drawHilite(d, shape);
    if (d->hooks.beginEndDrawing) {
        d->hooks.beginEndDrawing(d, 1, &d->target, nullptr);
    }
    te_dispose_rect_set(shape);
}

// The display line of a computed selection end.
TeDisplayLine lineOf(TeDocument* d, const TeSelectionEnd& end)
{
    // The line index of an end counts within its own chunk, so the chunk has to be found first.
    // The end must already be computed.
    std::int32_t chunk = 0;
    te_end_chunk(d, end, &chunk);
    return te_display_line(d, chunk, end.lineIndex);
}

// The container of the line's first piece stands for the whole line.
TeRect containerOf(TeDocument* d, const TeDisplayLine& line)
{
    TeRect container{};
    te_container_rect(d, line.first().m.container, &container);
    return container;
}

// Every display line strictly between the lines of two ends, from its container's left to its
// right. Blanks hanging past that edge are not shown: the text redraws nothing beyond its container.
void addMiddleLines(TeDocument* d, const TeDisplayLine& first, const TeDisplayLine& last, TeMemHandle shape)
{
    TeDisplayLine line = first;
    TeDisplayLine next;
    // The first line itself is not added, and the walk stops at the line where last starts, since
    // addRange handles both of those. When last directly follows first, nothing is added here.
    while (te_next_display_line(d, line, &next) && next.start() < last.start()) {
        line = next;
        // A line of hidden text only shows nothing; one that merely begins with hidden text shows the rest.
        const bool shown = std::any_of(line.pieces.begin(), line.pieces.end(),
                                       [](const TeLinePiece& piece) { return !(piece.m.flags & kTeMarkHidden); });
        if (!shown) {
            continue;
        }
        const TeRect container = containerOf(d, line);
        const TeRect band{line.band.top, container.left, line.band.bottom, container.right};
        te_add_rect_to_set(shape, &band);
    }
}

// The part of the line of the given end or ends: from the first end (or the line's start) to the
// second (or past the line's end).
void addLinePart(TeDocument* d, const TeDisplayLine& line, const TeSelectionEnd* first, const TeSelectionEnd* second,
                 TeMemHandle shape)
{
    const TeRect container = containerOf(d, line);
    te_rtl_hilite_range(d, line, shape, first, second, &container);
}

// Adds one rectangle spanned by the two ends, from the upper line's top to the lower line's
// bottom, instead of following the text line by line.
void addColumn(TeDocument* d, const TeSelectionEnd& a, const TeSelectionEnd& b, TeMemHandle shape)
{
    const TeDisplayLine la = lineOf(d, a);
    const TeDisplayLine lb = lineOf(d, b);
    const TeRect ca = containerOf(d, la);
    const TeRect cb = containerOf(d, lb);
    const TeLineMark pa = te_chunk_marks(te_end_chunk(d, a, nullptr))[a.lineIndex];
    const TeLineMark pb = te_chunk_marks(te_end_chunk(d, b, nullptr))[b.lineIndex];
    // A caret position is relative to the left edge of its line's mark, so that edge is added to
    // make the two ends comparable.
    const std::int32_t xa = pa.rect.left + a.caretX;
    const std::int32_t xb = pb.rect.left + b.caretX;
    // An end after a blank that hangs past the line's end stays inside the containers, as the other hilites do.
    const TeRect column{std::min(la.band.top, lb.band.top), std::max(std::min(xa, xb), std::min(ca.left, cb.left)),
                        std::max(la.band.bottom, lb.band.bottom),
                        std::min(std::max(xa, xb), std::max(ca.right, cb.right))};
    // Two ends at the same horizontal position span no width and add nothing.
    if (column.left < column.right) {
        te_add_rect_to_set(shape, &column);
    }
}

// Accepts the ends in either order and splits the range into a first line, the full lines between
// and a last line. Both ends must be computed already, because their chunk and line index are
// used.
void addRange(TeDocument* d, TeSelectionEnd a, TeSelectionEnd b, TeMemHandle shape)
{
    if (a.offset > b.offset) {
        std::swap(a, b);
    }
    if (a.offset == b.offset) {
        return;
    }
    if (a.flags & kTeEndColumn) {
        addColumn(d, a, b, shape);
        return;
    }
    // The second end's line first: laying it out lays out every line up to it.
    const TeDisplayLine lb = lineOf(d, b);
    const TeDisplayLine la = lineOf(d, a);
    // Within a single line both ends bound one part. Treating it as a first and a last line would
    // hilite outside the range on both sides.
    if (la.start() == lb.start()) {
        addLinePart(d, la, &a, &b, shape);
        return;
    }
    addLinePart(d, la, &a, nullptr, shape);
    addMiddleLines(d, la, lb, shape);
    addLinePart(d, lb, nullptr, &b, shape);
}

// The parts of a range in runs whose format keeps them out of the hilite.
void unhilitedParts(TeDocument* d, TeRange range, std::vector<TeRange>* out)
{
    const auto* runs = static_cast<const TeFormatRun*>(te_record_pointer(d->charRuns, 0, false));
    const std::int32_t count = te_record_count(d->charRuns);
    // A run reaches to the offset of the next record, so the last record serves only as an end and
    // is not visited itself.
    for (std::int32_t i = 0; i + 1 < count; ++i) {
        const TeRange run{runs[i].offset, std::min(runs[i + 1].offset, d->textLength)};
        // Ranges are half open, so a run that only touches the range is skipped. For a range of 10
        // to 30, a run of 20 to 40 contributes 20 to 30.
        if (run.end <= range.start || run.start >= range.end) {
            continue;
        }
        if (te_char_format_record(d, runs[i].index)->flags & kTeFormatNoHilite) {
            out->push_back(TeRange{std::max(run.start, range.start), std::min(run.end, range.end)});
        }
        // The pointer is fetched again after the format lookup, so the loop does not depend on the
        // run records staying where they were.
        runs = static_cast<const TeFormatRun*>(te_record_pointer(d->charRuns, 0, false));
    }
}

// The zeroed flags leave the column flag unset before computing, so the end is made from its
// offset alone.
TeSelectionEnd computedEnd(TeDocument* d, std::int32_t offset)
{
    TeSelectionEnd end{};
    end.offset = offset;
    te_compute_selection_end(d, &end);
    return end;
}

} // namespace

// Builds the shape in two passes: first the rectangles of the ranges, then the removal of runs
// that are kept out of the hilite. The result is free of overlaps, as inversion needs.
void te_default_hilite_region(TeDocument* d, TeMemHandle ends, std::int32_t rangeCount, TeMemHandle shape)
{
    te_set_rect_set_single(shape, nullptr);
    // Each range takes two consecutive records, and a null handle counts as none. A rangeCount
    // larger than the stored pairs is cut down.
    const std::int32_t available = ends ? te_record_count(ends) / 2 : 0;
    std::vector<TeRange> plain;
    for (std::int32_t i = 0; i < std::min(rangeCount, available); ++i) {
        auto* a = static_cast<TeSelectionEnd*>(te_record_pointer(ends, 2 * i, false));
        // Ends marked for recomputing are updated in place, so the stored selection gains the new
        // positions as well.
        if (a->flags & kTeEndRecompute) {
            te_compute_selection_end(d, a);
        }
        auto* b = static_cast<TeSelectionEnd*>(te_record_pointer(ends, 2 * i + 1, false));
        if (b->flags & kTeEndRecompute) {
            te_compute_selection_end(d, b);
        }
        // Both ends are read again and copied once the computing is over, so no earlier record
        // pointer is used while the lines are laid out.
        const TeSelectionEnd first = *static_cast<TeSelectionEnd*>(te_record_pointer(ends, 2 * i, false));
        const TeSelectionEnd second = *static_cast<TeSelectionEnd*>(te_record_pointer(ends, 2 * i + 1, false));
        addRange(d, first, second, shape);
        // Column ranges stay out of the second pass: their rectangle does not follow the text
        // between the two offsets.
        if (!(first.flags & kTeEndColumn)) {
            plain.push_back(TeRange{std::min(first.offset, second.offset), std::max(first.offset, second.offset)});
        }
    }
    std::vector<TeRange> left;
    for (const TeRange& r : plain) {
        unhilitedParts(d, r, &left);
    }
    // Overlaps between ranges are removed before the subtraction, which then cannot bring any
    // back.
    std::vector<TeRect> rects = disjoint(rectsOf(shape));
    if (!left.empty()) {
        // The excluded parts are turned into rectangles by the same addRange, so their edges are
        // worked out as those of the hilite were. The temporary set is disposed of as soon as its
        // rectangles are copied out.
        const TeMemHandle cut = te_new_rect_set(d->globals->pool, nullptr);
        for (const TeRange& r : left) {
            addRange(d, computedEnd(d, r.start), computedEnd(d, r.end), cut);
        }
        rects = minus(rects, rectsOf(cut));
        te_dispose_rect_set(cut);
    }
    writeRects(shape, rects);
}

// Without a region hook the shape is emptied, so no outdated hilite remains in it.
void te_build_hilite(TeDocument* d, TeMemHandle shape)
{
    if (d->hooks.hiliteRegion) {
        d->hooks.hiliteRegion(d, d->selectionEnds, d->selectedRanges, shape);
    } else {
        te_set_rect_set_single(shape, nullptr);
    }
}

// Reports 1 for a clear bit and 2 for a set one, the same numbers te_set_hilite_state accepts.
// Either pointer may be null.
void te_get_hilite_modes(TeMemHandle document, int* active, int* inactive)
{
    const std::uint32_t word = te_get_attributes(document);
    if (active) {
        *active = (word & kTeAttrInactive1) ? 2 : 1;
    }
    if (inactive) {
        *inactive = (word & kTeAttrInactive2) ? 2 : 1;
    }
}

// Printing blocks the hilite just as inactivity does.
bool te_hilite_drawable(const TeDocument* d)
{
    return !(d->attributes & (kInactive | kTeAttrPrinting));
}

// The caret stands for an empty selection only, so nothing happens while ranges are selected.
void te_run_caret(TeDocument* d, int verb)
{
    if (d->selectedRanges > 0 || !d->hooks.caret) {
        return;
    }
    // Hiding is let through even when the hilite may not be drawn; otherwise a caret could not be
    // taken away once the document has become inactive.
    const bool showing = verb != kTeCaretHide && verb != kTeCaretHideInactive;
    if (showing && !te_hilite_drawable(d)) {
        return;
    }
    te_caret_hook(d, verb);
}

void te_hide_selection(TeDocument* d)
{
    // The stored shape has to be the one that was drawn, since it is erased by inverting it again.
    // The flag keeps a second call from bringing the hilite back.
    if (d->hiliteShown) {
        invert(d, rectsOf(d->hilite));
        d->hiliteShown = 0;
    }
    te_run_caret(d, kTeCaretHide);
}

void te_show_selection(TeDocument* d)
{
    if (!te_hilite_drawable(d)) {
        return;
    }
    // An empty selection drops the stored shape and shows the caret instead.
    if (d->selectedRanges == 0) {
        te_set_rect_set_single(d->hilite, nullptr);
        te_run_caret(d, kTeCaretShow);
        return;
    }
    // A hilite already on the target is left alone, as another inversion would erase it.
    if (!d->hiliteShown) {
        te_build_hilite(d, d->hilite);
        invert(d, rectsOf(d->hilite));
        d->hiliteShown = 1;
    }
}

// Call this before the selection changes: it keeps the current shape as the one te_finish_hilite
// compares with.
void te_prepare_hilite(TeDocument* d, bool hideCaret)
{
    if (hideCaret) {
        te_run_caret(d, kTeCaretHide);
    }
    te_copy_memory_into(d->hilite, d->previousHilite);
}

void te_finish_hilite(TeDocument* d, bool showCaret)
{
    // The shape is rebuilt even when nothing may be drawn, so it follows the new selection.
    te_build_hilite(d, d->hilite);
    if (te_hilite_drawable(d)) {
        const std::vector<TeRect> now = rectsOf(d->hilite);
        // With the old hilite still on the target only the differences are inverted, which leaves
        // the common part untouched. If a line's hilite grows from 0 to 100 to 0 to 150, only 100
        // to 150 is drawn.
        if (d->hiliteShown) {
            const std::vector<TeRect> before = rectsOf(d->previousHilite);
            invert(d, minus(before, now));
            invert(d, minus(now, before));
        } else {
            invert(d, now);
        }
        // Set even for an empty shape; later changes are then drawn as differences from nothing.
        d->hiliteShown = 1;
    }
    if (showCaret && d->selectedRanges == 0) {
        te_run_caret(d, kTeCaretShow);
    }
}

// For a band whose content has just been drawn anew and so lost its inversion. Called on a band
// that still shows the hilite, it would erase it there.
void te_restore_hilite_in(TeDocument* d, const TeRect* band)
{
    if (!d->hiliteShown) {
        return;
    }
    std::vector<TeRect> inside;
    // Only the part within the band is inverted, since the hilite outside it is still in place.
    for (const TeRect& r : rectsOf(d->hilite)) {
        TeRect meet{};
        if (te_sect_rect(&r, band, &meet) && !te_rect_is_empty(&meet)) {
            inside.push_back(meet);
        }
    }
    invert(d, inside);
}

// For both states 1 clears the bit, 2 sets it, and other values leave it as it is.
void te_set_hilite_state(TeMemHandle document, int active, int inactive, int drawMode)
{
    TeDocument* d = te_lock_document(document);
    const std::uint32_t before = d->attributes;
    auto apply = [&](int state, std::uint32_t bit) {
        if (state == 1) {
            d->attributes &= ~bit;
        } else if (state == 2) {
            d->attributes |= bit;
        }
    };
    apply(active, kTeAttrInactive1);
    apply(inactive, kTeAttrInactive2);
    // What counts is whether either bit is set, not which. Going from one inactive bit to the
    // other changes nothing, so no messages are sent and nothing is drawn.
    const bool wasClear = !(before & kInactive);
    const bool nowClear = !(d->attributes & kInactive);
    if (wasClear != nowClear) {
        // Runs over the whole text are told of the change, with 1 for active and 0 for inactive,
        // before the hilite or caret is drawn.
        te_run_messages(d, nullptr, 0, 0, d->textLength, kTeRunActivation, nowClear ? 1 : 0, 0, 0);
        if (drawMode) {
            if (d->selectedRanges > 0) {
                // The attributes are already updated here, which te_show_selection relies on: it
                // draws nothing while an inactive bit is set.
                nowClear ? te_show_selection(d) : te_hide_selection(d);
            } else {
                te_caret_hook(d, nowClear ? kTeCaretShowActive : kTeCaretHideInactive);
            }
        } else if (!nowClear) {
            // Nothing is drawn, but a hilite left on the target would be inverted at the wrong place later.
            te_hide_selection(d);
        }
    } else if (nowClear) {
        // The document was active and stays so, which leaves only the caret to refresh;
        // te_run_caret skips it when ranges are selected.
        te_run_caret(d, kTeCaretRefresh);
    }
    te_unlock_document(document);
}
