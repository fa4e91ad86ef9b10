// The three hook tables through which the application customises the engine.
#pragma once

#include "TeMemory.h"
#include "TeTypes.h"

#include <cstdint>

struct TeDocument;
struct TeGlobals;
struct TeTextChunk;
struct TeCharFormat;
struct TeParaFormat;
struct TeFontEntry;
struct TeFormatCursor;
struct TeDrawTarget;

// Slot type of hooks whose arguments belong to engine parts not built yet; each such part
// gives its slot a typed signature when it lands. Kept a plain function pointer so that
// tables stay trivially copyable and compare as raw records.
using TeHookProc = void (*)();

using TeLineNoticeProc = void (*)(TeDocument* document, void* builder, int verb);
using TeLoadChunkTextProc = void (*)(TeDocument* document, TeTextChunk* chunk);
using TeSplitPointProc = std::int32_t (*)(TeDocument* document, TeTextChunk* chunk);
using TeCaretProc = void (*)(TeDocument* document, std::int32_t offset, int verb);
using TeIdleBlinkProc = void (*)(TeDocument* document, int state);
using TeFontSetupProc = void (*)(TeDocument* document, TeFontEntry* font);
using TeScrollNoticeProc = void (*)(TeDocument* document, std::int32_t zero, std::int32_t dh, std::int32_t dv);
using TeExposedBracketProc = void (*)(TeDocument* document, int verb, std::int32_t a, std::int32_t b);
using TeProgressProc = void (*)(TeDocument* document, int kind, std::int32_t current, std::int32_t total);
using TeParagraphBoundsProc = void (*)(TeDocument* document, TeRange* range);
using TeTextChangedProc = void (*)(TeDocument* document, std::int32_t offset, std::int32_t delta);
using TeNewPageProc = void (*)(TeDocument* document, std::int32_t page, TeRect* insets);
using TeTypingBufferProc = std::int32_t (*)(TeDocument* document, std::int32_t a, std::int32_t b);
// Verb 0 begins drawing on the target (the colour, when given, may become its background), verb 1 ends it.
using TeBeginEndDrawingProc = void (*)(TeDocument* document, int verb, TeDrawTarget* target, const TeColor* colour);

struct TeDocHooks {
    TeLineNoticeProc lineNotice;          // 0
    TeHookProc buildLines;                // 1
    TeHookProc lineAdjust;                // 2
    TeHookProc finishLine;                // 3
    TeHookProc pieceLimit;                // 4
    TeHookProc breakWalk;                 // 5
    TeHookProc hiliteRegion;              // 6
    TeHookProc drawHilite;                // 7
    TeLoadChunkTextProc loadChunkText;    // 8
    TeSplitPointProc splitPoint;          // 9
    TeCaretProc caret;                    // 10
    TeIdleBlinkProc idleBlink;            // 11
    TeHookProc hitTest;                   // 12
    TeFontSetupProc fontSetup;            // 13
    TeHookProc textOutput;                // 14
    TeHookProc autoScroll;                // 15
    TeScrollNoticeProc scrollNotice;      // 16
    TeExposedBracketProc exposedBracket;  // 17
    TeHookProc pageExtras;                // 18
    TeHookProc drawNotice;                // 19
    TeProgressProc progress;              // 20
    TeHookProc undoNotice;                // 21
    TeParagraphBoundsProc paragraphBounds;  // 22
    TeHookProc pageArea;                  // 23
    TeHookProc smartQuotes;               // 24
    TeHookProc paginationControl;         // 25
    TeTextChangedProc textChanged;        // 26
    TeHookProc trackNotice;               // 27
    TeBeginEndDrawingProc beginEndDrawing;  // 28
    TeNewPageProc newPage;                // 29
    TeHookProc dbcsBreakClasses;          // 30
    TeHookProc charType;                  // 31
    TeTypingBufferProc typingBuffer;      // 32
};

using TeFormatSetupProc = std::int32_t (*)(TeDocument* document, TeCharFormat* format, TeFontEntry* font);
using TeCharClassProc = std::uint32_t (*)(TeDocument* document, TeFormatCursor* cursor, const unsigned char* text,
                                          std::int32_t absoluteOffset, std::int32_t lowest, std::int32_t end,
                                          std::int32_t index, std::uint32_t query);
using TeCharFormatNoticeProc = void (*)(TeDocument* source, TeDocument* document, int verb, TeMemHandle list,
                                        TeCharFormat* format);
using TeCharFormatMessageProc = void (*)(TeDocument* document, TeGlobals* globals, int message, TeMemHandle list,
                                         TeCharFormat* format);
using TePrepareSaveProc = void (*)(TeDocument* document, TeCharFormat* copy);
using TeInsertionStyleProc = std::int32_t (*)(TeDocument* document, TeCharFormat* format, std::int32_t offset);
// Run messages to formats that asked for them. The text is the part of the run inside the range
// that lies in one chunk (a run crossing chunks is told once per chunk); offset is its place in
// the document and value the first of the caller's values. Hook 10 also hears the source document.
using TeRunTextMessageProc = void (*)(TeDocument* document, TeDocument* source, int message, TeCharFormat* format,
                                      const unsigned char* text, std::int32_t length, std::int32_t offset,
                                      std::int32_t value);
using TeRunMessageProc = void (*)(TeDocument* document, int message, TeCharFormat* format, const unsigned char* text,
                                  std::int32_t length, std::int32_t offset, std::int32_t value);
// Activation notice: the run's span and the caller's three values.
using TeActivationProc = void (*)(TeDocument* document, TeCharFormat* format, std::int32_t begin, std::int32_t end,
                                  std::int32_t a, std::int32_t b, std::int32_t c);

struct TeCharFormatHooks {
    TeFormatSetupProc formatSetup;         // 0
    TeHookProc selectFont;                 // 1
    TeHookProc measure;                    // 2
    TeHookProc unused3;                    // 3
    TeCharClassProc charClass;             // 4
    TeHookProc drawText;                   // 5
    TeCharFormatNoticeProc formatNotice;   // 6
    TeCharFormatMessageProc formatMessage; // 7
    TeHookProc unused8;                    // 8
    TePrepareSaveProc prepareSave;         // 9
    TeRunTextMessageProc runTextMessage;   // 10
    TeRunMessageProc runMessage;           // 11
    TeInsertionStyleProc insertionStyle;   // 12
    TeHookProc mouseNotice;                // 13
    TeActivationProc activationNotice;     // 14
    TeHookProc textIn;                     // 15
    TeHookProc textOut;                    // 16
};

using TeParaFormatNoticeProc = void (*)(TeDocument* source, TeDocument* document, int verb, TeMemHandle list,
                                        TeParaFormat* format);
using TeParaFormatMessageProc = void (*)(TeDocument* document, int message, TeMemHandle list, TeParaFormat* format);

struct TeParaFormatHooks {
    TeHookProc drawNotice;                 // 0
    TeHookProc tabMeasure;                 // 1
    TeHookProc drawSymbols;                // 2
    TeParaFormatNoticeProc formatNotice;   // 3
    TeParaFormatMessageProc formatMessage; // 4
    TeHookProc unused5;                    // 5
};

// The engine's defaults, written into the globals at start-up. A null slot is a hook that does
// nothing (returning 0 where it returns a value); callers test for it.
void te_default_doc_hooks(TeDocHooks* hooks);
void te_default_char_format_hooks(TeCharFormatHooks* hooks);
void te_default_para_format_hooks(TeParaFormatHooks* hooks);
