// Tests of the registry store's file bytes: round trips and damaged files.
#include "RegistryFileBytes.h"
#include "RegistryFileFormat.h"

#include <gtest/gtest.h>

#include <cstdint>

using registry::DecodeRegistryFile;
using registry::EncodeRegistryFile;
using registry::RegistryValue;
using registry::StoredKey;
using registrytest::U32;
using registrytest::WithChecksum;

namespace {

// Covers a key with no values and a key holding one value of each type: string, negative integer
// and binary. The binary value passes its length, 5, because building it from the literal alone
// would stop at the first zero byte and give an empty string.
std::vector<StoredKey> SampleKeys()
{
    return {
        {"Software", {}},
        {"Software\\Tavrin\\Tavrin AV\\2.5\\Preferences",
         {{"FirstRun", RegistryValue::FromString("false")},
          {"TeleprompterLineBreaks", RegistryValue::FromDword(-7)},
          {"SpeL", RegistryValue::FromBinary(std::string("\0\0\0\x0a\xff", 5))}}},
    };
}

} // namespace

TEST(RegistryFileFormat, RoundTripKeepsKeysValuesAndTypes)
{
    const auto keys = SampleKeys();
    std::vector<StoredKey> read;
    ASSERT_TRUE(DecodeRegistryFile(EncodeRegistryFile(keys), read));
    EXPECT_EQ(read, keys);
}

TEST(RegistryFileFormat, EmptyStoreRoundTrips)
{
    // The vector starts with a key in it, so the test passes only if decoding an empty store
    // clears what the caller passed in.
    std::vector<StoredKey> read{{"left over", {}}};
    ASSERT_TRUE(DecodeRegistryFile(EncodeRegistryFile({}), read));
    EXPECT_TRUE(read.empty());
}

TEST(RegistryFileFormat, EveryTruncationIsRejected)
{
    const std::string good = EncodeRegistryFile(SampleKeys());
    // Runs from the empty prefix, n = 0, to one byte short of the whole file; the whole file
    // itself must decode, so it is left out.
    for (std::size_t n = 0; n < good.size(); ++n) {
        SCOPED_TRACE(n);
        std::vector<StoredKey> read;
        EXPECT_FALSE(DecodeRegistryFile(good.substr(0, n), read));
        EXPECT_TRUE(read.empty());
    }
}

TEST(RegistryFileFormat, DamagedFilesAreRejected)
{
    const std::string good = EncodeRegistryFile(SampleKeys());
    std::string flipped = good;
    // The length stays the same, so a size check alone cannot catch this row.
    flipped.back() ^= 0x01;
    std::string otherTag = good;
    otherTag[0] = 'X';

    struct Row { const char* name; std::string bytes; };
    // The hand-built rows follow the order key count, path length, path, value count, name length,
    // name, type byte, data length, data. The last row reads as one key "a" with one value "n" of
    // type 2 whose data is the two bytes "ab", too short for a 32-bit integer.
    const Row rows[] = {
        {"empty file", ""},
        {"wrong tag", otherTag},
        {"one bit changed", flipped},
        {"trailing bytes", WithChecksum(U32(0) + "x")},
        {"key count beyond the file", WithChecksum(U32(0x7fffffff))},
        {"path length beyond the file", WithChecksum(U32(1) + U32(1000) + "ab")},
        {"value count beyond the file", WithChecksum(U32(1) + U32(1) + "a" + U32(0xffffffff))},
        {"unknown value type", WithChecksum(U32(1) + U32(1) + "a" + U32(1) + U32(1) + "n" + '\x09' + U32(0))},
        {"integer of two bytes", WithChecksum(U32(1) + U32(1) + "a" + U32(1) + U32(1) + "n" + '\x02' + U32(2) + "ab")},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        std::vector<StoredKey> read;
        EXPECT_FALSE(DecodeRegistryFile(r.bytes, read));
        EXPECT_TRUE(read.empty());
    }
}

TEST(RegistryValue, DwordRoundTripsAndRejectsOtherTypes)
{
    // Both ends of the range are here, and 0x12345678 has four different bytes, so a swapped byte
    // order would show. The cast is needed because 0x80000000 is unsigned and the list must have
    // one element type.
    for (std::int32_t v : {0, 1, -1, 0x7fffffff, static_cast<std::int32_t>(0x80000000), 0x12345678}) {
        SCOPED_TRACE(v);
        // 99 is not among the tested values, so a call that returned true without writing would
        // fail the comparison.
        std::int32_t read = 99;
        ASSERT_TRUE(RegistryValue::FromDword(v).GetDword(read));
        EXPECT_EQ(read, v);
    }
    std::int32_t untouched = 5;
    EXPECT_FALSE(RegistryValue::FromString("1234").GetDword(untouched));
    // Four bytes is exactly an integer's size, so the refusal has to come from the type and not
    // from the length.
    EXPECT_FALSE(RegistryValue::FromBinary(std::string(4, '\1')).GetDword(untouched));
    EXPECT_EQ(untouched, 5);
}
