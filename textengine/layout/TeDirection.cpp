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


bool rtl(const TeLineMark& m)
{
    return (m.flags & kTeMarkRightToLeft) != 0;
}

std::int32_t directionOf(const TeLineMark& m)
{
    return rtl(m) ? -1 : 1;
}

// The language of the user's locale settings, as the system's default language.
bool systemLanguageIsRightToLeft()
{
    for (const char* name : {"LC_ALL", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) {
            continue;
        }
        return std::strncmp(value, "ar", 2) == 0 || std::strncmp(value, "he", 2) == 0 ||
               std::strncmp(value, "iw", 2) == 0;
    }
    return false;
}

// The first piece of the run that holds the piece, walking back (never past a line's first piece).
std::int32_t runStart(const TeLineMark* marks, std::int32_t piece)
{
    while (piece > 0 && !(marks[piece].flags & kTeMarkLineFirst) && rtl(marks[piece - 1]) == rtl(marks[piece])) {
        --piece;
    }
    return piece;
}

// The last piece of the run that holds the piece, walking on (never past a line's last piece).
std::int32_t runEnd(const TeLineMark* marks, std::int32_t piece)
{
    while (!(marks[piece].flags & kTeMarkLineLast) && marks[piece + 1].flags != kTeMarkTerminator &&
           rtl(marks[piece + 1]) == rtl(marks[piece])) {
        ++piece;
    }
    return piece;
}

void extentOf(const TeLineMark* marks, std::int32_t from, std::int32_t to, std::int32_t* left, std::int32_t* right)
{
    te_run_extent(marks + from, to - from + 1, left, right);
}

// The hilite is drawn by inversion and undone by redrawing the text's own area: a blank that hangs
// past the line's end beyond the container is shown no further than the container's edge.
void addOrdered(TeMemHandle region, TeRect r, const TeRect& container)
{
    if (!te_order_rect(&r)) {
        return;
    }
    r.left = std::max(r.left, container.left);
    r.right = std::min(r.right, container.right);
    if (r.left < r.right && r.top < r.bottom) {
        te_add_rect_to_set(region, &r);
    }
}

} // namespace

std::int32_t te_system_direction()
{
    return systemLanguageIsRightToLeft() ? -1 : 1;
}

std::int32_t te_paragraph_direction(const TeParaFormat* format)
{
    if (format && format->value16 != 0) {
        return format->value16 == -1 ? -1 : 1;
    }
    return te_system_direction();
}

bool te_update_direction(TeDocument* d)
{
    const std::int32_t system = te_system_direction();
    const std::int32_t stored = d->direction == -1 ? -1 : 1;
    if (stored == system) {
        return false;
    }
    d->direction = system;
    const std::int32_t chunks = te_record_count(d->chunks);
    for (std::int32_t i = 0; i < chunks; ++i) {
        static_cast<TeTextChunk*>(te_record_pointer(d->chunks, i, false))->layoutFlags |= kTeChunkRedoDirection;
    }
    const std::int32_t ends = te_record_count(d->selectionEnds);
    for (std::int32_t i = 0; i < ends; ++i) {
        static_cast<TeSelectionEnd*>(te_record_pointer(d->selectionEnds, i, false))->flags |= kTeEndRecompute;
    }
    d->caretPoint = TePoint{};
    return true;
}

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

void te_reverse_rtl_runs(TeLineMark* first, std::int32_t count)
{
    if (count == 0 || !te_line_has_rtl(first, count)) {
        return;
    }
    for (std::int32_t at = 0; at < count;) {
        std::int32_t end = at;
        while (end + 1 < count && !(first[end].flags & kTeMarkLineLast) && rtl(first[end + 1]) == rtl(first[at])) {
            ++end;
        }
        if (rtl(first[at]) && end > at) {
            std::int32_t left = first[at].rect.left;
            for (std::int32_t k = end; k >= at; --k) {
                const std::int32_t width = first[k].rect.right - first[k].rect.left;
                first[k].rect.left = left;
                first[k].rect.right = left + width;
                left += width;
            }
        }
        if (first[end].flags & kTeMarkLineLast) {
            break;
        }
        at = end + 1;
    }
}

void te_run_extent(const TeLineMark* first, std::int32_t count, std::int32_t* left, std::int32_t* right)
{
    std::int32_t l = first[0].rect.left;
    std::int32_t r = first[0].rect.right;
    if (count > 0) {
        l = std::min(first[0].rect.left, first[count - 1].rect.left);
        r = std::max(first[0].rect.right, first[count - 1].rect.right);
    } else {
        for (std::int32_t i = 0; first[i].flags != kTeMarkTerminator; ++i) {
            l = std::min(l, first[i].rect.left);
            r = std::max(r, first[i].rect.right);
            if (first[i].flags & kTeMarkLineLast) {
                break;
            }
        }
    }
    if (left) {
        *left = l;
    }
    if (right) {
        *right = r;
    }
}

std::int32_t te_run_mirror_shift(const TeRect* rect, const TeLineMark* marks, std::int32_t piece)
{
    std::int32_t left = 0;
    std::int32_t right = 0;
    const std::int32_t from = runStart(marks, piece);
    extentOf(marks, from, runEnd(marks, from), &left, &right);
    return rect->left + rect->right - right - left;
}

