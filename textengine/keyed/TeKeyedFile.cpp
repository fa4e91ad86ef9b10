// The keyed-file save and read loops: item headers, key handlers, progress, notices and failures.
#include "TeKeyedFile.h"

#include "Saturate.h"
#include "TeCharPosCache.h"
#include "TeChunks.h"
#include "TeDocument.h"
#include "TeEmbeds.h"
#include "TeFailure.h"
#include "TeGlobals.h"
#include "TeKeyedFixing.h"
#include "TeKeyedItems.h"
#include "TeKeyedPacking.h"
#include "TeRectSet.h"
#include "TeRuns.h"

#include <algorithm>

namespace {

constexpr int kProgressSaving = 3;
constexpr int kProgressReading = 4;
constexpr std::uint32_t kAttrSaving = 0x8000;
constexpr std::uint32_t kAttrReading = 0x20000000;
// These four sizes feed only estimateTotal, and so only the progress figures; the length of an
// item comes from what its handler packs.
constexpr std::int32_t kDocumentInfoSize = 1156;
constexpr std::int32_t kLayoutBlockSize = 308;
constexpr std::int32_t kSelectedRangeSize = 72;
constexpr std::int32_t kCaretSize = 36;

void progress(TeDocument* d, int kind, std::int32_t current, std::int32_t total)
{
    if (d->hooks.progress) {
        d->hooks.progress(d, kind, current, total);
    }
}

bool hasKey(TeMemHandle list, std::int16_t key)
{
    // A successful find is paired with an unlock of the list throughout this code; a miss must not
    // be unlocked.
    if (te_find_key_handler(list, key, nullptr)) {
        te_unlock_memory(list);
        return true;
    }
    return false;
}

// Returns a copy, so the caller can go on using the handler while callbacks run and the list's
// memory may move.
TeKeyHandler handlerAt(TeMemHandle list, std::int32_t index)
{
    return *static_cast<const TeKeyHandler*>(te_record_pointer(list, index, false));
}

// Serves the signature and terminator items, which are handled even when the caller's key list
// does not name them.
TeKeyHandler temporaryHandler(std::int16_t key)
{
    TeKeyHandler handler{};
    te_init_key_handler(&handler, key);
    return handler;
}

// A code from a file procedure or a handler: the notice may clear it; one that stays is raised.
void passCode(TeDocument* d, TeMemHandle list, std::uint16_t code, int direction, TeMemHandle data)
{
    if (code == 0) {
        return;
    }
    // A code that survives the notice leaves through the pool's failure frame, so the statements
    // after a passCode call run only when there was no code or the notice cleared it.
    const std::uint16_t left = te_key_error_notice(d, list, code, direction, data);
    if (left) {
        te_raise_failure(d->globals->pool, left, kTeNullHandle);
    }
}

std::int32_t bytesOf(TeMemHandle list)
{
    // The size is capped before it is narrowed, so a huge block cannot wrap to a negative count; a
    // null handle counts as nothing.
    return list ? static_cast<std::int32_t>(std::min<std::int64_t>(te_memory_byte_size(list), INT32_MAX / 16)) : 0;
}

std::int32_t estimateTotal(const TeDocument* d)
{
    // The sum is kept in 64 bits and saturated at the end. It only has to be plausible, since
    // writeKey holds the running count below it.
    std::int64_t total = kDocumentInfoSize + bytesOf(d->chunks) + d->textLength + kLayoutBlockSize;
    for (TeMemHandle h : {d->charRuns, d->paraRuns, d->charFormats, d->paraFormats, d->fonts, d->visibleArea,
                          d->pageArea, d->exclusionArea, d->exclusionList, d->pageAreaList}) {
        total += bytesOf(h);
    }
    total += d->selectedRanges > 0 ? std::int64_t{kSelectedRangeSize} * d->selectedRanges : kCaretSize;
    return SaturateToInt32(total);
}

// ---- saving

struct Saving {
    // State shared by the items of one save. The position belongs to the caller and is moved on by
    // the file procedures; data is one block reused for each item's packed bytes.
    TeDocument* d;
    std::int32_t* position;
    TeFileProc write;
    std::intptr_t file;
    TeMemHandle list;
    TeMemHandle data;
    std::int32_t done;
    std::int32_t total;
};

// One item: the handler packs, the header and the data go out; the handler may ask to go again.
void writeKey(Saving& s, const TeKeyHandler& handler, std::int16_t key, std::int32_t value, std::int32_t element)
{
    // A procedure from the caller writes both parts. Without one, the header goes through the
    // default writer and the data through the handler's own.
    const TeFileProc headerProc = s.write ? s.write : te_default_file_write;
    const TeFileProc dataProc = s.write ? s.write : handler.fileWrite;
    // The default-writer bit is read from the global handler list, not from the handler passed in,
    // and a key missing there counts as default. The bit is taken before the unlock, while the
    // pointer is still good.
    const TeKeyHandler* own = te_find_key_handler(s.d->globals->keyHandlers, key, nullptr);
    const bool defaultWriter = !own || (own->defaultBits & kTeDefaultWrite);
    if (own) {
        te_unlock_memory(s.d->globals->keyHandlers);
    }
    std::uint16_t finished = 0;
    do {
        std::int32_t itemValue = value;
        std::int32_t memorySize = 0;
        // Emptying the block keeps the previous round's bytes from going out again. The item
        // value, too, starts afresh from the argument in each round.
        te_set_record_count(s.data, 0);
        finished = handler.write(s.d, key, s.data, &itemValue, element, &memorySize);
        // A handler that packs nothing writes no item at all, not even a header.
        if (te_record_count(s.data) > 0) {
            passCode(s.d, s.list, te_write_item(headerProc, dataProc, s.position, s.file, key, itemValue, s.data), 1,
                     s.data);
        }
        // Progress stops one short of the total, so the full figure is reported only at the end of
        // the save: with total 5000, done 4900 and a size of 300, done becomes 4999.
        s.done = std::min(s.total - 1, s.done + memorySize);
        passCode(s.d, s.list, defaultWriter ? 0 : static_cast<std::uint16_t>(kTeNotDefaultWrite), 1, s.data);
    } while (finished == 0);
}

void saveItems(Saving& s, std::int32_t documentValue)
{
    // The signature has to come first: readOneItem refuses a positive key as the first item.
    writeKey(s, temporaryHandler(kTeKeySignature), kTeKeySignature, kTeFileVersion, 0);
    const std::int32_t count = te_record_count(s.list);
    for (std::int32_t i = 0; i < count; ++i) {
        const TeKeyHandler handler = handlerAt(s.list, i);
        if (handler.key == kTeKeyText) {
            // Text goes out chunk by chunk, the chunk index being the element the handler is asked
            // for, with progress reported after each chunk.
            for (std::int32_t c = 0; c < te_record_count(s.d->chunks); ++c) {
                writeKey(s, handler, handler.key, 0, c);
                progress(s.d, kProgressSaving, s.done, s.total);
            }
        } else {
            // Only the document item carries the caller's value. A nonzero one makes the reader
            // treat what follows as a sub-document.
            writeKey(s, handler, handler.key, handler.key == kTeKeyDocument ? documentValue : 0, 0);
        }
        progress(s.d, kProgressSaving, s.done, s.total);
    }
}

// ---- reading

struct Reading {
    // State of one read. Failures and notices go to d, while item contents go to target; the two
    // differ inside a sub-document. The flag first stays set until an item other than the
    // terminator is accepted.
    TeDocument* d;
    TeDocument* target;  // the document or sub-document the items go to; null while skipping
    TeMemHandle subDocument;
    std::int32_t* position;
    TeFileProc read;
    std::intptr_t file;
    TeMemHandle list;
    TeMemHandle data;
    std::int32_t end;
    bool first;
    bool terminated;
};

void readBytes(Reading& r, TeFileProc proc, void* to, std::int32_t length)
{
    // Direction 0 marks a read in the notice, as 1 marks a write in writeKey.
    passCode(r.d, r.list, proc(to, kTeFileBytes, r.position, length, r.file), 0, r.data);
}

void leaveSubDocument(Reading& r)
{
    // Does nothing but reset the target when no sub-document is open, so it can be called at any
    // point, repeatedly, and on the failure path.
    if (r.subDocument) {
        te_unlock_document(r.subDocument);
        r.subDocument = kTeNullHandle;
    }
    r.target = r.d;
}

// A document-information item with a value starts a sub-document: the key-18 procedure names it.
void enterSubDocument(Reading& r, std::int32_t value, std::int32_t length)
{
    // The previous sub-document is closed first, so they follow one another and do not nest. With
    // the target null, the items up to the next document item are skipped unless a handler names a
    // document.
    leaveSubDocument(r);
    r.target = nullptr;
    TeMemHandle sub = kTeNullHandle;
    const TeKeyHandler* found = te_find_key_handler(r.list, kTeKeySubDocument, nullptr);
    if (found) {
        const TeKeyHandler handler = *found;
        te_unlock_memory(r.list);
        std::int32_t v = value;
        std::int32_t n = length;
        // The handler returns the sub-document through the data address, which here points at the
        // local handle and not at file bytes. Value and length are passed as copies, so its
        // changes do not reach the item itself.
        handler.read(r.d, kTeKeySubDocument, r.data, &v, reinterpret_cast<const unsigned char*>(&sub), &n);
    }
    if (sub) {
        r.subDocument = sub;
        r.target = te_lock_document(sub);
    }
}

void skipItem(Reading& r, std::int32_t length)
{
    // The notice decides first: if the code stays, reading fails here, and only if it is cleared
    // does the position move past the item's data.
    passCode(r.d, r.list, kTeNoKeyHandler, 0, r.data);
    *r.position += length;
}

void readItemData(Reading& r, const TeKeyHandler& handler, std::int16_t key, std::int32_t value,
                  std::int32_t length)
{
    const TeFileProc proc = r.read ? r.read : handler.fileRead;
    TeMemHandle data = r.data;
    passCode(r.d, r.list, proc(&data, kTeFileHandle, r.position, length, r.file), 0, r.data);
    // The block must hold exactly the announced length, otherwise the handler would parse bytes
    // that were not read.
    if (te_record_count(r.data) != length) {
        te_raise_bad_file(r.d);
    }
    // An empty item is not locked and passes a null address; the unlock below tests that same
    // address to stay paired.
    const auto* address = length > 0 ? static_cast<const unsigned char*>(te_lock_memory(r.data)) : nullptr;
    // Unlike in writeKey, value and length live across the rounds, so a handler that returns 0 to
    // be called again finds what it left in them.
    std::int32_t itemValue = value;
    std::int32_t itemLength = length;
    std::uint16_t finished = 0;
    do {
        finished = handler.read(r.target, key, r.data, &itemValue, address, &itemLength);
    } while (finished == 0 && key != kTeKeySignature);
    if (address) {
        te_unlock_memory(r.data);
    }
    if (finished == 0) {
        te_raise_bad_file(r.d);  // the signature number is not the engine's
    }
}

bool readOneItem(Reading& r)
{
    char header[kTeItemHeaderBytes];
    // Checked before reading so that the header cannot run past the end of the data.
    if (r.end - *r.position < kTeItemHeaderBytes) {
        te_raise_bad_file(r.d);  // a truncated header
    }
    readBytes(r, r.read ? r.read : te_default_file_read, header, kTeItemHeaderBytes);
    std::int16_t key = 0;
    std::uint32_t length = 0;
    std::uint32_t value = 0;
    // The length is compared unsigned with the bytes left after the header: with end 1000 and
    // position 940, 61 is refused. This also makes the cast to a signed size below exact.
    if (!te_decode_item_header(header, &key, &length, &value) || length > static_cast<std::uint32_t>(r.end - *r.position)) {
        te_raise_bad_file(r.d);
    }
    const auto size = static_cast<std::int32_t>(length);
    // Tested before the first-item rule, so data consisting of a terminator alone is accepted.
    // Returning false ends the loop in readItems.
    if (key == kTeKeyTerminator) {
        *r.position += size;
        r.terminated = true;
        return false;
    }
    if (r.first && key > 0) {
        te_raise_bad_file(r.d);
    }
    r.first = false;
    // The target is switched before the item is delivered, so the document information itself
    // already goes to the document it describes.
    if (key == kTeKeyDocument) {
        if (value != 0) {
            enterSubDocument(r, static_cast<std::int32_t>(value), size);
        } else {
            leaveSubDocument(r);
        }
    }
    // Starting from an empty handler leaves read null for an unknown key, which sends the item to
    // skipItem.
    TeKeyHandler handler{};
    if (key == kTeKeySignature) {
        handler = temporaryHandler(key);
    } else if (const TeKeyHandler* found = te_find_key_handler(r.list, key, nullptr)) {
        handler = *found;
        te_unlock_memory(r.list);
    }
    if (!r.target || !handler.read) {
        skipItem(r, size);
        return true;
    }
    readItemData(r, handler, key, static_cast<std::int32_t>(value), size);
    return true;
}

void readItems(Reading& r)
{
    std::int32_t end = 0;
    const TeFileProc endProc = r.read ? r.read : te_default_file_read;
    // The file procedure is asked for the end position first; the header and length checks in
    // readOneItem rest on it.
    passCode(r.d, r.list, endProc(&end, kTeFileEnd, r.position, 0, r.file), 0, r.data);
    r.end = end;
    progress(r.d, kProgressReading, 0, r.end);
    TeMemPool* pool = r.d->globals->pool;
    // A read procedure may raise the stop code to end reading early and well.
    te_under_frame(
        pool,
        [&] {
            while (*r.position < r.end && readOneItem(r)) {
                progress(r.d, kProgressReading, *r.position, r.end);
            }
        },
        [&] {
            // Other codes go on to the caller's frame. The stop code is cleared and counted as a
            // terminator, so that the truncation test below lets the document through.
            if (pool->lastCode != kTeStopReading) {
                te_reraise_last(pool);
            }
            pool->lastCode = 0;
            r.terminated = true;
        });
    // Reached after a normal or a stopped read. A re-raised failure passes it by, and the failure
    // part of te_read_document closes the sub-document instead.
    leaveSubDocument(r);
    if (!r.terminated) {
        te_raise_bad_file(r.d);  // the data stops before the terminator: a truncated document
    }
}

// Objects no format took are freed; those that went with the formats go with them.
void freeUnboundEmbeds(TeKeyedReading& reading)
{
    if (!reading.embedsRead) {
        return;
    }
    // The objects must go before the list that names them.
    te_free_unused_embeds(reading.embedsRead);
    te_dispose_memory_checked(reading.embedsRead);
    reading.embedsRead = kTeNullHandle;
}

} // namespace

