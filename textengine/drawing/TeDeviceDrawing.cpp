// The drawing bracket, clipping, scrolling, background, hilite, off-screen bands, caret and blinking on a document's target.
#include "TeDeviceDrawing.h"

#include "Bitmap.h"
#include "Caret.h"
#include "Clock.h"
#include "DeviceContext.h"
#include "TeBoundaries.h"
#include "TeCharPosCache.h"
#include "TeChunks.h"
#include "TeColors.h"
#include "TeContainers.h"
#include "TeDeviceRects.h"
#include "TeDisplayUpdate.h"
#include "TeDocument.h"
#include "TeFormats.h"
#include "TeGlobals.h"
#include "TeLayoutAndFormatFlags.h"
#include "TeLineBuilder.h"
#include "TePageDrawing.h"
#include "TeRectSet.h"
#include "TeRects.h"
#include "TeRegions.h"
#include "TeRuns.h"
#include "TeScaling.h"
#include "TeSelection.h"
#include "TeViewGeometry.h"

#include <algorithm>

namespace {

constexpr std::uint32_t kAttrNoCaret = 0x8;
// Either of the two bits stops blinking in te_default_idle_blink, unless kAttr2BlinkInactive is
// set in attributes2.
constexpr std::uint32_t kAttrInactive = 0x10000 | 0x20000;
constexpr std::uint32_t kAttr2NoCaret = 0x2000000;
constexpr std::uint32_t kAttr2BlinkInactive = 0x10000;
// With this bit, verbs 7 and 8 destroy an existing caret. Verb 8 then builds it again, while verb
// 7 leaves it gone until a later verb places it.
constexpr std::uint32_t kCaretAlwaysRefresh = 0x80000000;
constexpr std::int32_t kFillLimit = 8192;
constexpr std::int32_t kHiliteSlack = 8;
constexpr int kStyleBlinking = 24;
constexpr int kBitsPerPixel = 32;

// TeRect lists top before left and gdi::Rect lists left before top, so rectangles must pass
// through here instead of being copied field by field.
gdi::Rect toDevice(const TeRect& r, const TePoint* offset)
{
    TeWinRect w{};
    te_rect_to_windows(&r, offset, &w);
    return gdi::Rect{w.left, w.top, w.right, w.bottom};
}

// A factor of zero means unscaled, and the rectangle comes back as it was given.
TeRect scaledBy(const TeScale& scale, TeRect r)
{
    if (scale.factor) {
        te_scale_rect(&scale, nullptr, &r);
    }
    return r;
}

TeDrawTarget* currentTarget(TeGlobals* g)
{
    return g->currentTarget ? g->currentTarget : &g->defaultTarget;
}

// Runs the body with the device in MM_TEXT, the mapping put back afterwards.
template <class Body>
void inDeviceUnits(gdi::DeviceContext* dc, Body&& body)
{
    const int saved = dc->SaveDC();
    dc->SetMapMode(gdi::MM_TEXT);
    body();
    dc->RestoreDC(saved);
}

// The address is unlocked, so it must be fetched again after records are appended to or removed
// from the stack.
TeSavedDrawState* savedStates(TeDrawTarget* target)
{
    return static_cast<TeSavedDrawState*>(te_record_pointer(target->savedStates, 0, false));
}

// Works out the caret's place and height, then does the least needed: moves a shown caret, or
// creates and shows one. The two caret bits in attributes record which state the window's caret is
// in. Without line geometry, nothing changes.
void placeCaret(TeDocument* d, TeDrawTarget& t)
{
    std::int32_t x = 0;
    TeRect line{};
    std::int32_t container = 0;
    std::int32_t baseline = 0;
    const std::int32_t at = te_caret_offset(d);
    if (!te_caret_geometry(d, at, &x, &line, &container, &baseline)) {
        return;
    }
    // The height follows the character before the caret; at offset 0 it follows the first one.
    const TeCharFormat* before = te_char_format_at(d, std::max(at - 1, 0));
    std::int32_t height = before->ascent + before->descent;
    TeRect box{};
    te_container_rect(d, container, &box);
    // The caret's top is the baseline less the ascent, held inside the container. With line.top
    // 100, baseline 12 and ascent 10 it is 102. The inner max keeps the upper bound from falling
    // below the lower one in an empty container, which std::clamp does not allow.
    const std::int32_t top = std::clamp(line.top + baseline - before->ascent, box.top, std::max(box.bottom - 1, box.top));
    const TePoint offset = te_drawing_offset(d);
    TePoint point{top + offset.v, x - 1 + offset.h};
    if (t.scale.factor) {
        te_scale_point(&t.scale, nullptr, &point);
        // The height is a length and not a position, so it is scaled with the other two scale
        // fields at zero.
        const TeScale factorOnly{0, 0, t.scale.factor};
        TePoint extent{height, 0};
        te_scale_point(&factorOnly, nullptr, &extent);
        height = extent.v;
    }
    // A system caret keeps the size it was created with. A new height therefore needs a new caret,
    // and clearing both bits sends control on to CreateCaret below.
    if (height != t.caretHeight) {
        gdi::DestroyCaret(t.window);
        d->attributes &= ~(kTeAttrCaretCreated | kTeAttrCaretShown);
    }
    // Stored before the early return below, so that it is current whether the caret is moved or
    // newly made.
    d->caretPoint = TePoint{point.v + 1, std::max(point.h, 1)};
    if (d->attributes & kTeAttrCaretShown) {
        gdi::SetCaretPos(t.window, point.h, point.v);
        return;
    }
    if (!(d->attributes & kTeAttrCaretCreated)) {
        gdi::CreateCaret(t.window, d->layout.caretWidth + 1, height);
        t.caretHeight = height;
        d->attributes |= kTeAttrCaretCreated;
    }
    // The position is set before showing, so the caret does not appear first at its old place.
    gdi::SetCaretPos(t.window, point.h, point.v);
    gdi::ShowCaret(t.window);
    d->attributes |= kTeAttrCaretShown;
}

// The caret is destroyed and both bits are cleared together; the next placeCaret then creates it
// again, even at an unchanged height.
void hideCaret(TeDocument* d)
{
    gdi::DestroyCaret(d->target.window);
    d->attributes &= ~(kTeAttrCaretCreated | kTeAttrCaretShown);
}

// Gives the rows a band may have within bandLimit, counting about four bytes a pixel. A width of
// 800 gives 32 * 101 = 3232 a row, so a limit of 323200 gives 100 rows and a result of 101. An odd
// count is first raised to even, so the result is odd and at least 1. Bands therefore move forward
// even when the limit is tiny.
std::int32_t bandHeightLimit(const TeGlobals* g, std::int32_t width)
{
    const std::int64_t perRow = static_cast<std::int64_t>(kBitsPerPixel) * (width / 8 + 1);
    std::int64_t rows = g->bandLimit / std::max<std::int64_t>(perRow, 1);
    if (rows % 2) {
        ++rows;
    }
    return static_cast<std::int32_t>(std::max<std::int64_t>(rows + 1, 1));
}

// Starts a band at top, cut to the height limit, and makes it the current target, so that
// te_fill_background and other drawing through currentTarget lands in the bitmap. The DC and
// bitmap belong to the offscreen state until closeBand deletes them.
void openBand(TeDocument* d, const TeRect& whole, std::int32_t top)
{
    TeGlobals* g = d->globals;
    TeOffscreenState& o = g->offscreen;
    o.wholeRect = whole;
    o.bandRect = TeRect{top, whole.left, whole.bottom, whole.right};
    const std::int32_t width = std::max(whole.right - whole.left, 1);
    const std::int32_t limit = bandHeightLimit(g, width);
    if (o.bandRect.bottom - o.bandRect.top > limit) {
        o.bandRect.bottom = o.bandRect.top + limit;
    }
    // The bitmap gets at least one row and one column even when the rectangle is empty; bandRect
    // itself keeps its real size.
    const std::int32_t height = std::max(o.bandRect.bottom - o.bandRect.top, 1);
    o.dc = gdi::DeviceContext::CreateMemory().release();
    o.bitmap = new gdi::Bitmap(gdi::Bitmap::Create(width, height));
    o.dc->SelectBitmap(*o.bitmap);
    // The band's pixels are where the target's device would draw them, less the band's corner.
    o.dc->SetViewportOrg(-o.bandRect.left, -o.bandRect.top);
    o.document = d;
    // The shared default target only borrows the band's DC. Background and scale are copied from
    // the document's target so that the band is painted just as the target would be.
    TeDrawTarget& band = g->defaultTarget;
    band.currentDC = o.dc;
    band.ownsCurrentDC = 0;
    band.useCount = 1;
    band.background = d->target.background;
    band.scale = d->target.scale;
    g->currentTarget = &band;
    o.active = 1;
    inDeviceUnits(o.dc, [&] {
        o.dc->SetViewportOrg(-o.bandRect.left, -o.bandRect.top);
        o.dc->FillRect(gdi::Rect{o.bandRect.left, o.bandRect.top, o.bandRect.right, o.bandRect.bottom},
                       gdi::SolidBrush(te_color_to_colorref(&band.background)));
    });
    if (d->hooks.drawNotice) {
        d->hooks.drawNotice(d, &band, 0, &o.bandRect);
    }
}

// Copies the band to the document's target, frees it and makes that target current again. Must
// follow an openBand, since it uses and deletes its DC and bitmap.
void closeBand(TeDocument* d)
{
    TeGlobals* g = d->globals;
    TeOffscreenState& o = g->offscreen;
    gdi::DeviceContext* target = te_acquire_dc(&d->target);
    inDeviceUnits(target, [&] {
        // The viewport shift made by openBand is taken off, so that source point 0, 0 is the
        // bitmap's own corner.
        o.dc->SetMapMode(gdi::MM_TEXT);
        o.dc->SetViewportOrg(0, 0);
        target->BitBlt(o.bandRect.left, o.bandRect.top, o.bandRect.right - o.bandRect.left,
                       o.bandRect.bottom - o.bandRect.top, *o.dc, 0, 0, gdi::SRCCOPY);
    });
    te_release_dc(&d->target);
    // The DC goes first because the bitmap is still selected into it, and GDI does not delete a
    // selected bitmap.
    delete o.dc;
    delete o.bitmap;
    o.dc = nullptr;
    o.bitmap = nullptr;
    g->defaultTarget.currentDC = nullptr;
    g->defaultTarget.useCount = 0;
    g->currentTarget = &d->target;
    o.active = 0;
}

} // namespace

