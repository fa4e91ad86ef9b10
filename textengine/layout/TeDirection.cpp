// Directions of the system and of paragraphs; reordering, mirroring, caret and hilite of mixed-direction lines.
#include "TeDirection.h"

#include "TeChunks.h"
#include "TeDisplayLine.h"
#include "TeDocument.h"
#include "TeFormats.h"
#include "TeLayoutAndFormatFlags.h"
#include "TeLineBuilder.h"
#include "TeRectSet.h"
#include "TeRects.h"
#include "TeRuns.h"
#include "TeSelection.h"
#include "TeViewGeometry.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {


// Reorders and mirrors the runs of mixed-direction lines, and finds where carets and hilite stand
// on them. A mark's right-to-left flag splits a line into runs; reordering moves only rectangles,
// so the marks stay in text order. Caret and hilite code first gathers a display line's pieces
// from their chunks into one terminated array, so runs can be walked across chunk borders. The
// paragraph's direction, or the system's when the paragraph sets none, decides which edge of a run
// a caret takes. A change of the system's direction only flags chunks and selection ends for
// recomputing.
bool rtl(const TeLineMark& m)
{
    return (m.flags & kTeMarkRightToLeft) != 0;
}

// The same -1 and 1 as te_paragraph_direction answers, so the two can be compared directly.
std::int32_t directionOf(const TeLineMark& m)
{
    return rtl(m) ? -1 : 1;
}

// The language of the user's locale settings, as the system's default language.
bool systemLanguageIsRightToLeft()
{
    // The first variable that is set and not empty decides alone: with LC_ALL at en_US and LANG at
    // he_IL the answer is left to right.
    for (const char* name : {"LC_ALL", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) {
            continue;
        }
        // Only the first two letters count, so a value such as he_IL.UTF-8 matches. The code iw is
        // the older one for Hebrew.
        return std::strncmp(value, "ar", 2) == 0 || std::strncmp(value, "he", 2) == 0 ||
               std::strncmp(value, "iw", 2) == 0;
    }
    return false;
}

// The first piece of the run that holds the piece, walking back (never past a line's first piece).
std::int32_t runStart(const TeLineMark* marks, std::int32_t piece)
{
    // The line-first flag stops the walk even when the mark before has the same direction, because
    // that mark belongs to the line above.
    while (piece > 0 && !(marks[piece].flags & kTeMarkLineFirst) && rtl(marks[piece - 1]) == rtl(marks[piece])) {
        --piece;
    }
    return piece;
}

// The last piece of the run that holds the piece, walking on (never past a line's last piece).
std::int32_t runEnd(const TeLineMark* marks, std::int32_t piece)
{
    // The next mark is read before it is known to be in the line, so the array has to end in a
    // terminator or a line-last piece.
    while (!(marks[piece].flags & kTeMarkLineLast) && marks[piece + 1].flags != kTeMarkTerminator &&
           rtl(marks[piece + 1]) == rtl(marks[piece])) {
        ++piece;
    }
    return piece;
}

// Both ends are included, and from must not exceed to: a count of 0 would make te_run_extent run
// on to the line's end.
void extentOf(const TeLineMark* marks, std::int32_t from, std::int32_t to, std::int32_t* left, std::int32_t* right)
{
    te_run_extent(marks + from, to - from + 1, left, right);
}

// The hilite is drawn by inversion and undone by redrawing the text's own area: a blank that hangs
// past the line's end beyond the container is shown no further than the container's edge.
void addOrdered(TeMemHandle region, TeRect r, const TeRect& container)
{
    // Callers may pass the edges in either order, as a selection in right-to-left text ends to the
    // left of where it starts. A rectangle without width adds nothing.
    if (!te_order_rect(&r)) {
        return;
    }
    r.left = std::max(r.left, container.left);
    r.right = std::min(r.right, container.right);
    if (r.left < r.right && r.top < r.bottom) {
        te_add_rect_to_set(region, &r);
    }
}

