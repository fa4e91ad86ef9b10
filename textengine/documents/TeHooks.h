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
struct TeLineBuilder;
struct TeLineMark;
struct TeDrawContext;
struct TeChangedRange;
struct TeTab;
struct TeSelectionEnd;

namespace gdi {
class Region;
} // namespace gdi

// Slot type of hooks whose arguments belong to engine parts not built yet; each such part
// gives its slot a typed signature when it lands. Kept a plain function pointer so that
// tables stay trivially copyable and compare as raw records.
using TeHookProc = void (*)();

using TeLineNoticeProc = void (*)(TeDocument* document, void* builder, int verb);
using TeLoadChunkTextProc = void (*)(TeDocument* document, TeTextChunk* chunk);
using TeSplitPointProc = std::int32_t (*)(TeDocument* document, TeTextChunk* chunk);
using TeCaretProc = void (*)(TeDocument* document, std::int32_t offset, int verb);
// Caret verbs the engine itself sends.
constexpr int kTeCaretShow = 3;
constexpr int kTeCaretHide = 4;
constexpr int kTeCaretHideInactive = 5;
constexpr int kTeCaretShowActive = 6;
constexpr int kTeCaretRefresh = 8;
constexpr int kTeCaretPosition = 9;
using TeIdleBlinkProc = void (*)(TeDocument* document, int state);
using TeFontSetupProc = void (*)(TeDocument* document, TeFontEntry* font);
// Before each axis's pixels move by a scroll (the draw mode and the distances), and with 0, 0 after.
using TeScrollNoticeProc = void (*)(TeDocument* document, std::int32_t drawMode, std::int32_t dh, std::int32_t dv);
// Verb 0 before and 1 after the part a scroll uncovered (device coordinates) is drawn again.
using TeExposedBracketProc = void (*)(TeDocument* document, int verb, const gdi::Region* exposed,
                                      const TePoint* scroll);
// The selection's hilite shape from its ends (two per range; the caret alone for no range).
using TeHiliteRegionProc = void (*)(TeDocument* document, TeMemHandle ends, std::int32_t rangeCount,
                                    TeMemHandle shape);
// The selection end under a point of the document; flags: 1 the boundary at or before the point,
// 2 the raw position (not moved out of hidden text or a multi-byte sequence).
using TeHitTestProc = void (*)(TeDocument* document, const TePoint* point, int flags, TeSelectionEnd* end);
// While a drag is outside the visible area: directions 1 (left, above), -1 (right, below) or 0.
using TeAutoScrollProc = void (*)(TeDocument* document, int horizontal, int vertical, TePoint* point, int drawMode);
// The extras of one page: its containers (the page area's rectangles moved by the offset when
// given), the page's index and the draw mode.
using TePageExtrasProc = void (*)(TeDocument* document, const TeRect* rects, std::int16_t count,
                                  std::int32_t pageIndex, const TePoint* offset, std::int32_t drawMode,
                                  std::int32_t value);
// During mouse tracking: the verb, the modifiers, the object result and the last range's two ends.
using TeTrackNoticeProc = void (*)(TeDocument* document, int verb, int modifiers, std::int32_t result,
                                   const TeSelectionEnd* first, const TeSelectionEnd* second);
// Each undo step as it is prepared (its data, verb 0) and as it is performed (data 0, verb 1).
using TeUndoNoticeProc = void (*)(TeDocument* document, TeMemHandle step, std::intptr_t data, int verb);
using TeProgressProc = void (*)(TeDocument* document, int kind, std::int32_t current, std::int32_t total);
using TeParagraphBoundsProc = void (*)(TeDocument* document, TeRange* range);
using TeTextChangedProc = void (*)(TeDocument* document, std::int32_t offset, std::int32_t delta);
using TeNewPageProc = void (*)(TeDocument* document, std::int32_t page, TeRect* insets);
// Whether typed bytes go into the typing buffer (1) or in at once (0).
using TeTypingBufferProc = std::int32_t (*)(TeDocument* document, const char* bytes, std::int32_t length);
// Verb 0 begins drawing on the target (the colour, when given, may become its background), verb 1 ends it.
using TeBeginEndDrawingProc = void (*)(TeDocument* document, int verb, TeDrawTarget* target, const TeColor* colour);
// Line building: one line at the builder's position; spacing and alignment of a built line; whether
// a built line may stay where it is; how much of a run a piece may hold; where an overflowing line
// breaks (the overflow offset in and out; true for a break inside a word, with the width of the
// character before it).
using TeBuildLineProc = void (*)(TeDocument* document, TeLineBuilder* builder);
using TeLineAdjustProc = void (*)(TeDocument* document, TeLineBuilder* builder, TeLineMark* marks, std::int32_t count,
                                  TeRect* line, const TeParaFormat* format);
