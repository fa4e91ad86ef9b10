// The engine document record and the operations on its settings, areas, scale and lifetime.
#pragma once

#include "TeDrawTarget.h"
#include "TeHooks.h"
#include "TeMemory.h"
#include "TeRectSet.h"
#include "TeTypes.h"

#include <cstdint>

struct TeGlobals;

// The document's layout block, field by field in the order the file format stores it. The values
// without a name are the application's: the engine stores and restores them and reads nothing else.
constexpr int kTeLayoutHandles = 7;

struct TeLayoutInfo {
    std::uint32_t flags;  // kTeLayout... of TeLayoutAndFormatFlags.h
    std::int16_t borderInset;     // of the visible area, kept clear when scrolling
    std::int32_t charsPerLine;    // most characters a line takes; 0 = no limit
    std::int32_t verticalGap;     // between repeated pages (a point: vertical, horizontal)
    std::int32_t horizontalGap;
    TeRect rects[2];
    std::int16_t caretWidth;      // the caret is one unit wider than this
    std::int32_t value1;
    std::int32_t values[8];
    std::int32_t value2;
    std::int16_t widows;
    std::int16_t orphans;
    // Stored by versions above 0x1000F.
    std::int32_t value3;
    std::int16_t value4;
    std::int16_t value5;
    TeRect rect3;
    std::int16_t values16[3];
    std::uint8_t bytes1[2];
    TePoint point;
    std::int32_t value6;
    std::int16_t values16b[4];
    std::int32_t values32[2];
    std::uint8_t bytes2[2];
    std::int16_t value7;
    std::int32_t values32b[2];
    std::int32_t pairs[10][2];
    // Stored by versions above 0x10010.
    std::int32_t value8;
    std::int32_t values32c[6];
    std::int32_t value9;
    // Blocks of the application, owned by the document (made with its memory id).
    TeMemHandle handles[kTeLayoutHandles];
};

// One end of a selected range (two per range) or the caret.
struct TeSelectionEnd {
    std::int32_t offset;
    std::int32_t unitStart;
    std::int32_t unitEnd;
    std::int32_t hitV;
    std::int32_t hitH;
    std::uint16_t lineIndex;
    std::uint16_t flags;  // 0x0001 geometry must be recomputed
    std::int32_t pieceStart;
    std::int32_t caretX;
    std::int32_t caretXCopy;
};

constexpr std::uint16_t kTeEndRecompute = 0x0001;
constexpr std::uint16_t kTeEndTrimBlanks = 0x0010;

struct TeDocument;
struct TeLinkSpan;
// Called with verbs 0 (press), 1 (press with modifier 0x0002), 2 (release) and 3 (the span was removed).
using TeLinkProc = void (*)(TeDocument* document, const TeLinkSpan* span, int verb, std::int32_t begin,
                            const char* name);

struct TeLinkSpan {
    std::int32_t begin;
    std::int32_t end;
    char name[64];  // NUL-terminated when shorter than 64 characters
    TeMemHandle nameHandle;  // longer names, NUL-terminated
    TeLinkProc procedure;
    std::int16_t currentStyle;
    std::int16_t stateStyles[3];
};

// Attribute word bits read by the engine.
constexpr std::uint32_t kTeAttrNoWrap = 0x1;
constexpr std::uint32_t kTeAttrLineFeedInParagraph = 0x2;
constexpr std::uint32_t kTeAttrNoCaretWork = 0x8;
constexpr std::uint32_t kTeAttrResetScroll = 0x10;
constexpr std::uint32_t kTeAttrHideHidden = 0x40;
constexpr std::uint32_t kTeAttrFormatsPending = 0x400;
constexpr std::uint32_t kTeAttrShowInvisibles = 0x4000;  // the marks of invisible characters are drawn
constexpr std::uint32_t kTeAttrKeepTrailingBlanks = 0x1000;
constexpr std::uint32_t kTeAttrInactive1 = 0x10000;
constexpr std::uint32_t kTeAttrInactive2 = 0x20000;
constexpr std::uint32_t kTeAttrBorrowedTarget = 0x800000;
constexpr std::uint32_t kTeAttrParaRunAtEnd = 0x1000000;
constexpr std::uint32_t kTeAttrPageRelevant = 0x2000000;
constexpr std::uint32_t kTeAttrWrapBits = 0x40000000;
// Second attribute word bits read by the engine.
constexpr std::uint32_t kTeAttr2ApplyingStyle = 0x100;
constexpr std::uint32_t kTeAttr2KeepUnused = 0x1000;
// Ownership bits.
constexpr std::uint8_t kTeOwnsSharedFormats = 1;
constexpr std::uint8_t kTeOwnsForeignTarget = 2;
// The area is another document's: it is neither written nor replaced by a read.
constexpr std::uint8_t kTeOwnsSharedVisibleArea = 4;
constexpr std::uint8_t kTeOwnsSharedPageArea = 8;
constexpr std::uint8_t kTeOwnsSharedExclusionArea = 0x10;

