// Embedded-object items: creation, the default callback, the hooks of their formats, insertion and release.
#include "TeEmbeds.h"

#include "TeDocument.h"
#include "TeEditing.h"
#include "TeLayoutAndFormatFlags.h"
#include "TeSelection.h"
#include "TeFailure.h"
#include "TeFormats.h"
#include "TeRuns.h"

#include <algorithm>
#include <cstring>

namespace {

// Creates embedded objects, ties them to character formats and frees them once no format holds
// them. te_new_embed makes an item, te_insert_embed binds it to a copy of the insertion format and
// inserts "[]" under it, and the hooks set by te_bind_embed_format then answer for those two
// characters. Drawing, copying and disposal pass through callEmbed, which runs the item's own
// callback or the default one. The item's useCount ties the parts together: embedNotice raises it
// when a format record is added, embedMessage lowers it when one goes, and at zero disposeChain
// frees the item and those linked after it.
constexpr std::uint32_t kTypeMask = 0xFFFF;
constexpr std::uint32_t kClassClose = 0x1036;
constexpr std::uint32_t kClassOpen = 0x0806;
constexpr std::int32_t kDefaultFrameWidth = 16;
constexpr std::uint32_t kInactiveHilite = 0x10000 | 0x20000;
constexpr int kFormatValueStyle = 21;
constexpr int kMessageReplaced = 4;
constexpr int kMessageGivenBack = 12;

TeEmbedItem* itemOf(TeMemHandle embed)
{
    return static_cast<TeEmbedItem*>(te_record_pointer(embed, 0, false));
}

int typeOf(const TeEmbedItem* item)
{
    return static_cast<int>(item->typeWord & kTypeMask);
}

bool isTextType(int type)
{
    return type == 11 || type == 13 || type == 28 || type == 29 || type == 36;
}

// Types whose default drawing would be a frame; the types drawing nothing keep their data anyway.
bool hasSizeRectangle(int type)
{
    return type == 0 || type == 1 || type == 2 || type == 14;
}

// An item without a callback of its own falls back to the default, so callers never have to test
// for null.
TeEmbedCallback callbackOf(const TeEmbedItem* item)
{
    return item->callback ? item->callback : te_default_embed_callback;
}

// Runs the item's callback with the item locked and the served format named in it. The lock and
// unlock must stay paired around the call.
std::int32_t callEmbed(TeDocument* d, TeMemHandle embed, TeCharFormat* served, int verb, std::intptr_t first,
                       std::intptr_t second)
{
    auto* item = static_cast<TeEmbedItem*>(te_lock_memory(embed));
    item->served = served;
    const std::int32_t result = callbackOf(item)(d, item, typeOf(item), verb, item->appValue, first, second);
    // The item is looked up again after the callback has run. The served pointer is cleared
    // because it may name a format on the caller's stack, as in te_insert_embed, which is gone
    // soon after.
    item = itemOf(embed);
    item->served = nullptr;
    te_unlock_memory(embed);
    return result;
}

// Frees one item and the items linked after it; each callback disposes its data first.
void disposeChain(TeDocument* d, TeMemHandle embed)
{
    while (embed) {
        // te_new_embed and te_free_unused_embeds come here with a null document, so a callback
        // handling the dispose verb cannot count on having one.
        callEmbed(d, embed, nullptr, kTeEmbedDispose, 0, 0);
        // The link, the pool and the id are all read before the item is freed, since nothing can
        // be read from it afterwards.
        const TeMemHandle next = itemOf(embed)->linked;
        TeMemPool* pool = te_memory_pool(embed);
        const std::uint32_t id = te_memory_id(embed);
        // An item made under its own memory id is released through that id; id 0 means it has
        // none, and the block is freed by its handle.
        if (id != 0) {
            te_dispose_memory_of_id(pool, id);
        } else {
            te_dispose_memory(embed);
        }
        embed = next;
    }
}

// The descent argument: 16.16; negative its magnitude, otherwise a percentage of the height.
std::int32_t descentOf(std::int32_t descent, std::int32_t height)
{
    const std::int64_t fixed = descent < 0 ? -std::int64_t{descent} : std::int64_t{height} * descent / 100;
    return static_cast<std::int32_t>((fixed + 0x8000) >> 16);
}

// Application data is copied into a block of its own, with userValue as its length in bytes, so
// the caller keeps ownership of what it passed. For the types with a size rectangle, data points
// to a TeRect that gives only width and height; its position is dropped. Other types store nothing
// here.
void takeData(TeMemPool* pool, TeEmbedItem* item, TeMemHandle self, int type, const void* data, std::int32_t descent)
{
    if (type == kTeEmbedAppData) {
        // A negative length is treated as zero, so the allocation and the copy never see it.
        const std::int32_t length = std::max(item->userValue, 0);
        const TeMemHandle copy = te_new_memory(pool, 1, length, 0, true);
        if (data && length > 0) {
            std::memcpy(te_record_pointer(copy, 0, false), data, static_cast<std::size_t>(length));
        }
        itemOf(self)->data = static_cast<std::int32_t>(copy);
        return;
    }
    if (hasSizeRectangle(type) && data) {
        const auto* rect = static_cast<const TeRect*>(data);
        item->width = rect->right - rect->left;
        item->height = rect->bottom - rect->top;
        if (type == 2 && item->userValue == 0) {
            item->userValue = kDefaultFrameWidth;
        }
        // The height must be set before this, because a percentage descent is taken from it.
        item->descent = descentOf(descent, item->height);
        // One unit on each side; embedMetrics adds the upper and lower ones to the line's ascent
        // and descent.
        std::fill(std::begin(item->margins), std::end(item->margins), std::int16_t{1});
    }
}

// ---- hooks of an embedded object's format

TeMemHandle embedOfFormat(const TeCharFormat* format)
{
    return static_cast<TeMemHandle>(format->embedValue);
}

std::int32_t embedMetrics(TeDocument* d, TeCharFormat* format, TeFontEntry* font)
{
    const TeMemHandle embed = embedOfFormat(format);
    // The setup hook is taken from the default format, not from this one: this format's own hook
    // is embedMetrics, which would call itself without end.
    const TeFormatSetupProc standard = d->globals->defaultCharFormat.hooks.formatSetup;
    if (!embed) {
        return standard ? standard(d, format, font) : 0;
    }
    const TeEmbedItem item = *itemOf(embed);
    const bool text = isTextType(typeOf(&item));
    // A text type is measured once and then skipped while its done flag stands. The other types
    // run the standard setup each time, before their own values are stored, so that the object's
    // ascent and descent win and the leading read below is current.
    if (!(text && (format->flags & kTeFormatMetricsDone)) && standard) {
        standard(d, format, font);
    }
    if (!text) {
        // Ascent, descent and leading together make up the height plus the margins above and
        // below. With height 40, descent 10, margins of 1 and leading 2 the ascent is 31 and the
        // descent 9, and 31 + 9 + 2 = 42.
        format->ascent = static_cast<std::int16_t>(item.margins[0] + item.height - item.descent);
        format->descent = static_cast<std::int16_t>(item.margins[1] + item.descent - format->leading);
    }
    format->flags |= kTeFormatMetricsDone;
    return 0;
}

// The two characters behave as one: "[" opens the unit, "]" closes it.
std::uint32_t embedCharClass(TeDocument* d, TeFormatCursor* cursor, const unsigned char* text,
                             std::int32_t absoluteOffset, std::int32_t lowest, std::int32_t end, std::int32_t index,
                             std::uint32_t query)
{
    const unsigned char c = text[index];
    if (c == ']') {
        // Masking with the query returns only the class bits the caller asked about. Characters
        // other than the brackets go to the default format's hook with the same arguments.
        return kClassClose & query;
    }
    if (c == '[') {
        return kClassOpen & query;
    }
    const TeCharClassProc standard = d->globals->defaultCharFormat.hooks.charClass;
    return standard ? standard(d, cursor, text, absoluteOffset, lowest, end, index, query) : 0;
}

// The copy entering another document's list gets its own item when the object asks for copies.
void duplicateForCopy(TeDocument* d, TeCharFormat* format)
{
    const TeMemHandle from = embedOfFormat(format);
    TeMemPool* pool = te_memory_pool(from);
    const std::uint32_t saved = pool->currentId;
    pool->currentId = ++pool->lastId;
    const TeMemHandle copy = te_new_memory(pool, sizeof(TeEmbedItem), 1, 0, false);
    te_set_purge_level(copy, kTeNeverPurged, false);
    *itemOf(copy) = *itemOf(from);
    // The count starts at zero because embedNotice adds the new format's use after this returns.
    // The link is cleared because the chain still belongs to the original, and disposing the copy
    // would otherwise free it.
    itemOf(copy)->useCount = 0;
    itemOf(copy)->linked = kTeNullHandle;
    // While the callback runs, the served format still names the original item; it is pointed at
    // the copy only at the end.
    callEmbed(d, copy, format, kTeEmbedDuplicate, 0, 0);
    pool->currentId = saved;
    format->embedValue = static_cast<std::int32_t>(copy);
}

// Runs when a format record is newly added to a list, not when an equal one is found there. An
// item's use count therefore counts format records, not places in the text.
void embedNotice(TeDocument* source, TeDocument* d, int verb, TeMemHandle, TeCharFormat* format)
{
    const TeMemHandle embed = embedOfFormat(format);
    if (!embed) {
        return;
    }
    // A named style's format keeps its embed but is no new object; it is still one
    // more format holding the embed, and releases it when it goes.
    if (verb == kTeVerbNamedStyle) {
        ++itemOf(embed)->useCount;
        return;
    }
    // Each newly stored object format gets a fresh serial, even when it shares its item with
    // another format.
    format->appValues[kTeEmbedSerialSlot] = te_next_embed_serial(d->self);
    const bool copied = verb == 5 || verb == 6;
    // Without a source document, within one document, or without the copy flag, the new format
    // shares the existing item and only adds a use.
    if (copied && source && source != d && (itemOf(embed)->typeWord & kTeEmbedCopyData)) {
        duplicateForCopy(d, format);
    }
    // The embed is read from the format again, because duplicateForCopy may have replaced it; the
    // use must land on the copy, not on the original.
    ++itemOf(embedOfFormat(format))->useCount;
}

void embedMessage(TeDocument* d, TeGlobals*, int message, TeMemHandle, TeCharFormat* format)
{
    const TeMemHandle embed = embedOfFormat(format);
    // Dropped, disposed with the document, replaced by an undo, or given back by an undo step: one use less.
    if (embed && (message == kMessageReplaced || message == kTeMessageDropped || message == kTeMessageDisposed ||
                  message == kMessageGivenBack)) {
        te_release_embed(d, embed);
    }
}

// Typing after an embedded object types plain text in the same style.
std::int32_t embedInsertionStyle(TeDocument* d, TeCharFormat* format, std::int32_t)
{
    format->embedValue = 0;
    format->appValues[kTeEmbedAppValueSlot] = 0;
    format->appValues[kTeEmbedSerialSlot] = 0;
    format->flags &= ~kTeFormatAllEmbedFlags;
    format->unitValue = 0;
    // The whole hook set goes back to the defaults. If embedCharClass stayed in place, a typed "["
    // or "]" would still be classed as the edge of an object, since that hook does not look at the
    // embed value.
    format->hooks = d->globals->defaultCharFormat.hooks;
    return 1;
}

void embedActivation(TeDocument* d, TeCharFormat* format, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                     std::int32_t)
{
    if (const TeMemHandle embed = embedOfFormat(format)) {
        // Either of the two highlight bits in the document's attributes is enough to select the
        // inactive verb.
        callEmbed(d, embed, format, (d->attributes & kInactiveHilite) ? kTeEmbedInactive : kTeEmbedActive, 0, 0);
    }
}

// Only the type is compared from the type word, not its flags. Size is left out for text types.
bool sameEmbed(const TeEmbedItem& a, const TeEmbedItem& b)
{
    const bool text = isTextType(typeOf(&a));
    return typeOf(&a) == typeOf(&b) && a.appValue == b.appValue && a.userValue == b.userValue &&
           a.formatAppValue == b.formatAppValue && (text || (a.width == b.width && a.height == b.height)) &&
           std::memcmp(a.area, b.area, sizeof(a.area)) == 0;
}

// An equal object already in the document, for objects that share.
TeMemHandle equalEmbed(TeDocument* d, TeMemHandle embed)
{
    const TeEmbedItem wanted = *itemOf(embed);
    for (std::int32_t i = 0; i < te_record_count(d->charFormats); ++i) {
        const TeMemHandle other = te_format_embed(te_char_format_record(d, i));
        // The item itself is skipped: if it were returned as its own twin, te_insert_embed would
        // dispose it and then go on using it.
        if (other && other != embed && sameEmbed(*itemOf(other), wanted)) {
            return other;
        }
    }
    return kTeNullHandle;
}

} // namespace