using TeFinishLineProc = std::int32_t (*)(TeDocument* document, TeLineBuilder* builder);
using TePieceLimitProc = std::int32_t (*)(TeDocument* document, TeLineBuilder* builder, const unsigned char* text,
                                          TeLineMark* mark, std::int32_t first, std::int32_t count);
using TeBreakWalkProc = bool (*)(TeDocument* document, TeLineBuilder* builder, std::int32_t lineFirst,
                                 std::int32_t* overflow, std::int32_t* width, bool exclusionGap);
// Told after a chunk was laid out: how it was built (0 re-placed, 1 empty or hidden, 3 beyond the
// page area, 4 rebuilt from a changed line, 5 rebuilt whole) and the span of chunk offsets laid out.
using TePaginationControlProc = void (*)(TeDocument* document, TeTextChunk* chunk, TeChangedRange* changed,
                                         std::int32_t begin, std::int32_t end, int how);
using TeDrawHiliteProc = void (*)(TeDocument* document, TeMemHandle hiliteShape);
// After a piece of text was drawn: the marks of its invisible characters.
using TeTextOutputProc = void (*)(TeDocument* document, TeDrawContext* context, std::int32_t offset,
                                  std::int32_t pieceStart, std::int32_t length);
// Before (verb 0) and after (verb 1) drawing into a device of the engine's own.
using TeDrawNoticeProc = void (*)(TeDocument* document, TeDrawTarget* target, int verb, const TeRect* area);
// One container of the page area: verb 0 before, 2 with its rectangle (device coordinates of the
// document), 1 after the last.
using TePageAreaProc = void (*)(TeDocument* document, int verb, std::int32_t index, const TeRect* rect);
using TeSmartQuotesProc = void (*)(TeDocument* document, std::int32_t offset, std::uint32_t cls, unsigned char* out,
                                   std::int32_t* outLength);
using TeDbcsBreakClassesProc = std::uint32_t (*)(TeDocument* document, const unsigned char* character,
                                                 std::int32_t length, const TeCharFormat* format,
                                                 const TeFontEntry* font, std::uint32_t cls);
using TeCharTypeProc = std::uint16_t (*)(TeDocument* document, const unsigned char* character, std::int32_t length,
                                         const TeCharFormat* format, const TeFontEntry* font);

