// Small operations of the editing core: clamping offsets, points and rectangles of offsets, re-layout, colours and areas.
#include "TeEditing.h"

#include "TeChunks.h"
#include "TeDocument.h"
#include "TeLayoutAndFormatFlags.h"
#include "TeLineBuilder.h"
#include "TeRects.h"
#include "TeRectSet.h"
#include "TeRuns.h"
#include "TeScaling.h"
#include "TeSelection.h"
#include "TeViewGeometry.h"

#include <algorithm>

// Answers position questions about a document (which offset a request means, which offset lies
// under a point, which rectangle an offset fills) and handles small jobs such as re-layout and the
// background colour. An offset of -1 stands for the insertion point and any other is forced into
// the text, so with 10 bytes 25 becomes 10 and -3 becomes 0. Functions given a handle lock the
// document and unlock it before returning; those given a TeDocument pointer rely on the caller's
// lock.
std::int32_t te_clamp_offset(TeDocument* d, std::int32_t offset)
{
    if (offset == -1) {
        return te_insertion_offset(d);
    }
    return std::clamp(offset, 0, d->textLength);
}

std::int32_t te_insertion_offset(TeDocument* d)
{
    return te_caret_offset(d);
}

std::int32_t te_offset_at_point(TeMemHandle document, const TePoint* point, const TePoint* pointOffset, bool* atLineEnd)
{
    TeDocument* d = te_lock_document(document);
    TePoint p = *point;
    if (pointOffset) {
        p.v += pointOffset->v;
        p.h += pointOffset->h;
    }
    // Zeroed first, so without a hit-test hook the answer is offset 0 and not at a line end.
    TeSelectionEnd end{};
    if (d->hooks.hitTest) {
        d->hooks.hitTest(d, &p, kTeHitWindowPoint, &end);
    }
    te_unlock_document(document);
    if (atLineEnd) {
        *atLineEnd = (end.flags & kTeEndAtLineEnd) != 0;
    }
    return end.offset;
}

void te_offset_rect(TeMemHandle document, std::int32_t offset, bool windowCoordinates, bool scaled, TeRect* out)
{
    TeDocument* d = te_lock_document(document);
    TeSelectionEnd end{};
    end.offset = te_clamp_offset(d, offset);
    te_compute_selection_end(d, &end);
    const TeTextChunk* chunk = te_end_chunk(d, end, nullptr);
    const TeLineMark piece = te_chunk_marks(chunk)[end.lineIndex];
    // caretX counts from the line's left edge: a line at 10 with caretX 25 and a character 8 wide
    // gives 35 to 43.
    const std::int32_t x = piece.rect.left + end.caretX;
    TeRect r{piece.rect.top, x, piece.rect.bottom, x + te_char_width_after(d, &end)};
    // Scrolling comes off before scaling, because the scroll position is in the same unscaled
    // units as the line rectangles.
    if (windowCoordinates) {
        te_shift_rect(&r, -d->scrollH, -d->scrollV);
    }
    if (scaled && d->target.scale.factor) {
        te_scale_rect(&d->target.scale, nullptr, &r);
    }
    *out = r;
    te_unlock_document(document);
}

void te_relayout_from(TeDocument* d, std::int32_t offset, bool draw)
{
    std::int32_t index = 0;
    te_chunk_at_offset(d, std::clamp(offset, 0, d->textLength), &index, false, false);
    te_unlock_memory(d->chunks);
    std::int32_t first = 0;
    // Stops at the first chunk whose text changed or which moved, or at the offset's own chunk,
    // which is therefore laid out even when it carries neither flag.
    while (first < index && !(te_chunk_record(d, first)->layoutFlags & (kTeChunkTextChanged | kTeChunkMoved))) {
        ++first;
    }
    for (std::int32_t i = first; i <= index && i < te_record_count(d->chunks); ++i) {
        te_compute_chunk_lines(d, te_chunk_record(d, i), nullptr, !draw);
    }
}

void te_set_background_color(TeMemHandle document, const TeColor* color)
{
    TeDocument* d = te_lock_document(document);
    // The colour is held twice: the getter reads this field, while the target's copy goes with the
    // change bit set below.
    d->background = *color;
    d->target.background = *color;
    d->target.changeBits |= kTeChangeDevice;
    te_unlock_document(document);
}

void te_get_background_color(TeMemHandle document, TeColor* out)
{
    *out = te_lock_document(document)->background;
    te_unlock_document(document);
}

void te_get_area_bounds(TeMemHandle document, TeRect* page, TeRect* visible)
{
    TeDocument* d = te_lock_document(document);
    if (page) {
        te_rect_set_bounds(d->pageArea, page);
    }
    if (visible) {
        te_rect_set_bounds(d->visibleArea, visible);
    }
    te_unlock_document(document);
}
