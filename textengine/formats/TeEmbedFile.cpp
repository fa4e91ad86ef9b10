// Embedded objects in the keyed file format: the key-20 items, their writing, reading and binding.
#include "TeDocument.h"
#include "TeEmbeds.h"
#include "TeFailure.h"
#include "TeFormats.h"
#include "TeKeyedFile.h"
#include "TeKeyedItems.h"
#include "TeKeyedPacking.h"
#include "TeLayoutAndFormatFlags.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Writes each embedded object that the character formats use as one keyed item, and rebuilds the
// objects and their links to formats when such items are read. Saving walks the formats, gives
// each distinct object a marker and packs its values, then its data, with linked objects following
// directly. Reading unpacks in the same order, then uses the marker to bind formats or extend a
// chain, with the position in that chain kept in the document's TeKeyedReading. Once the items are
// read, te_release_unbound_embed_formats turns formats whose object never came back into ordinary
// ones.
constexpr std::int32_t kLinkedMarker = -1;
// The low 16 bits of the type word are the type; the rest is passed separately to te_new_embed
// when reading.
constexpr std::uint32_t kTypeMask = 0xFFFF;

TeEmbedItem* itemOf(TeMemHandle embed)
{
    return static_cast<TeEmbedItem*>(te_record_pointer(embed, 0, false));
}

TeEmbedCallback callbackOf(const TeEmbedItem* item)
{
    return item->callback ? item->callback : te_default_embed_callback;
}

bool isAppData(const TeEmbedItem* item)
{
    return (item->typeWord & kTypeMask) == static_cast<std::uint32_t>(kTeEmbedAppData);
}

// 1 for a handle with bytes, else 0: only whether data follows is stored, never where it lay; an
// empty block packs to nothing, so an empty handle is stored as none.
std::int32_t storedHandle(TeMemHandle handle)
{
    return handle && te_memory_byte_size(handle) > 0 ? 1 : 0;
}

void packHandleBytes(TePacker* p, TeMemHandle handle)
{
    // Uses the same test as the stored 0 or 1, so an empty handle gets neither a flag nor a block.
    if (storedHandle(handle)) {
        te_pack_block(p, te_lock_memory(handle), static_cast<std::int32_t>(te_memory_byte_size(handle)));
        te_unlock_memory(handle);
    }
}

void packEmbed(TeDocument* d, TePacker* p, TeMemHandle embed, std::int32_t marker, TeMemHandle scratch)
{
    const TeEmbedItem item = *itemOf(embed);
    const bool appData = isAppData(&item);
    // Application data stores 0 or 1 here, since a handle means nothing in another session; other
    // types give back the plain numbers their file held.
    const std::int32_t data = appData ? storedHandle(static_cast<TeMemHandle>(item.data)) : item.data;
    const std::int32_t second = appData ? storedHandle(item.secondData) : item.storedSecondData;
    // This order is the file layout: readEmbed takes the first three numbers and readEmbedValues
    // the others, so a change here needs the same change there.
    for (std::int32_t v : {marker, item.version, static_cast<std::int32_t>(item.typeWord), item.width, item.height,
                           item.descent, item.value1, item.userValue, item.appValue, data, second}) {
        te_pack_number(p, kTePack32, v);
    }
    for (std::int16_t margin : item.margins) {
        te_pack_number(p, kTePack16, margin);
    }
    te_pack_block(p, item.area, kTeEmbedAreaBytes);
    te_pack_block(p, item.frame, kTeEmbedFrameBytes);
    if (!appData) {
        // What a file stored for a type this engine does not draw goes back as it came.
        if (item.storedData) {
            te_pack_raw(p, te_lock_memory(item.storedData), te_record_count(item.storedData));
            te_unlock_memory(item.storedData);
        }
        return;
    }
    if (data) {
        packHandleBytes(p, static_cast<TeMemHandle>(item.data));
        packHandleBytes(p, item.secondData);
    }
    // The scratch block is shared by all the items of a save; emptying it keeps one object's bytes
    // out of the next when the callback writes nothing.
    te_set_record_count(scratch, 0);
    auto* locked = static_cast<TeEmbedItem*>(te_lock_memory(embed));
    callbackOf(locked)(d, locked, static_cast<int>(item.typeWord & kTypeMask), kTeEmbedWriteData, item.appValue,
                       static_cast<std::intptr_t>(scratch), 0);
    te_unlock_memory(embed);
    packHandleBytes(p, scratch);
}