std::uint16_t te_write_item(TeFileProc header, TeFileProc data, std::int32_t* position, std::intptr_t file,
                            std::int16_t key, std::int32_t value, TeMemHandle packed)
{
    const std::int32_t length = te_record_count(packed);
    // The start is remembered because the header goes out before the data, when only the packed
    // length is known, and may have to be written again.
    const std::int32_t start = *position;
    char text[kTeItemHeaderBytes];
    te_encode_item_header(text, key, static_cast<std::uint32_t>(length), static_cast<std::uint32_t>(value));
    if (const std::uint16_t code = header(text, kTeFileBytes, position, kTeItemHeaderBytes, file)) {
        return code;
    }
    TeMemHandle handle = packed;
    if (const std::uint16_t code = data(&handle, kTeFileHandle, position, length, file)) {
        return code;
    }
    // Counts what the data procedure really wrote from how far it moved the position; a writer may
    // store fewer or more bytes than were packed.
    const std::int32_t written = *position - start - kTeItemHeaderBytes;
    if (written == length) {
        return 0;
    }
    te_encode_item_header(text, key, static_cast<std::uint32_t>(written), static_cast<std::uint32_t>(value));
    // A separate position is used for the second header, so the caller's stays at the end of the
    // data. If 500 bytes were announced and 480 written, the header is replaced with 480; a reader
    // would otherwise look for the next item in the wrong place.
    std::int32_t at = start;
    return header(text, kTeFileBytes, &at, kTeItemHeaderBytes, file);
}

