// The keyed file format's handler table kept sorted by item key, the error notice through key 22 and the default file procedures.
#include "TeKeyedHandlerTable.h"

#include "TeDocument.h"
#include "TeGlobals.h"
#include "TeKeyedItems.h"

#include <cerrno>
#include <unistd.h>

namespace {

// Keys 0 to 26 except 3, 20 (the embed callback adds it) and 24, then the two link keys.
constexpr std::int16_t kLinkSourcesKey = 296;
constexpr std::int16_t kLinkTargetsKey = 297;
constexpr int kTableGrowth = 23;
// The notice procedures get this as their length or memory size, since a notice carries no item
// data.
constexpr std::int32_t kScratchLength = 0;

// Negative keys have the top bit set once cast to unsigned: the signature key -1 becomes 0xFFFF.
// They mark the file's frame and are kept out of the table by the lookup and by
// te_set_key_handler.
bool neverInTable(std::int16_t key)
{
    return (static_cast<std::uint16_t>(key) & 0x8000) != 0;
}

TeKeyHandler* records(TeMemHandle table)
{
    return static_cast<TeKeyHandler*>(te_record_pointer(table, 0, false));
}

// Adds at the end without looking for a place, so callers must append keys in ascending order or
// the lookup will stop too early.
void appendHandler(TeMemHandle table, std::int16_t key)
{
    auto* handler = static_cast<TeKeyHandler*>(te_append_records(table, 1, true));
    te_init_key_handler(handler, key);
}

// Codes the engine itself treats as notices rather than failures.
bool isNotice(std::uint16_t code)
{
    return code == kTeNoKeyHandler || code == kTeGlobalsDiffer || code == kTeNotDefaultWrite;
}

int descriptorOf(std::intptr_t file)
{
    return *static_cast<const std::int32_t*>(te_record_pointer(static_cast<TeMemHandle>(file), 0, false));
}

// Moves every byte or fails: a short transfer is a failure, never a truncated file.
template <class Transfer>
bool transferAll(unsigned char* bytes, std::int32_t length, Transfer transfer)
{
    std::int32_t done = 0;
    while (done < length) {
        const ssize_t n = transfer(bytes + done, static_cast<std::size_t>(length - done));
        // A signal that interrupts the call moved no bytes, so the same remainder is tried again.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // Zero means the file ended before length was reached, which counts as a failure just like
        // an error.
        if (n <= 0) {
            return false;
        }
        done += static_cast<std::int32_t>(n);
    }
    return true;
}

// Both default file procedures end here; writing selects the transfer direction and permits the
// cut. The reference and end verbs return before position is looked at, while the others first
// check it and seek to it.
std::uint16_t fileProc(void* data, int verb, std::int32_t* position, std::int32_t length, std::intptr_t file,
                       bool writing)
{
    if (verb == kTeFileReference) {
        *static_cast<std::intptr_t*>(data) = file;
        return 0;
    }
    const int fd = descriptorOf(file);
    if (verb == kTeFileEnd) {
        const off_t end = ::lseek(fd, 0, SEEK_END);
        // Positions are 32-bit, so a file whose end lies beyond INT32_MAX is refused rather than
        // given a wrapped size.
        if (end < 0 || end > INT32_MAX) {
            return kTeScratchIoFailed;
        }
        *static_cast<std::int32_t*>(data) = static_cast<std::int32_t>(end);
        return 0;
    }
    // The tests run left to right: a negative position is refused first, so the subtraction cannot
    // overflow. At position 2147483600 only 47 bytes remain, and a length of 100 fails before the
    // seek.
    if (*position < 0 || length < 0 || length > INT32_MAX - *position || ::lseek(fd, *position, SEEK_SET) < 0) {
        return kTeScratchIoFailed;
    }
    if (verb == kTeFileSeek) {
        return 0;
    }
    if (verb == kTeFileCut) {
        return writing && ::ftruncate(fd, *position) == 0 ? 0 : kTeScratchIoFailed;
    }
    unsigned char* bytes = nullptr;
    TeMemHandle handle = kTeNullHandle;
    if (verb == kTeFileHandle) {
        handle = *static_cast<TeMemHandle*>(data);
        if (!writing) {
            // The block is sized before it is locked, because the address taken below must belong
            // to its final size.
            te_set_record_count(handle, length / te_record_size(handle));
        }
        bytes = static_cast<unsigned char*>(te_lock_memory(handle));
    } else {
        bytes = static_cast<unsigned char*>(data);
    }
    const bool ok = writing ? transferAll(bytes, length, [&](unsigned char* at, std::size_t n) {
        return ::write(fd, at, n);
    })
                            : transferAll(bytes, length, [&](unsigned char* at, std::size_t n) {
                                  return ::read(fd, at, n);
                              });
    // Unlocking comes before the result is tested, so a failed transfer does not leave the block
    // locked.
    if (handle) {
        te_unlock_memory(handle);
    }
    // On failure the position stays where it was, although the descriptor may have moved; the next
    // call seeks from the position again.
    if (!ok) {
        return kTeScratchIoFailed;
    }
    *position += length;
    return 0;
}

} // namespace

void te_init_key_handler(TeKeyHandler* handler, std::int16_t key)
{
    *handler = TeKeyHandler{key, kTeDefaultWrite | kTeDefaultRead, te_default_key_read, te_default_key_write,
                            te_default_file_read, te_default_file_write};
}

