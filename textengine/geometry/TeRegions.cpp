// Regions of shapes, of the repeated page area in view and of the exclusion area.
#include "TeRegions.h"

#include "Region.h"
#include "TeContainers.h"
#include "TeDeviceDrawing.h"
#include "TeDeviceRects.h"
#include "TeDocument.h"
#include "TeLayoutAndFormatFlags.h"
#include "TeRectSet.h"
#include "TeRects.h"
#include "TeScaling.h"

#include <algorithm>

namespace {

// Bounds the page loop, whose steps may be very small against the visible area.
constexpr std::int32_t kMostPagesInView = 1000;

// TeRect lists top before left while gdi::Rect starts with left, so the fields are passed on by
// name and not by position.
gdi::Rect toGdi(const TeRect& r)
{
    TeWinRect w{};
    te_rect_to_windows(&r, nullptr, &w);
    return gdi::Rect{w.left, w.top, w.right, w.bottom};
}

} // namespace

// The clip is applied in the shape's own coordinates, before the move and the scale, while the
// inset is applied last and so is in scaled units. Note that dv comes before dh here, the reverse
// of te_shift_rect.
void te_shape_region(TeMemHandle shape, std::int32_t dv, std::int32_t dh, const TeScale* scale, std::int32_t inset,
                     const TeRect* clip, gdi::Region* region)
{
    *region = gdi::Region();
    for (std::int32_t i = 0; i < te_rect_set_count(shape); ++i) {
        TeRect r = te_rect_set_rect(shape, i);
        if (clip && !te_sect_rect(&r, clip, &r)) {
            continue;
        }
        te_shift_rect(&r, dh, dv);
        if (scale && scale->factor) {
            te_scale_rect(scale, nullptr, &r);
        }
        te_inset_rect(&r, inset, inset);
        // The inset can turn a small rectangle inside out, which te_rect_is_empty does not notice,
        // hence the two order tests.
        if (!te_rect_is_empty(&r) && r.left < r.right && r.top < r.bottom) {
            region->Combine(*region, gdi::Region(toGdi(r)), gdi::RGN_OR);
        }
    }
}

void te_page_area_region(TeDocument* d, const TeScale* scale, gdi::Region* region)
{
    const TePoint offset = te_drawing_offset(d);
    // Without repeats the page area is drawn once, and neither the page hook nor the visible area
    // plays a part.
    if (!(d->layout.flags & kTeLayoutRepeats)) {
        te_shape_region(d->pageArea, offset.v, offset.h, scale, 0, nullptr, region);
        return;
    }
    *region = gdi::Region();
    TeRect visible{};
    te_rect_set_bounds(d->visibleArea, &visible);
    TeRect page{};
    te_rect_set_bounds(d->pageArea, &page);
    const std::int32_t stepV = page.bottom - page.top + d->layout.verticalGap;
    const std::int32_t stepH = page.right - page.left + d->layout.horizontalGap;
    // The repeat holding the visible area's top left corner, then each one that starts within view.
    const TePoint corner{visible.top - offset.v, visible.left - offset.h};
    std::int32_t index = 0;
    TePoint shift{};
    // Only the shift is used from here on; it is the distance of the current repeat from the first
    // page, and the loop advances it by whole steps.
    te_container_at(d, &corner, &index, &shift);
    for (std::int32_t n = 0; n < kMostPagesInView; ++n) {
        // Repeats run down or to the right, so the first one starting at or past the far edge of
        // the view ends the walk.
        if (page.top + shift.v + offset.v >= visible.bottom || page.left + shift.h + offset.h >= visible.right) {
            break;
        }
        TeRect pageRect = page;
        te_shift_rect(&pageRect, shift.h, shift.v);
        TeRect insets{};
        if (d->hooks.newPage) {
            // Pages are counted from the vertical shift: with a step of 800 and a shift of 1600
            // the number is 2, and the hook is told page 3.
            const std::int32_t number = stepV > 0 && (d->layout.flags & kTeLayoutRepeatDown) ? shift.v / stepV : 0;
            d->hooks.newPage(d, number + 1, &insets);
        }
        pageRect = TeRect{pageRect.top + insets.top, pageRect.left + insets.left, pageRect.bottom - insets.bottom,
                          pageRect.right - insets.right};
        // Each repeat gets its own region because the AND below would otherwise cut away the pages
        // already gathered.
        gdi::Region one;
        te_shape_region(d->pageArea, offset.v + shift.v, offset.h + shift.h, scale, 0, nullptr, &one);
        TeRect cut = pageRect;
        te_shift_rect(&cut, offset.h, offset.v);
        one.Combine(one, gdi::Region(toGdi(cut)), gdi::RGN_AND);
        region->Combine(*region, one, gdi::RGN_OR);
        // Down wins when both directions are set. A step of zero or less cannot advance the shift,
        // so the loop ends instead of adding the same page again.
        if ((d->layout.flags & kTeLayoutRepeatDown) && stepV > 0) {
            shift.v += stepV;
        } else if ((d->layout.flags & kTeLayoutRepeatAcross) && stepH > 0) {
            shift.h += stepH;
        } else {
            break;
        }
    }
}

bool te_exclusion_region(TeDocument* d, const TeScale* scale, gdi::Region* region)
{
    *region = gdi::Region();
    TeRect bounds{};
    te_rect_set_bounds(d->exclusionArea, &bounds);
    const TePoint offset = te_drawing_offset(d);
    te_shift_rect(&bounds, offset.h, offset.v);
    TeRect visible{};
    te_rect_set_bounds(d->visibleArea, &visible);
    // Only the yes or no of the intersection is wanted, so no output is passed. This bounds test
    // skips building a region for an area out of view.
    if (te_rect_set_is_empty(d->exclusionArea) || !te_sect_rect(&bounds, &visible, nullptr)) {
        return false;
    }
    te_shape_region(d->exclusionArea, offset.v, offset.h, scale, 0, nullptr, region);
    // Overlapping bounds do not prove that something was added, as te_shape_region leaves out
    // empty rectangles, so the region itself decides.
    return !region->IsEmpty();
}

bool te_region_is_empty(const gdi::Region* region)
{
    // A null region counts as empty, so callers may ask before they have one.
    gdi::Rect box{};
    return !region || region->GetBox(&box) == gdi::NULLREGION;
}

void te_set_rect_region(gdi::Region* region, const TeRect* rect)
{
    region->SetRect(toGdi(*rect));
}
