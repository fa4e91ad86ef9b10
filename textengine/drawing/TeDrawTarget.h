// Where a document draws: the drawing-target record, and acquiring and releasing its device context.
#pragma once

#include "TeMemory.h"
#include "TeTypes.h"

#include <cstdint>

namespace gdi {
class DeviceContext;
class Region;
class WindowHost;
} // namespace gdi

struct TeGlobals;
struct TeDocument;

struct TeDrawTarget {
    gdi::WindowHost* window;  // null when the target draws into a given device context
    std::intptr_t palette;    // never set: the devices here have no palettes
    TeColor background;
    TePoint deviceOrigin;  // added to document coordinates (less the scroll position) to give device ones
    gdi::Region* clipRegion;
    gdi::Region* extraClipRegion;  // when present: intersected into every clip, grown by every scroll
    TePoint savedOrigin;
    TePoint savedScroll;
    TeRect savedVisibleBounds;
    TeRect savedPageBounds;
    std::int32_t savedScaleFactor;
    std::uint32_t changeBits;  // 1 page area, 2 visible area, 4 exclusion area, 8 device or scale
    std::uint32_t colourFlag;
    gdi::DeviceContext* currentDC;  // valid while the use count is above 0
    gdi::DeviceContext* defaultDC;  // drawn on when there is no window
    gdi::DeviceContext* savedDC;    // the document's own device while a page prints on this one
    std::int32_t caretHeight;
    TeMemHandle savedStates;  // one TeSavedDrawState per open drawing bracket
    TeMemHandle outlines;
    std::uint32_t resolution;  // horizontal dpi << 16 | vertical dpi
    gdi::DeviceContext* referenceDC;
    TeScale scale;
    std::int32_t useCount;
    std::int32_t ownsCurrentDC;  // the current device was made for the window by the acquisition
};

constexpr std::uint32_t kTeChangePageArea = 1;
constexpr std::uint32_t kTeChangeVisibleArea = 2;
constexpr std::uint32_t kTeChangeExclusionArea = 4;
constexpr std::uint32_t kTeChangeDevice = 8;

// What an open drawing bracket restores when it closes.
struct TeSavedDrawState {
    std::int32_t saveNumber;
    TeDrawTarget* previousTarget;
    TeRect clipBox;
};

void te_init_draw_target(TeGlobals* globals, gdi::WindowHost* window, gdi::DeviceContext* dc, TeDrawTarget* target);
void te_dispose_draw_target(TeGlobals* globals, TeDrawTarget* target);
std::int32_t te_target_resolution(const TeDrawTarget* target);
void te_set_default_resolution(TeGlobals* globals, std::int32_t dotsPerInch);

// Nested acquisitions share one device; the first makes the window's device (or takes the default
// one) and gives it the target's scale. Never null.
gdi::DeviceContext* te_acquire_dc(TeDrawTarget* target);
void te_release_dc(TeDrawTarget* target);

// Drawing through a device that belongs to someone else (a printed or previewed page): the device
// becomes the target's current one with the scale's mapping until the end call puts the previous
// one back.
gdi::DeviceContext* te_begin_foreign_dc(TeDocument* document, gdi::DeviceContext* dc, const TeScale* scale);
void te_end_foreign_dc(TeDocument* document, gdi::DeviceContext* previous);