// An existing table is emptied and refilled, so procedures installed earlier give way to the
// defaults. Keys go in as 0 to 26 and then 296 and 297, which gives the ascending order the lookup
// relies on.
void te_init_key_handlers(TeGlobals* globals)
{
    if (!globals->keyHandlers) {
        globals->keyHandlers = te_new_memory(globals->pool, sizeof(TeKeyHandler), 0, kTableGrowth, true);
        te_set_purge_level(globals->keyHandlers, kTeNeverPurged, false);
    }
    te_set_record_count(globals->keyHandlers, 0);
    for (std::int16_t key = 0; key <= 26; ++key) {
        if (key != kTeKeyLineMarks && key != kTeKeyEmbed && key != kTeKeyFontNotice) {
            appendHandler(globals->keyHandlers, key);
        }
    }
    appendHandler(globals->keyHandlers, kLinkSourcesKey);
    appendHandler(globals->keyHandlers, kLinkTargetsKey);
}

// On a miss, index still receives the place where the key would be inserted: with keys 2 and 4,
// asking for 3 gives null and index 1. The lock is taken on a hit alone, so a caller unlocks only
// after a non-null result.
TeKeyHandler* te_find_key_handler(TeMemHandle table, std::int16_t key, std::int32_t* index)
{
    if (index) {
        *index = 0;
    }
    if (!table || neverInTable(key) || te_record_count(table) == 0) {
        return nullptr;
    }
    const TeKeyHandler* handlers = records(table);
    const std::int32_t count = te_record_count(table);
    std::int32_t i = 0;
    while (i < count && handlers[i].key < key) {
        ++i;
    }
    if (index) {
        *index = i;
    }
    if (i == count || handlers[i].key != key) {
        return nullptr;
    }
    return &static_cast<TeKeyHandler*>(te_lock_memory(table))[i];
}

// A null procedure leaves the present one in place, so one call can replace just the reader or
// just the writer. Replacing either clears its default bit; the file procedures have no such bit.
void te_set_key_handler(TeGlobals* globals, std::int16_t key, TeKeyReadProc read, TeKeyWriteProc write,
                        TeFileProc fileRead, TeFileProc fileWrite)
{
    if (!globals->keyHandlers) {
        te_init_key_handlers(globals);
    }
    if (neverInTable(key)) {
        return;
    }
    std::int32_t index = 0;
    // A hit leaves the table locked, and it is unlocked at once because the record is fetched
    // again by index. On a miss, index is the insertion point that keeps the keys sorted.
    if (te_find_key_handler(globals->keyHandlers, key, &index)) {
        te_unlock_memory(globals->keyHandlers);
    } else {
        te_insert_records(globals->keyHandlers, index, 1);
        te_init_key_handler(&records(globals->keyHandlers)[index], key);
    }
    // The record pointer is taken after any insertion, since growing the table can move its
    // records.
    TeKeyHandler& handler = records(globals->keyHandlers)[index];
    if (read) {
        handler.read = read;
        handler.defaultBits &= ~kTeDefaultRead;
    }
    if (write) {
        handler.write = write;
        handler.defaultBits &= ~kTeDefaultWrite;
    }
    if (fileRead) {
        handler.fileRead = fileRead;
    }
    if (fileWrite) {
        handler.fileWrite = fileWrite;
    }
}

// Keys without a record are skipped, so the list can be shorter than count. The result is a
// separate block, and later changes to the globals' table do not reach it.
TeMemHandle te_key_handler_list(TeGlobals* globals, const std::int16_t* keys, std::int32_t count)
{
    if (!keys) {
        return te_duplicate_memory(globals->keyHandlers);
    }
    TeMemHandle list = te_new_memory(globals->pool, sizeof(TeKeyHandler), 0, kTableGrowth, true);
    for (std::int32_t i = 0; i < count; ++i) {
        const TeKeyHandler* found = te_find_key_handler(globals->keyHandlers, keys[i], nullptr);
        if (found) {
            // The record is copied while the table is still locked, because the pointer is not
            // relied on after the unlock.
            const TeKeyHandler copy = *found;
            te_unlock_memory(globals->keyHandlers);
            *static_cast<TeKeyHandler*>(te_append_records(list, 1, false)) = copy;
        }
    }
    return list;
}

// The code travels through value: the procedure sets it to zero to clear the code or leaves it to
// keep the failure. With the default reader 768 becomes 0 while 776 stays 776. The outcome is both
// returned and left in the pool's lastCode.
std::uint16_t te_key_error_notice(TeDocument* document, TeMemHandle list, std::uint16_t code, int direction,
                                  TeMemHandle data)
{
    TeMemPool* pool = document->globals->pool;
    const TeMemHandle table = list ? list : document->globals->keyHandlers;
    pool->lastCode = code;
    const TeKeyHandler* found = te_find_key_handler(table, kTeKeyNotice, nullptr);
    if (!found) {
        // Without a notice procedure only the notices pass: a failed transfer must stay a failure.
        pool->lastCode = isNotice(code) ? 0 : code;
        return pool->lastCode;
    }
    // Working from a copy lets the table be unlocked before the procedure runs.
    const TeKeyHandler handler = *found;
    te_unlock_memory(table);
    std::int32_t value = code;
    std::int32_t scratch = kScratchLength;
    if (direction == 0) {
        // A procedure is called again until it returns nonzero. The default ones return 1 on the
        // first call, so a replacement must report its end too.
        while (handler.read(document, kTeKeyNotice, data, &value, nullptr, &scratch) == 0) {
        }
    } else {
        while (handler.write(document, kTeKeyNotice, data, &value, 0, &scratch) == 0) {
        }
    }
    pool->lastCode = static_cast<std::uint16_t>(value);
    return pool->lastCode;
}

std::uint16_t te_default_file_read(void* data, int verb, std::int32_t* position, std::int32_t length,
                                   std::intptr_t file)
{
    return fileProc(data, verb, position, length, file, false);
}

std::uint16_t te_default_file_write(void* data, int verb, std::int32_t* position, std::int32_t length,
                                    std::intptr_t file)
{
    return fileProc(data, verb, position, length, file, true);
}
