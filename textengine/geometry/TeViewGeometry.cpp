// Conversions between document and window coordinates, the visible area, and access to chunks and their line marks.
#include "TeViewGeometry.h"

#include "TeChunks.h"
#include "TeDeviceDrawing.h"
#include "TeDocument.h"
#include "TeLayoutAndFormatFlags.h"
#include "TeLineBuilder.h"
#include "TeRectSet.h"
#include "TeRects.h"
#include "TeScaling.h"

#include <algorithm>

namespace {

TeScale inverseOf(const TeScale& scale)
{
    // Negating the factor swaps numerator and denominator in te_scale_ratio. The origin stays,
    // because it is the point that scaling leaves in place.
    return TeScale{scale.originX, scale.originY, -scale.factor};
}

TeRect unscaled(const TeScale& scale, TeRect r)
{
    if (scale.factor) {
        const TeScale inverse = inverseOf(scale);
        te_scale_rect(&inverse, nullptr, &r);
    }
    return r;
}

} // namespace

// Undoes te_document_to_window in reverse order: first the scale, then the offset. With ratio 2,
// origin 0 and offset 10, document 40 goes to 50 and then 100, and 100 comes back through 50 to
// 40.
TePoint te_window_to_document(const TeDocument* d, TePoint point)
{
    if (d->target.scale.factor) {
        const TeScale inverse = inverseOf(d->target.scale);
        te_scale_point(&inverse, nullptr, &point);
    }
    const TePoint offset = te_drawing_offset(d);
    return TePoint{point.v - offset.v, point.h - offset.h};
}

TePoint te_document_to_window(const TeDocument* d, TePoint point)
{
    const TePoint offset = te_drawing_offset(d);
    // The offset is added before scaling, so it counts in logical units and grows with the scale.
    point = TePoint{point.v + offset.v, point.h + offset.h};
    if (d->target.scale.factor) {
        te_scale_point(&d->target.scale, nullptr, &point);
    }
    return point;
}

TeRect te_document_rect_to_window(const TeDocument* d, TeRect rect, bool scaled)
{
    const TePoint offset = te_drawing_offset(d);
    te_shift_rect(&rect, offset.h, offset.v);
    // Stopping before this step leaves the rectangle in logical coordinates, the same space
    // te_visible_logical answers in.
    if (scaled && d->target.scale.factor) {
        te_scale_rect(&d->target.scale, nullptr, &rect);
    }
    return rect;
}

TeRect te_visible_logical(const TeDocument* d)
{
    TeRect visible{};
    te_rect_set_bounds(d->visibleArea, &visible);
    // Without the scaled bit the visible area is the window's own, in device units.
    if (!(d->attributes & kTeAttrScaled)) {
        // Undoing the scale here gives callers logical coordinates whichever way the area was
        // stored.
        visible = unscaled(d->target.scale, visible);
    }
    return visible;
}

TeRect te_visible_in_document(const TeDocument* d)
{
    TeRect visible = te_visible_logical(d);
    const TePoint offset = te_drawing_offset(d);
    // te_document_rect_to_window adds the offset, so going back to document coordinates subtracts
    // it.
    te_shift_rect(&visible, -offset.h, -offset.v);
    return visible;
}

std::int32_t te_device_to_document_length(const TeDocument* d, std::int32_t length, bool vertical)
{
    if (!d->target.scale.factor) {
        return length;
    }
    // The length travels as one coordinate of a point with the other at zero. The inverse uses
    // origin 0 because a length, unlike a position, must not be moved by the scale's origin.
    TePoint p{vertical ? length : 0, vertical ? 0 : length};
    const TeScale inverse{0, 0, -d->target.scale.factor};
    te_scale_point(&inverse, nullptr, &p);
    return vertical ? p.v : p.h;
}

TeTextChunk* te_chunk_record(TeDocument* d, std::int32_t index)
{
    return static_cast<TeTextChunk*>(te_record_pointer(d->chunks, index, false));
}

std::int32_t te_chunk_index(TeDocument* d, const TeTextChunk* chunk)
{
    // The chunk must point into the document's current chunk list; the subtraction has no meaning
    // for a copy of a record or for a pointer kept from before the list moved.
    return static_cast<std::int32_t>(chunk - te_chunk_record(d, 0));
}

TeLineMark* te_chunk_marks(const TeTextChunk* chunk)
{
    return static_cast<TeLineMark*>(te_record_pointer(chunk->lineMarks, 0, false));
}

TeTextChunk* te_laid_out_chunk(TeDocument* d, std::int32_t offset, std::int32_t* index)
{
    // Offsets outside the text are pulled to its ends, and the lines are computed before the
    // lookup, so the index is taken from the chunk list as layout left it.
    offset = std::clamp(offset, 0, d->textLength);
    te_compute_lines_through(d, offset);
    std::int32_t at = 0;
    te_chunk_at_offset(d, offset, &at, false, true);
    te_unlock_memory(d->chunks);
    if (index) {
        *index = at;
    }
    // The record is fetched by index after the unlock; the pointer from the lookup is not kept.
    return te_chunk_record(d, at);
}

std::int32_t te_line_first_piece(const TeLineMark* marks, std::int32_t piece)
{
    // A line starts right after the previous piece flagged as last. With that flag on pieces 2 and
    // 5, piece 4 walks back to 3, and te_line_last_piece walks on to 5.
    while (piece > 0 && !(marks[piece - 1].flags & kTeMarkLineLast)) {
        --piece;
    }
    return piece;
}

std::int32_t te_line_last_piece(const TeLineMark* marks, std::int32_t piece)
{
    // The terminator mark ends the walk when the final line has no flagged piece, so the marks
    // must end in one. It is matched as a whole value, not as a bit.
    while (!(marks[piece].flags & kTeMarkLineLast) && marks[piece + 1].flags != kTeMarkTerminator) {
        ++piece;
    }
    return piece;
}

bool te_view_changed(TeDocument* d, bool save)
{
    TeDrawTarget& t = d->target;
    TeRect visible{};
    te_rect_set_bounds(d->visibleArea, &visible);
    // This is the first rectangle of the page area, not its bounds; an area without rectangles
    // compares as all zeros.
    const TeRect page = te_rect_set_count(d->pageArea) > 0 ? te_rect_set_rect(d->pageArea, 0) : TeRect{};
    bool changed = t.changeBits != 0 || t.savedScaleFactor != t.scale.factor || t.savedOrigin.v != t.deviceOrigin.v ||
                   t.savedOrigin.h != t.deviceOrigin.h || t.savedScroll.v != d->scrollV || t.savedScroll.h != d->scrollH ||
                   !te_rects_equal(&t.savedVisibleBounds, &visible);
    // With the stretch flag, a different page rectangle is not reported as a change, though it is
    // still remembered below.
    if (!(d->layout.flags & kTeLayoutStretchLast)) {
        changed = changed || !te_rects_equal(&t.savedPageBounds, &page);
    }
    // The answer is worked out before the state is overwritten. Saving uses the change up: a
    // second call with nothing altered in between returns false.
    if (save) {
        t.savedScaleFactor = t.scale.factor;
        t.savedOrigin = t.deviceOrigin;
        t.savedScroll = TePoint{d->scrollV, d->scrollH};
        t.savedVisibleBounds = visible;
        t.savedPageBounds = page;
        t.changeBits = 0;
    }
    return changed;
}
