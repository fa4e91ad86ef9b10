// The default key procedures of the keyed file format: what each key writes and how it is read back.
#pragma once

#include "TeMemory.h"

#include <cstdint>

struct TeDocument;

// Second attribute bit of a file written by a program of 16-bit text: its names (and embed areas)
// are 16-bit texts of twice their length.
constexpr std::uint32_t kTeAttr2WideNames = 0x4000;

// State of the file being read, kept in the globals while a read runs.
struct TeKeyedReading {
    TeMemHandle embedsRead;  // TeMemHandle of every embedded object made by this read
    TeMemHandle lastEmbed;   // the object a linked embedded object attaches to
};

std::uint16_t te_default_key_read(TeDocument* document, std::int16_t key, TeMemHandle data, std::int32_t* value,
                                  const unsigned char* address, std::int32_t* length);
std::uint16_t te_default_key_write(TeDocument* document, std::int16_t key, TeMemHandle data, std::int32_t* value,
                                   std::int32_t element, std::int32_t* memorySize);

// Appends n zeroed records, the block left unlocked; the address holds until the list next changes size.
void* te_append_zeroed(TeMemHandle list, std::int32_t n);

// Raised by a read procedure that finds the item damaged: the read fails with the bad-file code.
[[noreturn]] void te_raise_bad_file(TeDocument* document);
// A count read from a file, checked against what the rest of the item can hold (records of the
// given stored size); damage otherwise.
std::int32_t te_checked_count(TeDocument* document, std::int64_t count, std::int64_t restSize,
                              std::int32_t recordSize);
