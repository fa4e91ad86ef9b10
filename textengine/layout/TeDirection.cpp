// Directions of the system and of paragraphs; reordering, mirroring, caret and hilite of mixed-direction lines.
#include "TeDirection.h"

#include "TeChunks.h"
#include "TeDocument.h"
#include "TeFormats.h"
#include "TeLayoutAndFormatFlags.h"
#include "TeLineBuilder.h"
#include "TeRectSet.h"
#include "TeRects.h"
#include "TeRuns.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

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

std::int32_t lineFirstPiece(const TeLineMark* marks, std::int32_t piece)
{
    while (piece > 0 && !(marks[piece].flags & kTeMarkLineFirst)) {
        --piece;
    }
    return piece;
}

std::int32_t lineLastPiece(const TeLineMark* marks, std::int32_t piece)
{
    while (!(marks[piece].flags & kTeMarkLineLast) && marks[piece + 1].flags != kTeMarkTerminator) {
        ++piece;
    }
    return piece;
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

void te_rtl_hilite_range(TeDocument* d, TeTextChunk* chunk, TeMemHandle region, const TeSelectionEnd* firstEnd,
                         const TeSelectionEnd* secondEnd, std::int32_t top, const TeRect* container,
                         std::int32_t lastOffset)
{
    const auto* marks = static_cast<const TeLineMark*>(te_record_pointer(chunk->lineMarks, 0, false));
    auto xOf = [&](const TeSelectionEnd& e) { return marks[e.lineIndex].rect.left + e.caretX; };
    TeSelectionEnd a{};
    TeSelectionEnd b{};
    if (firstEnd) {
        a = *firstEnd;
    }
    if (secondEnd) {
        b = *secondEnd;
    }
    if (!firstEnd && secondEnd) {
        const std::int32_t piece = lineFirstPiece(marks, b.lineIndex);
        std::int32_t left = 0;
        std::int32_t right = 0;
        extentOf(marks, piece, runEnd(marks, piece), &left, &right);
        a = b;
        a.lineIndex = static_cast<std::uint16_t>(piece);
        a.offset = chunk->begin + marks[piece].offset;
        a.caretX = (rtl(marks[piece]) ? right : left) - marks[piece].rect.left;
    }
    if (!secondEnd && firstEnd) {
        const std::int32_t piece = lineLastPiece(marks, a.lineIndex);
        std::int32_t left = 0;
        std::int32_t right = 0;
        extentOf(marks, runStart(marks, piece), piece, &left, &right);
        b = a;
        b.lineIndex = static_cast<std::uint16_t>(piece);
        b.offset = chunk->begin + marks[piece + 1].offset;
        b.caretX = (rtl(marks[piece]) ? left : right) - marks[piece].rect.left;
    }
    if (a.offset == b.offset) {
        return;
    }
    const TeLineMark& pa = marks[a.lineIndex];
    const TeLineMark& pb = marks[b.lineIndex];
    if (chunk->layoutFlags & kTeChunkPieceHilite) {
        TeRect hull{pa.rect.top, pa.rect.left, pa.rect.bottom, pa.rect.right};
        for (std::int32_t k = a.lineIndex; k <= b.lineIndex; ++k) {
            TeRect r = marks[k].rect;
            if (k == a.lineIndex && firstEnd) {
                r.left = xOf(a);
            }
            if (k == b.lineIndex && secondEnd) {
                r.right = xOf(b);
            }
            hull = te_hull_rect(&hull, &marks[k].rect);
            addOrdered(region, r, *container);
        }
        if (!secondEnd) {
            addOrdered(region, TeRect{hull.top, pb.rect.right, hull.bottom, container->right}, *container);
        }
        return;
    }
    const std::int32_t bottom = pa.rect.bottom;
    const std::int32_t p = te_paragraph_direction(te_para_format_at(d, a.offset));
    std::int32_t lineLeft = 0;
    std::int32_t lineRight = 0;
    const std::int32_t firstPiece = lineFirstPiece(marks, a.lineIndex);
    te_run_extent(marks + firstPiece, 0, &lineLeft, &lineRight);
    if (!secondEnd) {
        const std::int32_t last = lineLastPiece(marks, a.lineIndex);
        std::int32_t runLeft = 0;
        std::int32_t runRight = 0;
        extentOf(marks, runStart(marks, last), last, &runLeft, &runRight);
        bool empty = false;
        if ((marks[last].flags & kTeMarkContinues) && lastOffset < d->textLength) {
            std::int32_t index = 0;
            te_chunk_at_offset(d, chunk->end, &index, false, false);
            auto* next = static_cast<TeTextChunk*>(te_record_pointer(d->chunks, index, false));
            te_unlock_memory(d->chunks);
            if (next != chunk) {
                te_compute_chunk_lines(d, next, nullptr, false);
                const auto* nextMarks = static_cast<const TeLineMark*>(te_record_pointer(next->lineMarks, 0, false));
                const std::int32_t nextLast = lineLastPiece(nextMarks, 0);
                // The next chunk's first line goes on with this one only on its band; text that did
                // not fit there starts a line of its own.
                empty = te_first_line_continues(d, next) && lastOffset < next->begin + nextMarks[nextLast + 1].offset;
            }
        }
        if (!empty) {
            addOrdered(region, p == -1 ? TeRect{top, container->left, bottom, runLeft}
                                       : TeRect{top, runRight, bottom, container->right},
                       *container);
        }
    }
    // A line that goes on from the chunk before has that chunk's text on its left, on the same band.
    const bool continued = firstPiece == 0 && te_first_line_continues(d, chunk);
    if (!firstEnd && !(d->layout.flags & kTeLayoutHiliteFromEdge) && !continued) {
        addOrdered(region, p == -1 ? TeRect{top, lineRight, bottom, container->right}
                                   : TeRect{top, container->left, bottom, lineLeft},
                       *container);
    }
    const std::int32_t lastPiece = lineLastPiece(marks, a.lineIndex);
    const bool wholeLine = a.offset == chunk->begin + marks[firstPiece].offset && a.lineIndex == firstPiece &&
                           b.offset == chunk->begin + marks[lastPiece + 1].offset;
    if (wholeLine) {
        addOrdered(region, TeRect{top, continued ? lineLeft : container->left, bottom, lineRight}, *container);
        return;
    }
    const std::int32_t u = xOf(a);
    const std::int32_t w = xOf(b);
    if (a.lineIndex == b.lineIndex || runEnd(marks, a.lineIndex) >= b.lineIndex) {
        addOrdered(region, TeRect{top, u, bottom, w}, *container);
        return;
    }
    std::int32_t left = 0;
    std::int32_t right = 0;
    if (rtl(pa)) {
        extentOf(marks, runStart(marks, a.lineIndex), a.lineIndex, &left, &right);
        addOrdered(region, TeRect{top, u, bottom, left}, *container);
    } else {
        std::int32_t k = a.lineIndex;
        while (k + 1 <= b.lineIndex && !rtl(marks[k + 1])) {
            ++k;
        }
        addOrdered(region, TeRect{top, u, bottom, marks[k].rect.right}, *container);
    }
    const std::int32_t middle = a.lineIndex + 1;
    const std::int32_t middleEnd = runEnd(marks, middle);
    if (middle < b.lineIndex && middleEnd < b.lineIndex) {
        extentOf(marks, middle, middleEnd, &left, &right);
        addOrdered(region, TeRect{top, left, bottom, right}, *container);
    }
    if (rtl(pb)) {
        extentOf(marks, b.lineIndex, runEnd(marks, b.lineIndex), &left, &right);
        addOrdered(region, TeRect{top, w, bottom, right}, *container);
    } else {
        std::int32_t k = b.lineIndex;
        while (k - 1 >= a.lineIndex && !rtl(marks[k - 1])) {
            --k;
        }
        addOrdered(region, TeRect{top, marks[k].rect.left, bottom, w}, *container);
    }
}