// Builds the item under a fresh memory id, which is current only while the item and its data are
// allocated. The previous id is restored on success and on failure alike; a failure frees what was
// made and is raised again to the caller.
TeMemHandle te_new_embed(TeMemPool* pool, int type, const void* data, std::int32_t userValue, std::uint32_t flags,
                         std::int32_t descent, std::int32_t appValue, bool counted)
{
    const std::uint32_t saved = pool->currentId;
    pool->currentId = ++pool->lastId;
    TeMemHandle embed = kTeNullHandle;
    te_under_frame(
        pool,
        [&] {
            embed = te_new_memory(pool, sizeof(TeEmbedItem), 1, 0, true);
            // Callbacks get the item's address: it must never move or go to the scratch file.
            te_set_purge_level(embed, kTeNeverPurged, false);
            TeEmbedItem* item = itemOf(embed);
            item->version = kTeEmbedVersion;
            // The type keeps the low 16 bits and the flags the rest, so stray low bits in flags
            // cannot alter the type.
            item->typeWord = (static_cast<std::uint32_t>(type) & kTypeMask) | (flags & ~kTypeMask);
            // A counted item starts with one use that belongs to no format. With one format added
            // it stands at 2, and when that format goes it drops to 1 and survives until
            // te_release_embed is called for the extra use. An uncounted item starts without that
            // extra use.
            if (counted) {
                item->typeWord |= kTeEmbedCounted;
                item->useCount = 1;
            }
            item->appValue = appValue;
            item->userValue = userValue;
            takeData(pool, item, embed, type, data, descent);
        },
        [&] {
            // The handle is still null when the item's own allocation was what failed, and then
            // there is nothing to dispose.
            if (embed) {
                disposeChain(nullptr, embed);
            }
            pool->currentId = saved;
            te_reraise_last(pool);
        });
    pool->currentId = saved;
    return embed;
}

