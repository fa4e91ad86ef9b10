// Making and disposing drawing targets.
#include "TeDrawTarget.h"

#include "TeGlobals.h"

// Fills a drawing target with the globals' defaults and later frees the two memory blocks it
// holds; the window and device handles are only stored, never released here.
void te_init_draw_target(TeGlobals* globals, std::intptr_t window, std::intptr_t dc, TeDrawTarget* target)
{
    *target = TeDrawTarget{};
    target->window = window;
    target->currentDC = dc;
    target->useCount = dc ? 1 : 0;
    target->defaultDC = globals->memoryDC;
    target->savedStates = te_new_memory(globals->pool, 24, 0, 4, true);
    te_set_purge_level(target->savedStates, kTeNeverPurged, false);
    target->background = globals->defaultBackground;
    const auto dpi = static_cast<std::uint32_t>(globals->defaultResolution);
    // Both halves get the same value: 96 dpi becomes 0x00600060.
    target->resolution = dpi << 16 | dpi;
    // Every change bit starts set, so nothing counts as already up to date.
    target->changeBits = 0xFFFFFFFFu;
}

void te_dispose_draw_target(TeGlobals*, TeDrawTarget* target)
{
    te_dispose_memory_checked(target->savedStates);
    target->savedStates = kTeNullHandle;
    te_dispose_memory_checked(target->outlines);
    target->outlines = kTeNullHandle;
}

std::int32_t te_target_resolution(const TeDrawTarget* target)
{
    return static_cast<std::int32_t>(target->resolution);
}
