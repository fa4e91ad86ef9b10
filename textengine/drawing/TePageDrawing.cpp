// Drawing lines piece by piece, page areas through their hook, and printing a page into another device.
#include "TePageDrawing.h"

#include "DeviceContext.h"
#include "MulDiv.h"
#include "Saturate.h"
#include "TeBoundaries.h"
#include "TeCharPosCache.h"
#include "TeChunks.h"
#include "TeContainers.h"
#include "TeDeviceDrawing.h"
#include "TeDirection.h"
#include "TeDisplayLine.h"
#include "TeDocument.h"
#include "TeFonts.h"
#include "TeFormats.h"
#include "TeGlobals.h"
#include "TeLayoutAndFormatFlags.h"
#include "TeLineBuilder.h"
#include "TeRectSet.h"
#include "TeRects.h"
#include "TeRuns.h"
#include "TeScaling.h"
#include "TeViewGeometry.h"

#include <algorithm>

namespace {

// Bounds the search for visible repetitions in te_draw_page_containers, should their tops never
// pass the visible bottom.
constexpr std::int32_t kMostContainersDrawn = 100000;

TeRect containerRect(TeDocument* d, std::int32_t index)
{
    TeRect r{};
    // In this layout the visible area is the one container, so the index plays no part.
    if (d->layout.flags & kTeLayoutVisibleAreaOnly) {
        te_rect_set_bounds(d->visibleArea, &r);
    } else {
        te_container_rect(d, index, &r);
    }
    return r;
}

// Control characters end pieces (paragraph ends, tabs, breaks) but are never drawn as glyphs.
std::int32_t drawnCount(const unsigned char* text, std::int32_t count)
{
    // Only the trailing bytes are dropped: "ab" followed by a tab counts 2, while a control
    // character before a letter stays counted.
    while (count > 0 && text[count - 1] < 32) {
        --count;
    }
    return count;
}

void drawPiece(TeDocument* d, TeTextChunk* chunk, const TeLineMark* marks, std::int32_t k, const unsigned char* text,
               int drawMode)
{
    const TeLineMark piece = marks[k];
    // A piece ends where the next mark begins, so the marks must hold an entry after k, if only
    // the terminator. Returning here, before the cursor is set up, keeps the two te_cursor_at
    // calls paired.
    const std::int32_t count = marks[k + 1].offset - piece.offset;
    if ((piece.flags & kTeMarkHidden) || count < 0) {
        return;
    }
    TeFormatCursor cursor{};
    te_cursor_at(d, chunk->begin + piece.offset, &cursor, true);
    // The context points at this copy and at the local cursor, so a hook may use them during its
    // call but must not keep them.
    TeLineMark mark = piece;
    const TeRect drawn = te_document_rect_to_window(d, piece.rect, false);
    TeDrawContext context{&cursor, cursor.charFormat, cursor.font, &mark, drawn.left,
                          SaturatingAdd(drawn.top, piece.baseline), drawn.top, drawn.bottom, drawn.right};
    // Kept because the drawing hook receives the context by pointer and can move the pen; the
    // output hook below still needs where the piece began.
    const std::int32_t penStart = context.penH;
    const unsigned char* bytes = text + piece.offset;
    // Drawn as measured: the blanks that hang at a wrapped line's end take no share of the extra.
    const std::int32_t shown = std::min(drawnCount(bytes, count), te_piece_measured_count(d, chunk, k, count));
    const TeCharFormat* format = cursor.charFormat;
    if (format->hooks.drawText && shown > 0) {
        format->hooks.drawText(d, &context, bytes, chunk->begin + piece.offset, shown, te_piece_extra(&piece), drawMode);
    }
    const TeParaFormat* para = cursor.paraFormat;
    // The high bit of pieceValue says that the low 15 bits are an index into the paragraph's tabs:
    // 0x8002 means tabs[2]. The index is checked against both the tab count and the array's limit
    // before use.
    if ((piece.flags & kTeMarkTab) && para && para->hooks.drawSymbols && (piece.pieceValue & 0x8000)) {
        const std::int32_t tab = piece.pieceValue & 0x7FFF;
        if (tab < std::min<std::int32_t>(para->tabCount, kTeMaxTabs)) {
            // The fields run top, left, bottom, right. The left edge is the pen after any text was
            // drawn, so the symbols fill what remains of the piece.
            const TeRect tabRect{context.top, context.penH, context.bottom, context.pieceRight};
            para->hooks.drawSymbols(d, &context, &para->tabs[tab], &tabRect);
        }
    }
    if (d->hooks.textOutput) {
        // The hook gets the piece's full count, with the control characters and hanging blanks
        // that were not drawn.
        d->hooks.textOutput(d, &context, chunk->begin + piece.offset, penStart, count);
    }
    te_cursor_at(d, 0, nullptr, false);
}

bool meets(const TeRect& line, const TeRect* area)
{
    // Only the vertical extent is compared, and touching edges do not meet: a line from 10 to 20
    // misses an area that starts at 20. Without an area every line meets.
    return !area || (line.bottom > area->top && line.top < area->bottom);
}

// How far a format's glyphs may reach past its ascent and descent: antialiased edges, and glyphs a
// face draws a little beyond the metrics it declares.
std::int32_t inkSlack(std::int32_t ascent, std::int32_t descent)
{
    // An ascent of 12 and a descent of 4 give 2 + 16 / 8 = 4. Negative metrics count as 0, so the
    // result is at least 2.
    return 2 + (std::max(ascent, 0) + std::max(descent, 0)) / 8;
}

// The em height of the marks of invisible characters, drawn in 12 points whatever the text's size.
std::int32_t marksHeight(const TeDocument* d)
{
    // The upper half of the resolution is the horizontal dpi. At 96 dpi the height is 12 * 96 / 72
    // = 16; a resolution of 0 falls back to the default one.
    const auto dpi = static_cast<std::int32_t>(static_cast<std::uint32_t>(d->resolution) >> 16);
    return MulDiv(12, dpi > 0 ? dpi : d->globals->defaultResolution, 72);
}

void drawLine(TeDocument* d, const TeDisplayLine& line, int drawMode)
{
    // The pieces of one line can lie in different chunks, so each piece finds, loads and locks its
    // own chunk's text and marks.
    for (const TeLinePiece& piece : line.pieces) {
        TeTextChunk* holding = te_chunk_record(d, piece.chunk);
        te_load_chunk_text(d, holding);
        // The text is loaded before its handle is read, and the handles are kept in locals so that
        // the unlocks below match the locks even if a hook changes the chunk record.
        const TeMemHandle textHandle = holding->text;
        const auto* text = static_cast<const unsigned char*>(te_lock_memory(textHandle));
        const TeMemHandle markHandle = holding->lineMarks;
        const auto* marks = static_cast<const TeLineMark*>(te_lock_memory(markHandle));
        drawPiece(d, holding, marks, piece.mark, text, drawMode);
        te_unlock_memory(markHandle);
        te_unlock_memory(textHandle);
    }
}

} // namespace