// Added to a document position, this gives its place on the device before scaling. With an origin
// of 10, a scroll of 200 and no lag the offset is -190, so a line at 250 is drawn at 60.
TePoint te_drawing_offset(const TeDocument* d)
{
    // The lag is how far the application keeps its drawing behind the scroll position (attribute 0x10).
    return TePoint{d->target.deviceOrigin.v - d->scrollV + d->drawingLag.v,
                   d->target.deviceOrigin.h - d->scrollH + d->drawingLag.h};
}

// Verb 0 pushes a record on the target's stack of saved states and any other verb pops one, so
// begins and ends must pair up and may nest. The record keeps the previous current target and the
// DC state. An end with an empty stack does nothing.
void te_default_begin_end_drawing(TeDocument* d, int verb, TeDrawTarget* target, const TeColor* colour)
{
    TeGlobals* g = d->globals;
    if (verb == 0) {
        auto* state = static_cast<TeSavedDrawState*>(te_append_records(target->savedStates, 1, true));
        state->previousTarget = g->currentTarget;
        te_unlock_memory(target->savedStates);
        g->currentTarget = target;
        gdi::DeviceContext* dc = te_acquire_dc(target);
        gdi::Rect box{};
        dc->GetClipBox(&box);
        TeSavedDrawState& saved = savedStates(target)[te_record_count(target->savedStates) - 1];
        saved.clipBox = TeRect{box.top, box.left, box.bottom, box.right};
        // Saved before the background colour is set here and before te_begin_drawing_clipped sets
        // the clip, so that RestoreDC at the end undoes both.
        saved.saveNumber = dc->SaveDC();
        if (d->layout.flags & kTeLayoutVisibleAreaOnly) {
            target->background = d->background;
        } else if (colour && !te_same_rgb(colour, &target->background)) {
            target->background = *colour;
        }
        dc->SetBkColor(te_color_to_colorref(&target->background) | target->colourFlag);
        return;
    }
    const std::int32_t count = te_record_count(target->savedStates);
    if (count == 0) {
        return;
    }
    // Taken by value, because the record is removed from the stack below.
    const TeSavedDrawState saved = savedStates(target)[count - 1];
    g->currentTarget = saved.previousTarget;
    if (saved.saveNumber != 0 && target->currentDC) {
        target->currentDC->RestoreDC(saved.saveNumber);
    }
    te_release_dc(target);
    te_set_record_count(target->savedStates, count - 1);
}

