// Drawing changed text by draw mode: erasing the page area under the redrawn lines, the lines, the hilite and caret, the page extras.
#include "TeDisplayUpdate.h"

#include "DeviceContext.h"
#include "TeChunks.h"
#include "TeContainers.h"
#include "TeDeviceDrawing.h"
#include "TeDisplayLine.h"
#include "TeDocument.h"
#include "TeDrawTarget.h"
#include "TeEditing.h"
#include "TeGlobals.h"
#include "TeHilite.h"
#include "TeLayoutAndFormatFlags.h"
#include "TeLineBuilder.h"
#include "TePageDrawing.h"
#include "TeRectSet.h"
#include "TeRects.h"
#include "TeTextDraw.h"
#include "TeViewGeometry.h"

#include <algorithm>
#include <vector>

namespace {

constexpr std::int32_t kMostPages = 100000;
constexpr std::int32_t kFarthest = 0x7FFFFFFF;

bool fullRedraw(int drawMode)
{
    return drawMode >= 5 && drawMode <= 10;
}

bool bracketed(int drawMode)
{
    return drawMode >= 8 && drawMode <= 10;
}

// 8, 9 and 10 draw as 2, 3 and 4 inside hook 19's bracket.
int innerMode(int drawMode)
{
    return bracketed(drawMode) ? drawMode - 6 : drawMode;
}

bool hidesCaret(int drawMode)
{
    return drawMode == 1 || drawMode == 2 || drawMode == 5;
}

void drawNotice(TeDocument* d, int verb)
{
    if (d->hooks.drawNotice) {
        d->hooks.drawNotice(d, &d->target, verb, nullptr);
    }
}

// The band of the document the redraw covers: from the first redrawn line down to the last one, or
// to the bottom of what is visible when everything after it is redrawn.
TeRect redrawnBand(TeDocument* d, std::int32_t first, std::int32_t last, const TeRect& visibleDoc)
{
    TeRect band = visibleDoc;
    if (d->textLength > 0 && first > 0) {
        band.top = std::max(band.top, te_display_line_at(d, first).band.top);
    }
    if (last >= 0 && last < d->textLength) {
        band.bottom = std::min(band.bottom, te_display_line_at(d, last).band.bottom);
    }
    return band;
}

// What a redraw in place covers: the band it erases and the lines it draws there. Glyphs reach a
// little past the band of their line, so the band takes in the ink of the lines drawn again, as it
// is now and as it was, and the lines beside them whose ink reaches into the band are drawn again too,
// inside it: the band then shows what a drawing of the whole text shows there.
struct Cover {
    TeRect band;
    std::int32_t first;
    std::int32_t last;
};

Cover coverOf(TeDocument* d, std::int32_t first, std::int32_t last, const TeRect& visibleDoc)
{
    Cover c{redrawnBand(d, first, last, visibleDoc), first, last};
    if (d->textLength == 0) {
        return c;
    }
    const bool toTheEnd = last < 0 || last >= d->textLength;
    const TeDisplayLine top = te_display_line_at(d, first);
    const TeDisplayLine bottom = toTheEnd ? top : te_display_line_at(d, last);
    const std::int32_t slack = te_ink_slack(d);
    if (first > 0) {
        c.band.top = std::max(std::min(c.band.top - slack, te_line_ink(d, top).top), visibleDoc.top);
    }
    if (!toTheEnd) {
        c.band.bottom = std::min(std::max(c.band.bottom + slack, te_line_ink(d, bottom).bottom), visibleDoc.bottom);
    }
    const std::int32_t reach = te_ink_reach(d);
    TeDisplayLine line = top;
    TeDisplayLine next;
    while (te_previous_display_line(d, line, &next) && next.band.bottom + reach > c.band.top) {
        line = next;
    }
    c.first = std::min(first, line.start());
    if (!toTheEnd) {
        line = bottom;
        while (te_next_display_line(d, line, &next) && next.band.top - reach < c.band.bottom) {
            line = next;
        }
        c.last = std::max(last, line.start());
    }
    return c;
}

void erasePageArea(TeDocument* d, const TeRect& band)
{
    if (band.top >= band.bottom || band.left >= band.right) {
        return;
    }
    te_draw_page_containers(d, &band, -1, 0, -1, 0);
}

// Where the text ended (or began) when last drawn and no longer does, the page area's erase clears
// what is left of it inside the band: the last container follows the text, so the old lines, and the
// ink that reached past them, may lie outside it.
void eraseVacated(TeDocument* d, const TeRect& band)
{
    if (te_record_count(d->chunks) == 0 || (d->drawnStart.v == 0 && d->drawnEnd.v == 0)) {
        return;
    }
    const std::int32_t lastContainer = std::max(te_rect_set_count(d->pageArea) - 1, 0);
    auto erase = [&](std::int32_t top, std::int32_t bottom, std::int32_t container) {
        TeRect gap{top, band.left, bottom, band.right};
        if (te_sect_rect(&gap, &band, &gap) && gap.top < gap.bottom) {
            te_call_page_area_hook(d, container, &gap, 0);
            te_call_page_area_hook(d, container, &gap, 2);
            te_call_page_area_hook(d, container, nullptr, 1);
        }
    };
    const std::int32_t start = te_chunk_record(d, 0)->bounds.top;
    if (start > d->drawnStart.v) {
        erase(d->drawnStart.v, start, 0);
    }
    if (d->lastLineBottom < d->drawnEnd.v) {
        erase(d->lastLineBottom, d->drawnEnd.v, lastContainer);
    }
}

// What the drawing covered, the ink past the first and last lines included.
void rememberExtent(TeDocument* d)
{
    if (te_record_count(d->chunks) == 0) {
        return;
    }
    const std::int32_t top = d->textLength > 0 ? te_line_ink(d, te_display_line_at(d, 0)).top : kFarthest;
    const TeTextChunk* first = te_chunk_record(d, 0);
    d->drawnStart = TePoint{std::min(first->bounds.top, top), first->bounds.left};
    d->drawnEnd = TePoint{d->lastLineBottom + te_ink_slack(d), d->bounds.right};
}

std::int32_t pageStepDown(TeDocument* d)
{
    TeRect page{};
    te_rect_set_bounds(d->pageArea, &page);
    return std::max(page.bottom - page.top + d->layout.verticalGap, 1);
}

std::int32_t pageStepAcross(TeDocument* d)
{
    TeRect page{};
    te_rect_set_bounds(d->pageArea, &page);
    return std::max(page.right - page.left + d->layout.horizontalGap, 1);
}

} // namespace