// Starts from the line's band and only ever widens it, piece by piece, so the result is never
// smaller than the band. It is in laid-out coordinates; te_draw_lines shifts it by the drawing
// offset before comparing it with an area.
TeRect te_line_ink(TeDocument* d, const TeDisplayLine& line)
{
    TeRect ink = line.band;
    const bool marks = (d->attributes & kTeAttrShowInvisibles) != 0;
    for (const TeLinePiece& piece : line.pieces) {
        if (piece.m.flags & kTeMarkHidden) {
            continue;
        }
        const TeCharFormat* format = te_char_format_at(d, piece.start);
        std::int32_t up = format->ascent;
        std::int32_t down = format->descent;
        if (marks) {
            up = std::max(up, marksHeight(d));
            // The marks are allowed half their height below the baseline: 8 for a height of 16.
            down = std::max(down, marksHeight(d) / 2);
        }
        const std::int32_t slack = inkSlack(up, down);
        const std::int32_t baseline = piece.m.rect.top + piece.m.baseline;
        // With a baseline at 100, an ascent of 12 and a descent of 4, the slack is 4 and the ink
        // runs from 84 to 108.
        ink.top = std::min(ink.top, baseline - up - slack);
        ink.bottom = std::max(ink.bottom, baseline + down + slack);
    }
    return ink;
}