// A display line's pieces as one run of marks, whatever chunks hold them, ended by a terminator,
// with each piece's document offset and the offset after the line. Pieces that join the piece
// before them (te_piece_joins_previous) are one piece here, as one chunk holds them.
struct LinePieces {
    LinePieces(TeDocument* d, const TeDisplayLine& line)
    {
        for (std::size_t i = 0; i < line.pieces.size(); ++i) {
            const TeLinePiece& piece = line.pieces[i];
            // The test compares neighbouring pieces as the line holds them, not the joined mark,
            // so three or more parts can join one after another.
            if (i > 0 && te_piece_joins_previous(d, line.pieces[i - 1].m, piece.m, piece.start,
                                                 piece.chunk != line.pieces[i - 1].chunk)) {
                TeLineMark& joined = marks.back();
                joined.rect.left = std::min(joined.rect.left, piece.m.rect.left);
                joined.rect.right = std::max(joined.rect.right, piece.m.rect.right);
                joined.rect.bottom = std::max(joined.rect.bottom, piece.m.rect.bottom);
                // The joined piece ends where its last part ends, so the flags that describe the
                // end come from that part and the others stay those of the first.
                joined.flags = static_cast<std::uint16_t>((joined.flags & ~(kTeMarkLineLast | kTeMarkContinues)) |
                                                          (piece.m.flags & (kTeMarkLineLast | kTeMarkContinues)));
            } else {
                marks.push_back(piece.m);
                starts.push_back(piece.start);
            }
            // Each original piece gets a place, including those joined to another, so a chunk's
            // mark can still be found. If the second of three pieces joins the first, their places
            // are 0, 0 and 1.
            places.push_back(Place{piece.chunk, piece.mark, static_cast<std::int32_t>(marks.size()) - 1});
        }
        // The extra entry makes the start after a piece its end, for the last piece too. Pieces at
        // 100, 110 and 125 with the second joined and the line ending at 140 leave 100, 125 and
        // 140.
        starts.push_back(line.end());
        TeLineMark terminator{};
        terminator.flags = kTeMarkTerminator;
        marks.push_back(terminator);
    }
    // The pieces, the terminator left out.
    std::int32_t count() const { return static_cast<std::int32_t>(marks.size()) - 1; }
    // The piece holding a chunk's mark, or -1.
    std::int32_t find(std::int32_t chunk, std::int32_t mark) const
    {
        for (const Place& p : places) {
            if (p.chunk == chunk && p.mark == mark) {
                return p.piece;
            }
        }
        return -1;
    }

    // Parallel to starts, which holds offsets where this holds the terminator in the last slot.
    std::vector<TeLineMark> marks;
    std::vector<std::int32_t> starts;

private:
    struct Place {
        std::int32_t chunk;
        std::int32_t mark;
        std::int32_t piece;
    };
    std::vector<Place> places;
};

} // namespace

std::int32_t te_system_direction()
{
    return systemLanguageIsRightToLeft() ? -1 : 1;
}

// A value of 0 or no format means the system's direction; -1 is right to left, and other values
// count as left to right.
std::int32_t te_paragraph_direction(const TeParaFormat* format)
{
    if (format && format->value16 != 0) {
        return format->value16 == -1 ? -1 : 1;
    }
    return te_system_direction();
}

// Answers whether the direction changed. Nothing is laid out here; the flags leave that to later
// work.
bool te_update_direction(TeDocument* d)
{
    const std::int32_t system = te_system_direction();
    // Stored values other than -1 count as left to right, so a stored 0 is no change on a
    // left-to-right system.
    const std::int32_t stored = d->direction == -1 ? -1 : 1;
    if (stored == system) {
        return false;
    }
    d->direction = system;
    const std::int32_t chunks = te_record_count(d->chunks);
    for (std::int32_t i = 0; i < chunks; ++i) {
        static_cast<TeTextChunk*>(te_record_pointer(d->chunks, i, false))->layoutFlags |= kTeChunkRedoDirection;
    }
    // The ends hold caret positions worked out for the old direction, so they are flagged along
    // with the chunks.
    const std::int32_t ends = te_record_count(d->selectionEnds);
    for (std::int32_t i = 0; i < ends; ++i) {
        static_cast<TeSelectionEnd*>(te_record_pointer(d->selectionEnds, i, false))->flags |= kTeEndRecompute;
    }
    d->caretPoint = TePoint{};
    return true;
}

