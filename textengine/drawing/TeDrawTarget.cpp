// Making and disposing drawing targets, and acquiring their device contexts.
#include "TeDrawTarget.h"

#include "DeviceContext.h"
#include "TeDocument.h"
#include "TeGlobals.h"
#include "TeScaling.h"
#include "WindowHost.h"

namespace {

// A scaled target draws through an anisotropic mapping of the scale's ratio.
void applyScale(gdi::DeviceContext* dc, const TeScale& scale)
{
    std::int32_t num = 0;
    std::int32_t den = 0;
    // A factor without a ratio leaves the device's mapping as it was.
    if (!te_scale_ratio(scale.factor, &num, &den)) {
        return;
    }
    dc->SetMapMode(gdi::MM_ANISOTROPIC);
    // den logical units cover num device units: with a ratio of 3 to 2, a length of 100 is drawn
    // 150 long.
    dc->SetWindowExt(den, den);
    dc->SetViewportExt(num, num);
}

} // namespace

// A device passed in counts as one acquisition already held, so balanced acquire and release calls
// never bring the count to 0, and it is not marked as owned. Without one the count starts at 0 and
// the first acquisition picks the device.
void te_init_draw_target(TeGlobals* globals, gdi::WindowHost* window, gdi::DeviceContext* dc, TeDrawTarget* target)
{
    *target = TeDrawTarget{};
    target->window = window;
    target->currentDC = dc;
    target->useCount = dc ? 1 : 0;
    target->defaultDC = globals->memoryDC;
    target->savedStates = te_new_memory(globals->pool, sizeof(TeSavedDrawState), 0, 4, true);
    te_set_purge_level(target->savedStates, kTeNeverPurged, false);
    target->background = globals->defaultBackground;
    const auto dpi = static_cast<std::uint32_t>(globals->defaultResolution);
    // Both halves get the same value: 96 dpi is stored as 0x00600060.
    target->resolution = dpi << 16 | dpi;
    target->clipRegion = new gdi::Region();
    target->changeBits = 0xFFFFFFFFu;
}

void te_dispose_draw_target(TeGlobals*, TeDrawTarget* target)
{
    te_dispose_memory_checked(target->savedStates);
    target->savedStates = kTeNullHandle;
    te_dispose_memory_checked(target->outlines);
    target->outlines = kTeNullHandle;
    delete target->clipRegion;
    delete target->extraClipRegion;
    target->clipRegion = nullptr;
    target->extraClipRegion = nullptr;
    // A default or borrowed device is not deleted here; the flag tells it from one made for the
    // window.
    if (target->ownsCurrentDC) {
        delete target->currentDC;
        target->currentDC = nullptr;
        target->ownsCurrentDC = 0;
    }
}

std::int32_t te_target_resolution(const TeDrawTarget* target)
{
    return static_cast<std::int32_t>(target->resolution);
}

void te_set_default_resolution(TeGlobals* globals, std::int32_t dotsPerInch)
{
    // The limit keeps the value within one 16-bit half of a target's packed resolution. Other
    // values are ignored, and targets already initialised keep theirs.
    if (dotsPerInch > 0 && dotsPerInch <= 0xFFFF) {
        globals->defaultResolution = dotsPerInch;
    }
}

gdi::DeviceContext* te_acquire_dc(TeDrawTarget* target)
{
    if (target->useCount > 0 && target->currentDC) {
        ++target->useCount;
        return target->currentDC;
    }
    if (target->window) {
        // release() passes the new device from the smart pointer to the target, so the flag below
        // has to be set for it to be deleted later.
        target->currentDC = gdi::DeviceContext::ForWindow(*target->window).release();
        target->ownsCurrentDC = 1;
    } else {
        target->currentDC = target->defaultDC;
        target->ownsCurrentDC = 0;
    }
    target->colourFlag = 0;
    // The mapping is set on the first acquisition alone; a scale changed while the device is held
    // waits for the next first one.
    applyScale(target->currentDC, target->scale);
    target->useCount = 1;
    return target->currentDC;
}

void te_release_dc(TeDrawTarget* target)
{
    // A release without a matching acquisition is ignored, so the count cannot go negative.
    if (target->useCount <= 0) {
        return;
    }
    if (--target->useCount > 0) {
        return;
    }
    if (target->ownsCurrentDC) {
        // Letting go of a window's device reports what it drew to the window.
        delete target->currentDC;
        target->currentDC = nullptr;
        target->ownsCurrentDC = 0;
    }
}

gdi::DeviceContext* te_begin_foreign_dc(TeDocument* d, gdi::DeviceContext* dc, const TeScale* scale)
{
    TeDrawTarget& t = d->target;
    gdi::DeviceContext* previous = t.currentDC;
    gdi::WindowHost* window = t.window;
    gdi::DeviceContext* defaultDC = t.defaultDC;
    const TeScale savedScale = t.scale;
    const std::int32_t useCount = t.useCount;
    const std::int32_t owned = t.ownsCurrentDC;
    // With no window, the foreign device as default and a count of 0, te_acquire_dc takes its
    // default branch and applies the scale. The real fields are put back straight afterwards.
    t.window = nullptr;
    t.defaultDC = dc;
    if (scale) {
        t.scale = *scale;
    }
    t.useCount = 0;
    te_acquire_dc(&t);
    t.window = window;
    t.defaultDC = defaultDC;
    t.scale = savedScale;
    // One more than before, so nested acquisitions share the foreign device: a count of 1 becomes
    // 2, a nested pair goes to 3 and back, and the end call returns it to 1.
    t.useCount = useCount + 1;
    // The foreign device is never ours to delete; the window's own device, if one was held, is
    // owned again once it is put back.
    t.ownsCurrentDC = 0;
    if (owned) {
        t.ownsCurrentDC = -1;  // remembered: the previous device is the window's own
    }
    return previous;
}

void te_end_foreign_dc(TeDocument* d, gdi::DeviceContext* previous)
{
    TeDrawTarget& t = d->target;
    t.currentDC = previous;
    // The -1 left by the begin call becomes ownership again; otherwise the previous device stays
    // unowned.
    t.ownsCurrentDC = t.ownsCurrentDC == -1 ? 1 : 0;
    if (t.useCount > 0) {
        --t.useCount;
    }
}