// The largest slack among all the document's character formats, whether or not the text at hand
// uses them; 0 without formats.
std::int32_t te_ink_slack(TeDocument* d)
{
    std::int32_t slack = 0;
    for (std::int32_t i = 0; i < te_record_count(d->charFormats); ++i) {
        const TeCharFormat* format = te_char_format_record(d, i);
        slack = std::max(slack, inkSlack(format->ascent, format->descent));
    }
    return slack;
}

std::int32_t te_ink_reach(TeDocument* d)
{
    std::int32_t reach = 0;
    for (std::int32_t i = 0; i < te_record_count(d->charFormats); ++i) {
        const TeCharFormat* format = te_char_format_record(d, i);
        // An ascent of 12 and a descent of 4 reach 12 + 4 + 4 = 20. One figure for the whole
        // document lets te_draw_lines pass over distant lines without working out the ink of each.
        reach = std::max(reach, format->ascent + format->descent + inkSlack(format->ascent, format->descent));
    }
    if (d->attributes & kTeAttrShowInvisibles) {
        reach = std::max(reach, marksHeight(d) * 2);
    }
    return reach;
}

void te_draw_line_pieces(TeDocument* d, TeTextChunk* chunk, std::int32_t mark, int drawMode)
{
    // The mark only identifies the line: all of the line's pieces are drawn, those in other chunks
    // too.
    drawLine(d, te_display_line(d, te_chunk_index(d, chunk), mark), drawMode);
}

// Walks the chunks and draws each line from the mark flagged as its first. The answer is the first
// offset not drawn: the start of a chunk beyond the page, of a line past the last offset, or of a
// line that no longer fits; the text length when nothing stopped the walk.
std::int32_t te_draw_lines(TeDocument* d, std::int32_t first, std::int32_t last, const TeRect* area,
                           bool wholeLinesOnly, int drawMode)
{
    // A change of the system's direction since the last drawing reorders the lines first.
    te_update_direction(d);
    te_compute_lines_through(d, last >= 0 ? std::min(last, d->textLength) : -1);
    const TePoint offset = te_drawing_offset(d);
    // Ink reaching in from neighbouring lines matters only when lines may be cut by the area, so
    // whole-line drawing and drawing without an area skip the scan of the formats.
    const std::int32_t reach = area && !wholeLinesOnly ? te_ink_reach(d) : 0;
    // From the line holding the first offset, wherever its first piece lies.
    std::int32_t index = te_display_line_at(d, std::clamp(first, 0, d->textLength)).first().chunk;
    bool drawnAny = false;
    for (; index < te_record_count(d->chunks); ++index) {
        TeTextChunk* chunk = te_chunk_record(d, index);
        te_compute_chunk_lines(d, chunk, nullptr, false);
        // The record is looked up again after the lines are computed, and again for every mark,
        // instead of keeping a pointer across calls that lay out lines or run drawing hooks.
        chunk = te_chunk_record(d, index);
        if (chunk->layoutFlags & kTeChunkBeyondPage) {
            return chunk->begin;
        }
        if (chunk->layoutFlags & kTeChunkAllHidden) {
            continue;
        }
        const std::int32_t markCount = te_record_count(chunk->lineMarks);
        for (std::int32_t m = 0; m < markCount; ++m) {
            chunk = te_chunk_record(d, index);
            const TeLineMark mark = te_chunk_marks(chunk)[m];
            if (mark.flags == kTeMarkTerminator) {
                break;
            }
            // The pieces of a line begun in a chunk before are drawn with it.
            if (!(mark.flags & kTeMarkLineFirst)) {
                continue;
            }
            const std::int32_t lineStart = chunk->begin + mark.offset;
            if (lineStart < first) {
                const std::int32_t lineEnd = te_display_line(d, index, m).end();
                // With first at 50, a line from 40 to 50 is skipped and one from 40 to 60 is
                // drawn. A line that ends at the text's end is kept, so that first may equal the
                // text length.
                if (lineEnd <= first && lineEnd < d->textLength) {
                    continue;
                }
            }
            // The last offset is inclusive: with last at 100, a line starting at 100 is still
            // drawn, and one starting at 101 ends the walk.
            if (last >= 0 && lineStart > last) {
                return lineStart;
            }
            // Every piece of a line has the line's band.
            TeRect logical = mark.rect;
            te_shift_rect(&logical, offset.h, offset.v);
            // A line that would cross the area's bottom ends the page, but only once something was
            // drawn. The first line is drawn even when it is taller than the area or misses it;
            // otherwise a caller going page by page would never get past it.
            if (wholeLinesOnly && area && drawnAny && logical.bottom > area->bottom) {
                return lineStart;
            }
            if (meets(logical, area) || (wholeLinesOnly && !drawnAny)) {
                te_draw_line_pieces(d, te_chunk_record(d, index), m, drawMode);
                // The area cannot be null here, since meets accepts every line without one. This
                // coarse test comes first because building the display line and its ink costs
                // more.
                drawnAny = true;
            } else if (!wholeLinesOnly && logical.bottom + reach > area->top && logical.top - reach < area->bottom) {
                // A line beside the area may reach into it with its ink.
                const TeDisplayLine line = te_display_line(d, index, m);
                TeRect ink = te_line_ink(d, line);
                te_shift_rect(&ink, offset.h, offset.v);
                if (meets(ink, area)) {
                    drawLine(d, line, drawMode);
                    drawnAny = true;
                }
            }
        }
    }
    return d->textLength;
}

