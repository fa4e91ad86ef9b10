// The scroll position, its limits and 16-bit values, the scroll core moving pixels and redrawing what they uncovered.
#include "TeScrolling.h"

#include "Region.h"
#include "Saturate.h"
#include "TeChunks.h"
#include "TeContainers.h"
#include "TeDeviceDrawing.h"
#include "TeDisplayUpdate.h"
#include "TeDocument.h"
#include "TeDrawTarget.h"
#include "TeGlobals.h"
#include "TeHilite.h"
#include "TeLayoutAndFormatFlags.h"
#include "TePageDrawing.h"
#include "TeRectSet.h"
#include "TeRects.h"
#include "TeScaling.h"
#include "TeSelection.h"
#include "TeViewGeometry.h"

#include <algorithm>
#include <cstdint>

namespace {

// Turns a scroll request into a new position, cuts it to limits taken from the document's extent
// and visible area, then moves the pixels and redraws the strip that became visible.
// te_scroll_by_distance and te_clamp_scroll_position both run through te_scroll_core, which works
// out the limits, rounds and clamps the amounts, notes the caret's place, stores the position and
// only then calls showScroll. Device moves come from the old and new positions, so the old one is
// kept until drawing is done. The 16-bit bar values are scaled down from the same limits by a
// power of two.
constexpr std::uint32_t kInactive = kTeAttrInactive1 | kTeAttrInactive2;
constexpr int kCaretTries = 3;

// The result is at least 1 because te_page_index_of divides by it, and an empty page area or a
// negative gap could otherwise give 0 or less.
std::int32_t pageStep(std::int32_t size, std::int32_t gap)
{
    return std::max(size + gap, 1);
}

// Rounds an amount up, away from 0, to a multiple of the mask's step.
std::int32_t roundedToMask(std::int32_t amount, std::int32_t mask)
{
    if (mask == -1 || amount == 0) {
        return amount;
    }
    // A mask of -16 gives a step of 16, so an amount of 20 becomes 32 and -20 becomes -32. The
    // 64-bit arithmetic leaves room for rounding up near the 32-bit limit before the result is
    // saturated.
    const std::int64_t step = std::max<std::int64_t>(-static_cast<std::int64_t>(mask), 1);
    const std::int64_t size = (std::llabs(amount) + step - 1) / step * step;
    return SaturateToInt32(amount < 0 ? -size : size);
}

// Scales a scroll position to device units with the origin left at 0, so that the difference of
// two results is a pure distance.
TePoint devicePosition(const TeDocument* d, TePoint position)
{
    if (d->target.scale.factor) {
        const TeScale factorOnly{0, 0, d->target.scale.factor};
        te_scale_point(&factorOnly, nullptr, &position);
    }
    return position;
}

bool caretKept(const TeDocument* d)
{
    return d->selectedRanges == 0 && !(d->attributes & kInactive);
}

// Has to run while the old scroll position still stands: the kept offset is the caret's distance
// from the old visible corner, and restoreCaret adds it to the new one. A shown caret is hidden
// here, before any pixels move.
void prepareCaret(TeDocument* d)
{
    if (!caretKept(d)) {
        return;
    }
    if (d->layout.flags & kTeLayoutCaretKeepsPlace) {
        if (d->hooks.caret) {
            d->hooks.caret(d, te_caret_offset(d), kTeCaretPosition);
        }
        const TeRect visible = te_visible_in_document(d);
        d->caretScrollOffset = TePoint{d->caretPoint.v - visible.top, d->caretPoint.h - visible.left};
    }
    if ((d->attributes & kTeAttrCaretShown) && d->hooks.caret) {
        d->hooks.caret(d, te_caret_offset(d), kTeCaretHide);
    }
}

// The caret goes back to where it stood in the window: the point at the kept offset is hit, and
// the offset moves when the caret there would stick out above or below the visible area.
void restoreCaret(TeDocument* d)
{
    if (!caretKept(d)) {
        return;
    }
    if ((d->layout.flags & kTeLayoutCaretKeepsPlace) && d->hooks.hitTest) {
        // Each try that finds the caret's line cut off moves the kept offset and hits again. After
        // the last try the caret stays where that hit put it.
        for (int attempt = 0; attempt < kCaretTries; ++attempt) {
            const TeRect visible = te_visible_in_document(d);
            const TePoint at{visible.top + d->caretScrollOffset.v, visible.left + d->caretScrollOffset.h};
            TeSelectionEnd hit{};
            d->hooks.hitTest(d, &at, 0, &hit);
            // This call drops any ranges and makes sure both end records exist; the hit, with its
            // geometry already worked out, then replaces them.
            te_set_insertion_point(d, hit.offset);
            *te_selection_end(d, 0) = hit;
            *te_selection_end(d, 1) = hit;
            const TeTextChunk* chunk = te_end_chunk(d, hit, nullptr);
            const TeLineMark piece = te_chunk_marks(chunk)[hit.lineIndex];
            d->caretPoint = TePoint{piece.rect.top + 1, std::max(piece.rect.left + hit.caretX, 1)};
            const std::int32_t top = piece.rect.top - 2;
            const std::int32_t bottom = piece.rect.bottom + 2;
            // With the visible top at 100 and a line starting at 95, top is 93 and the offset
            // grows by 8, so the next hit falls lower.
            if (top < visible.top) {
                d->caretScrollOffset.v += visible.top - top + 1;
            } else if (bottom > visible.bottom) {
                d->caretScrollOffset.v -= bottom - visible.bottom + 1;
            } else {
                break;
            }
        }
    }
    te_run_caret(d, kTeCaretRefresh);
}

// The border inset is left out of the moved area, so a scroll does not drag the border along with
// the text.
TeRect scrolledArea(TeDocument* d)
{
    TeRect area = te_visible_logical(d);
    te_inset_rect(&area, d->layout.borderInset, d->layout.borderInset);
    return area;
}

// The text drawn again inside the uncovered part of the window, with its page areas and hilite.
void redrawExposed(TeDocument* d, gdi::Region* exposed, int drawMode)
{
    gdi::Rect box{};
    exposed->GetBox(&box);
    TeRect logical{box.top, box.left, box.bottom, box.right};
    if (d->target.scale.factor) {
        const TeScale inverse{d->target.scale.originX, d->target.scale.originY, -d->target.scale.factor};
        te_scale_rect(&inverse, nullptr, &logical);
        // One unit is added on every side so that rounding in the inverse scaling cannot leave an
        // edge of the uncovered part undrawn.
        te_inset_rect(&logical, -1, -1);
    }
    TeDrawTarget& t = d->target;
    // The uncovered region serves as the extra clip only when the target has none. In that case it
    // is detached and deleted at the end; a region the target already had stays in place.
    const bool own = t.extraClipRegion == nullptr;
    if (own) {
        t.extraClipRegion = exposed;
    }
    te_set_clip(d, 0, kTeNullHandle);
    const TeMemHandle shape = te_new_rect_set(d->globals->pool, &logical);
    te_draw_page_areas(d, shape);
    te_dispose_rect_set(shape);
    const TePoint scroll{d->scrollV, d->scrollH};
    if (d->hooks.exposedBracket) {
        d->hooks.exposedBracket(d, 0, exposed, &scroll);
    }
    te_update_display(d, nullptr, 0, -1, &logical, nullptr, drawMode == 1 ? 3 : drawMode, false);
    te_set_clip(d, 0, kTeNullHandle);
    TeRect band = logical;
    const TePoint offset = te_drawing_offset(d);
    // te_shift_rect takes the horizontal amount first, while TePoint and TeRect list the vertical
    // one first.
    te_shift_rect(&band, -offset.h, -offset.v);
    te_restore_hilite_in(d, &band);
    if (d->hooks.exposedBracket) {
        d->hooks.exposedBracket(d, 1, exposed, &scroll);
    }
    if (own) {
        t.extraClipRegion = nullptr;
        delete exposed;
    }
}

// dv and dh are the pixel move in device units; amountV and amountH are the same scroll in
// document units, meant for the notice hook. With drawMode 0 the hook still runs but no pixels
// move.
void moveAxis(TeDocument* d, std::int32_t dv, std::int32_t dh, std::int32_t amountV, std::int32_t amountH, bool notice,
              int drawMode, gdi::Region** exposed)
{
    if (notice && d->hooks.scrollNotice) {
        d->hooks.scrollNotice(d, drawMode, amountH, amountV);
    }
    if (drawMode) {
        const TeRect area = scrolledArea(d);
        gdi::Region* uncovered = te_scroll_window_area(d, &area, dv, dh, nullptr);
        // The first axis hands over its region and the second is merged into it, so one redraw
        // covers both. The scroll call may return the same region twice or the target's own clip
        // region, hence the pointer tests before merging and deleting.
        if (*exposed == nullptr) {
            *exposed = uncovered;
        } else if (uncovered != *exposed) {
            (*exposed)->Combine(**exposed, *uncovered, gdi::RGN_OR);
            if (uncovered != d->target.extraClipRegion) {
                delete uncovered;
            }
        }
    }
    if (notice && d->hooks.scrollNotice) {
        d->hooks.scrollNotice(d, 0, 0, 0);
    }
}

void showScroll(TeDocument* d, TePoint before, bool notice, int drawMode)
{
    if (d->hooks.beginEndDrawing) {
        d->hooks.beginEndDrawing(d, 0, &d->target, nullptr);
    }
    // Positions are compared after scaling, so a scroll that comes to less than one device unit
    // moves no pixels, although the stored position has changed.
    const TePoint from = devicePosition(d, before);
    const TePoint to = devicePosition(d, TePoint{d->scrollV, d->scrollH});
    gdi::Region* exposed = nullptr;
    // Pixels move the other way from the position: scrolling down moves the picture up.
    if (from.v != to.v) {
        moveAxis(d, from.v - to.v, 0, before.v - d->scrollV, 0, notice, drawMode, &exposed);
    }
    if (from.h != to.h) {
        moveAxis(d, 0, from.h - to.h, 0, before.h - d->scrollH, notice, drawMode, &exposed);
    }
    if (drawMode && exposed) {
        redrawExposed(d, exposed, drawMode);
    }
    restoreCaret(d);
    if (d->hooks.beginEndDrawing) {
        d->hooks.beginEndDrawing(d, 1, &d->target, nullptr);
    }
}

std::int32_t extentEdge(const TeRect& extent, bool vertical)
{
    return std::max(vertical ? extent.bottom : extent.right, 0);
}

} // namespace

