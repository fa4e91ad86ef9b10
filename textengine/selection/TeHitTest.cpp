// The default hit test: the chunk, display line and piece under a point, and the character boundary nearest to it.
#include "TeLayoutAndFormatFlags.h"
#include "TeSelection.h"

#include "TeBoundaries.h"
#include "TeCharPosCache.h"
#include "TeChunks.h"
#include "TeContainers.h"
#include "TeDirection.h"
#include "TeDisplayLine.h"
#include "TeDocument.h"
#include "TeFormats.h"
#include "TeLineBuilder.h"
#include "TeRectSet.h"
#include "TeRects.h"
#include "TeRuns.h"
#include "TeViewGeometry.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

bool usable(const TeTextChunk* chunk)
{
    return !(chunk->layoutFlags & (kTeChunkBeyondPage | kTeChunkAllHidden | kTeChunkNeedsLayout));
}

// How far a point lies outside a rectangle, across, down or both (the larger of the two).
std::int64_t distance(const TePoint& p, const TeRect& r, bool horizontal, bool vertical)
{
    std::int64_t dv = 0;
    std::int64_t dh = 0;
    if (vertical) {
        dv = p.v < r.top ? std::int64_t{r.top} - p.v : (p.v >= r.bottom ? std::int64_t{p.v} - r.bottom + 1 : 0);
    }
    if (horizontal) {
        dh = p.h < r.left ? std::int64_t{r.left} - p.h : (p.h >= r.right ? std::int64_t{p.h} - r.right + 1 : 0);
    }
    return std::max(dv, dh);
}

// Lays chunks out from the first until one below the point after which no text can come back up
// beside it; the index of the last usable one, -1 for none.
std::int32_t layOutTo(TeDocument* d, const TePoint& p)
{
    std::int32_t lastUsable = -1;
    for (std::int32_t i = 0; i < te_record_count(d->chunks); ++i) {
        te_compute_chunk_lines(d, te_chunk_record(d, i), nullptr, false);
        const TeTextChunk* chunk = te_chunk_record(d, i);
        if (!usable(chunk)) {
            continue;
        }
        lastUsable = i;
        if (chunk->bounds.top > p.v && te_later_containers_top(d, chunk->lastLine.container) > p.v) {
            break;
        }
    }
    return lastUsable;
}

struct Limits {
    std::int32_t top;
    std::int32_t left;
    std::int32_t bottom;
    std::int32_t right;
};

Limits limitsFor(TeDocument* d, const TePoint& p, std::int32_t lastUsable)
{
    TeRect page{};
    te_rect_set_bounds(d->pageArea, &page);
    Limits limits{d->bounds.top, page.left, d->bounds.bottom, page.right};
    if (page.left == page.right) {
        limits.left = d->bounds.left;
        limits.right = d->bounds.right;
    }
    if ((d->layout.flags & kTeLayoutRepeats) && lastUsable >= 0) {
        const TeTextChunk* chunk = te_chunk_record(d, lastUsable);
        TeRect container{};
        te_container_rect(d, chunk->lastLine.container, &container);
        if (te_point_in_rect(&p, &container)) {
            limits.left = container.left;
            limits.right = container.right;
            limits.bottom = chunk->lastLine.rect.bottom;
        }
    }
    return limits;
}

// The point moved inside the limits vertically; a point above or below them goes to a line's end.
TePoint pinned(TeDocument* d, TePoint p, const Limits& limits)
{
    const bool rtl = d->direction == -1;
    if (p.v >= limits.bottom) {
        p.v = limits.bottom - 1;
        p.h = rtl ? limits.left : limits.right;
    } else if (p.v < limits.top) {
        p.v = limits.top + 1;
        p.h = rtl ? limits.right : limits.left;
    }
    return p;
}

// Rectangles leave out their right edge: a point on it belongs to no line, and the search for
// the nearest one could then take the line above as readily as the line under the point.
TePoint insideColumn(TePoint p, const Limits& limits)
{
    p.h = std::clamp(p.h, limits.left, std::max(limits.left, limits.right - 1));
    return p;
}