void te_draw_text_range(TeDocument* d, std::int32_t first, std::int32_t last, int drawMode)
{
    if (d->hooks.beginEndDrawing) {
        d->hooks.beginEndDrawing(d, 0, &d->target, nullptr);
    }
    // Without an area no line is left out for its position, so everything from the first line to
    // the last is drawn between the hook's 0 and 1 calls.
    te_draw_lines(d, first, last, nullptr, false, drawMode);
    if (d->hooks.beginEndDrawing) {
        d->hooks.beginEndDrawing(d, 1, &d->target, nullptr);
    }
}

void te_call_page_area_hook(TeDocument* d, std::int32_t index, const TeRect* rect, int verb)
{
    // Without a hook nothing is drawn or erased for the page areas.
    if (d->hooks.pageArea) {
        d->hooks.pageArea(d, verb, index, rect);
    }
}

// Calls the hook with verbs 0 and 2 for each container that shows, then once with verb 1. A
// negative fromIndex starts at container 0 and a negative toIndex means the last one, or the last
// visible repetition; fromV and toV count only when their index is not negative. The area is in
// laid-out coordinates, like the containers.
void te_draw_page_containers(TeDocument* d, const TeRect* area, std::int32_t fromIndex, std::int32_t fromV,
                             std::int32_t toIndex, std::int32_t toV)
{
    const std::int32_t count = (d->layout.flags & kTeLayoutVisibleAreaOnly) ? 1 : te_rect_set_count(d->pageArea);
    if (count == 0) {
        return;
    }
    const bool repeats = (d->layout.flags & kTeLayoutRepeats) && !(d->layout.flags & kTeLayoutVisibleAreaOnly);
    const std::int32_t from = std::max(fromIndex, 0);
    std::int32_t to = toIndex;
    if (to < 0) {
        to = count - 1;
        if (repeats) {
            // Through the repetitions that the visible area shows.
            TeRect visible{};
            te_rect_set_bounds(d->visibleArea, &visible);
            const TePoint offset = te_drawing_offset(d);
            to = from;
            // With container tops at 0, 800 and 1600, no offset and a visible bottom of 1000, the
            // search stops at container 1.
            while (to + 1 < from + kMostContainersDrawn && containerRect(d, to + 1).top + offset.v < visible.bottom) {
                ++to;
            }
        }
    }
    std::int32_t lastDrawn = -1;
    for (std::int32_t c = from; c <= to; ++c) {
        TeRect r = containerRect(d, c);
        // The first container is cut above fromV and the last below toV. When both are the same
        // container, 100 and 300 leave just the strip between them.
        if (c == from && fromIndex >= 0) {
            r.top = std::max(r.top, fromV);
        }
        if (c == to && toIndex >= 0) {
            r.bottom = std::min(r.bottom, toV);
        }
        if (area && !te_sect_rect(&r, area, &r)) {
            continue;
        }
        if (r.top >= r.bottom || r.left >= r.right) {
            continue;
        }
        te_call_page_area_hook(d, c, &r, 0);
        te_call_page_area_hook(d, c, &r, 2);
        lastDrawn = c;
    }
    // The closing call names the last container that was really drawn, and has no rectangle. It is
    // left out when every container was skipped.
    if (lastDrawn >= 0) {
        te_call_page_area_hook(d, lastDrawn, nullptr, 1);
    }
}

