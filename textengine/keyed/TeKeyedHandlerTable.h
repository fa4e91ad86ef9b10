// The keyed file format's handler table: the read and write procedures of each item key, the file procedures and the error notice.
#pragma once

#include "TeMemory.h"

#include <cstdint>

struct TeDocument;
struct TeGlobals;

// Reads one item's data into the document; nonzero when the item is finished.
using TeKeyReadProc = std::uint16_t (*)(TeDocument* document, std::int16_t key, TeMemHandle data,
                                        std::int32_t* value, const unsigned char* address, std::int32_t* length);
// Packs document state into the data handle (emptied first); nonzero when the key is finished.
using TeKeyWriteProc = std::uint16_t (*)(TeDocument* document, std::int16_t key, TeMemHandle data,
                                         std::int32_t* value, std::int32_t element, std::int32_t* memorySize);
// A file procedure: 0 for success. Verb 0 transfers length bytes at the address in data; verb 1 the
// bytes of the TeMemHandle that data points to (a read first sets its record count to length);
// both advance the position. Verb 2 stores the end position through data (an int32), verb 3 only
// seeks, verb 4 cuts the file at the position (writing), verb 5 stores the file reference through
// data (an intptr_t).
using TeFileProc = std::uint16_t (*)(void* data, int verb, std::int32_t* position, std::int32_t length,
                                     std::intptr_t file);

enum TeFileVerb : int {
    kTeFileBytes = 0,
    kTeFileHandle = 1,
    kTeFileEnd = 2,
    kTeFileSeek = 3,
    kTeFileCut = 4,
    kTeFileReference = 5,
};

struct TeKeyHandler {
    std::int16_t key;
    std::uint16_t defaultBits;  // 1 the write procedure is the default, 2 the read procedure is
    TeKeyReadProc read;
    TeKeyWriteProc write;
    TeFileProc fileRead;
    TeFileProc fileWrite;
};

constexpr std::uint16_t kTeDefaultWrite = 1;
constexpr std::uint16_t kTeDefaultRead = 2;

// Keys with a meaning of their own.
enum TeFileKey : std::int16_t {
    kTeKeySignature = -1,
    kTeKeyTerminator = -2,
    kTeKeyDocument = 0,
    kTeKeyChunks = 1,
    kTeKeyText = 2,
    kTeKeyLineMarks = 3,
    kTeKeySubDocument = 18,
    kTeKeyGlobals = 19,
    kTeKeyEmbed = 20,
    kTeKeyNotice = 22,
    kTeKeyFontNotice = 24,
};

// Codes of the file format.
enum TeFileCode : std::uint16_t {
    kTeNoKeyHandler = 768,
    // Not a keyed document: the first item's key, the signature, or damage found while reading.
    kTeBadFile = 776,
    kTeStopReading = 1023,
    kTeGlobalsDiffer = 1027,
    kTeNotDefaultWrite = 1028,
};

constexpr std::int32_t kTeFileVersion = 0x00020001;
constexpr std::int32_t kTeSignatureNumber = 0x77AA;

void te_init_key_handler(TeKeyHandler* handler, std::int16_t key);
void te_init_key_handlers(TeGlobals* globals);
void te_set_key_handler(TeGlobals* globals, std::int16_t key, TeKeyReadProc read, TeKeyWriteProc write,
                        TeFileProc fileRead, TeFileProc fileWrite);
// The key's record, with the table left locked (the caller unlocks it); null when missing.
TeKeyHandler* te_find_key_handler(TeMemHandle table, std::int16_t key, std::int32_t* index);
// A new list: the whole table, or the listed keys that have a record, in the order listed.
TeMemHandle te_key_handler_list(TeGlobals* globals, const std::int16_t* keys, std::int32_t count);
// Lets the key-22 procedure of the list (or of the globals' table) clear or keep a code.
std::uint16_t te_key_error_notice(TeDocument* document, TeMemHandle list, std::uint16_t code, int direction,
                                  TeMemHandle data);

// Over a POSIX descriptor kept in record 0 of the TeMemHandle given as the file reference.
std::uint16_t te_default_file_read(void* data, int verb, std::int32_t* position, std::int32_t length,
                                   std::intptr_t file);
std::uint16_t te_default_file_write(void* data, int verb, std::int32_t* position, std::int32_t length,
                                    std::intptr_t file);