// The begin hook runs before the clip is set. With te_default_begin_end_drawing as the hook, the
// clip then falls inside the saved DC state and goes away at the matching end.
TeDrawTarget* te_begin_drawing_clipped(TeDocument* d, TeDrawTarget* target, TeMemHandle shape, int clipMode)
{
    TeDrawTarget* t = target ? target : &d->target;
    if (d->hooks.beginEndDrawing) {
        d->hooks.beginEndDrawing(d, 0, t, &d->background);
    }
    te_set_clip(d, clipMode, shape);
    return t;
}

// Mode 1 clips to the plain bounds through a temporary region. Mode 0 rebuilds the target's kept
// region when the view has changed and otherwise reuses it. Other modes use the kept region as it
// stands. Printing and the no-clip layout flag leave the DC's clip alone.
void te_set_clip(TeDocument* d, int clipMode, TeMemHandle shape)
{
    if ((d->attributes & kTeAttrPrinting) || (d->layout.flags & kTeLayoutNoClip)) {
        return;
    }
    TeDrawTarget& t = d->target;
    gdi::DeviceContext* dc = te_acquire_dc(&t);
    TeRect bounds{};
    te_rect_set_bounds(shape ? shape : d->visibleArea, &bounds);
    if (d->attributes & kTeAttrScaled) {
        bounds = scaledBy(t.scale, bounds);
    }
    // Clip regions are in device units, so the bounds are moved by where logical 0, 0 lies on the
    // device. If that is 20, 30, a top of 5 becomes 35. The page and exclusion regions below need
    // the same shift.
    const gdi::Point origin = dc->LPtoDP(gdi::Point{0, 0});
    te_shift_rect(&bounds, origin.x, origin.y);
    gdi::Region modeOne;
    gdi::Region* region = t.clipRegion;
    if (clipMode == 1) {
        modeOne.SetRect(toDevice(bounds, nullptr));
        region = &modeOne;
    } else if (clipMode == 0 && te_view_changed(d, true)) {
        t.clipRegion->SetRect(toDevice(bounds, nullptr));
        if ((d->layout.flags & kTeLayoutKeepLastContainer) && !(d->layout.flags & kTeLayoutStretchLast)) {
            gdi::Region page;
            te_page_area_region(d, d->attributes & kTeAttrScaled ? &t.scale : nullptr, &page);
            page.Offset(origin.x, origin.y);
            t.clipRegion->Combine(*t.clipRegion, page, gdi::RGN_AND);
        }
        gdi::Region exclusion;
        if (te_exclusion_region(d, d->attributes & kTeAttrScaled ? &t.scale : nullptr, &exclusion)) {
            exclusion.Offset(origin.x, origin.y);
            t.clipRegion->Combine(*t.clipRegion, exclusion, gdi::RGN_DIFF);
        }
    }
    // The extra region is combined into a local one, so the kept clipRegion is not narrowed and
    // can be reused. SelectClipRgn works on a copy, so the local regions may end with this call.
    if (t.extraClipRegion) {
        gdi::Region combined;
        combined.Combine(*region, *t.extraClipRegion, gdi::RGN_AND);
        dc->SelectClipRgn(&combined);
    } else {
        dc->SelectClipRgn(region);
    }
    te_release_dc(&t);
}