std::uint16_t te_save_document(TeMemHandle document, std::int32_t* position, const std::int16_t* keys,
                               std::int32_t count, TeFileProc write, std::intptr_t file, std::int32_t documentValue)
{
    TeDocument* d = te_lock_document(document);
    TeGlobals* globals = d->globals;
    TeMemPool* pool = globals->pool;
    // The pool's current id is switched to the document's during the save and must be put back on
    // both paths.
    const std::uint32_t savedId = pool->currentId;
    Saving s{d, position, write, file, kTeNullHandle, kTeNullHandle, 0, 0};
    std::uint16_t code = 0;
    // Shared by success and failure. Progress always ends on total of total, also when the save
    // broke off early.
    auto finish = [&] {
        te_dispose_memory_checked(s.list);
        te_dispose_memory_checked(s.data);
        d->attributes &= ~kAttrSaving;
        pool->currentId = savedId;
        progress(d, kProgressSaving, s.total, s.total);
    };
    te_under_frame(
        pool,
        [&] {
            d->version = kTeFileVersion;
            if (!globals->keyHandlers) {
                te_init_key_handlers(globals);
            }
            // Set before the list and the data block are made, so that they are allocated while
            // the document's id is current.
            pool->currentId = d->memoryId;
            s.list = te_key_handler_list(globals, keys, count);
            // The attribute is set only for a save without line marks, and finish clears it again.
            if (!hasKey(s.list, kTeKeyLineMarks)) {
                d->attributes |= kAttrSaving;
            }
            s.total = estimateTotal(d);
            s.data = te_new_memory(pool, 1, 0, 0, false);
            progress(d, kProgressSaving, 0, s.total);
            saveItems(s, documentValue);
        },
        [&] {
            code = pool->lastCode;
            finish();
            // Releases the locks held under the document's id, its own included, which is why
            // te_unlock_document is called only when the code is 0.
            te_unlock_memory_of_id(pool, d->memoryId);
            s.list = s.data = kTeNullHandle;
        });
    if (code == 0) {
        finish();
        te_unlock_document(document);
    }
    return code;
}