// An edge of 40000 gives 20000 at divisor 2, still above 16367, and 10000 at 4, so the result is
// 4. An edge of 0 gives 1.
std::int32_t te_scroll_divisor(std::int32_t edge)
{
    std::int32_t divisor = 1;
    while (edge / divisor > kTeScrollValueLimit && divisor < (1 << 30)) {
        divisor *= 2;
    }
    return divisor;
}

// A position past the maximum reports the same value as the maximum itself.
std::int32_t te_scroll_value_of(std::int32_t position, std::int32_t maximum, std::int32_t divisor)
{
    return position >= maximum ? maximum / divisor : position / divisor;
}

// Undoes te_scroll_value_of, except that the top value means the exact maximum. With a maximum of
// 10001 and divisor 4 the top value is 2500, and multiplying back would stop at 10000, one unit
// short.
std::int32_t te_scroll_position_of(std::int32_t value, std::int32_t maximum, std::int32_t divisor)
{
    if (value >= maximum / divisor) {
        return maximum;
    }
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{value} * divisor, 0, maximum));
}

// Reads the document bounds as they stand, so they must be up to date. With a page 800 high from 0
// and a gap of 20, a point at 1700 within the bounds gives index 2 and a shift of 1640. Below the
// bounds the last page is returned; without a repeat flag the index is 0.
std::int32_t te_page_index_of(TeDocument* d, const TePoint* point, TePoint* origin)
{
    TeRect page{};
    te_rect_set_bounds(d->pageArea, &page);
    std::int32_t index = 0;
    TePoint shift{};
    if (d->layout.flags & kTeLayoutRepeatDown) {
        const std::int32_t step = pageStep(page.bottom - page.top, d->layout.verticalGap);
        const std::int32_t v = std::clamp(point->v, page.top, std::max(d->bounds.bottom, page.top));
        index = (v - page.top) / step;
        shift.v = index * step;
    } else if (d->layout.flags & kTeLayoutRepeatAcross) {
        const std::int32_t step = pageStep(page.right - page.left, d->layout.horizontalGap);
        index = std::max(point->h - page.left, 0) / step;
        shift.h = index * step;
    }
    if (origin) {
        *origin = shift;
    }
    return index;
}

