// Scrolling by unit codes, to scroll-bar values and to an offset, with the line distances at the visible edges; auto-scrolling.
#include "TeLayoutAndFormatFlags.h"
#include "TeScrolling.h"

#include "TeChunks.h"
#include "TeDocument.h"
#include "TeLineBuilder.h"
#include "TeRects.h"
#include "TeSelection.h"
#include "TeViewGeometry.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

namespace {

// Turns scroll requests (unit codes, scroll-bar values, a text offset, a drag outside the view)
// into distances for te_scroll_core. A distance is subtracted from the scroll position, so
// positive moves towards the start and negative towards the end. Line and page distances come from
// the display lines around the visible edge, which are laid out on demand. Because layout can
// change the scroll limits, bar values are rescaled while the target is sought. The constant here
// is the line distance used when no line qualifies, and snapToLine takes it as a sign to do
// nothing.
constexpr std::int32_t kNoLineUnit = 16;
// How far above or below the edge a chunk may lie and still have its lines considered.
constexpr std::int32_t kEdgeBand = 3;

enum class Edge { Top, Bottom };

// The vertical extent of one display line, from the top of its first piece to the lowest bottom
// among its pieces in the chunk.
struct LineBand {
    std::int32_t top;
    std::int32_t bottom;
};

// The display lines of the chunks that meet a band around the edge, in document coordinates.
std::vector<LineBand> linesNear(TeDocument* d, std::int32_t edge, std::int32_t* firstChunkTop)
{
    std::vector<LineBand> lines;
    *firstChunkTop = INT32_MIN;
    for (std::int32_t i = 0; i < te_record_count(d->chunks); ++i) {
        // Layout comes first, because the bounds compared below depend on it. The chunk is then
        // fetched again by its index.
        te_compute_chunk_lines(d, te_chunk_record(d, i), nullptr, false);
        const TeTextChunk* chunk = te_chunk_record(d, i);
        if (chunk->bounds.top > edge + kEdgeBand) {
            break;
        }
        if (chunk->bounds.bottom < edge - kEdgeBand || (chunk->layoutFlags & (kTeChunkAllHidden | kTeChunkBeyondPage))) {
            continue;
        }
        // Only the first chunk that meets the band sets this; it stays at INT32_MIN when none
        // does.
        if (*firstChunkTop == INT32_MIN) {
            *firstChunkTop = chunk->bounds.top;
        }
        const TeLineMark* marks = te_chunk_marks(chunk);
        for (std::int32_t k = 0; marks[k].flags != kTeMarkTerminator; k = te_line_last_piece(marks, k) + 1) {
            const std::int32_t last = te_line_last_piece(marks, k);
            LineBand band{marks[k].rect.top, marks[k].rect.bottom};
            for (std::int32_t p = k; p <= last; ++p) {
                band.bottom = std::max(band.bottom, marks[p].rect.bottom);
            }
            lines.push_back(band);
            if (marks[last + 1].flags == kTeMarkTerminator) {
                break;
            }
        }
    }
    return lines;
}

// The distance that brings the next line beyond the edge into view (16 when no line qualifies).
std::int32_t lineUnit(TeDocument* d, Edge edge, const TeRect& visible)
{
    const std::int32_t at = edge == Edge::Top ? visible.top : visible.bottom;
    // A line may reach at most an eighth of the view's height inside the edge, so a very tall line
    // does not set the distance.
    const std::int32_t slack = (visible.bottom - visible.top) / 8;
    std::int32_t chunkTop = 0;
    std::int32_t best = INT32_MAX;
    for (const LineBand& line : linesNear(d, at, &chunkTop)) {
        // With a view from 100 to 500 the slack is 50. A line from 90 to 106 qualifies and gives
        // 10; a line from 90 to 170 ends beyond 150 and is passed over. The smallest distance
        // wins, which is the nearest line.
        if (edge == Edge::Top && line.top < at && line.bottom <= at + slack && line.top >= chunkTop - 2) {
            best = std::min(best, at - line.top);
        }
        // The mirror case: at a bottom edge of 500, a line from 490 to 506 gives 6.
        if (edge == Edge::Bottom && line.bottom > at && line.top >= at - slack) {
            best = std::min(best, line.bottom - at);
        }
    }
    return best == INT32_MAX ? kNoLineUnit : best;
}

// A page less the part of the line the edge cuts, when more than half of that line is in view.
std::int32_t pageAmount(TeDocument* d, Edge edge, const TeRect& visible)
{
    const std::int32_t height = visible.bottom - visible.top;
    const std::int32_t at = edge == Edge::Top ? visible.top : visible.bottom;
    const std::int32_t slack = height / 8;
    std::int32_t chunkTop = 0;
    std::int32_t best = INT32_MAX;
    for (const LineBand& line : linesNear(d, at, &chunkTop)) {
        // Only a line that the edge really cuts matters; one that merely touches it is already
        // wholly inside or outside.
        if (line.top >= at || line.bottom <= at) {
            continue;
        }
        const std::int32_t inside = edge == Edge::Top ? line.bottom - at : at - line.top;
        const bool limited = edge == Edge::Top ? line.bottom <= at + slack + (line.bottom - line.top) : line.top >= at - slack - (line.bottom - line.top);
        // In a view from 100 to 500, a line from 488 to 504 has 12 of its 16 units inside, so the
        // page shrinks to 388 and the line becomes the first one of the next view. A line from 494
        // to 510 shows only 6, and the page stays at 400.
        if (2 * inside > line.bottom - line.top && limited) {
            best = std::min(best, inside);
        }
    }
    // At least 1, so that a page scroll still moves when the cut line fills the view.
    return best == INT32_MAX ? height : std::max(height - best, 1);
}

// The code's size picks the distance and its sign the direction; an unknown size gives 0. Size 1
// prefers the document's own step over an eighth of the width.
std::int32_t horizontalAmount(TeDocument* d, std::int16_t code, const TeRect& visible, std::int32_t maximum)
{
    const std::int32_t size = std::abs(code);
    std::int32_t amount = 0;
    switch (size) {
    case 1:
        amount = d->scrollSteps[0] != 0 ? d->scrollSteps[0] : std::max((visible.right - visible.left) / 8, 1);
        break;
    case 2:
        amount = visible.right - visible.left;
        break;
    case 3:
        // Subtracting the whole scroll position from itself leads back to the origin.
        amount = d->scrollH;
        break;
    case 4:
        amount = maximum;
        break;
    default:
        break;
    }
    return code < 0 ? -amount : amount;
}

std::int32_t verticalAmount(TeDocument* d, std::int16_t code, const TeRect& visible, std::int32_t maximum)
{
    // A positive code moves towards the start, so the line to reveal is at the top edge; a
    // negative one looks at the bottom edge.
    const Edge edge = code > 0 ? Edge::Top : Edge::Bottom;
    std::int32_t amount = 0;
    switch (std::abs(code)) {
    case 1:
        amount = d->scrollSteps[1] != 0 ? d->scrollSteps[1] : lineUnit(d, edge, visible);
        break;
    case 2:
        amount = pageAmount(d, edge, visible);
        break;
    case 3:
        amount = d->scrollV;
        break;
    case 4:
        // Code 4 becomes minus the maximum. Subtracted from the scroll position, that lands at or
        // beyond the limit, which te_scroll_by_units reports as a scroll to the maximum.
        amount = -maximum;
        return code < 0 ? -amount : amount;
    default:
        break;
    }
    return code < 0 ? -amount : amount;
}

// After a vertical scroll the view is aligned to a line: the bottom edge's when it went down.
void snapToLine(TeDocument* d, std::int32_t vertical, int drawMode)
{
    if (vertical == 0) {
        return;
    }
    // Measured after the scroll that has just taken place, so the correction fits the lines now at
    // the edge.
    const TeRect visible = te_visible_in_document(d);
    std::int32_t extra = vertical < 0 ? -lineUnit(d, Edge::Bottom, visible) : lineUnit(d, Edge::Top, visible);
    if (std::abs(extra) == kNoLineUnit) {
        return;
    }
    std::int32_t none = 0;
    te_scroll_core(d, &none, &extra, false, false, false, drawMode);
}

// Finds the scroll position for a vertical bar value, laying out only as many chunks as the target
// view needs. With no chunks the result is 0.
std::int32_t verticalTarget(TeDocument* d, std::int16_t value)
{
    TeRect extent{};
    std::int32_t hMax = 0;
    std::int32_t vMax = 0;
    te_scroll_limits(d, &extent, &hMax, &vMax);
    std::int32_t reported = d->reportedScroll[3] > 0 ? d->reportedScroll[3] : vMax / te_scroll_divisor(extent.bottom);
    // The value's share of the bar's range, in 16-bit fixed point. It is taken once from the
    // original value, so repeated rescaling does not add up rounding errors.
    const std::int64_t fraction = reported > 0 ? (std::int64_t{value} << 16) / reported : 0;
    std::int32_t position = 0;
    const TeRect visible = te_visible_logical(d);
    const std::int32_t count = te_record_count(d->chunks);
    for (std::int32_t i = 0; i < count; ++i) {
        if (count > 1 && d->hooks.progress) {
            d->hooks.progress(d, 0, i, count);
        }
        te_compute_chunk_lines(d, te_chunk_record(d, i), nullptr, false);
        te_scroll_limits(d, &extent, &hMax, &vMax);
        const std::int32_t divisor = te_scroll_divisor(extent.bottom);
        const std::int32_t nowReported = vMax / divisor;
        // Keeps the share when layout changes the range: value 50 of 100 is a fraction of 32768,
        // and with a new range of 120 it becomes 60.
        if (nowReported != reported && reported > 0) {
            value = static_cast<std::int16_t>((fraction * nowReported + 0x8000) >> 16);
            reported = nowReported;
        }
        position = te_scroll_position_of(value, vMax, divisor);
        // Once the laid-out text reaches the bottom of the view at the target position, later
        // chunks are not needed for it.
        if (te_chunk_record(d, i)->bounds.bottom - position >= visible.bottom) {
            break;
        }
    }
    // Reports completion even when the loop stopped early.
    if (count > 1 && d->hooks.progress) {
        d->hooks.progress(d, 0, count, count);
    }
    return position;
}

} // namespace