// A line's rectangle: across its column, and as far as its pieces reach past it (blanks hanging
// past the column's edge).
TeRect lineRect(TeDocument* d, const TeLineMark* marks, std::int32_t first, std::int32_t last)
{
    TeRect container{};
    te_container_rect(d, marks[first].container, &container);
    TeRect r{marks[first].rect.top, container.left, marks[first].rect.bottom, container.right};
    for (std::int32_t k = first; k <= last; ++k) {
        r.left = std::min(r.left, marks[k].rect.left);
        r.right = std::max(r.right, marks[k].rect.right);
        r.bottom = std::max(r.bottom, marks[k].rect.bottom);
    }
    return r;
}

// How far a line's rectangle lies from the point, doubled, one more where it lies above or below
// it: of lines as near, the one at the point's height (beside two columns' lines in the gap between
// them, the line the point is level with).
std::int64_t lineDistance(const TePoint& p, const TeRect& r)
{
    return distance(p, r, true, true) * 2 + (distance(p, r, false, true) > 0 ? 1 : 0);
}

// The display line nearest to the point, over the lines of the chunks, laid out as far as a nearer
// line may still come: a line's rectangle spans its column, so a point beside or past a short line
// finds that line whatever chunk holds the lines around it. A point inside a container finds a line
// of that container where it holds any: beside another column's line, the writer clicked in this
// one. A line that runs on into the next chunk is measured whole; the next chunk's part of it is not
// a line of its own. Lines of hidden text only are passed over, unless no line came before.
TeDisplayLine nearestLine(TeDocument* d, const TePoint& p)
{
    const std::int32_t holding = te_container_holding(d, &p);
    std::int32_t bestChunk = -1;
    std::int32_t bestMark = 0;
    std::int64_t bestDistance = INT64_MAX;
    bool bestThere = false;
    for (std::int32_t i = 0; i < te_record_count(d->chunks); ++i) {
        te_compute_chunk_lines(d, te_chunk_record(d, i), nullptr, false);
        const TeTextChunk* chunk = te_chunk_record(d, i);
        if (!usable(chunk)) {
            continue;
        }
        // Below the point, with no text after it higher up, and farther than the nearest line found:
        // no line from here on is nearer, nor (past the point's container) in it.
        const std::int32_t from = std::min(chunk->bounds.top, te_later_containers_top(d, chunk->lastLine.container));
        const bool pastHolding = holding < 0 || bestThere || te_chunk_marks(chunk)[0].container > holding;
        if (bestChunk >= 0 && from > p.v && pastHolding &&
            lineDistance(p, TeRect{from, p.h, from + 1, p.h + 1}) >= bestDistance) {
            break;
        }
        const TeLineMark* marks = te_chunk_marks(chunk);
        std::int32_t k = 0;
        if (te_chunk_continues_line(chunk) && te_line_runs_into(d, i)) {
            while (marks[k].flags != kTeMarkTerminator && !(marks[k].flags & kTeMarkLineFirst)) {
                ++k;
            }
        }
        for (; marks[k].flags != kTeMarkTerminator; k = te_line_last_piece(marks, k) + 1) {
            const std::int32_t last = te_line_last_piece(marks, k);
            TeRect r = lineRect(d, marks, k, last);
            const bool there = holding >= 0 && marks[k].container == holding;
            bool allHidden = true;
            if (marks[last].flags & kTeMarkContinues) {
                // As far as all of its pieces reach, in whatever chunks.
                const TeDisplayLine whole = te_display_line(d, i, k);
                r.bottom = std::max(r.bottom, whole.band.bottom);
                for (const TeLinePiece& piece : whole.pieces) {
                    allHidden = allHidden && (piece.m.flags & kTeMarkHidden);
                    r.left = std::min(r.left, piece.m.rect.left);
                    r.right = std::max(r.right, piece.m.rect.right);
                }
                chunk = te_chunk_record(d, i);
                marks = te_chunk_marks(chunk);
            } else {
                for (std::int32_t j = k; j <= last; ++j) {
                    allHidden = allHidden && (marks[j].flags & kTeMarkHidden);
                }
            }
            if (allHidden && bestDistance != INT64_MAX) {
                continue;
            }
            const std::int64_t s = lineDistance(p, r);
            if ((there && !bestThere) || (there == bestThere && s < bestDistance)) {
                bestChunk = i;
                bestMark = k;
                bestDistance = s;
                bestThere = there;
            }
        }
    }
    return bestChunk < 0 ? TeDisplayLine{} : te_display_line(d, bestChunk, bestMark);
}