// True when a piece begins only because a new chunk does, so that the two behave as one. A change
// of direction, a tab, a split, a line end or a gap between the rectangles keeps them apart.
bool te_piece_joins_previous(TeDocument* d, const TeLineMark& before, const TeLineMark& piece, std::int32_t start,
                             bool chunkStart)
{
    return chunkStart && rtl(before) == rtl(piece) && !(before.flags & (kTeMarkTab | kTeMarkSplit)) &&
           !(before.flags & kTeMarkLineLast) && before.rect.right == piece.rect.left &&
           te_char_run_at(d, start, nullptr)->offset != start;
}

// A count of 0 sets no limit, and the walk then needs a line-last piece or a terminator to stop
// at. Any other count still stops at the end of the line.
bool te_line_has_rtl(const TeLineMark* first, std::int32_t count)
{
    for (std::int32_t i = 0; count == 0 || i < count; ++i) {
        if (first[i].flags == kTeMarkTerminator) {
            return false;
        }
        if (rtl(first[i])) {
            return true;
        }
        if (first[i].flags & kTeMarkLineLast) {
            return false;
        }
    }
    return false;
}

// Expects the pieces placed side by side from left to right in text order. Right-to-left runs are
// laid out again from their own left edge, last piece first, so the space the run takes stays the
// same.
void te_reverse_rtl_runs(TeLineMark* first, std::int32_t count, const std::vector<bool>* joined)
{
    if (count == 0 || !te_line_has_rtl(first, count)) {
        return;
    }
    // The flags are indexed from the first mark passed in; a missing or short list means the piece
    // is not joined.
    const auto joinedToBefore = [&](std::int32_t k) {
        return joined && static_cast<std::size_t>(k) < joined->size() && (*joined)[static_cast<std::size_t>(k)];
    };
    for (std::int32_t at = 0; at < count;) {
        std::int32_t end = at;
        while (end + 1 < count && !(first[end].flags & kTeMarkLineLast) && rtl(first[end + 1]) == rtl(first[at])) {
            ++end;
        }
        if (rtl(first[at]) && end > at) {
            // The run's groups of joined pieces from its last to its first, each in text order.
            std::int32_t left = first[at].rect.left;
            // Two pieces of widths 30 and 50 starting at 0 become 50 to 80 and 0 to 50. With
            // widths 30, 20 and 10 and the third joined to the second, they become 30 to 60, 0 to
            // 20 and 20 to 30, so joined parts still touch as te_piece_joins_previous requires.
            for (std::int32_t groupEnd = end; groupEnd >= at;) {
                std::int32_t groupStart = groupEnd;
                while (groupStart > at && joinedToBefore(groupStart)) {
                    --groupStart;
                }
                for (std::int32_t k = groupStart; k <= groupEnd; ++k) {
                    const std::int32_t width = first[k].rect.right - first[k].rect.left;
                    first[k].rect.left = left;
                    first[k].rect.right = left + width;
                    left += width;
                }
                groupEnd = groupStart - 1;
            }
        }
        // Marks after the line's last piece belong to another line and are left alone, even within
        // the count.
        if (first[end].flags & kTeMarkLineLast) {
            break;
        }
        at = end + 1;
    }
}

// A count of 0 takes the pieces through the line's last one or up to the terminator. The first
// mark is read in any case, so there must be one. Either output may be null.
void te_run_extent(const TeLineMark* first, std::int32_t count, std::int32_t* left, std::int32_t* right)
{
    std::int32_t l = first[0].rect.left;
    std::int32_t r = first[0].rect.right;
    for (std::int32_t i = 0; count > 0 ? i < count : first[i].flags != kTeMarkTerminator; ++i) {
        l = std::min(l, first[i].rect.left);
        r = std::max(r, first[i].rect.right);
        // The test comes after the edges are taken in, so the last piece counts as part of the
        // extent.
        if (count == 0 && (first[i].flags & kTeMarkLineLast)) {
            break;
        }
    }
    if (left) {
        *left = l;
    }
    if (right) {
        *right = r;
    }
}

// The shift that puts the whole run at its mirrored place in the rectangle. In a rectangle from 0
// to 500, a run from 20 to 120 gets 500 - 120 - 20 = 360 and lands at 380 to 480.
std::int32_t te_run_mirror_shift(const TeRect* rect, const TeLineMark* marks, std::int32_t piece)
{
    std::int32_t left = 0;
    std::int32_t right = 0;
    const std::int32_t from = runStart(marks, piece);
    extentOf(marks, from, runEnd(marks, from), &left, &right);
    return rect->left + rect->right - right - left;
}