// The first item of a chain names the formats it belongs to by its marker; a linked one joins the last read.
void placeEmbed(TeDocument* d, TeKeyedReading* reading, TeMemHandle embed, std::int32_t marker)
{
    // Moving lastEmbed to the new item lets chains grow: after A, linked items B and C give A to B
    // to C. A joined item is reached through its chain and is not added to embedsRead.
    if (marker == kLinkedMarker) {
        if (reading->lastEmbed) {
            itemOf(reading->lastEmbed)->linked = embed;
            reading->lastEmbed = embed;
            return;
        }
    } else if (marker != 0) {
        for (std::int32_t i = 0; i < te_record_count(d->charFormats); ++i) {
            TeCharFormat* format = te_char_format_record(d, i);
            // Until it is bound, a format's embedValue is the marker from the file. The bound flag
            // keeps a later item from claiming a format that already has its object.
            if (format->embedValue != marker || (format->flags & kTeFormatBound)) {
                continue;
            }
            // Uses are counted per format, so an object shared by three formats ends with three
            // more uses, and the callback hears of each binding with that format's index.
            ++itemOf(embed)->useCount;
            te_bind_embed_format(format, embed);
            format->flags |= kTeFormatBound;
            auto* locked = static_cast<TeEmbedItem*>(te_lock_memory(embed));
            callbackOf(locked)(d, locked, static_cast<int>(locked->typeWord & kTypeMask), kTeEmbedBound,
                               locked->appValue, i, reinterpret_cast<std::intptr_t>(format));
            te_unlock_memory(embed);
        }
    }
    *static_cast<TeMemHandle*>(te_append_zeroed(reading->embedsRead, 1)) = embed;
    // A following linked item will attach to this one.
    reading->lastEmbed = embed;
}

void readAppData(TeUnpacker* u, TeEmbedItem* item, TeMemHandle embed, TeMemPool* pool, bool hasData, bool hasSecond)
{
    // The numbers unpacked into these fields merely say whether data follows. They are cleared
    // before any allocation so that they cannot be taken for handles, and stay empty if no block
    // is found.
    item->data = 0;
    item->secondData = kTeNullHandle;
    if (hasData && te_unpack_at_block(u)) {
        const TeMemHandle data = te_new_memory(pool, 1, 0, 0, true);
        te_unpack_block_handle(u, data);
        itemOf(embed)->data = static_cast<std::int32_t>(data);
    }
    if (hasSecond && te_unpack_at_block(u)) {
        const TeMemHandle second = te_new_memory(pool, 1, 0, 0, true);
        te_unpack_block_handle(u, second);
        itemOf(embed)->secondData = second;
    }
    // The item is looked up afresh after the allocations above instead of going on with the
    // pointer passed in.
    item = itemOf(embed);
    // The length the application reads is the length there is, whatever the file claimed.
    item->userValue = item->data ? te_record_count(static_cast<TeMemHandle>(item->data)) : 0;
}

void readEmbedValues(TeDocument* d, TeUnpacker* u, TeMemHandle embed)
{
    TeEmbedItem* item = itemOf(embed);
    item->width = te_unpack_number(u);
    item->height = te_unpack_number(u);
    item->descent = te_unpack_number(u);
    item->value1 = te_unpack_number(u);
    item->userValue = te_unpack_number(u);
    item->appValue = te_unpack_number(u);
    item->data = te_unpack_number(u);
    // Below version 0x20000 the item has no second number, and reading one would swallow the first
    // margin.
    item->secondData = d->version >= 0x20000 ? static_cast<TeMemHandle>(te_unpack_number(u)) : kTeNullHandle;
    for (std::int16_t& margin : item->margins) {
        margin = static_cast<std::int16_t>(te_unpack_number(u));
    }
    if (d->attributes2 & kTeAttr2WideNames) {
        te_unpack_wide_block_into(u, item->area, kTeEmbedAreaBytes);
    } else {
        te_unpack_block_into(u, item->area, kTeEmbedAreaBytes);
    }
    // Ends the area with a zero byte even when the block from the file filled it completely.
    item->area[kTeEmbedAreaBytes - 1] = 0;
    if (d->version > 0x1000B) {
        te_unpack_block_into(u, item->frame, kTeEmbedFrameBytes);
    }
}