// The piece of the display line nearest to the point, in whatever chunk it lies.
const TeLinePiece& nearestPiece(const TeDisplayLine& line, const TePoint& p)
{
    const TeLinePiece* best = &line.first();
    std::int64_t bestSteps = INT64_MAX;
    for (const TeLinePiece& piece : line.pieces) {
        if ((piece.m.flags & kTeMarkHidden) && &piece != &line.first()) {
            continue;
        }
        const std::int64_t s = distance(p, piece.m.rect, true, false);
        if (s < bestSteps) {
            best = &piece;
            bestSteps = s;
        }
    }
    return *best;
}

// The point's place across, in document units and, for a click, where the window has it: the
// carets are drawn at their document places taken to the window and rounded there, so only the
// window's own units tell which of two boundaries a click is nearer to as the writer sees it.
struct Aim {
    TePoint p;
    bool inWindow;
    std::int32_t windowH;
};

struct Candidate {
    std::int32_t offset;
    std::int32_t caretX;
    std::int64_t shown;  // how far from the point it is drawn (0 without a window point)
    std::int64_t distance;
    bool lineEnd;
};

// Nearer as drawn, and of two drawn as near, nearer in the document's finer units.
bool fartherThan(const Candidate& a, const Candidate& b)
{
    return a.shown != b.shown ? a.shown > b.shown : a.distance > b.distance;
}

Candidate candidate(TeDocument* d, const Aim& aim, std::int32_t offset, std::int32_t caretX, std::int32_t at, bool before,
                    bool lineEnd)
{
    const TePoint& p = aim.p;
    // Choosing the boundary before the point keeps to the document's units.
    std::int64_t shown = 0;
    if (aim.inWindow && !before) {
        shown = std::abs(std::int64_t{aim.windowH} - te_document_to_window(d, TePoint{p.v, at}).h);
    }
    return Candidate{offset, caretX, shown, std::abs(std::int64_t{p.h} - at), lineEnd};
}

// How many boundaries at the end of the piece are not offered: the break that ends a line (and a
// paragraph end's line feed with it) belongs to the line, the caret stands before it.
std::int32_t withheldAtEnd(TeDocument* d, const TeLineMark* marks, std::int32_t piece)
{
    const TeLineMark& mark = marks[piece];
    if (!(mark.flags & kTeMarkLineLast) || !(mark.flags & kTeMarkEndsAtBreak)) {
        return 0;
    }
    const bool pair = (d->attributes & kTeAttrLineFeedInParagraph) && (mark.flags & kTeMarkParagraphEnd) &&
                      (mark.flags & kTeMarkLineBreak);
    return pair ? 2 : 1;
}

Candidate choose(TeDocument* d, TeTextChunk* chunk, std::int32_t piece, const Aim& aim, bool before)
{
    const TePoint& p = aim.p;
    const TeLineMark* marks = te_chunk_marks(chunk);
    const TeLineMark mark = marks[piece];
    const std::int32_t start = chunk->begin + mark.offset;
    const std::int32_t count = marks[piece + 1].offset - mark.offset;
    Candidate best = candidate(d, aim, start, 0, before ? mark.rect.right : mark.rect.left, before, false);
    if (start >= d->textLength || count <= 0 || (mark.flags & kTeMarkHidden)) {
        return best;
    }
    const TeMemHandle positions = te_measure_piece(d, chunk, piece, count, 0, te_piece_extra(&mark));
    const auto* x = static_cast<const std::int32_t*>(te_record_pointer(positions, 0, false));
    const std::int32_t offered = count - withheldAtEnd(d, te_chunk_marks(chunk), piece);
    // A piece of nothing but the break that ends its line offers its start as that line's end
    // (where the line wraps before it; te_end_place decides).
    best.lineEnd = offered == 0 && (mark.flags & kTeMarkLineLast) && !(mark.flags & kTeMarkContinues);
    const bool edgeAtEnd = ((mark.flags & kTeMarkSplit) && !(mark.flags & kTeMarkHyphenBreak)) || (mark.flags & kTeMarkTab);
    for (std::int32_t i = 1; i <= offered; ++i) {
        const std::int32_t caretX = (i == count && edgeAtEnd) ? mark.rect.right - mark.rect.left : x[i];
        const std::int32_t at = mark.rect.left + caretX;
        if (before && at > p.h) {
            break;
        }
        const Candidate here = candidate(d, aim, start + i, caretX, at, before,
                                         i == offered && (mark.flags & kTeMarkLineLast) && !(mark.flags & kTeMarkContinues));
        // Of two as near, the later.
        if (!fartherThan(here, best)) {
            best = here;
        }
    }
    te_dispose_memory(positions);
    return best;
}

} // namespace

