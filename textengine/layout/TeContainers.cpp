// Page containers and the routines the line builder uses to place lines in them.
#include "TeContainers.h"

#include "TeBoundaries.h"
#include "TeCharPosCache.h"
#include "TeChunks.h"
#include "TeDisplayLine.h"
#include "TeDocument.h"
#include "TeFormats.h"
#include "TeLayoutAndFormatFlags.h"
#include "TeLineBuilder.h"
#include "TeRects.h"
#include "TeScaling.h"
#include "TeViewGeometry.h"

#include <algorithm>
#include <climits>
#include <numeric>
#include <cstdlib>

namespace {


// Converts between container numbers, counted through repeated pages, and rectangles or points,
// and works out how much of a line's band the containers and exclusions leave for text. The page
// area's bounds plus the layout's gaps give the step from one repetition to the next;
// index-to-shift and point-to-repetition both rest on that step, so they must go on sharing it.
// Shapes are also turned into text ranges by way of the display lines they meet. Rescaling changes
// shapes and formats together and then marks the chunks changed, since their lines were laid out
// for the old sizes.
TePoint repetitionStep(TeDocument* d)
{
    TeRect bounds{};
    te_rect_set_bounds(d->pageArea, &bounds);
    // The gap belongs to the step, so a point in the gap after a page still counts to that page. A
    // page 800 high with a vertical gap of 20 repeats at 820.
    return TePoint{bounds.bottom - bounds.top + d->layout.verticalGap, bounds.right - bounds.left + d->layout.horizontalGap};
}

// Repetition 0 is the page area itself and gets no shift. With a step of 820 and only the down
// flag set, repetition 2 moves by 1640 down and 0 across; with both flags set it moves both ways
// at once.
TePoint repetitionShift(TeDocument* d, std::int32_t repetition)
{
    const TePoint step = repetitionStep(d);
    return TePoint{(d->layout.flags & kTeLayoutRepeatDown) ? repetition * step.v : 0,
                   (d->layout.flags & kTeLayoutRepeatAcross) ? repetition * step.h : 0};
}

// A rectangle of the shape moved by a repetition's shift.
TeRect shiftedRect(TeRectSet shape, std::int32_t index, const TePoint& shift)
{
    TeRect r = te_rect_set_rect(shape, index);
    te_shift_rect(&r, shift.h, shift.v);
    return r;
}

// An empty page area never counts as repeating, so an index can be divided by the container count
// once this holds.
bool repeats(TeDocument* d)
{
    return (d->layout.flags & kTeLayoutRepeats) != 0 && te_rect_set_count(d->pageArea) > 0;
}

// Positions before the origin fall to repetition 0, and a step of zero or less gives 0 instead of
// a division. With origin 0 and step 820, position 1700 is in repetition 2.
std::int32_t repetitionOf(std::int32_t position, std::int32_t origin, std::int32_t step)
{
    return step > 0 ? std::max((position - origin) / step, 0) : 0;
}

// Mark offsets count from the chunk's begin. In a chunk that begins at 100 with marks at 0, 12 and
// 30, offset 115 is 15 in the chunk and gives the mark at 12.
const TeLineMark* markHolding(const TeTextChunk* chunk, std::int32_t offset)
{
    const std::int32_t count = te_record_count(chunk->lineMarks);
    const auto* marks = static_cast<const TeLineMark*>(te_record_pointer(chunk->lineMarks, 0, false));
    // The first mark is the answer when no mark starts at or before the offset, so the chunk needs
    // at least one.
    const TeLineMark* found = &marks[0];
    for (std::int32_t i = 0; i < count && marks[i].flags != kTeMarkTerminator; ++i) {
        if (marks[i].offset <= offset - chunk->begin) {
            found = &marks[i];
        }
    }
    return found;
}

// True when the two overlap or the gap between them is too narrow to hold text. With a minimum of
// 20, a span 100 to 200 and a cut 215 to 260 are near, as only 15 lies between them.
bool nearSpan(const TeRect& span, const TeRect& cut, std::int32_t minimumWidth)
{
    return std::abs(span.left - cut.right) <= minimumWidth || std::abs(span.right - cut.left) <= minimumWidth ||
           (span.left < cut.right && cut.left < span.right);
}

// The key is the exclusion rectangle's index in its set, so the entries depend on the order of
// that set.
bool anchoredAt(TeDocument* d, std::int32_t key, std::int32_t textOffset)
{
    const std::int32_t count = te_record_count(d->rangeList);
    const auto* entries = static_cast<const TeRangeKey*>(te_record_pointer(d->rangeList, 0, false));
    for (std::int32_t i = 0; i < count; ++i) {
        if (entries[i].offset == textOffset && entries[i].key == key) {
            return true;
        }
    }
    return false;
}

// Scales about the given origin, which itself stays in place.
void scaleShape(TeRectSet shape, std::int32_t factor, const TePoint& origin)
{
    const std::int32_t count = te_record_count(shape);
    auto* rects = static_cast<TeRect*>(te_record_pointer(shape, 0, false));
    const TeScale scale{origin.h, origin.v, factor};
    // Record 0 is left out of the scaling; the bounds are rebuilt from the scaled rectangles after
    // the loop.
    for (std::int32_t i = 1; i < count; ++i) {
        te_scale_rect(&scale, nullptr, &rects[i]);
    }
    te_recompute_bounds(shape);
}

// The factor from one packed resolution to another by their horizontal halves, reduced so that
// both fit a factor's 16-bit halves; 0 when there is nothing to scale.
std::int32_t resolutionFactor(std::int32_t oldResolution, std::int32_t newResolution)
{
    std::int32_t from = (static_cast<std::uint32_t>(oldResolution) >> 16) & 0xFFFF;
    std::int32_t to = (static_cast<std::uint32_t>(newResolution) >> 16) & 0xFFFF;
    if (from == 0 || to == 0 || from == to) {
        return 0;
    }
    // Without the reduction, common resolutions would still fit, but large ones might not. From 96
    // to 144 the common divisor is 48, which leaves 3 over 2.
    const std::int32_t common = std::gcd(from, to);
    from /= common;
    to /= common;
    // A ratio that does not fit even when reduced answers 0, which the caller takes as no scaling
    // at all rather than scaling by a truncated factor.
    if (from > 0x7FFF || to > 0x7FFF) {
        return 0;
    }
    return te_make_scale_factor(static_cast<std::int16_t>(to), static_cast<std::int16_t>(from));
}

// The document offset nearest to x on a display line.
std::int32_t offsetAtX(TeDocument* d, const TeDisplayLine& line, std::int32_t x)
{
    // An x beyond the last piece stays with the last piece, so the line must have at least one.
    std::size_t k = 0;
    while (k + 1 < line.pieces.size() && x >= line.pieces[k].m.rect.right) {
        ++k;
    }
    const TeLinePiece& piece = line.pieces[k];
    const std::int32_t characters = piece.end - piece.start;
    // Measuring starts from the piece's left edge, so the positions can be compared with x
    // directly. There is one more position than characters, the last being the edge after the
    // final character.
    const TeMemHandle handle = te_measure_piece(d, te_chunk_record(d, piece.chunk), piece.mark, characters,
                                                piece.m.rect.left, te_piece_extra(&piece.m));
    const auto* positions = static_cast<const std::int32_t*>(te_record_pointer(handle, 0, false));
    std::int32_t best = 0;
    for (std::int32_t i = 0; i <= characters; ++i) {
        // A tie keeps the earlier offset: with positions 10, 18 and 30, x 24 gives 1 and x 25
        // gives 2.
        if (std::abs(positions[i] - x) < std::abs(positions[best] - x)) {
            best = i;
        }
    }
    // The measured positions belong to this function, and the pointer into them must not be used
    // after this.
    te_dispose_memory(handle);
    return piece.start + best;
}

} // namespace

