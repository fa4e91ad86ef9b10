// The bytes of the registry store's file: encoding, and decoding with every length checked.
#pragma once

#include "RegistryValue.h"

#include <string>
#include <utility>
#include <vector>

namespace registry {

struct StoredKey {
    std::string path;  // components separated by '\', as first created
    std::vector<std::pair<std::string, RegistryValue>> values;

    bool operator==(const StoredKey&) const = default;
};

// Layout, integers little-endian:
//   "TAVRREG1"  u32 checksum (FNV-1a of everything after it)
//   u32 key count, then per key: text path, u32 value count,
//   then per value: text name, u8 type, text bytes
// where a text is a u32 length followed by that many bytes.
std::string EncodeRegistryFile(const std::vector<StoredKey>& keys);

// False for a damaged file (wrong tag or checksum, a length or count beyond
// the bytes left, an unknown type, trailing bytes); keys is then empty.
bool DecodeRegistryFile(const std::string& bytes, std::vector<StoredKey>& keys);

} // namespace registry