// Builds the item of one key-20 item under its own memory id; the data handles join it.
TeMemHandle readEmbed(TeDocument* d, TeUnpacker* u, std::int32_t* marker)
{
    TeMemPool* pool = d->globals->pool;
    *marker = te_unpack_number(u);
    std::int32_t version = te_unpack_number(u);
    // The number is unpacked even for these older documents, to step past it, and then replaced by
    // 1.
    if (d->version < 0x1000C) {
        version = 1;
    }
    const auto typeWord = static_cast<std::uint32_t>(te_unpack_number(u));
    const TeMemHandle embed = te_new_embed(pool, static_cast<int>(typeWord & kTypeMask), nullptr, 0,
                                           typeWord & ~kTypeMask, 0, 0, false);
    // The pool's current id is borrowed so that the data allocated below belongs to the object; it
    // has to be put back before returning, or later allocations would carry this id too.
    const std::uint32_t saved = pool->currentId;
    pool->currentId = te_memory_id(embed);
    itemOf(embed)->version = version;
    itemOf(embed)->callback = d->globals->embedCallback;
    // Data made at creation is none of the file's: what follows replaces it.
    te_dispose_memory_checked(static_cast<TeMemHandle>(itemOf(embed)->data));
    itemOf(embed)->data = 0;
    readEmbedValues(d, u, embed);
    TeEmbedItem* item = itemOf(embed);
    // Both answers are taken now because readAppData clears the fields first.
    const bool hasData = item->data != 0;
    const bool hasSecond = item->secondData != kTeNullHandle;
    if (isAppData(item)) {
        readAppData(u, item, embed, pool, hasData, hasSecond);
        std::int32_t length = 0;
        // This is the block the callback produced for kTeEmbedWriteData when saving; it is handed
        // over as a view with its length.
        const unsigned char* last = te_unpack_block_view(u, &length);
        auto* locked = static_cast<TeEmbedItem*>(te_lock_memory(embed));
        callbackOf(locked)(d, locked, kTeEmbedAppData, kTeEmbedReadData, locked->appValue,
                           reinterpret_cast<std::intptr_t>(last), length);
        te_unlock_memory(embed);
    } else {
        // For other types the second number is no handle, so it moves to a plain field from which
        // packEmbed writes it back.
        item->storedSecondData = static_cast<std::int32_t>(item->secondData);
        item->secondData = kTeNullHandle;
        std::int32_t length = 0;
        // Whatever remains is kept byte for byte, and packEmbed appends it raw on the next save.
        const unsigned char* rest = te_unpack_rest(u, &length);
        if (length > 0) {
            const TeMemHandle stored = te_new_memory(pool, 1, length, 0, false);
            std::memcpy(te_record_pointer(stored, 0, false), rest, static_cast<std::size_t>(length));
            itemOf(embed)->storedData = stored;
        }
    }
    // Set last, so that the read callback above still sees the version the file gave.
    itemOf(embed)->version = kTeEmbedVersion;
    pool->currentId = saved;
    return embed;
}

} // namespace

// Numbers the distinct objects from 1 in the order the formats first use them: with formats
// holding A, none, A, B, the marker of A is 1 and that of B is 2. The object must be one that a
// format holds. Zero is never the marker of such an object, which lets embedValue 0 mean none.
std::int32_t te_embed_marker(TeDocument* d, TeMemHandle embed)
{
    std::vector<TeMemHandle> seen;
    for (std::int32_t i = 0; i < te_record_count(d->charFormats); ++i) {
        const TeMemHandle other = te_format_embed(te_char_format_record(d, i));
        if (!other || std::find(seen.begin(), seen.end(), other) != seen.end()) {
            continue;
        }
        seen.push_back(other);
        if (other == embed) {
            break;
        }
    }
    return static_cast<std::int32_t>(seen.size());
}

