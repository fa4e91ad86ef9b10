// Where a document draws: the drawing-target record, made and disposed here; drawing itself comes later.
#pragma once

#include "TeMemory.h"
#include "TeTypes.h"

#include <cstdint>

struct TeGlobals;

struct TeDrawTarget {
    std::intptr_t window;
    std::intptr_t palette;
    TeColor background;
    TePoint deviceOrigin;
    std::intptr_t clipRegion;
    std::intptr_t extraClipRegion;
    TePoint savedOrigin;
    TePoint savedScroll;
    TeRect savedVisibleBounds;
    TeRect savedPageBounds;
    std::int32_t savedScaleFactor;
    std::uint32_t changeBits;  // 1 page area, 2 visible area, 4 exclusion area, 8 device or scale
    std::uint32_t colourFlag;
    std::intptr_t previousFont;
    std::intptr_t previousPalette;
    std::intptr_t offscreenBitmap;
    std::intptr_t offscreenFont;
    std::intptr_t currentDC;
    std::intptr_t defaultDC;
    std::intptr_t savedDC;
    std::int32_t caretHeight;
    TeMemHandle savedStates;
    TeMemHandle outlines;
    std::uint32_t resolution;  // horizontal dpi << 16 | vertical dpi
    std::intptr_t referenceDC;
    TeScale scale;
    std::int32_t useCount;
};

constexpr std::uint32_t kTeChangePageArea = 1;
constexpr std::uint32_t kTeChangeVisibleArea = 2;
constexpr std::uint32_t kTeChangeExclusionArea = 4;
constexpr std::uint32_t kTeChangeDevice = 8;

void te_init_draw_target(TeGlobals* globals, std::intptr_t window, std::intptr_t dc, TeDrawTarget* target);
void te_dispose_draw_target(TeGlobals* globals, TeDrawTarget* target);
std::int32_t te_target_resolution(const TeDrawTarget* target);