// Scrolls the pixels and returns the region left uncovered. Without an extraClipRegion the result
// is a new region for the caller to delete. With one, the uncovered part is merged into it and
// that same object is returned; it stays with the target and must not be deleted.
gdi::Region* te_scroll_window_area(TeDocument* d, const TeRect* rect, std::int32_t dv, std::int32_t dh, TeRect* uncovered)
{
    TeDrawTarget& t = d->target;
    gdi::DeviceContext* dc = te_acquire_dc(&t);
    auto* region = new gdi::Region();
    gdi::Rect updateRect{};
    const std::int32_t v = std::clamp(dv, -kTeDeviceLimit, kTeDeviceLimit);
    const std::int32_t h = std::clamp(dh, -kTeDeviceLimit, kTeDeviceLimit);
    inDeviceUnits(dc, [&] {
        const gdi::Rect area = toDevice(scaledBy(t.scale, *rect), nullptr);
        dc->ScrollDC(h, v, &area, &area, region, &updateRect);
        // The uncovered strip is painted with the background at once, while the DC is still in
        // device units.
        if (d->layout.flags & kTeLayoutVisibleAreaOnly) {
            dc->FillRgn(*region, gdi::SolidBrush(te_color_to_colorref(&t.background)));
        }
    });
    te_release_dc(&t);
    if (uncovered) {
        *uncovered = TeRect{updateRect.top, updateRect.left, updateRect.bottom, updateRect.right};
    }
    if (t.extraClipRegion) {
        t.extraClipRegion->Combine(*t.extraClipRegion, *region, gdi::RGN_OR);
        delete region;
        return t.extraClipRegion;
    }
    return region;
}

