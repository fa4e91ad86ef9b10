// Start-up and shut-down of the engine globals.
#include "TeGlobals.h"

#include "TeDocument.h"
#include "TeFailure.h"
#include "TeMeasureDevice.h"
#include "TeRectSet.h"

#include <cstring>

namespace {

// Sets up the engine globals for a new memory pool and releases what they hold. te_init_globals
// clears the record, picks the fixed-metrics device and installs the hooks, then makes the device
// part and the position cache under a failure frame. The order matters, because the default
// formats take their hooks, and the default font its face name, from globals already filled in. If
// a step fails, te_dispose_globals takes back what was made and the failure goes on to the caller.
void emptyObjectNotice(void*, int) {}

const TeCharCodes kCodes{13, 10, 9, 31, 8, 12, 14, 28, 29, 30, 31, 127, 27, 0};
const unsigned char kSymbols[kTeDisplaySymbolCount] = {45, 46, 182, 181, 149, 181, 165, 165, 46,
                                                       39, 34, 145, 146, 147, 148, 133, 131};

void initDefaultFont(TeGlobals* globals)
{
    TeFontEntry& font = globals->defaultFont;
    font = TeFontEntry{};
    font.flags = 4 | 8;
    font.encoding = 257;
    font.outputPrecision = 7;
    font.clipPrecision = 0;
    font.quality = 1;
    font.charsetAsked = 1;
    font.codePage = 1252;
    font.locale = 1024;
    te_store_font_name(font.name, globals->device->defaultFace());
}

// Character constants, default font and formats, default target: what the device layer sets up.
void initDevicePart(TeGlobals* globals)
{
    globals->codes = kCodes;
    for (int i = 0; i < kTeDisplaySymbolCount; ++i) {
        globals->symbols[i][0] = 1;
        globals->symbols[i][1] = kSymbols[i];
    }
    globals->extraSymbol[0] = 1;
    globals->extraSymbol[1] = 149;
    globals->largestChunk = 4096;
    globals->bandLimit = 16777216;
    globals->lineMinimumWidth = 16;
    // Has to be set before te_init_default_para_format runs below, which copies it as the default
    // tab interval, so default tabs lie 24 apart.
    globals->lineValue24 = 24;
    globals->defaultResolution = globals->device->resolution();
    initDefaultFont(globals);
    te_init_default_char_format(globals, &globals->defaultCharFormat, &globals->defaultFont);
    te_init_default_para_format(globals, &globals->defaultParaFormat);
    globals->defaultBackground = TeColor{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
    globals->secondBackground = globals->defaultBackground;
    globals->marksFlag = 1;
    globals->scratchList = te_new_memory(globals->pool, 4, 0, 128, true);
    te_init_draw_target(globals, 0, 0, &globals->defaultTarget);
    globals->workingShape = te_new_rect_set(globals->pool, nullptr);
}

void initCharPosCache(TeGlobals* globals)
{
    for (TeCharPosSlot& slot : globals->charPosCache) {
        slot.positions = te_new_memory(globals->pool, 4, 0, 16, true);
        te_set_purge_level(slot.positions, 224, false);
        slot.classWords = te_new_memory(globals->pool, 2, 0, 0, true);
        te_set_purge_level(slot.classWords, 224, false);
        // A chunk's begin is compared with the key when positions are forgotten; offsets start at
        // 0, so -1 matches no chunk and marks the slot as unused.
        slot.key = -1;
        slot.documentId = -1;
    }
}

} // namespace

void te_init_default_char_format(TeGlobals* globals, TeCharFormat* format, const TeFontEntry*)
{
    format->backColor = TeColor{0xFFFF, 0xFFFF, 0xFFFF, 0};
    format->metrics[kTeMetricPointSize] = kTeDefaultPointSize;
    format->metrics[kTeMetricWidth] = 0;
    format->fontHandle = 0;
    // For the globals' own default format this copies the hooks onto themselves, so
    // te_install_default_hooks must have run first; another format gets whatever hooks the default
    // has at that moment.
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
    // Called without a null test, which is why te_init_globals puts emptyObjectNotice in place
    // before it installs the hooks.
    globals->objectNotice(globals, 0);
}

void te_init_globals(TeGlobals* globals, TeMemPool* pool)
{
    // Clearing comes first because it wipes the pool pointer too. It also leaves the handles null,
    // which is what te_dispose_globals finds for blocks not yet made when a later step fails.
    std::memset(static_cast<void*>(globals), 0, sizeof(TeGlobals));
    globals->pool = pool;
    globals->objectNotice = emptyObjectNotice;
    globals->device = &te_fixed_metrics_device();
    te_install_default_hooks(globals);
    pool->freeMemoryProc = te_free_other_text;
    te_under_frame(
        pool,
        [&] {
            initDevicePart(globals);
            initCharPosCache(globals);
        },
        [&] {
            te_dispose_globals(globals);
            te_reraise_last(pool);
        });
}

void te_dispose_globals(TeGlobals* globals)
{
    te_dispose_draw_target(globals, &globals->defaultTarget);
    te_dispose_memory_checked(globals->workingShape);
    te_dispose_memory_checked(globals->scratchList);
    te_dispose_memory_checked(globals->fontTable);
    te_dispose_memory_checked(globals->keyHandlers);
    for (TeCharPosSlot& slot : globals->charPosCache) {
        te_dispose_memory_checked(slot.positions);
        te_dispose_memory_checked(slot.classWords);
        // The old handles are dropped along with the blocks, and the slot goes back to matching no
        // chunk.
        slot = TeCharPosSlot{kTeNullHandle, kTeNullHandle, -1, 0, -1, 0};
    }
    globals->workingShape = globals->scratchList = globals->fontTable = globals->keyHandlers = kTeNullHandle;
}

// The globals keep the pointer and te_dispose_globals does not delete the device, so it must
// outlive their use of it. The resolution is read again here, while the default font keeps the
// face name it already has.
void te_set_measure_device(TeGlobals* globals, TeMeasureDevice* device)
{
    globals->device = device;
    globals->defaultResolution = device->resolution();
}
