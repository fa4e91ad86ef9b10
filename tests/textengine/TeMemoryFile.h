// A keyed file held in memory, written and read through file procedures as the text layer's streams do.
#pragma once

#include "TeEmbeds.h"
#include "TeKeyedFile.h"
#include "TeMemory.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

// Stands in for a disk file: the engine calls write and read with a verb, a position and a length,
// and they copy to or from one string. The object's own address serves as the integer file
// reference, so it must stay alive and in place during a save or read. Both procedures move the
// caller's position on by the bytes copied, which lets te_test_save run three engine calls one
// after another over the same position.
struct TeMemoryFile {
    std::string bytes;

    std::intptr_t reference() { return reinterpret_cast<std::intptr_t>(this); }

    static TeMemoryFile& of(std::intptr_t file) { return *reinterpret_cast<TeMemoryFile*>(file); }

    static const unsigned char* source(void* data, int verb)
    {
        // Here data points at a handle, not at the bytes.
        if (verb == kTeFileHandle) {
            return static_cast<const unsigned char*>(te_record_pointer(*static_cast<TeMemHandle*>(data), 0, false));
        }
        return static_cast<const unsigned char*>(data);
    }

    static std::uint16_t write(void* data, int verb, std::int32_t* position, std::int32_t length, std::intptr_t file)
    {
        if (verb != kTeFileBytes && verb != kTeFileHandle) {
            return 0;
        }
        std::string& out = of(file).bytes;
        const auto at = static_cast<std::size_t>(*position);
        // Grows but never shrinks: with 10 bytes held, 3 at position 4 overwrite, while 3 at
        // position 12 give 15.
        if (out.size() < at + static_cast<std::size_t>(length)) {
            out.resize(at + static_cast<std::size_t>(length));
        }
        if (length > 0) {
            std::memcpy(out.data() + at, source(data, verb), static_cast<std::size_t>(length));
        }
        *position += length;
        return 0;
    }

    static std::uint16_t read(void* data, int verb, std::int32_t* position, std::int32_t length, std::intptr_t file)
    {
        const std::string& in = of(file).bytes;
        if (verb == kTeFileEnd) {
            *static_cast<std::int32_t*>(data) = static_cast<std::int32_t>(in.size());
            return 0;
        }
        if (verb != kTeFileBytes && verb != kTeFileHandle) {
            return 0;
        }
        // Checked before anything changes: of 10 bytes, 3 at position 8 fail and leave both
        // position and target alone.
        if (*position < 0 || length < 0 || static_cast<std::size_t>(*position) + length > in.size()) {
            return kTeScratchIoFailed;
        }
        unsigned char* to = nullptr;
        if (verb == kTeFileHandle) {
            const TeMemHandle handle = *static_cast<TeMemHandle*>(data);
            // Resized before its pointer is taken, since resizing may move the block.
            te_set_record_count(handle, length);
            to = static_cast<unsigned char*>(te_record_pointer(handle, 0, false));
        } else {
            to = static_cast<unsigned char*>(data);
        }
        if (length > 0) {
            std::memcpy(to, in.data() + *position, static_cast<std::size_t>(length));
        }
        *position += length;
        return 0;
    }
};

// The whole stored form of a document, as the text layer writes it: items, embedded objects, terminator.
inline std::uint16_t te_test_save(TeMemHandle document, TeMemoryFile& file)
{
    // Without this, a shorter save would leave the tail of an earlier one, since write does not
    // cut.
    file.bytes.clear();
    std::int32_t position = 0;
    std::uint16_t code =
        te_save_document(document, &position, nullptr, 0, TeMemoryFile::write, file.reference(), 0);
    if (code == 0) {
        code = te_save_embeds(document, TeMemoryFile::write, nullptr, &position, file.reference());
    }
    if (code == 0) {
        code = te_save_key(document, &position, TeMemoryFile::write, file.reference());
    }
    return code;
}

inline std::uint16_t te_test_read(TeMemHandle document, TeMemoryFile& file)
{
    std::int32_t position = 0;
    return te_read_document(document, &position, nullptr, 0, TeMemoryFile::read, file.reference());
}