// Runs change places as units: the pieces of a run get the same shift, so their order inside it is
// kept.
void te_mirror_line_runs(const TeRect* rect, TeLineMark* first, std::int32_t count)
{
    for (std::int32_t at = 0; at < count;) {
        const std::int32_t end = std::min(runEnd(first, at), count - 1);
        // The shift is worked out before a piece of the run moves, since a moved piece would
        // change the extent it is taken from.
        const std::int32_t shift = te_run_mirror_shift(rect, first, at);
        for (std::int32_t k = at; k <= end; ++k) {
            te_shift_rect(&first[k].rect, shift, 0);
        }
        at = end + 1;
    }
}

// The width is kept and the distances to the two sides are exchanged. Inside 0 to 500, 20 to 120
// becomes 380 to 480.
std::int32_t te_mirror_rect(const TeRect* outer, TeRect* inner)
{
    // Both edges are computed before either is stored, because each new edge comes from the
    // opposite old one.
    const std::int32_t left = outer->left + outer->right - inner->right;
    const std::int32_t right = outer->left + outer->right - inner->left;
    inner->left = left;
    inner->right = right;
    return left;
}

// Only left and right are put in order; the answer is false for a rectangle without width, and top
// and bottom are not looked at.
bool te_order_rect(TeRect* rect)
{
    if (rect->right < rect->left) {
        std::swap(rect->left, rect->right);
    }
    return rect->left < rect->right;
}

// Where two directions meet, one offset has two places on the line. The paragraph's direction
// decides caretX, and caretXCopy keeps the other place; elsewhere both are equal. Both are
// measured from the left of the end's own piece, so they can be negative.
void te_rtl_adjust_end(TeDocument* d, TeTextChunk* chunk, TeSelectionEnd* end)
{
    end->caretXCopy = end->caretX;
    if (d->textLength == 0) {
        return;
    }
    const std::int32_t p = te_paragraph_direction(te_para_format_at(d, end->offset));
    const std::int32_t index = te_chunk_index(d, chunk);
    const TeLineMark* chunkMarks = te_chunk_marks(chunk);
    const TeLineMark own = chunkMarks[end->lineIndex];
    const std::int32_t at = end->offset - chunk->begin;
    const bool atStart = at == own.offset;
    // The next mark's offset is this piece's end, which for the last piece is the terminator's, so
    // the terminator must carry an offset. In a chunk beginning at 100, a piece from 10 to 18 has
    // its boundaries at 110 and 118.
    const bool atEnd = !atStart && at == chunkMarks[end->lineIndex + 1].offset;
    if (!atStart && !atEnd) {
        return;
    }
    // A left-to-right paragraph's line of left-to-right pieces only, in this chunk alone, keeps its carets.
    const std::int32_t first = te_line_first_piece(chunkMarks, end->lineIndex);
    // This spares gathering the display line in the plain case, but it holds only if no other
    // chunk has a part of the line that could bring in another direction.
    if (p == 1 && !te_line_has_rtl(chunkMarks + first, 0) && !te_chunk_continues_line(chunk) &&
        !(chunkMarks[te_line_last_piece(chunkMarks, end->lineIndex)].flags & kTeMarkContinues)) {
        return;
    }
    // The neighbours and runs are those of the whole display line, whatever chunks hold it.
    const LinePieces line(d, te_display_line(d, index, end->lineIndex));
    const TeLineMark* marks = line.marks.data();
    const std::int32_t m = std::max(line.find(index, end->lineIndex), 0);
    const TeLineMark& mark = marks[m];
    const std::int32_t offset = end->offset;
    if (offset != line.starts[static_cast<std::size_t>(m)] && offset != line.starts[static_cast<std::size_t>(m) + 1]) {
        return;  // inside a piece that one chunk holds whole
    }
    const bool pieceStart = offset == line.starts[static_cast<std::size_t>(m)];
    // At the line's outer ends the paragraph's direction stands in for the missing neighbour, so a
    // right-to-left piece at the start of a left-to-right line still counts as a meeting of
    // directions.
    std::int32_t neighbour = p;
    if (pieceStart && m > 0) {
        neighbour = directionOf(marks[m - 1]);
    } else if (!pieceStart && m + 1 < line.count()) {
        neighbour = directionOf(marks[m + 1]);
    }
    if (directionOf(mark) == neighbour) {
        return;
    }
    // Edges are answered from the end's own piece's left.
    std::int32_t left = 0;
    std::int32_t right = 0;
    // The neighbour differs from the paragraph here, so it is a real piece and the mark before or
    // after this one exists.
    if (directionOf(mark) == p) {
        // The neighbouring run runs against the paragraph: the caret copy goes to its edge.
        if (pieceStart) {
            extentOf(marks, runStart(marks, m - 1), m - 1, &left, &right);
        } else {
            extentOf(marks, m + 1, runEnd(marks, m + 1), &left, &right);
        }
        const bool rightEdge = p == -1 ? pieceStart : !pieceStart;
        // In a left-to-right paragraph, a piece from 0 to 60 is followed by a right-to-left run
        // from 60 to 140. At the piece's end caretX stays 60 and the copy becomes 140, where the
        // run's first character stands.
        end->caretXCopy = (rightEdge ? right : left) - own.rect.left;
        return;
    }
    if (!pieceStart) {
        extentOf(marks, runStart(marks, m), m, &left, &right);
    } else {
        extentOf(marks, m, runEnd(marks, m), &left, &right);
    }
    const bool rightEdge = p == -1 ? pieceStart : !pieceStart;
    // The end's piece runs against the paragraph, so caretX itself moves and the copy keeps the
    // old place. At the end of a right-to-left piece from 60 to 140 in a left-to-right paragraph,
    // caretX becomes 140 - 60 = 80.
    end->caretX = (rightEdge ? right : left) - own.rect.left;
}