void te_scroll_limits(TeDocument* d, TeRect* extent, std::int32_t* hMaximum, std::int32_t* vMaximum)
{
    te_compute_document_bounds(d);
    TeRect e = d->bounds;
    if (d->layout.flags & kTeLayoutExtentIsPage) {
        te_rect_set_bounds(d->pageArea, &e);
        if (d->layout.flags & kTeLayoutRepeatDown) {
            const TePoint bottom{d->bounds.bottom, e.left};
            const std::int32_t pages = te_page_index_of(d, &bottom, nullptr) + 1;
            const std::int32_t step = pageStep(e.bottom - e.top, d->layout.verticalGap);
            // No gap follows the last page: three pages of 800 with gaps of 20 end at 3 * 820 - 20
            // = 2440.
            e.bottom = e.top + pages * step - d->layout.verticalGap;
        }
    }
    const TeRect visible = te_visible_logical(d);
    // The maximum is what the extent, plus one extra step setting, reaches past the visible edge,
    // and 0 when everything fits. The mask then rounds it down to a whole step: 105 with a mask of
    // -16 becomes 96.
    const std::int64_t v = std::int64_t{e.bottom} + d->scrollSteps[3] - visible.bottom;
    const std::int64_t h = std::int64_t{e.right} + d->scrollSteps[2] - visible.right;
    *vMaximum = static_cast<std::int32_t>(std::clamp<std::int64_t>(v, 0, INT32_MAX)) & d->stepMasks[1];
    *hMaximum = static_cast<std::int32_t>(std::clamp<std::int64_t>(h, 0, INT32_MAX)) & d->stepMasks[0];
    *extent = e;
}