// Call this before reading a document: it registers the reader for the key, and readEmbed copies
// the callback into each object it builds. With a null callback, objects fall back to
// te_default_embed_callback.
void te_set_embed_callback(TeGlobals* globals, TeEmbedCallback callback, TeEmbedReadNotice notice)
{
    globals->embedCallback = callback;
    globals->embedReadNotice = notice;
    te_set_key_handler(globals, kTeKeyEmbed, te_read_embed_item, nullptr, nullptr, nullptr);
}

std::uint16_t te_read_embed_item(TeDocument* document, std::int16_t, TeMemHandle, std::int32_t*,
                                 const unsigned char* address, std::int32_t* length)
{
    TeKeyedReading* reading = document->globals->keyedReading;
    // Outside a keyed reading there is nowhere to place an object, so the item is passed over.
    if (!reading) {
        return 1;
    }
    TeUnpacker u{};
    te_unpack_begin(&u, address, length ? *length : 0);
    std::int32_t marker = 0;
    const TeMemHandle embed = readEmbed(document, &u, &marker);
    placeEmbed(document, reading, embed, marker);
    // The notice comes after placing, so the application sees the object already bound or linked.
    if (document->globals->embedReadNotice) {
        document->globals->embedReadNotice(document, document->globals, document, embed, 1);
    }
    // Damage is raised last, when the object already belongs to the reading's list or to a chain.
    if (u.damaged) {
        te_raise_bad_file(document);
    }
    return 1;
}

std::uint16_t te_save_embeds(TeMemHandle document, TeFileProc header, TeFileProc data, std::int32_t* position,
                             std::intptr_t file)
{
    TeDocument* d = te_lock_document(document);
    TeMemPool* pool = d->globals->pool;
    // Both handles start null because a failure may come before they are allocated; the disposal
    // after the frame runs on either outcome.
    TeMemHandle packed = kTeNullHandle;
    TeMemHandle scratch = kTeNullHandle;
    std::uint16_t code = 0;
    te_under_frame(
        pool,
        [&] {
            packed = te_new_memory(pool, 1, 0, 0, false);
            scratch = te_new_memory(pool, 1, 0, 0, false);
            std::vector<TeMemHandle> written;
            for (std::int32_t i = 0; i < te_record_count(d->charFormats) && code == 0; ++i) {
                TeMemHandle embed = te_format_embed(te_char_format_record(d, i));
                if (!embed || std::find(written.begin(), written.end(), embed) != written.end()) {
                    continue;
                }
                // An object used by several formats is written once, at the first of them.
                written.push_back(embed);
                std::int32_t marker = te_embed_marker(d, embed);
                // Linked objects must directly follow their head, since their marker -1 says no
                // more than that they join the item read before.
                for (; embed && code == 0; embed = itemOf(embed)->linked, marker = kLinkedMarker) {
                    TePacker p{};
                    te_pack_begin(&p, packed);
                    packEmbed(d, &p, embed, marker, scratch);
                    te_pack_finish(&p);
                    // Without a separate data procedure, the header one receives the data as well.
                    code = te_write_item(header, data ? data : header, position, file, kTeKeyEmbed, 0, packed);
                }
            }
        },
        [&] { code = pool->lastCode; });
    te_dispose_memory_checked(packed);
    te_dispose_memory_checked(scratch);
    te_unlock_document(document);
    return code;
}

void te_release_unbound_embed_formats(TeDocument* d)
{
    for (std::int32_t i = 0; i < te_record_count(d->charFormats); ++i) {
        TeCharFormat* format = te_char_format_record(d, i);
        // A marker still unbound means that no item matched it. Clearing the value and embed flags
        // and restoring the default hooks makes the format's text behave as ordinary text.
        if (format->embedValue != 0 && !(format->flags & kTeFormatBound)) {
            format->embedValue = 0;
            format->flags &= ~kTeFormatAllEmbedFlags;
            format->hooks = d->globals->defaultCharFormat.hooks;
        }
    }
    // Objects that no format claimed are left in the reading's list, and this pass is where they
    // can be freed.
    if (d->globals->keyedReading) {
        te_free_unused_embeds(d->globals->keyedReading->embedsRead);
    }
}