TeMemHandle te_format_embed(const TeCharFormat* format)
{
    return embedOfFormat(format);
}

std::int32_t te_call_embed(TeDocument* document, TeMemHandle embed, TeCharFormat* served, int verb,
                           std::intptr_t first, std::intptr_t second)
{
    return callEmbed(document, embed, served, verb, first, second);
}

// Does not touch the use count: that rises when the format is added to a list and embedNotice
// runs. An application data object without flags gets the measure, draw and class hooks and
// kTeFormatEmbed; a type 28 object without flags gets only the class hook besides the common ones.
void te_bind_embed_format(TeCharFormat* format, TeMemHandle embed)
{
    const TeEmbedItem item = *itemOf(embed);
    const int type = typeOf(&item);
    format->embedValue = static_cast<std::int32_t>(embed);
    format->unitValue = 1;
    format->hooks.formatSetup = embedMetrics;
    format->hooks.formatNotice = embedNotice;
    format->hooks.formatMessage = embedMessage;
    format->hooks.insertionStyle = embedInsertionStyle;
    format->hooks.mouseNotice = te_embed_mouse;
    // Text embeds are measured and drawn as the text they stand for, not yet built: their two
    // characters show as they are.
    if (!isTextType(type)) {
        format->hooks.measure = te_embed_measure;
        format->hooks.drawText = te_embed_draw;
    }
    // With the own-class flag, or for types 11 and 13, the brackets keep the class hook the format
    // already had.
    if (!(item.typeWord & kTeEmbedOwnClass) && type != 11 && type != 13) {
        format->hooks.charClass = embedCharClass;
    }
    if (item.typeWord & kTeEmbedActivation) {
        format->hooks.activationNotice = embedActivation;
        format->flags |= kTeFormatActivation;
    }
    if (!isTextType(type) || (item.typeWord & kTeEmbedOwnClass)) {
        format->flags |= kTeFormatEmbed;
    }
    if (isTextType(type) && (item.typeWord & kTeEmbedTextFlags)) {
        format->flags |= kTeFormatTextEmbed;
    }
}