void te_rect_set_to_ranges(TeDocument* d, TeRectSet shape, std::vector<TeRange>* ranges)
{
    ranges->clear();
    TeRect bounds{};
    te_rect_set_bounds(shape, &bounds);
    // Lines have to be computed first, because chunk bounds, marks and piece rectangles are all
    // read below.
    te_compute_lines_through(d, -1);
    for (std::int32_t c = 0; c < te_record_count(d->chunks); ++c) {
        const TeTextChunk* chunk = te_chunk_record(d, c);
        // A chunk whose last line runs on may have that line's other pieces in the shape.
        const bool meets = te_sect_rect(&chunk->bounds, &bounds, nullptr) || (chunk->layoutFlags & kTeChunkEndsInParagraph);
        if (!meets || (chunk->layoutFlags & kTeChunkAllHidden)) {
            continue;
        }
        for (std::int32_t m = 0; te_chunk_marks(te_chunk_record(d, c))[m].flags != kTeMarkTerminator; ++m) {
            // A display line is handled once, from its first piece, even when later chunks hold
            // the rest of it.
            if (!(te_chunk_marks(te_chunk_record(d, c))[m].flags & kTeMarkLineFirst)) {
                continue;
            }
            const TeDisplayLine shown = te_display_line(d, c, m);
            TeRect line = shown.first().m.rect;
            for (const TeLinePiece& piece : shown.pieces) {
                line = te_hull_rect(&line, &piece.m.rect);
            }
            // The inset keeps a shape that merely touches a line's edge from selecting it. A line
            // band from 50 to 70 is tested as 51 to 69, so a rectangle starting at 70 misses it.
            te_inset_rect(&line, 1, 1);
            for (std::int32_t i = 0; i < te_rect_set_count(shape); ++i) {
                const TeRect area = te_rect_set_rect(shape, i);
                TeRect cut{};
                if (!te_sect_rect(&line, &area, &cut)) {
                    continue;
                }
                TeRange range{shown.start(), shown.end()};
                // The test uses the inset line, so a line that sticks out of the area by a single
                // unit still gives its whole text.
                if (!te_rect_contains(&area, &line)) {
                    range = TeRange{offsetAtX(d, shown, cut.left), offsetAtX(d, shown, cut.right)};
                }
                // Taking the larger end keeps a range that lies within the last one from
                // shortening it. The ranges 10 to 20 and 20 to 35 become 10 to 35.
                if (!ranges->empty() && range.start <= ranges->back().end) {
                    ranges->back().end = std::max(ranges->back().end, range.end);
                } else if (range.start < range.end) {
                    ranges->push_back(range);
                }
            }
        }
    }
}