// Fills on the current target, which is the band while one is open. The rectangle is scaled first
// and shifted second, so origin must already be in scaled units.
void te_fill_background(TeGlobals* g, const TeRect* rect, const TeScale* scale, const TePoint* origin)
{
    if (te_rect_is_empty(rect)) {
        return;
    }
    TeRect r = *rect;
    if (scale) {
        r = scaledBy(*scale, r);
    }
    if (origin) {
        te_shift_rect(&r, origin->h, origin->v);
    }
    // Only the vertical edges are limited: a bottom of 20000 becomes 8192 and a top of -9000
    // becomes -8192.
    r.bottom = std::min(r.bottom, kFillLimit);
    r.top = std::max(r.top, -kFillLimit);
    TeDrawTarget* t = currentTarget(g);
    gdi::DeviceContext* dc = te_acquire_dc(t);
    dc->FillRect(toDevice(r, nullptr), gdi::SolidBrush(te_color_to_colorref(&t->background)));
    te_release_dc(t);
}

// Inverts pixels, so drawing the same rectangles a second time takes the hilite away. Calls must
// therefore stay in step with what is on screen.
void te_default_draw_hilite(TeDocument* d, TeMemHandle hilite)
{
    TeDrawTarget& t = d->target;
    gdi::DeviceContext* dc = te_acquire_dc(&t);
    TeRect visible{};
    te_rect_set_bounds(d->visibleArea, &visible);
    // With visible bounds of 0 to 500, a rectangle starting at 505 is still inverted and one
    // starting at 508 is skipped.
    visible.left -= kHiliteSlack;
    visible.right += kHiliteSlack;
    inDeviceUnits(dc, [&] {
        for (std::int32_t i = 0; i < te_rect_set_count(hilite); ++i) {
            const TeRect r = te_document_rect_to_window(d, te_rect_set_rect(hilite, i), true);
            if (r.right > visible.left && r.left < visible.right) {
                dc->InvertRect(toDevice(r, nullptr));
            }
        }
    });
    te_release_dc(&t);
}

// Only the outermost call opens a band. A nested call just raises the count and leaves band and
// offset unwritten, so the caller must not rely on them there.
void te_begin_offscreen_band(TeDocument* d, const TeRect* rect, TeRect* band, TePoint* offset, int)
{
    TeOffscreenState& o = d->globals->offscreen;
    if (o.nesting++ > 0) {
        return;
    }
    openBand(d, *rect, rect->top);
    if (band) {
        *band = o.bandRect;
    }
    if (offset) {
        *offset = TePoint{o.bandRect.top, o.bandRect.left};
    }
}