// The handle must not be used after the last use is released. A count already at zero stays there
// and the item is disposed, so this also frees an item that no format ever took.
void te_release_embed(TeDocument* document, TeMemHandle embed)
{
    TeEmbedItem* item = itemOf(embed);
    if (item->useCount > 0) {
        --item->useCount;
    }
    if (item->useCount == 0) {
        disposeChain(document, embed);
    }
}

void te_free_unused_embeds(TeMemHandle items)
{
    if (!items) {
        return;
    }
    for (std::int32_t i = 0; i < te_record_count(items); ++i) {
        const TeMemHandle embed = *static_cast<const TeMemHandle*>(te_record_pointer(items, i, false));
        if (itemOf(embed)->useCount == 0) {
            disposeChain(nullptr, embed);
        }
    }
    // Emptying the list keeps the freed handles from being visited again. Items still in use live
    // on through the formats that hold them.
    te_set_record_count(items, 0);
}

std::int32_t te_default_embed_callback(TeDocument* document, TeEmbedItem* item, int type, int verb, std::int32_t,
                                       std::intptr_t first, std::intptr_t)
{
    switch (verb) {
    case kTeEmbedDraw:
        // Application data is the application's to draw; pictures, metafiles and drawings are not
        // played here: a frame stands where they would be.
        if (type != kTeEmbedAppData && !isTextType(type) && first) {
            te_draw_embed_frame(document, reinterpret_cast<const TeRect*>(first));
        }
        return 0;
    case kTeEmbedTextLength:
        // The length is bounded by the area, which may be full with no terminating zero, and then
        // by the caller's limit: "Page" gives 4 under a limit of 10 and 3 under a limit of 3.
        return static_cast<std::int32_t>(
            std::min<std::intptr_t>(static_cast<std::intptr_t>(strnlen(reinterpret_cast<const char*>(item->area),
                                                                       kTeEmbedAreaBytes)),
                                    first));
    // A nonzero answer tells te_embed_mouse that the selection ends lie on an object. For the
    // types listed here a press answers 0, while a drag, release or double press still answers
    // with the format's flags.
    case kTeEmbedPress:
        // Selecting the two characters on a press belongs to the selection, which does it by the flags.
        if (type == 7 || type == 12 || type == 14 || type == 27 || type == 30 || type == 31) {
            return 0;
        }
        return item->served ? static_cast<std::int32_t>(item->served->flags) : 0;
    case kTeEmbedDrag:
    case kTeEmbedRelease:
    case kTeEmbedDoublePress:
        return item->served ? static_cast<std::int32_t>(item->served->flags) : 0;
    case kTeEmbedDispose:
        // Only application data holds a handle in data; for other types it is a plain value and
        // must not be freed as memory.
        if (type == kTeEmbedAppData) {
            te_dispose_memory_checked(static_cast<TeMemHandle>(item->data));
            item->data = 0;
        }
        te_dispose_memory_checked(item->secondData);
        te_dispose_memory_checked(item->storedData);
        item->secondData = item->storedData = kTeNullHandle;
        return 0;
    case kTeEmbedDuplicate:
        // The item arrives as a plain copy whose handles are still the original's. Each one is
        // replaced by a duplicate, so that disposing either item leaves the other's memory alone.
        if (type == kTeEmbedAppData && item->data) {
            item->data = static_cast<std::int32_t>(te_duplicate_memory(static_cast<TeMemHandle>(item->data)));
        }
        if (item->secondData) {
            item->secondData = te_duplicate_memory(item->secondData);
        }
        if (item->storedData) {
            item->storedData = te_duplicate_memory(item->storedData);
        }
        return 0;
    default:
        return 0;
    }
}