// With three containers on a page that repeats, index 7 is container 1 of repetition 2. Without
// repetition, or for a negative index, the index comes back unchanged, so the result may lie
// outside the page area.
std::int32_t te_container_offset(TeDocument* d, std::int32_t index, TePoint* offset)
{
    const std::int32_t perPage = te_rect_set_count(d->pageArea);
    if (offset) {
        *offset = TePoint{};
    }
    if (!repeats(d) || perPage <= 0 || index < 0) {
        return index;
    }
    if (offset) {
        *offset = repetitionShift(d, index / perPage);
    }
    return index % perPage;
}

void te_container_rect(TeDocument* d, std::int32_t index, TeRect* out)
{
    TePoint shift{};
    // An index outside the page area is clamped to its first or last container; with no containers
    // the result is an empty rectangle.
    const std::int32_t base = te_container_offset(d, index, &shift);
    const std::int32_t count = te_rect_set_count(d->pageArea);
    *out = count > 0 ? te_rect_set_rect(d->pageArea, std::clamp(base, 0, count - 1)) : TeRect{};
    te_shift_rect(out, shift.h, shift.v);
}

bool te_containers_side_by_side(TeDocument* d)
{
    if (d->layout.flags & kTeLayoutVisibleAreaOnly) {
        return false;
    }
    if (repeats(d) && (d->layout.flags & kTeLayoutRepeatAcross)) {
        return true;
    }
    const std::int32_t count = te_rect_set_count(d->pageArea);
    for (std::int32_t i = 0; i < count; ++i) {
        const TeRect a = te_rect_set_rect(d->pageArea, i);
        for (std::int32_t j = i + 1; j < count; ++j) {
            const TeRect b = te_rect_set_rect(d->pageArea, j);
            // The comparisons are strict, so containers stacked with one's bottom equal to the
            // other's top are not side by side.
            if (a.top < b.bottom && b.top < a.bottom) {
                return true;
            }
        }
    }
    return false;
}

// The tops are taken with their repetition shifts applied, so they compare directly with positions
// in the document.
std::int32_t te_later_containers_top(TeDocument* d, std::int32_t container)
{
    const std::int32_t perPage = te_rect_set_count(d->pageArea);
    std::int32_t top = INT32_MAX;
    if (perPage <= 1 && !(repeats(d) && (d->layout.flags & kTeLayoutRepeatAcross))) {
        return top;
    }
    if (d->layout.flags & kTeLayoutVisibleAreaOnly) {
        return top;
    }
    // The rest of its page and, where pages repeat across, the page beside it, whose containers
    // stand as high as those of every page after it.
    const std::int32_t page = std::max(container, 0) / std::max(perPage, 1);
    const bool across = repeats(d) && (d->layout.flags & kTeLayoutRepeatAcross);
    // With two containers on a page and container 2 given, the page is 1. Repeating down only, the
    // search ends before 4 and looks at 3; repeating across, it ends before 6 and looks at 3, 4
    // and 5.
    const std::int32_t end = repeats(d) ? (page + (across ? 2 : 1)) * perPage : perPage;
    // A container of -1 starts the search at 0, so the whole first page is looked at.
    for (std::int32_t j = std::max(container + 1, 0); j < end; ++j) {
        TeRect r{};
        te_container_rect(d, j, &r);
        top = std::min(top, r.top);
    }
    return top;
}