void te_scroll_by_units(TeMemHandle document, std::int16_t horizontalCode, std::int16_t verticalCode, int drawMode)
{
    TeDocument* d = te_lock_document(document);
    TeRect extent{};
    std::int32_t hMax = 0;
    std::int32_t vMax = 0;
    te_scroll_limits(d, &extent, &hMax, &vMax);
    const TeRect visible = te_visible_in_document(d);
    std::int32_t h = horizontalAmount(d, horizontalCode, visible, hMax);
    std::int32_t v = verticalAmount(d, verticalCode, visible, vMax);
    // Tells the core that the request reaches the limit. The sum is taken in 64 bits because a
    // position plus a maximum may not fit in 32.
    const bool hToMax = std::int64_t{d->scrollH} - h >= hMax;
    const bool vToMax = std::int64_t{d->scrollV} - v >= vMax;
    te_scroll_core(d, &h, &v, hToMax, vToMax, true, drawMode == 1 ? 9 : drawMode);
    te_unlock_document(document);
}

void te_scroll_to_bar_values(TeMemHandle document, std::int16_t horizontal, std::int16_t vertical, bool lineSnap,
                             int drawMode)
{
    TeDocument* d = te_lock_document(document);
    // An empty text at the origin, asked for the origin, stays where it is: finding the target would
    // lay its lines out first, and a pooled text is sent back to the top each time it is emptied.
    if (horizontal == 0 && vertical == 0 && d->scrollH == 0 && d->scrollV == 0 && d->textLength == 0) {
        te_unlock_document(document);
        return;
    }
    const std::int32_t mode = drawMode == 1 ? 9 : drawMode;
    // Position and drawing lag are kept from before the search, which changes the scroll without
    // showing it.
    const TePoint before{d->scrollV, d->scrollH};
    const TePoint lag = d->drawingLag;
    // The target is found by scrolling without drawing; the caret keeps its place once, in the scroll shown.
    const std::uint32_t keepsPlace = d->layout.flags & kTeLayoutCaretKeepsPlace;
    d->layout.flags &= ~kTeLayoutCaretKeepsPlace;
    const std::int32_t vTarget = verticalTarget(d, vertical);
    TeRect extent{};
    std::int32_t hMax = 0;
    std::int32_t vMax = 0;
    // Read only now, because finding the vertical target may have laid out more text and changed
    // both limits.
    te_scroll_limits(d, &extent, &hMax, &vMax);
    const std::int32_t hTarget = te_scroll_position_of(horizontal, hMax, te_scroll_divisor(extent.right));
    std::int32_t h = d->scrollH - hTarget;
    std::int32_t v = d->scrollV - vTarget;
    te_scroll_core(d, &h, &v, hTarget >= hMax, vTarget >= vMax, false, 0);
    // A view at the maximum is not aligned, which would pull it away from the end of the text.
    if (lineSnap && v != 0 && vTarget < vMax) {
        snapToLine(d, v, 0);
    }
    // Put back before the visible scroll, so the caret rule applies to that one alone. If the flag
    // was clear, nothing is added.
    d->layout.flags |= keepsPlace;
    if (d->scrollV != before.v || d->scrollH != before.h) {
        // Shown as one scroll from where the view stood.
        const TePoint after{d->scrollV, d->scrollH};
        // The old position is set again and the whole way is done in one step: from 100 to 340, dv
        // is -240.
        d->scrollV = before.v;
        d->scrollH = before.h;
        d->drawingLag = lag;
        std::int32_t dh = before.h - after.h;
        std::int32_t dv = before.v - after.v;
        te_scroll_core(d, &dh, &dv, true, true, false, mode);
    }
    te_unlock_document(document);
}

