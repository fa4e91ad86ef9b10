// Packing of the keyed file format: item headers, packed numbers and byte blocks, and their reading.
#pragma once

#include "TeMemory.h"

#include <cstdint>

// Tags of packed elements.
constexpr std::uint8_t kTePackBlock = 0x00;
constexpr std::uint8_t kTePack16 = 0x01;
constexpr std::uint8_t kTePack32 = 0x02;
constexpr std::uint8_t kTePackEnd = 0x03;
constexpr std::uint8_t kTePackRepeat = 0x80;
constexpr std::uint8_t kTePackRun = 0x40;

constexpr int kTeItemHeaderBytes = 20;

// Builds one item's data in a handle of bytes.
struct TePacker {
    TeMemHandle data;
    std::int32_t used;
    std::uint8_t lastTag;
    std::int32_t lastValue;
};

void te_pack_begin(TePacker* packer, TeMemHandle data);
// A 16-bit field gives its value sign- or zero-extended; the tag only says how wide the field is.
void te_pack_number(TePacker* packer, std::uint8_t tag, std::int32_t value);
void te_pack_block(TePacker* packer, const void* bytes, std::int32_t length);
// Elements packed elsewhere (kept from a file), appended as they stand.
void te_pack_raw(TePacker* packer, const void* bytes, std::int32_t length);
// Appends the end tag, folds runs of repeats and cuts the handle to the packed length.
void te_pack_finish(TePacker* packer);

// Reads one item's data. Reading never runs past the data: a number where none stands reads 0
// and consumes nothing; damage (a block longer than the data, a number text too long for 32
// bits) sets the damaged mark, which the reader turns into a failure.
struct TeUnpacker {
    const unsigned char* at;
    std::int32_t left;
    std::int32_t consumed;
    std::uint8_t lastTag;
    std::int32_t lastValue;
    std::int32_t pending;
    std::int32_t budget;  // 0 = none
    std::int32_t budgetUsed;
    bool damaged;
};

void te_unpack_begin(TeUnpacker* unpacker, const void* data, std::int32_t length);
std::int32_t te_unpack_number(TeUnpacker* unpacker);
// Copies the next block into the address, at most capacity bytes (the rest of the block is passed
// over); returns the block's length, 0 when no block stands next.
std::int32_t te_unpack_block_into(TeUnpacker* unpacker, void* destination, std::int32_t capacity);
// The next block as a 16-bit text of twice the capacity, narrowed into the capacity: its mark
// dropped (the units' bytes exchanged after a 0xFEFF mark), then one byte per unit.
void te_unpack_wide_block_into(TeUnpacker* unpacker, void* destination, std::int32_t capacity);
// Sets the handle's record count to the block's length in records (rounded up) and copies the block;
// false, the handle untouched, when no block stands next.
bool te_unpack_block_handle(TeUnpacker* unpacker, TeMemHandle handle);
// The next block's bytes without copying; null (length 0) when no block stands next.
const unsigned char* te_unpack_block_view(TeUnpacker* unpacker, std::int32_t* length);
// Every element left, without the end tag, consumed: what te_pack_raw writes back.
const unsigned char* te_unpack_rest(TeUnpacker* unpacker, std::int32_t* length);
// What the numbers and blocks left would take in memory: 2 a 16-bit number, 4 a 32-bit one.
std::int64_t te_unpack_rest_size(const TeUnpacker* unpacker);
bool te_unpack_at_block(const TeUnpacker* unpacker);

// The 20 header characters: key in 4 hexadecimal digits, length and value in 8 each.
void te_encode_item_header(char* out, std::int16_t key, std::uint32_t length, std::uint32_t value);
// False unless all 20 characters are upper-case hexadecimal digits.
bool te_decode_item_header(const char* in, std::int16_t* key, std::uint32_t* length, std::uint32_t* value);