void te_mirror_line_runs(const TeRect* rect, TeLineMark* first, std::int32_t count)
{
    for (std::int32_t at = 0; at < count;) {
        const std::int32_t end = std::min(runEnd(first, at), count - 1);
        const std::int32_t shift = te_run_mirror_shift(rect, first, at);
        for (std::int32_t k = at; k <= end; ++k) {
            te_shift_rect(&first[k].rect, shift, 0);
        }
        at = end + 1;
    }
}

std::int32_t te_mirror_rect(const TeRect* outer, TeRect* inner)
{
    const std::int32_t left = outer->left + outer->right - inner->right;
    const std::int32_t right = outer->left + outer->right - inner->left;
    inner->left = left;
    inner->right = right;
    return left;
}

bool te_order_rect(TeRect* rect)
{
    if (rect->right < rect->left) {
        std::swap(rect->left, rect->right);
    }
    return rect->left < rect->right;
}

void te_rtl_adjust_end(TeDocument* d, TeTextChunk* chunk, TeSelectionEnd* end)
{
    end->caretXCopy = end->caretX;
    if (d->textLength == 0) {
        return;
    }
    const std::int32_t p = te_paragraph_direction(te_para_format_at(d, end->offset));
    const auto* marks = static_cast<const TeLineMark*>(te_record_pointer(chunk->lineMarks, 0, false));
    const std::int32_t m = end->lineIndex;
    const TeLineMark& mark = marks[m];
    const std::int32_t at = end->offset - chunk->begin;
    const bool atStart = at == mark.offset;
    const bool atEnd = !atStart && at == marks[m + 1].offset;
    if (!atStart && !atEnd) {
        return;
    }
    std::int32_t neighbour = p;
    if (atStart && !(mark.flags & kTeMarkLineFirst) && mark.offset != 0 && m > 0) {
        neighbour = directionOf(marks[m - 1]);
    } else if (atEnd && !(mark.flags & kTeMarkLineLast) && marks[m + 1].flags != kTeMarkTerminator) {
        neighbour = directionOf(marks[m + 1]);
    }
    if (directionOf(mark) == neighbour) {
        return;
    }
    std::int32_t left = 0;
    std::int32_t right = 0;
    if (directionOf(mark) == p) {
        // The neighbouring run runs against the paragraph: the caret copy goes to its edge.
        if (atStart) {
            extentOf(marks, runStart(marks, m - 1), m - 1, &left, &right);
        } else {
            extentOf(marks, m + 1, runEnd(marks, m + 1), &left, &right);
        }
        const bool rightEdge = p == -1 ? atStart : atEnd;
        end->caretXCopy = (rightEdge ? right : left) - mark.rect.left;
        return;
    }
    if (atEnd) {
        extentOf(marks, runStart(marks, m), m, &left, &right);
    } else {
        extentOf(marks, m, runEnd(marks, m), &left, &right);
    }
    const bool rightEdge = p == -1 ? atStart : atEnd;
    end->caretX = (rightEdge ? right : left) - mark.rect.left;
}

void te_rtl_hilite_range(TeDocument* d, const TeDisplayLine& line, TeMemHandle region, const TeSelectionEnd* firstEnd,
                         const TeSelectionEnd* secondEnd, const TeRect* container)
{
    // The line's pieces in one run, whatever chunks hold them, with their document offsets.
    std::vector<TeLineMark> marks;
    std::vector<std::int32_t> starts;
    for (const TeLinePiece& piece : line.pieces) {
        marks.push_back(piece.m);
        starts.push_back(piece.start);
    }
    starts.push_back(line.end());
    TeLineMark terminator{};
    terminator.flags = kTeMarkTerminator;
    marks.push_back(terminator);
    struct End {
        std::int32_t piece;
        std::int32_t offset;
        std::int32_t x;
    };
    auto endOf = [&](const TeSelectionEnd& e) {
        std::int32_t chunk = 0;
        te_end_chunk(d, e, &chunk);
        const std::int32_t piece = std::max(line.find(chunk, e.lineIndex), 0);
        return End{piece, e.offset, marks[static_cast<std::size_t>(piece)].rect.left + e.caretX};
    };
    auto at = [&](std::int32_t k) -> const TeLineMark& { return marks[static_cast<std::size_t>(k)]; };
    const std::int32_t firstPiece = 0;
    const std::int32_t lastPiece = static_cast<std::int32_t>(line.pieces.size()) - 1;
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
        a = End{firstPiece, starts.front(), rtl(at(firstPiece)) ? right : left};
    }
    if (!secondEnd) {
        extentOf(marks.data(), runStart(marks.data(), lastPiece), lastPiece, &left, &right);
        b = End{lastPiece, starts.back(), rtl(at(lastPiece)) ? left : right};
    }
    if (a.offset == b.offset) {
        return;
    }
    const TeLineMark& pa = at(a.piece);
    const TeLineMark& pb = at(b.piece);
    const std::int32_t top = line.band.top;
    const std::int32_t bottom = pa.rect.bottom;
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
    const bool wholeLine = a.offset == starts.front() && a.piece == firstPiece && b.offset == starts.back();
    if (wholeLine) {
        addOrdered(region, TeRect{top, container->left, bottom, lineRight}, *container);
        return;
    }
    if (a.piece == b.piece || runEnd(marks.data(), a.piece) >= b.piece) {
        addOrdered(region, TeRect{top, a.x, bottom, b.x}, *container);
        return;
    }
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
        std::int32_t k = b.piece;
        while (k - 1 >= a.piece && !rtl(at(k - 1))) {
            --k;
        }
        addOrdered(region, TeRect{top, at(k).rect.left, bottom, b.x}, *container);
    }
}
