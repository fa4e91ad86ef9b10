// Embedded objects: items drawn inside the text as the two characters "[" and "]" under a format of their own.
#pragma once

#include "TeGlobals.h"
#include "TeKeyedHandlerTable.h"
#include "TeMemory.h"

#include <cstdint>

struct TeCharFormat;
struct TeDocument;
struct TeDrawContext;
struct TeSelectionEnd;

constexpr int kTeEmbedAreaBytes = 44;
constexpr int kTeEmbedFrameBytes = 14;
constexpr std::int32_t kTeEmbedVersion = 5;
// The kind of embedded object this system makes: application data that the application draws.
constexpr int kTeEmbedAppData = 12;

// Type-word flags (the type is the low 16 bits).
constexpr std::uint32_t kTeEmbedTextData = 0x10000;
constexpr std::uint32_t kTeEmbedWidthTakesRun = 0x20000;
constexpr std::uint32_t kTeEmbedCounted = 0x40000;
constexpr std::uint32_t kTeEmbedCopyData = 0x80000;
constexpr std::uint32_t kTeEmbedOwnClass = 0x100000;
constexpr std::uint32_t kTeEmbedActivation = 0x2000000;
constexpr std::uint32_t kTeEmbedTextFlags = 0x4000000;
constexpr std::uint32_t kTeEmbedShare = 0x10000000;

struct TeEmbedItem {
    std::int32_t version;
    std::uint32_t typeWord;
    std::int32_t width;
    std::int32_t minWidth;
    std::int32_t height;
    std::int32_t descent;
    std::int32_t value1;
    std::int32_t userValue;  // the data's length for application data
    std::int32_t emptyMinWidth;
    std::int32_t value2;
    std::int16_t margins[4];  // above, below, left, right
    std::int32_t data;        // application data: a TeMemHandle of userValue bytes
    TeMemHandle linked;       // the next embedded object of the chain one format carries
    TeMemHandle secondData;
    unsigned char area[kTeEmbedAreaBytes];
    unsigned char frame[kTeEmbedFrameBytes];
    TeCharFormat* served;  // the format being served, while a callback runs
    std::int32_t appValue;
    std::int32_t formatAppValue;
    std::int32_t useCount;
    // Kept in the item, not in its format: a format's values come from files, a procedure never may.
    TeEmbedCallback callback;
    // Types this engine does not draw keep what a file stored for them, written back unchanged.
    TeMemHandle storedData;
    std::int32_t storedSecondData;
};

// Callback verbs.
enum TeEmbedVerb : int {
    kTeEmbedBound = 0,
    kTeEmbedDraw = 1,
    kTeEmbedMeasure = 2,
    kTeEmbedFormatMade = 3,
    kTeEmbedTextLength = 4,
    kTeEmbedActive = 6,
    kTeEmbedInactive = 7,
    kTeEmbedPress = 8,
    kTeEmbedDrag = 9,
    kTeEmbedRelease = 10,
    kTeEmbedDoublePress = 11,
    kTeEmbedDispose = 12,
    kTeEmbedDuplicate = 13,
    kTeEmbedWriteData = 14,
    kTeEmbedReadData = 15,
};

// Where a format keeps what ties it to its embedded object: the item's handle is the embed value,
// these the application values.
constexpr int kTeEmbedAppValueSlot = 0;
constexpr int kTeEmbedSerialSlot = 1;

// A new item of its own memory id; application data (type 12) copies userValue bytes from data.
// Other types keep data as a plain value. The descent is 16.16: negative its magnitude, otherwise a
// percentage of the height.
TeMemHandle te_new_embed(TeMemPool* pool, int type, const void* data, std::int32_t userValue, std::uint32_t flags,
                         std::int32_t descent, std::int32_t appValue, bool counted);
// Places the embedded object at the offset as "[" and "]" under its own format; 0 on success.
std::uint16_t te_insert_embed(TeMemHandle document, TeMemHandle embed, std::int32_t offset,
                              std::int32_t formatValue, TeEmbedCallback callback, std::int32_t appValue,
                              int drawMode);
void te_set_embed_callback(TeGlobals* globals, TeEmbedCallback callback, TeEmbedReadNotice notice);
std::int32_t te_default_embed_callback(TeDocument* document, TeEmbedItem* item, int type, int verb,
                                       std::int32_t appValue, std::intptr_t first, std::intptr_t second);
// One key-20 item per embedded object of the document's formats.
std::uint16_t te_save_embeds(TeMemHandle document, TeFileProc header, TeFileProc data, std::int32_t* position,
                             std::intptr_t file);
// The key-20 read procedure.
std::uint16_t te_read_embed_item(TeDocument* document, std::int16_t key, TeMemHandle data, std::int32_t* value,
                                 const unsigned char* address, std::int32_t* length);

// What the draw verb's second argument points to. An application's callback reads the baseline from
// the first word and the text offset of the object's first character from the fifth.
struct TeEmbedDrawRequest {
    std::int32_t baseline;
    std::int32_t penH;
    std::int32_t top;
    std::int32_t bottom;
    std::int32_t offset;
    TeDrawContext* context;
};
// The callback of the object (or the default) on its item, the format served named while it runs.
std::int32_t te_call_embed(TeDocument* document, TeMemHandle embed, TeCharFormat* served, int verb,
                           std::intptr_t first, std::intptr_t second);
// Hooks of an object's format: the run's characters share the object's width, margins included; the
// object is drawn by its callback in its rectangle on the baseline.
void te_embed_measure(TeDocument* document, TeDrawContext* context, const unsigned char* text, std::int32_t count,
                      std::int32_t extra, std::int32_t* positions, std::uint16_t* classWords, std::int32_t callNumber);
void te_embed_draw(TeDocument* document, TeDrawContext* context, const unsigned char* text, std::int32_t offset,
                   std::int32_t length, std::int32_t extra, int drawMode);
// The mouse on an object's characters: a press outside its rectangle does nothing; otherwise its
// callback hears of the press (double press), drag or release, and a nonzero answer marks both
// selection ends as on an object.
std::int32_t te_embed_mouse(TeDocument* document, TeCharFormat* format, int verb, TeSelectionEnd* end,
                            const TePoint* point, int modifiers, std::int32_t objectValue);
// The one-unit frame drawn for an object whose content this engine does not draw.
void te_draw_embed_frame(TeDocument* document, const TeRect* rect);

// What a file names the object by: its place among the document's objects in format order, from 1.
// Files then do not depend on where blocks happened to lie, and saving twice gives the same bytes.
std::int32_t te_embed_marker(TeDocument* document, TeMemHandle embed);
// The item a format carries, or null.
TeMemHandle te_format_embed(const TeCharFormat* format);
// Makes the format serve the item: its hooks, unit and flags (the item's use is the caller's).
void te_bind_embed_format(TeCharFormat* format, TeMemHandle embed);
// After a read: formats whose marker found no stored object lose it; objects no format took are freed.
void te_release_unbound_embed_formats(TeDocument* document);
void te_free_unused_embeds(TeMemHandle items);
// One use less; at none the callback disposes the data and the item (with its chain) is freed.
void te_release_embed(TeDocument* document, TeMemHandle embed);
