// The engine's one globals record: pool, character codes, defaults, device part; start-up and shut-down.
#pragma once

#include "TeDrawTarget.h"
#include "TeFormats.h"
#include "TeHooks.h"
#include "TeMemory.h"
#include "TeTypes.h"

#include <cstdint>

namespace gdi {
class Bitmap;
} // namespace gdi

// The characters the engine gives a meaning, in this order.
struct TeCharCodes {
    std::uint16_t paragraphEnd;   // 13
    std::uint16_t lineBreak;      // 10
    std::uint16_t tab;            // 9
    std::uint16_t code31;         // 31
    std::uint16_t backspace;      // 8
    std::uint16_t pageBreak;      // 12
    std::uint16_t containerBreak; // 14
    std::uint16_t left;           // 28
    std::uint16_t right;          // 29
    std::uint16_t up;             // 30
    std::uint16_t down;           // 31
    std::uint16_t del;            // 127
    std::uint16_t escape;         // 27
    std::uint16_t ignored;        // 0
};

constexpr int kTeDisplaySymbolCount = 17;
// A display symbol: a length byte and up to two characters, in four bytes; the file format stores
// the seventeen of them as one 68-byte block.
constexpr int kTeDisplaySymbolBytes = 4;
using TeDisplaySymbol = unsigned char[kTeDisplaySymbolBytes];

// One slot of the character-position cache.
struct TeCharPosSlot {
    TeMemHandle positions;
    TeMemHandle classWords;
    std::int32_t key;  // the chunk's begin offset, -1 = free
    std::int32_t end;
    std::int32_t documentId;
    std::int32_t useCount;
};

constexpr int kTeCharPosSlots = 3;

// Off-screen drawing of one band of the page area at a time.
struct TeOffscreenState {
    TeRect wholeRect;  // what is to be drawn
    TeRect bandRect;   // the band being drawn
    gdi::DeviceContext* dc;
    gdi::Bitmap* bitmap;
    std::int32_t active;   // 1 while a band is being drawn
    std::int32_t nesting;  // only the outermost begin and end act
    TeDocument* document;
};

// Told (globals, 0) once the default hooks are in, (document, 1) after creation, (document, 2) before disposal.
using TeObjectNoticeProc = void (*)(void* object, int verb);

struct TeDocument;
struct TeEmbedItem;
struct TeKeyedReading;
struct TeGlobals;
// Everything an embedded object needs from its application: (document, locked item, type, verb,
// application value, first and second arguments of the verb) -> result.
using TeEmbedCallback = std::int32_t (*)(TeDocument* document, TeEmbedItem* item, int type, int verb,
                                         std::int32_t appValue, std::intptr_t first, std::intptr_t second);
// Told after each embedded object read from a file: (document, globals, document, item, 1).
using TeEmbedReadNotice = void (*)(TeDocument* document, TeGlobals* globals, TeDocument* same, TeMemHandle item,
                                   int verb);

struct TeGlobals {
    TeMemPool* pool;
    std::int32_t bandLimit;
    std::int32_t largestChunk;
    std::int32_t lineMinimumWidth;
    std::int32_t lineValue24;
    TeCharCodes codes;
    TeDisplaySymbol symbols[kTeDisplaySymbolCount];
    TeDisplaySymbol extraSymbol;
    TeFontEntry defaultFont;
    TeCharFormat defaultCharFormat;
    TeParaFormat defaultParaFormat;
    TeColor defaultBackground;
    TeColor secondBackground;
    TeDocHooks defaultDocHooks;
    TeMemHandle keyHandlers;
    // Device part.
    gdi::DeviceContext* memoryDC;  // the measuring device at 96 dots per inch
    TeMemHandle workingShape;
    TeDrawTarget defaultTarget;
    TeDrawTarget* currentTarget;
    TeOffscreenState offscreen;
    std::int32_t marksFlag;
    TeMemHandle fontTable;       // TeFontRecord records, one per logical font made
    TeMemHandle fontFlushList;   // fonts made while a page prints in font-flush mode
    std::int32_t fontFlushSwitch;
    std::int32_t fontFlushMode;
    TeMemHandle scratchList;
    std::int32_t defaultResolution;
    std::int32_t blinkPhase;
    std::int32_t blinkVisible;
    std::int32_t lineSpacingMode;  // set: line spacing is not applied to a paragraph's first line
    TeCharPosSlot charPosCache[kTeCharPosSlots];
    TeObjectNoticeProc objectNotice;
    // Embedded objects read from files take this callback (null: the engine's default).
    TeEmbedCallback embedCallback;
    TeEmbedReadNotice embedReadNotice;
    TeKeyedReading* keyedReading;  // the state of the file being read, while one is
};

void te_init_globals(TeGlobals* globals, TeMemPool* pool);
void te_install_default_hooks(TeGlobals* globals);
void te_dispose_globals(TeGlobals* globals);
void te_init_default_char_format(TeGlobals* globals, TeCharFormat* format, const TeFontEntry* font);
void te_init_default_para_format(TeGlobals* globals, TeParaFormat* format);