void te_draw_page_areas(TeDocument* d, TeMemHandle shape)
{
    TeRect area{};
    te_rect_set_bounds(shape ? shape : d->visibleArea, &area);
    const TePoint offset = te_drawing_offset(d);
    // The bounds are in the target's coordinates and the containers in laid-out ones, so the
    // drawing offset is taken off again.
    te_shift_rect(&area, -offset.h, -offset.v);
    const bool empty = te_rect_is_empty(&area);
    // An empty area is passed as null, which means no clipping: the containers are then drawn
    // uncut.
    te_draw_page_containers(d, empty ? nullptr : &area, -1, 0, -1, 0);
}

void te_default_erase_page_area(TeDocument* d, int verb, std::int32_t, const TeRect* rect)
{
    // Of the verbs sent by te_draw_page_containers only 2 erases; 0 and the closing 1, which comes
    // without a rectangle, do nothing here.
    if (verb != 2 || !rect || te_rect_is_empty(rect)) {
        return;
    }
    TeGlobals* g = d->globals;
    const TePoint offset = te_drawing_offset(d);
    // A band that is already active is filled directly, so a second one is not begun inside it.
    if (!(d->attributes & kTeAttrFullRedraw) || g->offscreen.active) {
        te_fill_background(g, rect, (d->attributes & kTeAttrScaled) ? &d->target.scale : nullptr, &offset);
        return;
    }
    // The visible area and the bands are in device units: a text drawn at a
    // scale is erased where its scaled lines lie, not where its own units put them.
    TeRect device = *rect;
    if (d->target.scale.factor) {
        te_scale_rect(&d->target.scale, nullptr, &device);
    }
    // The offset is added after scaling because it is not itself scaled: at 3 to 2, an edge at 100
    // with an offset of 10 lands at 160, not 165.
    te_shift_rect(&device, offset.h, offset.v);
    TeRect visible{};
    te_rect_set_bounds(d->visibleArea, &visible);
    if (!te_sect_rect(&device, &visible, &device)) {
        return;
    }
    TeRect band{};
    te_begin_offscreen_band(d, &device, &band, nullptr, 0);
    do {
        // No scale or offset is passed, as the band comes from a rectangle that already has both.
        te_fill_background(g, &band, nullptr, nullptr);
        band = g->offscreen.bandRect;
    } while (!te_end_offscreen_band(d, 0));
}

std::int32_t te_line_top_at(TeDocument* d, std::int32_t offset)
{
    std::int32_t mark = 0;
    const TeTextChunk* chunk = te_line_mark_at(d, offset, &mark);
    const auto* marks = static_cast<const TeLineMark*>(te_record_pointer(chunk->lineMarks, 0, false));
    TeRect page{};
    te_rect_set_bounds(d->pageArea, &page);
    // Measured from the top of the page area's bounds: a line at 250 under a page top of 50 gives
    // 200. te_draw_page_to adds the page top again.
    return marks[mark].rect.top - page.top;
}