bool te_draw_mode_keeps_surroundings(int drawMode)
{
    const int mode = innerMode(drawMode);
    return mode == 3 || mode == 4 || mode == 6 || mode == 7;
}

std::int32_t te_update_display(TeDocument* d, TeDrawTarget* target, std::int32_t first, std::int32_t last,
                               const TeRect* visible, const TePoint* offset, int drawMode, bool caret)
{
    if (drawMode == 0) {
        return 0;
    }
    if (d->attributes2 & kTeAttr2RelayoutBeforeDrawing) {
        te_mark_chunks_changed(d, 0, -1);
    }
    const std::uint32_t fullBit = fullRedraw(drawMode) ? kTeAttrFullRedraw : 0;
    d->attributes |= fullBit;
    if (bracketed(drawMode)) {
        drawNotice(d, 0);
    }
    const int mode = innerMode(drawMode);
    const bool keep = te_draw_mode_keeps_surroundings(drawMode) || (d->attributes & kTeAttrPrinting);
    const TePoint saved = d->drawingLag;
    if (offset) {
        d->drawingLag = TePoint{saved.v + offset->v, saved.h + offset->h};
    }
    te_begin_drawing_clipped(d, target, kTeNullHandle, 0);
    const bool caretWasShown = (d->attributes & kTeAttrCaretShown) != 0;
    const bool hideCaret = hidesCaret(mode) && d->selectedRanges == 0 && !(d->attributes & kTeAttrPrinting);
    if (hideCaret && caretWasShown && d->hooks.caret) {
        d->hooks.caret(d, te_caret_offset(d), kTeCaretHide);
    }
    first = std::clamp(first, 0, d->textLength);
    te_compute_lines_through(d, last >= 0 ? std::min(last, d->textLength) : -1);
    TeRect visibleDoc = te_visible_in_document(d);
    if (visible) {
        const TePoint drawing = te_drawing_offset(d);
        visibleDoc = *visible;
        te_shift_rect(&visibleDoc, -drawing.h, -drawing.v);
    }
    // A layout that sets no clip region gets the lines alone: their neighbours could not be kept inside the band.
    const bool clipped = !keep && !(d->layout.flags & kTeLayoutNoClip);
    if (!keep && te_containers_side_by_side(d)) {
        // Lines beside each other in containers side by side are not in the order they stand in,
        // top to bottom: what is visible is drawn again whole.
        first = 0;
        last = -1;
    }
    const Cover cover = clipped ? coverOf(d, first, last, visibleDoc)
                                : Cover{redrawnBand(d, first, last, visibleDoc), first, last};
    const TeRect& band = cover.band;
    if (!keep) {
        erasePageArea(d, band);
        eraseVacated(d, band);
    }
    TeRect logical = te_document_rect_to_window(d, band, false);
    int unclipped = 0;
    if (clipped) {
        // The lines beside the band are drawn again only where it was erased.
        gdi::DeviceContext* dc = te_drawing_dc(d);
        unclipped = dc->SaveDC();
        dc->IntersectClipRect(gdi::Rect{logical.left, logical.top, logical.right, logical.bottom});
        te_release_drawing_dc(d);
    }
    const std::int32_t stop =
        d->textLength == 0 ? 0 : te_draw_lines(d, cover.first, cover.last, &logical, false, mode);
    if (!keep) {
        te_restore_hilite_in(d, &band);
        rememberExtent(d);
    }
    if (clipped) {
        te_drawing_dc(d)->RestoreDC(unclipped);
        te_release_drawing_dc(d);
    }
    if (d->hooks.beginEndDrawing) {
        d->hooks.beginEndDrawing(d, 1, target ? target : &d->target, nullptr);
    }
    d->drawingLag = saved;
    if (bracketed(drawMode)) {
        drawNotice(d, 1);
    }
    d->attributes &= ~fullBit;
    if (caret && d->selectedRanges == 0 && (caretWasShown || hideCaret)) {
        te_run_caret(d, kTeCaretRefresh);
    }
    if (d->attributes2 & kTeAttr2PageExtras) {
        te_draw_page_extras(d, drawMode);
    }
    return d->textLength == 0 ? 0 : stop;
}