// Returns false when another band has been opened and the caller must draw again, true when done.
// A rectangle from 0 to 250 with a limit of 101 rows runs as 0 to 101, 101 to 202 and 202 to 250,
// returning false, false, true. Nested ends only lower the count.
bool te_end_offscreen_band(TeDocument* d, int)
{
    TeOffscreenState& o = d->globals->offscreen;
    if (o.nesting > 1) {
        --o.nesting;
        return true;
    }
    if (o.active != 1) {
        o.active = 0;
        o.nesting = 0;
        return true;
    }
    // The closing notice comes while the band's DC still exists, so what the hook draws is copied
    // to the target too.
    if (d->hooks.drawNotice) {
        d->hooks.drawNotice(d, &d->globals->defaultTarget, 1, &o.bandRect);
    }
    const TeRect whole = o.wholeRect;
    const std::int32_t bandBottom = o.bandRect.bottom;
    closeBand(d);
    if (bandBottom < whole.bottom) {
        openBand(d, whole, bandBottom);
        return false;
    }
    o.nesting = 0;
    return true;
}

// Verbs 1 and 2 place the caret only if none exists, 3 and 6 place or move it in any case, and 4
// and 5 remove a shown one. Verb 9 updates only caretPoint and leaves the system caret alone. A
// target without a window is ignored.
void te_default_caret(TeDocument* d, std::int32_t, int verb)
{
    TeDrawTarget& t = d->target;
    if ((d->attributes & kAttrNoCaret) || (d->attributes2 & kAttr2NoCaret) || !t.window) {
        return;
    }
    const bool created = (d->attributes & kTeAttrCaretCreated) != 0;
    const bool shown = (d->attributes & kTeAttrCaretShown) != 0;
    const bool refresh = (d->attributes & kCaretAlwaysRefresh) != 0;
    switch (verb) {
    case 1:
    case 2:
        if (!created) {
            placeCaret(d, t);
        }
        break;
    case 3:
    case 6:
        placeCaret(d, t);
        break;
    case 4:
    case 5:
        if (shown) {
            hideCaret(d);
        }
        break;
    case 7:
        if (created && refresh) {
            hideCaret(d);
        }
        break;
    case 8:
        if (created && refresh) {
            hideCaret(d);
        }
        placeCaret(d, t);
        break;
    case 9: {
        std::int32_t x = 0;
        TeRect line{};
        std::int32_t container = 0;
        std::int32_t baseline = 0;
        if (te_caret_geometry(d, te_caret_offset(d), &x, &line, &container, &baseline)) {
            d->caretPoint = TePoint{line.top + 1, std::max(x, 1)};
        }
        break;
    }
    default:
        break;
    }
}

// Flips the blink phase when the whole second changes, so 1999 ms and 2000 ms count as different
// seconds. The time is kept for each document, but the phase is in the shared globals.
// blinkVisible is 1 only after a tick outside printing.
bool te_blink_tick(TeDocument* d)
{
    TeGlobals* g = d->globals;
    const auto now = static_cast<std::int32_t>(SteadyClockMilliseconds() / 1000);
    if (now - d->blinkTime >= 1) {
        d->blinkTime = now;
        g->blinkPhase = !g->blinkPhase;
        g->blinkVisible = (d->attributes & kTeAttrPrinting) ? 0 : 1;
        return true;
    }
    g->blinkVisible = 0;
    return false;
}

void te_default_idle_blink(TeDocument* d, int state)
{
    if (state != 1 || ((d->attributes & kAttrInactive) && !(d->attributes2 & kAttr2BlinkInactive))) {
        return;
    }
    bool anyBlinking = false;
    for (std::int32_t i = 0; i < te_record_count(d->charFormats); ++i) {
        anyBlinking = anyBlinking || te_char_format_record(d, i)->styles[kStyleBlinking] != 0;
    }
    // The order matters: with no blinking format the tick is not called, and neither the time nor
    // the phase changes.
    if (!anyBlinking || !te_blink_tick(d)) {
        return;
    }
    const auto* runs = static_cast<const TeFormatRun*>(te_record_pointer(d->charRuns, 0, false));
    const std::int32_t count = te_record_count(d->charRuns);
    // A run ends where the next one begins, so the last record serves only as an end and is not
    // drawn itself.
    for (std::int32_t i = 0; i + 1 < count; ++i) {
        if (te_char_format_record(d, runs[i].index)->styles[kStyleBlinking]) {
            // Drawn again in place, as an edit is: text drawn over itself darkens its edges.
            te_update_display(d, nullptr, runs[i].offset, std::min(runs[i + 1].offset, d->textLength), nullptr, nullptr,
                              1, true);
            // Updating the display can move the run list, so its unlocked address is fetched again
            // before the next pass.
            runs = static_cast<const TeFormatRun*>(te_record_pointer(d->charRuns, 0, false));
        }
    }
}