// Scrolls just far enough to bring the caret's place at an offset into view and tells whether the
// core moved. An axis on which the caret is already visible stays put, even if the margin is not
// met.
bool te_scroll_to_offset(TeMemHandle document, std::int32_t offset, std::int32_t horizontalMargin,
                         std::int32_t verticalMargin, bool lineSnap, int drawMode)
{
    TeDocument* d = te_lock_document(document);
    const std::uint32_t keepsPlace = d->layout.flags & kTeLayoutCaretKeepsPlace;
    d->layout.flags &= ~kTeLayoutCaretKeepsPlace;
    TeSelectionEnd end{};
    // Offsets outside the text are taken to its nearest end.
    end.offset = std::clamp(offset, 0, d->textLength);
    te_compute_selection_end(d, &end);
    const TeTextChunk* chunk = te_end_chunk(d, end, nullptr);
    const TeLineMark piece = te_chunk_marks(chunk)[end.lineIndex];
    TeRect caret{piece.rect.top - 1, piece.rect.left + end.caretX, piece.rect.bottom + 1, piece.rect.left + end.caretX + 1};
    const TeRect visible = te_visible_in_document(d);
    const std::int32_t height = visible.bottom - visible.top;
    const std::int32_t width = visible.right - visible.left;
    // A caret taller than the view can never fit, so its middle line stands in for it.
    if (caret.bottom - caret.top > height) {
        const std::int32_t middle = (caret.top + caret.bottom) / 2;
        caret.top = caret.bottom = middle;
        verticalMargin = 0;
    }
    // Margins too large for the view are dropped. At a height of 300 that means a caret over 75 or
    // a margin over 100.
    if (caret.bottom - caret.top > height / 4 || verticalMargin > height / 3) {
        verticalMargin = 0;
    }
    horizontalMargin = std::min(horizontalMargin, width / 2);
    std::int32_t v = 0;
    std::int32_t h = 0;
    if (!(d->attributes2 & kTeAttr2NoVerticalShow)) {
        if (caret.bottom > visible.bottom) {
            // With the view's bottom at 500, the caret's at 520 and a margin of 10, v is -30: the
            // view goes down until the caret stands 10 above the edge.
            v = visible.bottom - verticalMargin - caret.bottom;
        } else if (caret.top < visible.top) {
            v = verticalMargin + visible.top - caret.top;
        }
    }
    if (!(d->attributes2 & kTeAttr2NoHorizontalShow)) {
        if (caret.right > visible.right) {
            h = visible.right - horizontalMargin - caret.right;
        } else if (caret.left < visible.left) {
            h = horizontalMargin + visible.left - caret.left;
        }
    }
    bool moved = false;
    if (v != 0 || h != 0) {
        moved = te_scroll_core(d, &h, &v, false, false, true, drawMode);
        d->caretPoint = TePoint{};
        if (lineSnap) {
            snapToLine(d, v, drawMode);
        }
    }
    d->layout.flags |= keepsPlace;
    te_unlock_document(document);
    return moved;
}

// The directions 1, 0 and -1 serve directly as unit codes, so each call scrolls by one line or
// step.
void te_default_auto_scroll(TeDocument* d, int horizontal, int vertical, TePoint* point, int drawMode)
{
    const TePoint before{d->scrollV, d->scrollH};
    te_scroll_by_units(d->self, static_cast<std::int16_t>(horizontal), static_cast<std::int16_t>(vertical), drawMode);
    // The pointer's place is shifted against the scroll: when scrollV grows from 100 to 116, the
    // point's v drops by 16.
    if ((d->attributes & kTeAttrResetScroll) && point) {
        point->v -= d->scrollV - before.v;
        point->h -= d->scrollH - before.h;
    }
}
