// Making and disposing the device part of the engine globals.
#include "TeDevicePart.h"

#include "DeviceContext.h"
#include "TeDrawTarget.h"
#include "TeFailure.h"
#include "TeFonts.h"
#include "TeGlobals.h"
#include "TeLayoutAndFormatFlags.h"
#include "TeRectSet.h"

#include <algorithm>
#include <cstring>

namespace {

// Sets up the drawing-related fields of the engine globals and tears them down again. Setup first
// stores constants and display symbols, then creates a display device context, reads the default
// font from it and builds the default formats on that font. The pool-backed tables and default
// target follow inside a failure frame whose handler calls the disposal routine. All state lives
// in the globals passed in, which own the raw device pointers until disposal deletes them.
const TeCharCodes kCodes{13, 10, 9, 31, 8, 12, 14, 28, 29, 30, 31, 127, 27, 0};
// Position matters: entry i becomes globals->symbols[i]. A missing entry would be zero-filled and
// give a symbol of length one holding character 0.
const unsigned char kSymbols[kTeDisplaySymbolCount] = {45, 46, 182, 181, 149, 181, 165, 165, 46,
                                                       39, 34, 145, 146, 147, 148, 133, 131};
constexpr unsigned char kExtraSymbol = 149;
constexpr std::int32_t kLargestChunk = 4096;
constexpr std::int32_t kBandLimit = 16777216;
constexpr std::int32_t kLineMinimumWidth = 16;
constexpr std::int32_t kLineValue24 = 24;
constexpr std::int32_t kFontTableGrowth = 4;
constexpr std::int32_t kScratchGrowth = 128;

// A symbol is length-prefixed: byte 0 holds the count, here 1, and byte 1 the character. Clearing
// first leaves no stale bytes behind it.
void setSymbol(TeDisplaySymbol& symbol, unsigned char character)
{
    std::memset(symbol, 0, sizeof(TeDisplaySymbol));
    symbol[0] = 1;
    symbol[1] = character;
}

// The default font entry is the measuring device's own font.
void initDefaultFont(TeGlobals* globals)
{
    // Needs memoryDC to exist already, since face, character set and language information are
    // queried from it below.
    TeFontEntry& font = globals->defaultFont;
    font = TeFontEntry{};
    font.flags = kTeFontTrueType | kTeFontAltNotTrueType;
    font.encoding = 257;
    font.outputPrecision = 7;
    font.clipPrecision = 0;
    font.quality = 1;
    font.charsetAsked = 1;
    font.codePage = 1252;
    font.locale = 1024;
    const std::string face = globals->memoryDC->GetTextFace();
    te_store_font_name(font.name, face.c_str());
    const int charSet = globals->memoryDC->GetTextCharset();
    // The low 12 bits keep the character set, leaving the top bit free as a flag for the three
    // sets tested next: 177 (0x00B1) is stored as 0x80B1.
    font.charsetWord = static_cast<std::uint16_t>(charSet & 0x0FFF);
    if (charSet == 177 || charSet == 178 || charSet == 222) {
        font.charsetWord |= 0x8000;
    }
    font.languageInfo = static_cast<std::int32_t>(globals->memoryDC->GetFontLanguageInfo());
}

void makeDevicePart(TeGlobals* globals)
{
    globals->marksFlag = 1;
    globals->fontTable = te_new_memory(globals->pool, sizeof(TeFontRecord), 0, kFontTableGrowth, true);
    te_set_purge_level(globals->fontTable, kTeNeverPurged, false);
    globals->fontFlushList = te_new_memory(globals->pool, sizeof(void*), 0, 4, true);
    te_set_purge_level(globals->fontFlushList, kTeNeverPurged, false);
    globals->scratchList = te_new_memory(globals->pool, 4, 0, kScratchGrowth, true);
    te_init_draw_target(globals, nullptr, nullptr, &globals->defaultTarget);
}

} // namespace

void te_init_device_part(TeGlobals* globals)
{
    globals->codes = kCodes;
    for (int i = 0; i < kTeDisplaySymbolCount; ++i) {
        setSymbol(globals->symbols[i], kSymbols[i]);
    }
    setSymbol(globals->extraSymbol, kExtraSymbol);
    globals->largestChunk = kLargestChunk;
    globals->bandLimit = kBandLimit;
    globals->lineMinimumWidth = kLineMinimumWidth;
    globals->lineValue24 = kLineValue24;
    // A positive resolution set beforehand is kept; only zero or a negative value falls back to
    // 96.
    if (globals->defaultResolution <= 0) {
        globals->defaultResolution = 96;
    }
    // release() hands ownership to the globals, so te_dispose_device_part must delete the context.
    globals->memoryDC = gdi::DeviceContext::CreateDisplay().release();
    initDefaultFont(globals);
    te_init_default_char_format(globals, &globals->defaultCharFormat, &globals->defaultFont);
    te_init_default_para_format(globals, &globals->defaultParaFormat);
    globals->defaultBackground = TeColor{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
    globals->secondBackground = globals->defaultBackground;
    te_under_frame(
        globals->pool, [&] { makeDevicePart(globals); },
        [&] {
            // Disposal comes before raising because the raise does not return here; whatever
            // failed inside the frame, the caller sees kTeOutOfMemory.
            te_dispose_device_part(globals);
            te_raise_failure(globals->pool, kTeOutOfMemory, kTeNullHandle);
        });
    globals->offscreen = TeOffscreenState{};
    globals->workingShape = te_new_rect_set(globals->pool, nullptr);
}

void te_dispose_device_part(TeGlobals* globals)
{
    te_dispose_font_table(globals);
    te_dispose_draw_target(globals, &globals->defaultTarget);
    // The loop walks the addresses of the fields, so each null is written into the globals and no
    // disposed handle stays there.
    for (TeMemHandle* handle : {&globals->fontTable, &globals->fontFlushList, &globals->scratchList, &globals->workingShape}) {
        te_dispose_memory_checked(*handle);
        *handle = kTeNullHandle;
    }
    delete globals->offscreen.bitmap;
    delete globals->offscreen.dc;
    globals->offscreen = TeOffscreenState{};
    delete globals->memoryDC;
    globals->memoryDC = nullptr;
}