struct TeDocument {
    TeGlobals* globals;
    std::int32_t version;
    std::int32_t textEncoding;
    std::uint32_t attributes;
    std::uint32_t attributes2;
    std::uint8_t ownership;
    TeMemHandle parent;
    TeMemHandle self;
    std::int32_t textLength;
    std::int32_t headerValue;
    std::int32_t scrollH;
    std::int32_t scrollV;
    TeRect bounds;
    std::int32_t lastLineBottom;
    TeScale scale;
    TeColor background;
    std::int32_t resolution;
    std::int32_t givenScaleFactor;
    std::int16_t scrollSteps[4];
    std::int16_t insertionFormat;
    std::int16_t selectedRanges;
    std::int16_t typingCount;
    std::int16_t value9;
    std::int16_t secondFormatIndex;
    std::int32_t stepMasks[2];  // horizontal and vertical scroll-step masks, -1 = none
    TeDrawTarget target;
    TeMemHandle self2;
    TeMemHandle selectionEnds;
    TeRectSet visibleArea;
    TeRectSet exclusionArea;
    TeRectSet pageArea;
    TeRectSet hilite;
    TeRectSet previousHilite;
    std::int32_t forcedBreak;
    TePoint visibleCorner;
    TeMemHandle chunks;
    TeMemHandle layoutChunks;
    TeMemHandle charFormats;
    TeMemHandle paraFormats;
    TeMemHandle fonts;
    TeMemHandle linkSources;
    TeMemHandle linkTargets;
    TeMemHandle charRuns;
    TeMemHandle paraRuns;
    TeMemHandle fileList;
    TeMemHandle rangeList;
    TeDocHooks hooks;
    std::int32_t pendingMaintenance;
    std::int32_t overflow;
    TeMemHandle linkedDocument;
    std::int32_t changeCount;
    std::uint32_t memoryId;
    TeMemHandle pendingTyped;
    TeMemHandle copiedRanges;
    TeMemHandle exclusionList;
    TeLayoutInfo layout;
    TeMemHandle pageAreaList;
    std::int32_t direction;
    std::int32_t embedSerial;
    TeMemHandle subordinates[8];
    TeMemHandle workingHandle;
    TeMemHandle byteList;
    void* textSource;
    TeHookProc textReadProc;
    TeMemHandle highCharTable;
    void* application;
    // Kept for the file format: values stored and restored without meaning to the engine.
    std::int32_t spareValues[8];
    std::int16_t spareValue9;
    TePoint sparePoints[2];
    TeMemHandle markedRanges;  // pairs of offsets (TeRange), kept in step with edits; null when none
    TeMemHandle nameRecords;   // TeNameRecord records of the file format
    TePoint caretPoint;        // where the caret was last placed, for moving it up and down; cleared by edits
    std::int32_t blinkTime;    // the second of the document's last blink
    // Typing, selecting and scrolling.
    std::int16_t typingDrawMode;        // the draw mode of the buffered typing; 0 = nothing buffered
    std::int32_t insertedSinceBalance;  // bytes inserted since the chunks were last balanced
    std::int32_t anchor;                // the fixed end of the selection while it is extended
    TeRange pressUnit;                  // the selection unit hit at the press
    TeRange lastUnit;                   // the selection unit last hit while dragging
    std::int32_t trackingObject;        // a press hit an object that tracks the mouse itself
    std::int32_t hiliteShown;           // the hilite region is inverted on the target
    TePoint previousScroll;             // the scroll position last drawn
    TePoint drawingLag;                 // how far the drawing offset trails the scroll position (attribute 0x10)
    std::uint16_t reportedScroll[4];    // horizontal and vertical value, horizontal and vertical maximum
    std::int16_t autoScrollMode;        // the draw mode auto-scrolling hands its hook
    TePoint caretScrollOffset;          // the caret's place in the visible area, kept while scrolling
    TePoint drawnStart;                 // where the text began and ended when it was last drawn
    TePoint drawnEnd;
    std::int32_t drawnPages;            // repeated pages the text took when it was last drawn
};