std::uint16_t te_save_key(TeMemHandle document, std::int32_t* position, TeFileProc write, std::intptr_t file)
{
    TeDocument* d = te_lock_document(document);
    TeMemPool* pool = d->globals->pool;
    // A total of 1 keeps the progress count at 0, since writeKey limits it to one less than the
    // total.
    Saving s{d, position, write, file, kTeNullHandle, kTeNullHandle, 0, 1};
    std::uint16_t code = 0;
    te_under_frame(
        pool,
        [&] {
            s.data = te_new_memory(pool, 1, 0, 0, false);
            // Writes the terminator that te_read_document needs to accept the data as complete;
            // saveItems adds none of its own.
            writeKey(s, temporaryHandler(kTeKeyTerminator), kTeKeyTerminator, kTeFileVersion, 0);
        },
        [&] { code = pool->lastCode; });
    te_dispose_memory_checked(s.data);
    te_unlock_document(document);
    return code;
}

std::uint16_t te_read_document(TeMemHandle document, std::int32_t* position, const std::int16_t* keys,
                               std::int32_t count, TeFileProc read, std::intptr_t file)
{
    TeDocument* d = te_lock_document(document);
    TeGlobals* globals = d->globals;
    TeMemPool* pool = globals->pool;
    const std::uint32_t savedId = pool->currentId;
    // Taken before anything is altered, so that a failed read can restore the fields that
    // exchanging the contents does not bring back.
    const TeDocument before = *d;
    TeKeyedReading reading{};
    Reading r{d, d, kTeNullHandle, position, read, file, kTeNullHandle, kTeNullHandle, 0, true, false};
    TeMemHandle spare = kTeNullHandle;
    // Tells the failure path whether the old contents are in the spare. A failure before the
    // exchange must not swap, as the document still holds its own.
    bool exchanged = false;
    std::uint16_t code = 0;
    te_under_frame(
        pool,
        [&] {
            if (!globals->keyHandlers) {
                te_init_key_handlers(globals);
            }
            r.list = te_key_handler_list(globals, keys, count);
            te_forget_measures(d);
            // The contents go aside into a spare document: a read that fails puts them back.
            spare = te_new_document(globals, kTeDeviceGlobalsTarget, d->visibleArea, d->pageArea, d->exclusionArea, 0);
            if (!spare) {
                te_raise_failure(pool, kTeOutOfMemory, document);
            }
            TeDocument* s = te_lock_document(spare);
            s->ownership = d->ownership;
            // From here the document holds the spare's fresh contents, which the items fill, and
            // the spare holds the old ones.
            te_exchange_contents(d, s);
            te_unlock_document(spare);
            exchanged = true;
            pool->currentId = d->memoryId;
            r.data = te_new_memory(pool, 1, 0, 0, false);
            reading.embedsRead = te_new_memory(pool, sizeof(TeMemHandle), 0, 4, true);
            // Published through the globals for the time of the read. It points at a local
            // variable, so it is cleared below on both paths before this function returns.
            globals->keyedReading = &reading;
            readItems(r);
            // The check comes before the fixing, and both run inside the frame, so a document that
            // fails either is rolled back like a failed read.
            te_check_read_document(d);
            te_fix_read_document(d, r.list);
        },
        [&] {
            code = pool->lastCode;
            // The order matters: the sub-document is closed, the locks under the document's id are
            // dropped, and the document is locked again, because the rest of this function uses it
            // and unlocks it at the end.
            leaveSubDocument(r);
            te_unlock_memory_of_id(pool, d->memoryId);
            te_lock_document(document);
            if (exchanged) {
                TeDocument* s = te_lock_document(spare);
                // The same exchange a second time returns the old contents to the document and
                // leaves the partly read ones in the spare.
                te_exchange_contents(d, s);
                // What the read left in the spare was never checked and never was anybody's text: its
                // runs hear nothing of it when the spare goes, only its formats of their disposal.
                s->textLength = 0;
                te_unlock_document(spare);
                te_restore_read_fields(d, &before);
            }
        });
    globals->keyedReading = nullptr;
    freeUnboundEmbeds(reading);
    te_dispose_memory_checked(r.list);
    te_dispose_memory_checked(r.data);
    if (spare) {
        // After a good read this disposes of the old contents, after a failed one of the partly
        // read ones.
        te_dispose_document(spare);
    }
    d->attributes &= ~kAttrReading;
    // Any change bit makes te_view_changed report a change, so the view is taken as altered after
    // a read even if its geometry is the same.
    d->target.changeBits |= kTeChangeDevice;
    pool->currentId = savedId;
    // The end is still 0 when the failure came before it was known; no closing progress is sent
    // then.
    if (r.end > 0) {
        progress(d, kProgressReading, r.end, r.end);
    }
    te_unlock_document(document);
    return code;
}