// A shift of -1 asks for the first container and ignores the offset. Zero or more takes the
// offset's container and moves the result right by that much.
void te_page_rect_at(TeDocument* d, std::int32_t offset, std::int32_t shift, TeRect* out)
{
    std::int32_t container = 0;
    if (shift != -1) {
        const TeTextChunk* chunk = te_chunk_at_offset(d, offset, nullptr, true, false);
        // The container number is copied out before the chunks are unlocked, as the chunk pointer
        // is not to be used after that.
        container = markHolding(chunk, offset)->container;
        te_unlock_memory(d->chunks);
    }
    te_container_rect(d, container, out);
    if (shift >= 0) {
        out->left += shift;
        out->right += shift;
    }
}

// Answers the index within one repetition and reports the repetition's shift separately, unlike
// te_container_holding, whose index counts through repetitions. Either output may be null.
std::int32_t te_container_at(TeDocument* d, const TePoint* point, std::int32_t* index, TePoint* offset)
{
    const std::int32_t count = te_rect_set_count(d->pageArea);
    TePoint shift{};
    if (repeats(d)) {
        TeRect bounds{};
        te_rect_set_bounds(d->pageArea, &bounds);
        const TePoint step = repetitionStep(d);
        const std::int32_t down =
            (d->layout.flags & kTeLayoutRepeatDown) ? repetitionOf(point->v, bounds.top, step.v) : 0;
        const std::int32_t across =
            (d->layout.flags & kTeLayoutRepeatAcross) ? repetitionOf(point->h, bounds.left, step.h) : 0;
        shift = TePoint{down * step.v, across * step.h};
    }
    // A point in no container, such as one in a gap, gets container 0 of its repetition, so the
    // answer alone does not prove a hit.
    std::int32_t found = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        const TeRect r = shiftedRect(d->pageArea, i, shift);
        if (te_point_in_rect(point, &r)) {
            found = i;
            break;
        }
    }
    if (index) {
        *index = found;
    }
    if (offset) {
        *offset = shift;
    }
    return found;
}

std::int32_t te_container_holding(TeDocument* d, const TePoint* point)
{
    const std::int32_t count = te_rect_set_count(d->pageArea);
    if (count <= 0 || (d->layout.flags & kTeLayoutVisibleAreaOnly)) {
        return -1;
    }
    std::int32_t repetition = 0;
    if (repeats(d)) {
        TeRect bounds{};
        te_rect_set_bounds(d->pageArea, &bounds);
        const TePoint step = repetitionStep(d);
        const bool down = (d->layout.flags & kTeLayoutRepeatDown) != 0;
        // One direction is enough to find the repetition; down is used when both are set.
        repetition = down ? repetitionOf(point->v, bounds.top, step.v) : repetitionOf(point->h, bounds.left, step.h);
    }
    for (std::int32_t i = 0; i < count; ++i) {
        TeRect r{};
        te_container_rect(d, repetition * count + i, &r);
        if (!repeats(d) && i == count - 1) {
            r.bottom = INT_MAX;
        }
        if (te_point_in_rect(point, &r)) {
            return repetition * count + i;
        }
    }
    return -1;
}

// Sets the line's left and right to the width shared by the containers it reaches through,
// starting at the given one. The line's top is not checked. On failure the edges may already have
// been changed, so they are of use only when this answers true.
bool te_fit_line_in_containers(TeRectSet pageArea, TeRect* line, std::int32_t minimumWidth, std::int32_t* container,
                               const TePoint* offset)
{
    const std::int32_t count = te_rect_set_count(pageArea);
    std::int32_t at = *container;
    if (at < 0 || at >= count) {
        return false;
    }
    const TePoint shift = offset ? *offset : TePoint{};
    TeRect c = shiftedRect(pageArea, at, shift);
    line->left = c.left;
    line->right = c.right;
    while (c.bottom < line->bottom) {
        if (at + 1 >= count) {
            return false;
        }
        const TeRect next = shiftedRect(pageArea, at + 1, shift);
        // A line may run on only into a container that starts exactly where the last one ends; a
        // gap or a step back up ends the search.
        if (next.top != c.bottom) {
            return false;
        }
        // Containers 0 to 400 and 50 to 400, stacked at 100, leave a line with bottom 120 the
        // edges 50 to 400.
        line->left = std::max(line->left, next.left);
        line->right = std::min(line->right, next.right);
        if (line->right - line->left < minimumWidth) {
            return false;
        }
        c = next;
        ++at;
    }
    return line->right - line->left >= minimumWidth;
}