// A record of the document's range list: an offset with its 16-bit key.
struct TeRangeKey {
    std::int32_t offset;
    std::int16_t key;
    std::int16_t spare;
};

// A record of the file format's 68-byte list: a name and two values.
struct TeNameRecord {
    unsigned char name[64];
    std::int16_t values[2];
};

constexpr std::int32_t kTeDocumentVersion = 0x20001;
constexpr std::intptr_t kTeDeviceDefault = 0;
constexpr std::intptr_t kTeDeviceGlobalsTarget = -1;

// Creation and disposal.
TeMemHandle te_new_document(TeGlobals* globals, std::intptr_t device, TeRectSet visible, TeRectSet page,
                            TeRectSet exclusion, std::uint32_t attributes);
TeMemHandle te_new_default_document(TeGlobals* globals);
TeMemHandle te_new_document_like(TeMemHandle document);
void te_dispose_document(TeMemHandle document);

// Settings.
std::int32_t te_text_length(TeMemHandle document);
std::uint32_t te_get_attributes(TeMemHandle document);
std::uint32_t te_get_attributes2(TeMemHandle document);
bool te_set_attributes(TeMemHandle document, std::uint32_t word);
bool te_set_attributes2(TeMemHandle document, std::uint32_t word);
// Getting copies the whole block out, its handles included (they stay the document's). Setting copies
// every value in but keeps the document's own handles, so that a block read, changed and set again
// never leaves two owners of one handle.
void te_get_layout_info(TeMemHandle document, TeLayoutInfo* out);
void te_set_layout_info(TeMemHandle document, const TeLayoutInfo* info, bool relayout, int drawMode);
void te_set_draw_target(TeMemHandle document, const TeDrawTarget* target);
void te_set_doc_hooks(TeMemHandle document, const TeDocHooks* hooks, bool relayout);
void te_get_doc_hooks(TeMemHandle document, TeDocHooks* out);
void te_get_device_origin(TeMemHandle document, TePoint* out);
void te_set_areas(TeMemHandle document, TeRectSet visible, TeRectSet page, TeRectSet exclusion);
void te_offset_areas(TeMemHandle document, std::int32_t dx, std::int32_t dy, bool movePage, bool moveVisible,
                     bool moveExclusion);
void te_set_scale(TeMemHandle document, const TeScale* scale, int drawMode);
void te_get_scale(TeMemHandle document, TeScale* out);
std::int32_t te_document_height(TeMemHandle document, bool recompute);
void te_set_header_value(TeMemHandle document, std::int32_t value);
void te_set_scroll_steps(TeMemHandle document, std::int16_t hUnit, std::int16_t vUnit, std::int16_t hExtra,
                         std::int16_t vExtra);
void te_get_scroll_steps(TeMemHandle document, std::int16_t* hUnit, std::int16_t* vUnit, std::int16_t* hExtra,
                         std::int16_t* vExtra);
bool te_idle(TeMemHandle document);
// Runs the caret hook with the verb, unless the hilite is inactive or a range is selected.
void te_caret_command(TeMemHandle document, int verb);
std::int32_t te_free_other_text(TeMemPool* pool, TeMemHandle keep, std::int32_t bytesWanted);
std::int32_t te_next_embed_serial(TeMemHandle document);
std::uint32_t te_document_memory_id(TeMemHandle document);
void te_copy_scale_to_target(TeDocument* document);

// Locked access to the record for the engine's own operations.
TeDocument* te_lock_document(TeMemHandle document);
void te_unlock_document(TeMemHandle document);
void te_compute_document_bounds(TeDocument* document);
// The offset of the first selection end: the caret when nothing is selected.
std::int32_t te_caret_offset(const TeDocument* document);
// The caret hook with a verb inside a begin and end of drawing on the document's own target.
void te_caret_hook(TeDocument* document, int verb);