void te_redraw_all(TeDocument* d, int drawMode)
{
    if (drawMode == 0) {
        return;
    }
    te_update_display(d, nullptr, 0, -1, nullptr, nullptr, te_edit_draw_mode(drawMode), true);
}

std::int32_t te_page_count(TeDocument* d)
{
    if (!(d->layout.flags & kTeLayoutRepeats) || te_rect_set_is_empty(d->pageArea)) {
        return 1;
    }
    TeRect page{};
    te_rect_set_bounds(d->pageArea, &page);
    std::int32_t pages = 1;
    if (d->layout.flags & kTeLayoutRepeatDown) {
        pages = std::max<std::int32_t>(1, (std::max(d->bounds.bottom, page.top) - page.top - 1) / pageStepDown(d) + 1);
    } else {
        pages = std::max<std::int32_t>(1, (std::max(d->bounds.right, page.left) - page.left - 1) / pageStepAcross(d) + 1);
    }
    return std::min(pages, kMostPages);
}

void te_draw_page_extras(TeDocument* d, int drawMode)
{
    if (!d->hooks.pageExtras || te_rect_set_is_empty(d->pageArea)) {
        return;
    }
    const std::int32_t perPage = te_rect_set_count(d->pageArea);
    std::vector<TeRect> rects;
    for (std::int32_t i = 0; i < perPage; ++i) {
        rects.push_back(te_rect_set_rect(d->pageArea, i));
    }
    const bool repeats = (d->layout.flags & kTeLayoutRepeats) != 0;
    const TeRect visible = te_visible_in_document(d);
    const std::int32_t pages = repeats ? te_page_count(d) : 1;
    for (std::int32_t p = 0; p < pages; ++p) {
        TePoint shift{};
        if (repeats) {
            te_container_offset(d, p * perPage, &shift);
        }
        TeRect page{};
        te_rect_set_bounds(d->pageArea, &page);
        te_shift_rect(&page, shift.h, shift.v);
        if (repeats && !te_sect_rect(&page, &visible, nullptr)) {
            continue;
        }
        d->hooks.pageExtras(d, rects.data(), static_cast<std::int16_t>(rects.size()), p, repeats ? &shift : nullptr,
                            drawMode, 0);
    }
}