// Narrows the line itself where an exclusion leaves too little room at either end, besides
// collecting the spans.
std::int32_t te_exclusions_on_line(TeDocument* d, TeRect* line, std::int32_t minimumWidth, std::int32_t* lowestBottom,
                                   std::int32_t textOffset, std::vector<TeRect>* spans)
{
    spans->clear();
    TeRect bounds{};
    te_rect_set_bounds(d->exclusionArea, &bounds);
    const TePoint shift{};
    // On this path spans stays empty, without an end marker, and lowestBottom is not written, so a
    // caller has to look at the count first.
    if (te_rect_set_is_empty(d->exclusionArea) || !te_sect_rect(&bounds, line, nullptr)) {
        return 0;
    }
    const std::int32_t far = INT32_MAX - line->top;
    // The end marker has no size and stands one past the line's right edge as it was on entry,
    // before narrowing.
    spans->push_back(TeRect{far, line->right + 1, far, line->right + 1});
    *lowestBottom = far;
    for (std::int32_t i = 0; i < te_rect_set_count(d->exclusionArea); ++i) {
        if (anchoredAt(d, i, textOffset)) {
            continue;
        }
        const TeRect r = shiftedRect(d->exclusionArea, i, shift);
        TeRect cut{};
        if (!te_sect_rect(&r, line, &cut)) {
            continue;
        }
        *lowestBottom = std::min(*lowestBottom, r.bottom);
        // With a line from 0 to 500, a cut from 10 to 120 and a minimum of 40, the 10 on the left
        // is too narrow and the line starts at 120. Later rectangles are cut against the line as
        // narrowed so far.
        if (cut.left - line->left < minimumWidth) {
            line->left = cut.right;
        }
        if (line->right - cut.right < minimumWidth) {
            line->right = cut.left;
        }
        // The marker at the end is kept out of the search, since a cut merged into it would
        // destroy it.
        const auto near = std::find_if(spans->begin(), spans->end() - 1,
                                       [&](const TeRect& s) { return nearSpan(s, cut, minimumWidth); });
        if (near != spans->end() - 1) {
            te_union_rect(&*near, &cut, &*near);
        } else {
            // The marker is copied before the new cut takes its slot, and then goes back to the
            // end.
            const TeRect marker = spans->back();
            spans->back() = cut;
            spans->push_back(marker);
        }
    }
    std::sort(spans->begin(), spans->end() - 1, [](const TeRect& a, const TeRect& b) { return a.left < b.left; });
    return static_cast<std::int32_t>(spans->size()) - 1;
}

void te_rescale_document(TeDocument* d, std::int32_t oldResolution, std::int32_t newResolution, bool pages)
{
    const std::int32_t factor = resolutionFactor(oldResolution, newResolution);
    // Nothing is marked changed here, so an unchanged or unusable resolution costs no new layout.
    if (factor == 0) {
        return;
    }
    const TePoint origin = d->target.deviceOrigin;
    scaleShape(d->exclusionArea, factor, origin);
    if (pages) {
        scaleShape(d->pageArea, factor, origin);
    }
    for (std::int32_t i = 0; i < te_record_count(d->paraFormats); ++i) {
        te_scale_para_format(te_para_format_record(d, i), factor);
    }
    for (std::int32_t i = 0; i < te_record_count(d->charFormats); ++i) {
        te_scale_char_format(te_char_format_record(d, i), factor);
    }
    // This follows the format scaling, so that lines computed afterwards use the new sizes.
    te_mark_chunks_changed(d, 0, -1);
    TeRect page{};
    // The bounds follow the page area whether or not it was scaled; their bottom is not set here.
    te_rect_set_bounds(d->pageArea, &page);
    d->bounds.top = page.top;
    d->bounds.left = page.left;
    d->bounds.right = page.right;
}