struct TeDocHooks {
    TeLineNoticeProc lineNotice;          // 0
    TeBuildLineProc buildLines;           // 1
    TeLineAdjustProc lineAdjust;          // 2
    TeFinishLineProc finishLine;          // 3
    TePieceLimitProc pieceLimit;          // 4
    TeBreakWalkProc breakWalk;            // 5
    TeHiliteRegionProc hiliteRegion;              // 6
    TeDrawHiliteProc drawHilite;          // 7
    TeLoadChunkTextProc loadChunkText;    // 8
    TeSplitPointProc splitPoint;          // 9
    TeCaretProc caret;                    // 10
    TeIdleBlinkProc idleBlink;            // 11
    TeHitTestProc hitTest;               // 12
    TeFontSetupProc fontSetup;            // 13
    TeTextOutputProc textOutput;          // 14
    TeAutoScrollProc autoScroll;             // 15
    TeScrollNoticeProc scrollNotice;      // 16
    TeExposedBracketProc exposedBracket;  // 17
    TePageExtrasProc pageExtras;             // 18
    TeDrawNoticeProc drawNotice;          // 19
    TeProgressProc progress;              // 20
    TeUndoNoticeProc undoNotice;          // 21
    TeParagraphBoundsProc paragraphBounds;  // 22
    TePageAreaProc pageArea;              // 23
    TeSmartQuotesProc smartQuotes;        // 24
    TePaginationControlProc paginationControl;  // 25
    TeTextChangedProc textChanged;        // 26
    TeTrackNoticeProc trackNotice;            // 27
    TeBeginEndDrawingProc beginEndDrawing;  // 28
    TeNewPageProc newPage;                // 29
    TeDbcsBreakClassesProc dbcsBreakClasses;  // 30
    TeCharTypeProc charType;              // 31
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
// The mouse over a character of the format (verbs 0 press, 1 drag, 2 release): the selection's
// first end, the point in the document, the modifiers and the caller's object value; a nonzero
// result means the format tracks the mouse itself.
using TeMouseNoticeProc = std::int32_t (*)(TeDocument* document, TeCharFormat* format, int verb, TeSelectionEnd* end,
                                           const TePoint* point, int modifiers, std::int32_t objectValue);
// Activation notice: the run's span and the caller's three values.
using TeActivationProc = void (*)(TeDocument* document, TeCharFormat* format, std::int32_t begin, std::int32_t end,
                                  std::int32_t a, std::int32_t b, std::int32_t c);

// Selects the format's font into the current target's device; the format actually used (its size
// resolved) is copied out when asked.
using TeSelectFontProc = void (*)(TeDocument* document, const TeCharFormat* format, const TeFontEntry* font,
                                  TeCharFormat* usedCopy, bool alsoOffscreen);
// Measures count characters of one run: positions[0] is given (the pen before the first character)
// and positions[1..count] are written; class words, when asked, get the line builder's classes.
using TeMeasureProc = void (*)(TeDocument* document, TeDrawContext* context, const unsigned char* text,
                               std::int32_t count, std::int32_t extra, std::int32_t* positions,
                               std::uint16_t* classWords, std::int32_t callNumber);
// Draws one run of a piece at the context's pen, spreading the extra width over its blanks.
using TeDrawTextProc = void (*)(TeDocument* document, TeDrawContext* context, const unsigned char* text,
                                std::int32_t offset, std::int32_t length, std::int32_t extra, int drawMode);
using TeTextInProc = std::int32_t (*)(const unsigned char* source, std::uint16_t* destination,
                                      const TeCharFormat* format, std::int32_t byteCount);
using TeTextOutProc = std::int32_t (*)(const std::uint16_t* source, unsigned char* destination,
                                       const TeCharFormat* format, std::int32_t unitCount);

struct TeCharFormatHooks {
    TeFormatSetupProc formatSetup;         // 0
    TeSelectFontProc selectFont;           // 1
    TeMeasureProc measure;                 // 2
    TeHookProc unused3;                    // 3
    TeCharClassProc charClass;             // 4
    TeDrawTextProc drawText;               // 5
    TeCharFormatNoticeProc formatNotice;   // 6
    TeCharFormatMessageProc formatMessage; // 7
    TeHookProc unused8;                    // 8
    TePrepareSaveProc prepareSave;         // 9
    TeRunTextMessageProc runTextMessage;   // 10
    TeRunMessageProc runMessage;           // 11
    TeInsertionStyleProc insertionStyle;   // 12
    TeMouseNoticeProc mouseNotice;             // 13
    TeActivationProc activationNotice;     // 14
    TeTextInProc textIn;                   // 15
    TeTextOutProc textOut;                 // 16
};

using TeParaFormatNoticeProc = void (*)(TeDocument* source, TeDocument* document, int verb, TeMemHandle list,
                                        TeParaFormat* format);
using TeParaFormatMessageProc = void (*)(TeDocument* document, int message, TeMemHandle list, TeParaFormat* format);

// The pen position after a tab at the position (offset: the tab's document offset; the characters
// after it, their count and positions for centre, right and decimal tabs); the tab used is given back.
using TeTabMeasureProc = std::int32_t (*)(TeDocument* document, TeLineBuilder* context, std::int32_t position,
                                          std::int32_t offset, std::int32_t leftEdge, const unsigned char* text,
                                          std::int32_t count, const std::int32_t* positions, std::int32_t* tabIndex);
using TeDrawSymbolsProc = void (*)(TeDocument* document, TeDrawContext* context, const TeTab* tab,
                                   const TeRect* tabRect);

struct TeParaFormatHooks {
    TeHookProc drawNotice;                 // 0
    TeTabMeasureProc tabMeasure;           // 1
    TeDrawSymbolsProc drawSymbols;         // 2
    TeParaFormatNoticeProc formatNotice;   // 3
    TeParaFormatMessageProc formatMessage; // 4
    TeHookProc unused5;                    // 5
};

// The engine's defaults, written into the globals at start-up. A null slot is a hook that does
// nothing (returning 0 where it returns a value); callers test for it.
void te_default_doc_hooks(TeDocHooks* hooks);
void te_default_char_format_hooks(TeCharFormatHooks* hooks);
void te_default_para_format_hooks(TeParaFormatHooks* hooks);