void te_default_hit_test(TeDocument* d, const TePoint* point, int flags, TeSelectionEnd* end)
{
    const std::uint16_t kept = static_cast<std::uint16_t>(end->flags & (kTeEndColumn | kTeEndColumnSentences | kTeEndByUnit));
    *end = TeSelectionEnd{};
    end->flags = kept;
    const bool inWindow = (flags & kTeHitWindowPoint) != 0;
    const TePoint given = inWindow ? te_window_to_document(d, *point) : *point;
    end->hitV = given.v;
    end->hitH = given.h;
    const std::int32_t lastUsable = layOutTo(d, given);
    if (lastUsable < 0) {
        return;
    }
    const Limits limits = limitsFor(d, given, lastUsable);
    const TePoint held = pinned(d, given, limits);
    const TePoint p = insideColumn(held, limits);
    // The boundaries are measured from the point itself when it lies right of the column: past a
    // line's end the writer means that end, and a blank the line wraps at may reach past the
    // column's edge, so that measured from the edge the boundary before the blank would be nearer.
    // A point moved into the text is measured where it was moved to.
    const TePoint aimed = held.h >= limits.right ? held : p;
    const Aim aim{aimed, inWindow, aimed.h == given.h ? point->h : te_document_to_window(d, aimed).h};
    const TeDisplayLine line = nearestLine(d, p);
    if (line.pieces.empty()) {
        return;
    }
    const TeLinePiece& hit = nearestPiece(line, p);
    std::int32_t index = hit.chunk;
    std::int32_t piece = hit.mark;
    TeTextChunk* chunk = te_chunk_record(d, index);
    const TeLineMark* marks = te_chunk_marks(chunk);
    bool before = (flags & kTeHitChooseBefore) != 0;
    std::int32_t start = chunk->begin + marks[piece].offset;
    if (start < d->textLength && (te_char_format_at(d, start)->flags & kTeFormatObject)) {
        end->flags |= kTeEndObjectHit;
        before = true;
    }
    Candidate best = choose(d, chunk, piece, aim, before);
    // The pieces after it on the line offer their boundaries as near: blanks hanging past the
    // line's end, in a piece (or a chunk) of their own, stand where the piece before ends. A piece
    // laid out elsewhere (in a right-to-left run, before it) is not beside the point.
    std::int32_t reached = hit.m.rect.right;
    for (std::size_t next = static_cast<std::size_t>(&hit - line.pieces.data()) + 1; !before && next < line.pieces.size();
         ++next) {
        const TeLinePiece& after = line.pieces[next];
        if (after.m.flags & kTeMarkHidden) {
            continue;
        }
        if (after.m.rect.left < reached) {
            break;
        }
        reached = after.m.rect.right;
        const Candidate further = choose(d, te_chunk_record(d, after.chunk), after.mark, aim, false);
        if (fartherThan(further, best)) {
            break;
        }
        best = further;
        index = after.chunk;
        piece = after.mark;
        start = after.start;
    }
    end->offset = best.offset;
    end->flags = static_cast<std::uint16_t>(best.lineEnd ? (end->flags | kTeEndAtLineEnd) : (end->flags & ~kTeEndAtLineEnd));
    // The end stands where every reader of it will look for it: the piece measured here keeps its
    // measure only when it is the end's own place.
    const TeEndPlace place = te_end_place(d, best.offset, best.lineEnd);
    if (place.chunk == index && place.mark == piece) {
        end->lineIndex = static_cast<std::uint16_t>(piece);
        end->pieceStart = start;
        end->caretX = best.caretX;
        end->flags = static_cast<std::uint16_t>(place.atLineEnd ? (end->flags | kTeEndAtLineEnd)
                                                                : (end->flags & ~kTeEndAtLineEnd));
        te_rtl_adjust_end(d, te_chunk_record(d, index), end);
        end->caretXCopy = end->caretX;
    } else {
        te_compute_selection_end(d, end);
    }
    if (!(flags & kTeHitRaw)) {
        std::int32_t offset = end->offset;
        if (te_snap_offset(d, &offset)) {
            end->offset = offset;
            te_compute_selection_end(d, end);
        }
    }
}