// Runs under a failure frame: a failure inside becomes the returned code, and the document is
// unlocked on either path.
std::uint16_t te_insert_embed(TeMemHandle document, TeMemHandle embed, std::int32_t offset,
                              std::int32_t formatValue, TeEmbedCallback callback, std::int32_t appValue,
                              int drawMode)
{
    TeDocument* d = te_lock_document(document);
    std::uint16_t code = 0;
    te_under_frame(
        d->globals->pool,
        [&] {
            if (d->selectedRanges > 0) {
                te_delete_text(document, nullptr, 0, 0);
            }
            // The offset is clamped after the selected text is deleted, because the deletion
            // shortens the text; it refers to the text as it stands then.
            const std::int32_t at = std::clamp(offset, 0, d->textLength);
            const TeRange caret{at, at};
            te_set_selection_list(document, &caret, 1, 0, 0);
            TeEmbedItem* item = itemOf(embed);
            item->callback = callback;
            // Set before the search for an equal object, since sameEmbed compares this value.
            item->formatAppValue = appValue;
            TeMemHandle used = embed;
            if (item->typeWord & kTeEmbedShare) {
                if (const TeMemHandle other = equalEmbed(d, embed)) {
                    // The item passed in is freed here and the equal one takes its place, so the
                    // caller's handle is no longer valid after a shared insertion.
                    disposeChain(d, embed);
                    used = other;
                }
            }
            // Starting from the insertion format gives the object the font and styles of the text
            // around the caret.
            TeCharFormat format = *te_char_format_record(d, d->insertionFormat);
            format.styles[kFormatValueStyle] = static_cast<std::int16_t>(formatValue);
            format.appValues[kTeEmbedAppValueSlot] = appValue;
            format.appValues[kTeEmbedSerialSlot] = te_next_embed_serial(document);
            te_bind_embed_format(&format, used);
            // The callback receives the format before it becomes the insertion format, so changes
            // it makes there apply to the two characters inserted next.
            callEmbed(d, used, &format, kTeEmbedFormatMade, reinterpret_cast<std::intptr_t>(&format), 0);
            te_set_insertion_format(d, &format, nullptr);
            te_insert_text(document, "[]", 2, -1, kTeInsertPlain, 0, drawMode);
        },
        [&] { code = d->globals->pool->lastCode; });
    te_unlock_document(document);
    return code;
}