void te_check_page_count(TeDocument* d, int drawMode)
{
    if (drawMode == 0 || !(d->layout.flags & kTeLayoutRepeats)) {
        return;
    }
    const std::int32_t now = te_page_count(d);
    const std::int32_t before = d->drawnPages;
    d->drawnPages = now;
    if (before == 0 || before == now) {
        return;
    }
    if (now < before) {
        const std::int32_t perPage = te_rect_set_count(d->pageArea);
        te_begin_drawing_clipped(d, nullptr, kTeNullHandle, 0);
        for (std::int32_t index = now * perPage; index < before * perPage; ++index) {
            TeRect rect{};
            te_container_rect(d, index, &rect);
            te_call_page_area_hook(d, index, &rect, 0);
            te_call_page_area_hook(d, index, &rect, 2);
            te_call_page_area_hook(d, index, nullptr, 1);
        }
        if (d->hooks.beginEndDrawing) {
            d->hooks.beginEndDrawing(d, 1, &d->target, nullptr);
        }
    }
    te_draw_page_extras(d, drawMode);
}

void te_draw_with_areas(TeMemHandle document, TeDrawTarget* target, TeMemHandle visible, TeMemHandle page,
                        std::int32_t offset, int drawMode)
{
    TeDocument* d = te_lock_document(document);
    const TeMemHandle oldVisible = te_duplicate_memory(d->visibleArea);
    const TeMemHandle oldPage = page ? te_duplicate_memory(d->pageArea) : kTeNullHandle;
    const TeDrawTarget oldTarget = d->target;
    te_unlock_document(document);
    te_set_areas(document, visible, page, kTeNullHandle);
    d = te_lock_document(document);
    if (target) {
        d->target = *target;
    }
    te_update_display(d, nullptr, std::max(offset, 0), -1, nullptr, nullptr, te_edit_draw_mode(drawMode), false);
    if (target) {
        *target = d->target;
        d->target = oldTarget;
    }
    te_unlock_document(document);
    te_set_areas(document, oldVisible, oldPage, kTeNullHandle);
    te_dispose_memory(oldVisible);
    if (oldPage) {
        te_dispose_memory(oldPage);
    }
}

void te_draw_into_device(TeMemHandle document, gdi::DeviceContext* device, const TeRect* rect, const TeRect* pageRect,
                         int drawMode)
{
    TeDocument* d = te_lock_document(document);
    TeMemPool* pool = d->globals->pool;
    const TeMemHandle visible = te_new_rect_set(pool, rect);
    const TeMemHandle page = te_new_rect_set(pool, pageRect ? pageRect : rect);
    const std::uint32_t attributes = d->attributes;
    const TePoint lag = d->drawingLag;
    const TePoint origin = d->target.deviceOrigin;
    // The text is drawn where the rectangles say, whatever the document's scroll position.
    d->drawingLag = TePoint{d->scrollV, d->scrollH};
    d->target.deviceOrigin = TePoint{};
    d->attributes = (d->attributes | 0x10008) & ~kTeAttrCaretShown;
    gdi::DeviceContext* previous = device ? te_begin_foreign_dc(d, device, &d->target.scale) : nullptr;
    te_unlock_document(document);
    te_draw_with_areas(document, nullptr, visible, page, 0, drawMode);
    d = te_lock_document(document);
    if (device) {
        te_end_foreign_dc(d, previous);
    }
    d->attributes = attributes;
    d->drawingLag = lag;
    d->target.deviceOrigin = origin;
    te_unlock_document(document);
    te_dispose_rect_set(visible);
    te_dispose_rect_set(page);
}