bool te_get_scroll_values(TeMemHandle document, std::int16_t* hValue, std::int16_t* vValue, std::int16_t* hMaximum,
                          std::int16_t* vMaximum)
{
    TeDocument* d = te_lock_document(document);
    TeRect extent{};
    std::int32_t hMax = 0;
    std::int32_t vMax = 0;
    te_scroll_limits(d, &extent, &hMax, &vMax);
    const std::int32_t hDiv = te_scroll_divisor(extentEdge(extent, false));
    const std::int32_t vDiv = te_scroll_divisor(extentEdge(extent, true));
    const std::uint16_t values[4] = {
        static_cast<std::uint16_t>(te_scroll_value_of(d->scrollH, hMax, hDiv)),
        static_cast<std::uint16_t>(te_scroll_value_of(d->scrollV, vMax, vDiv)),
        static_cast<std::uint16_t>(hMax / hDiv),
        static_cast<std::uint16_t>(vMax / vDiv),
    };
    std::int16_t* outs[4] = {hValue, vValue, hMaximum, vMaximum};
    bool changed = false;
    for (int i = 0; i < 4; ++i) {
        // All four values are stored on every call, even for outputs not asked for, so the next
        // call compares against a complete set.
        changed = changed || values[i] != d->reportedScroll[i];
        d->reportedScroll[i] = values[i];
        if (outs[i]) {
            *outs[i] = static_cast<std::int16_t>(values[i]);
        }
    }
    te_unlock_document(document);
    return changed;
}

bool te_scroll_core(TeDocument* d, std::int32_t* horizontal, std::int32_t* vertical, bool hToMaximum, bool vToMaximum,
                    bool notice, int drawMode)
{
    TeRect extent{};
    std::int32_t hMax = 0;
    std::int32_t vMax = 0;
    te_scroll_limits(d, &extent, &hMax, &vMax);
    // An amount that leads to the maximum is used as given, because rounding it could miss that
    // target.
    if (!hToMaximum) {
        *horizontal = roundedToMask(*horizontal, d->stepMasks[0]);
    }
    if (!vToMaximum) {
        *vertical = roundedToMask(*vertical, d->stepMasks[1]);
    }
    // The amount is subtracted, so a positive one moves towards 0. From position 100 an amount of
    // 130 ends at 0, and the caller gets 100 back.
    const auto target = [](std::int32_t position, std::int32_t amount, std::int32_t maximum) {
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{position} - amount, 0, maximum));
    };
    const std::int32_t newH = target(d->scrollH, *horizontal, hMax);
    const std::int32_t newV = target(d->scrollV, *vertical, vMax);
    *horizontal = d->scrollH - newH;
    *vertical = d->scrollV - newV;
    // Leaving here means that no attribute, caret or previous position has been touched.
    if (*horizontal == 0 && *vertical == 0) {
        return false;
    }
    prepareCaret(d);
    d->attributes |= kTeAttrChanged;
    const TePoint before{d->scrollV, d->scrollH};
    d->previousScroll = before;
    d->scrollH = newH;
    d->scrollV = newV;
    if (d->attributes & kTeAttrResetScroll) {
        // The application moves its drawing itself: the drawing offset stays where it was.
        d->drawingLag.v -= *vertical;
        d->drawingLag.h -= *horizontal;
    }
    showScroll(d, before, notice, drawMode);
    return true;
}

// Only pulls the position back, never forward: at 500 with a maximum of 400 the amount is 100. The
// notice hook is not called for this scroll.
bool te_clamp_scroll_position(TeMemHandle document, int drawMode)
{
    TeDocument* d = te_lock_document(document);
    TeRect extent{};
    std::int32_t hMax = 0;
    std::int32_t vMax = 0;
    te_scroll_limits(d, &extent, &hMax, &vMax);
    std::int32_t h = std::max(d->scrollH - hMax, 0);
    std::int32_t v = std::max(d->scrollV - vMax, 0);
    bool moved = false;
    if (h != 0 || v != 0) {
        moved = te_scroll_core(d, &h, &v, h != 0, v != 0, false, drawMode == 1 ? 9 : drawMode);
    }
    te_unlock_document(document);
    return moved;
}

void te_scroll_by_distance(TeMemHandle document, std::int32_t horizontal, std::int32_t vertical, int drawMode)
{
    TeDocument* d = te_lock_document(document);
    te_scroll_core(d, &horizontal, &vertical, false, false, true, drawMode == 1 ? 9 : drawMode);
    te_unlock_document(document);
}