namespace {

// The caret at its selection end: a caret put at a wrap by a click past a line's end stays on that
// line, where the end's own geometry has it.
bool caretEndGeometry(TeDocument* d, std::int32_t* x, TeRect* line, std::int32_t* container, std::int32_t* baseline)
{
    // Computed each time: cheap for one end, and never stale when the caret moved unnoticed.
    TeSelectionEnd* end = te_selection_end(d, 0);
    // Must come before the chunk and line index are read, as both are taken from the computed end.
    // On false, nothing has been written to the results and te_caret_geometry measures from the
    // offset instead.
    te_compute_selection_end(d, end);
    const TeTextChunk* chunk = te_end_chunk(d, *end, nullptr);
    if (end->lineIndex >= te_record_count(chunk->lineMarks)) {
        return false;
    }
    const TeLineMark piece = te_chunk_marks(chunk)[end->lineIndex];
    if (piece.flags == kTeMarkTerminator) {
        return false;
    }
    *x = piece.rect.left + end->caretX;
    *line = piece.rect;
    *container = piece.container;
    *baseline = piece.baseline;
    return true;
}

} // namespace

// Uses the selection end when the offset is the caret's and no range is selected. Otherwise it
// finds the line piece that holds the offset and measures the characters up to it.
bool te_caret_geometry(TeDocument* d, std::int32_t offset, std::int32_t* x, TeRect* line, std::int32_t* container,
                       std::int32_t* baseline)
{
    offset = std::clamp(offset, 0, d->textLength);
    if (d->selectedRanges == 0 && offset == te_caret_offset(d) && caretEndGeometry(d, x, line, container, baseline)) {
        return true;
    }
    // Lines must be laid out as far as the offset before the marks are read.
    te_compute_lines_through(d, offset);
    std::int32_t index = 0;
    TeTextChunk* chunk = te_chunk_at_offset(d, offset, &index, false, true);
    te_unlock_memory(d->chunks);
    const auto* marks = static_cast<const TeLineMark*>(te_record_pointer(chunk->lineMarks, 0, false));
    // Mark offsets count from the chunk's start. With marks at 0, 40 and 80, a position of 50
    // picks the second mark and measures 10 characters. Hidden marks are passed over.
    const std::int32_t at = offset - chunk->begin;
    std::int32_t mark = 0;
    for (std::int32_t i = 0; marks[i].flags != kTeMarkTerminator && marks[i].offset <= at; ++i) {
        if (!(marks[i].flags & kTeMarkHidden)) {
            mark = i;
        }
    }
    // At a line's end the caret stays on that line unless the line ended at a break.
    if (mark > 0 && marks[mark].offset == at && (marks[mark].flags & kTeMarkLineFirst) &&
        !(marks[mark - 1].flags & kTeMarkEndsAtBreak) && offset == d->textLength) {
        --mark;
    }
    // Copied, because the marks are not locked and measuring comes before the last use of the
    // piece.
    const TeLineMark piece = marks[mark];
    const std::int32_t count = std::max(at - static_cast<std::int32_t>(piece.offset), 0);
    // The list is a new block that must be disposed of here. Entry count is the position after
    // that many characters, already measured from the piece's left edge.
    const TeMemHandle positions = te_measure_piece(d, chunk, mark, count, piece.rect.left, te_piece_extra(&piece));
    *x = static_cast<const std::int32_t*>(te_record_pointer(positions, 0, false))[count];
    te_dispose_memory(positions);
    *line = piece.rect;
    *container = piece.container;
    *baseline = piece.baseline;
    return true;
}