// Draws whole lines from the first offset until the destination is full, and answers the offset
// the next page starts at, or 0 when the text is done. The destination must not be null. While
// drawing, the print target stands in as the document's own, so the line drawing and its hooks
// need not know that they print.
std::int32_t te_draw_page_to(TeDocument* d, TeDrawTarget* target, std::int32_t first, const TeRect* destination,
                             int drawMode)
{
    TeDrawTarget* print = target ? target : &d->target;
    first = std::clamp(first, 0, d->textLength);
    gdi::DeviceContext* own = te_acquire_dc(&d->target);
    if (print != &d->target) {
        print->savedDC = own;
    }
    // The whole text is laid out before the targets are exchanged, while the document's own one is
    // still in place.
    te_compute_lines_through(d, -1);
    gdi::DeviceContext* dc = te_acquire_dc(print);
    if (print->resolution == 0) {
        print->resolution = static_cast<std::uint32_t>(dc->GetDeviceCaps(gdi::LOGPIXELSX)) << 16 |
                            static_cast<std::uint32_t>(dc->GetDeviceCaps(gdi::LOGPIXELSY));
    }
    const auto documentRes = static_cast<std::uint32_t>(d->resolution);
    dc->SetMapMode(gdi::MM_ISOTROPIC);
    // One inch stays one inch: for a document at 96 dpi and a device at 600, 96 logical units
    // cover 600 device units. The lower bound of 1 keeps a missing resolution from giving an
    // extent of 0.
    dc->SetWindowExt(std::max<int>(documentRes >> 16, 1), std::max<int>(documentRes & 0xFFFF, 1));
    dc->SetViewportExt(std::max<int>(print->resolution >> 16, 1), std::max<int>(print->resolution & 0xFFFF, 1));
    te_begin_font_flush(d->globals);
    const int mode = drawMode == 1 ? 3 : drawMode;
    TeRect page{};
    te_rect_set_bounds(d->pageArea, &page);
    const std::int64_t lineTop = std::int64_t{te_line_top_at(d, first)} + page.top;
    // Chosen so that the first line lands on the destination's top once the scroll position is
    // taken off: with a scroll of 30, a destination top of 40 and a line top of 500, the origin is
    // -430, and 500 - 430 - 30 is 40. The sums are made in 64 bits and then saturated.
    print->deviceOrigin = TePoint{SaturateToInt32(std::int64_t{d->scrollV} + destination->top - lineTop),
                                  SaturateToInt32(std::int64_t{d->scrollH} + destination->left - page.left)};
    // Taken after both acquisitions, so the saved record holds their use counts and the releases
    // below balance.
    const TeDrawTarget saved = d->target;
    d->target = *print;
    d->attributes |= kTeAttrPrinting;
    if (d->hooks.beginEndDrawing) {
        d->hooks.beginEndDrawing(d, 0, &d->target, nullptr);
    }
    const std::int32_t stop = te_draw_lines(d, first, -1, destination, true, mode);
    if (d->hooks.beginEndDrawing) {
        d->hooks.beginEndDrawing(d, 1, &d->target, nullptr);
    }
    d->attributes &= ~kTeAttrPrinting;
    *print = d->target;
    // What drawing changed in the record was copied back to the print target first. Both records
    // must be back in place before the releases, so that each count is lowered where it was
    // raised.
    d->target = saved;
    te_release_dc(print);
    te_release_dc(&d->target);
    te_end_font_flush(d->globals);
    // A page always takes at least one line, so the next page starts after this one's first; one
    // that would start at the text's end is none.
    const std::int32_t next = std::max(stop, first + 1);
    // As next is at least 1, 0 cannot be mistaken for an offset.
    return next >= d->textLength ? 0 : next;
}
