// Damaged registry files: every decode either refuses the file with no keys or gives back exactly its bytes.
#include "MutationSweep.h"
#include "FileBytes.h"
#include "RegistryFileBytes.h"
#include "RegistryFileFormat.h"
#include "RegistryStore.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

using registry::DecodeRegistryFile;
using registry::EncodeRegistryFile;
using registry::RegistryValue;
using registry::StoredKey;
using registrytest::U32;
using registrytest::WithChecksum;

namespace {

// Eight bytes of tag and four of checksum, as WithChecksum writes them; cutting this many off an
// encoded file leaves the body alone.
constexpr std::size_t kHeaderSize = 12;  // tag and checksum

std::string Sample()
{
    // One key without values and one with a string, an integer and a binary value, so that
    // mutations reach each of these forms. The binary value is given its length, 5, because its
    // leading zero bytes would otherwise end the string at once.
    return EncodeRegistryFile({
        {"Software\\Tavrin", {}},
        {"Software\\Tavrin\\Tavrin AV\\2.5\\Preferences",
         {{"Name", RegistryValue::FromString("Tavrin")},
          {"Count", RegistryValue::FromDword(-2)},
          {"SpeL", RegistryValue::FromBinary(std::string("\0\0\0\x0a\xff", 5))}}},
    });
}

// A decode that answers true took the file whole: encoding its keys again
// gives the same bytes. One that answers false leaves no keys.
void ExpectRefusedOrExact(const std::string& name, const std::string& bytes)
{
    SCOPED_TRACE(name);
    // The key put in beforehand shows whether a refusing decode clears its output, and whether an
    // accepting one replaces it rather than adding to it.
    std::vector<StoredKey> keys = {{"left over", {}}};
    if (DecodeRegistryFile(bytes, keys))
        EXPECT_EQ(EncodeRegistryFile(keys), bytes);
    else
        EXPECT_TRUE(keys.empty());
}

} // namespace

TEST(RegistryFileFormatRobustness, DamagedFilesAreRefusedWhole)
{
    const std::string sample = Sample();
    ExpectRefusedOrExact("the sample itself", sample);
    // As stored, the checksum refuses nearly every change.
    testsupport::ForEachMutation(sample, ExpectRefusedOrExact);
}

TEST(RegistryFileFormatRobustness, DamagedBodiesWithARightChecksumAreRefusedWhole)
{
    const std::string body = Sample().substr(kHeaderSize);
    // The checksum is worked out after the damage, so each changed body gets past it and the
    // parsing itself is tested.
    testsupport::ForEachMutation(body, [](const std::string& name, const std::string& damaged) {
        ExpectRefusedOrExact(name, WithChecksum(damaged));
    });
}

TEST(RegistryFileFormatRobustness, HandMadeCountsAndLengths)
{
    struct Row {
        const char* name;
        std::string body;
    };
    // A body is a key count, then for each key a path length, path and value count, then for each
    // value a name length, name, type byte, data length and data. "Value data length past the
    // end", for example, has one key with an empty path and one unnamed value of type 3 that
    // claims 5 bytes where 4 follow.
    const Row rows[] = {
        {"key count 2^32-1", U32(0xFFFFFFFF)},
        {"key count one past the bytes", U32(2) + U32(0) + U32(0)},
        {"path length 2^32-1", U32(1) + U32(0xFFFFFFFF) + U32(0)},
        {"value count 2^32-1", U32(1) + U32(0) + U32(0xFFFFFFFF)},
        {"value count one past the bytes", U32(1) + U32(0) + U32(2) + U32(0) + "\x01" + U32(0)},
        {"value name length 2^31", U32(1) + U32(0) + U32(1) + U32(0x80000000) + "\x01" + U32(0)},
        {"value data length past the end", U32(1) + U32(0) + U32(1) + U32(0) + "\x03" + U32(5) + "abcd"},
        {"unknown value type", U32(1) + U32(0) + U32(1) + U32(0) + "\x04" + U32(0)},
        {"integer value of 3 bytes", U32(1) + U32(0) + U32(1) + U32(0) + "\x02" + U32(3) + "abc"},
        {"trailing byte", U32(0) + "x"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        std::vector<StoredKey> keys;
        EXPECT_FALSE(DecodeRegistryFile(WithChecksum(r.body), keys));
        EXPECT_TRUE(keys.empty());
    }
}

TEST(RegistryFileFormatRobustness, StoreOverADamagedFileStartsEmpty)
{
    const std::string path = ::testing::TempDir() + "robustness.registry";
    std::string damaged = Sample();
    // One byte less changes the body while the header keeps the checksum of the whole one.
    damaged.resize(damaged.size() - 1);
    testsupport::WriteAll(path, damaged);
    {
        // The block destroys the store before the file is removed, so nothing its destructor does
        // can bring the file back.
        registry::RegistryStore store(path);
        EXPECT_TRUE(store.WasDamaged());
        EXPECT_FALSE(store.KeyExists("Software\\Tavrin"));
    }
    std::remove(path.c_str());
}
