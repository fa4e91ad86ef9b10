// Start-up and shut-down of the engine globals.
#include "TeGlobals.h"

#include "TeDocument.h"
#include "TeFailure.h"
#include "TeDevicePart.h"
#include "TeRectSet.h"

#include <cstring>

namespace {

void emptyObjectNotice(void*, int) {}

void initCharPosCache(TeGlobals* globals)
{
    for (TeCharPosSlot& slot : globals->charPosCache) {
        slot.positions = te_new_memory(globals->pool, 4, 0, 16, true);
        te_set_purge_level(slot.positions, 224, false);
        slot.classWords = te_new_memory(globals->pool, 2, 0, 0, true);
        te_set_purge_level(slot.classWords, 224, false);
        // The memset in te_init_globals left 0 here, so the -1 that te_dispose_globals also
        // restores must be written explicitly.
        slot.key = -1;
        slot.documentId = -1;
    }
}

} // namespace

// Sets only these fields and leaves the rest of the record as the caller had it. The hooks are
// copied from the globals, so te_install_default_hooks must have run first.
void te_init_default_char_format(TeGlobals* globals, TeCharFormat* format, const TeFontEntry*)
{
    format->backColor = TeColor{0xFFFF, 0xFFFF, 0xFFFF, 0};
    format->metrics[kTeMetricPointSize] = kTeDefaultPointSize;
    format->metrics[kTeMetricWidth] = 0;
    format->fontHandle = 0;
    format->hooks = globals->defaultCharFormat.hooks;
}

void te_init_default_para_format(TeGlobals* globals, TeParaFormat* format)
{
    format->defaultTabInterval = globals->lineValue24;
    format->hooks = globals->defaultParaFormat.hooks;
}

void te_install_default_hooks(TeGlobals* globals)
{
    te_default_doc_hooks(&globals->defaultDocHooks);
    te_default_char_format_hooks(&globals->defaultCharFormat.hooks);
    te_default_para_format_hooks(&globals->defaultParaFormat.hooks);
    // Called without a null check, so objectNotice must be set before this function runs.
    globals->objectNotice(globals, 0);
}

void te_init_globals(TeGlobals* globals, TeMemPool* pool)
{
    // Cleared first because a failure below disposes globals that are only partly built: cache
    // slots not yet reached must hold zeros, not stray handles.
    std::memset(static_cast<void*>(globals), 0, sizeof(TeGlobals));
    globals->pool = pool;
    globals->objectNotice = emptyObjectNotice;
    globals->defaultResolution = 96;
    te_install_default_hooks(globals);
    pool->freeMemoryProc = te_free_other_text;
    te_under_frame(
        pool,
        [&] {
            te_init_device_part(globals);
            initCharPosCache(globals);
        },
        [&] {
            // Whatever was acquired is released before the failure goes on to the caller's frame;
            // with no outer frame open, the re-raise aborts the program.
            te_dispose_globals(globals);
            te_reraise_last(pool);
        });
}

void te_dispose_globals(TeGlobals* globals)
{
    te_dispose_device_part(globals);
    te_dispose_memory_checked(globals->keyHandlers);
    for (TeCharPosSlot& slot : globals->charPosCache) {
        te_dispose_memory_checked(slot.positions);
        te_dispose_memory_checked(slot.classWords);
        // Dropping the freed handles keeps a second disposal from passing them on again; the pool
        // itself stays with the caller.
        slot = TeCharPosSlot{kTeNullHandle, kTeNullHandle, -1, 0, -1, 0};
    }
    globals->keyHandlers = kTeNullHandle;
}