// A missing first end means the selection comes from before this line, a missing second end that
// it goes on after it. The first end must not come after the second in the text.
void te_rtl_hilite_range(TeDocument* d, const TeDisplayLine& line, TeMemHandle region, const TeSelectionEnd* firstEnd,
                         const TeSelectionEnd* secondEnd, const TeRect* container)
{
    const LinePieces pieces(d, line);
    const std::vector<TeLineMark>& marks = pieces.marks;
    const std::vector<std::int32_t>& starts = pieces.starts;
    struct End {
        std::int32_t piece;
        std::int32_t offset;
        std::int32_t x;
    };
    auto endOf = [&](const TeSelectionEnd& e) {
        std::int32_t chunk = 0;
        const TeLineMark own = te_chunk_marks(te_end_chunk(d, e, &chunk))[e.lineIndex];
        const std::int32_t piece = std::max(pieces.find(chunk, e.lineIndex), 0);
        // The caret position is relative to the end's own mark, so that mark's left is added, not
        // the left of the joined piece.
        return End{piece, e.offset, own.rect.left + e.caretX};
    };
    auto at = [&](std::int32_t k) -> const TeLineMark& { return marks[static_cast<std::size_t>(k)]; };
    const std::int32_t firstPiece = 0;
    const std::int32_t lastPiece = pieces.count() - 1;
    End a{};
    End b{};
    if (firstEnd) {
        a = endOf(*firstEnd);
    }
    if (secondEnd) {
        b = endOf(*secondEnd);
    }
    std::int32_t left = 0;
    std::int32_t right = 0;
    if (!firstEnd) {
        extentOf(marks.data(), firstPiece, runEnd(marks.data(), firstPiece), &left, &right);
        // Text starts at the right edge of a right-to-left run, so a missing first end stands
        // there; a missing second end takes the opposite edge of the last run.
        a = End{firstPiece, starts.front(), rtl(at(firstPiece)) ? right : left};
    }
    if (!secondEnd) {
        extentOf(marks.data(), runStart(marks.data(), lastPiece), lastPiece, &left, &right);
        b = End{lastPiece, starts.back(), rtl(at(lastPiece)) ? left : right};
    }
    // An empty selection leaves before the margins are filled, so it draws nothing at all.
    if (a.offset == b.offset) {
        return;
    }
    const TeLineMark& pa = at(a.piece);
    const TeLineMark& pb = at(b.piece);
    const std::int32_t top = line.band.top;
    const std::int32_t bottom = pa.rect.bottom;
    // With this flag the pieces are hilited one by one at their own heights, the first and last
    // cut off at the ends. Only the chunk of the line's first piece is asked.
    if (te_chunk_record(d, line.first().chunk)->layoutFlags & kTeChunkPieceHilite) {
        TeRect hull = pa.rect;
        for (std::int32_t k = a.piece; k <= b.piece; ++k) {
            TeRect r = at(k).rect;
            if (k == a.piece && firstEnd) {
                r.left = a.x;
            }
            if (k == b.piece && secondEnd) {
                r.right = b.x;
            }
            hull = te_hull_rect(&hull, &at(k).rect);
            addOrdered(region, r, *container);
        }
        if (!secondEnd) {
            addOrdered(region, TeRect{hull.top, pb.rect.right, hull.bottom, container->right}, *container);
        }
        return;
    }
    const std::int32_t p = te_paragraph_direction(te_para_format_at(d, a.offset));
    std::int32_t lineLeft = 0;
    std::int32_t lineRight = 0;
    te_run_extent(marks.data(), 0, &lineLeft, &lineRight);
    // A selection that goes on fills the margin after the text, which lies on the left in a
    // right-to-left paragraph.
    if (!secondEnd) {
        std::int32_t runLeft = 0;
        std::int32_t runRight = 0;
        extentOf(marks.data(), runStart(marks.data(), lastPiece), lastPiece, &runLeft, &runRight);
        addOrdered(region, p == -1 ? TeRect{top, container->left, bottom, runLeft} : TeRect{top, runRight, bottom, container->right},
                   *container);
    }
    if (!firstEnd && !(d->layout.flags & kTeLayoutHiliteFromEdge)) {
        addOrdered(region, p == -1 ? TeRect{top, lineRight, bottom, container->right}
                                   : TeRect{top, container->left, bottom, lineLeft},
                   *container);
    }
    // With the whole line selected, the order of its runs no longer matters and one rectangle
    // covers them.
    const bool wholeLine = a.offset == starts.front() && a.piece == firstPiece && b.offset == starts.back();
    if (wholeLine) {
        addOrdered(region, TeRect{top, container->left, bottom, lineRight}, *container);
        return;
    }
    // Within one run the selection is one stretch between the two carets; addOrdered swaps the
    // edges for right-to-left text.
    if (a.piece == b.piece || runEnd(marks.data(), a.piece) >= b.piece) {
        addOrdered(region, TeRect{top, a.x, bottom, b.x}, *container);
        return;
    }
    // Ends in different runs give separate stretches. With left-to-right text from 0 to 60 and a
    // right-to-left piece from 60 to 140, a selection from x 20 to x 100 gives 20 to 60 and 100 to
    // 140.
    if (rtl(pa)) {
        extentOf(marks.data(), runStart(marks.data(), a.piece), a.piece, &left, &right);
        addOrdered(region, TeRect{top, a.x, bottom, left}, *container);
    } else {
        std::int32_t k = a.piece;
        while (k + 1 <= b.piece && !rtl(at(k + 1))) {
            ++k;
        }
        addOrdered(region, TeRect{top, a.x, bottom, at(k).rect.right}, *container);
    }
    const std::int32_t middle = a.piece + 1;
    const std::int32_t middleEnd = runEnd(marks.data(), middle);
    if (middle < b.piece && middleEnd < b.piece) {
        extentOf(marks.data(), middle, middleEnd, &left, &right);
        addOrdered(region, TeRect{top, left, bottom, right}, *container);
    }
    if (rtl(pb)) {
        extentOf(marks.data(), b.piece, runEnd(marks.data(), b.piece), &left, &right);
        addOrdered(region, TeRect{top, b.x, bottom, right}, *container);
    } else {
        // Walks back over left-to-right pieces, no further than the first end's piece, so the
        // stretch begins at the left of the earliest one reached.
        std::int32_t k = b.piece;
        while (k - 1 >= a.piece && !rtl(at(k - 1))) {
            --k;
        }
        addOrdered(region, TeRect{top, at(k).rect.left, bottom, b.x}, *container);
    }
}
