// One typed value of the registry store: a text, a 32-bit integer or a byte block.
#pragma once

#include <cstdint>
#include <string>

namespace registry {

enum class ValueType : std::uint8_t {
    String = 1,  // Windows-1252 text, without a terminating zero
    Dword = 2,   // 32-bit integer
    Binary = 3,  // raw bytes
};

struct RegistryValue {
    ValueType type = ValueType::Binary;
    std::string bytes;  // the text, the raw bytes, or the integer as 4 bytes little-endian

    static RegistryValue FromString(const std::string& text);
    static RegistryValue FromDword(std::int32_t value);
    static RegistryValue FromBinary(const std::string& data);

    // The integer of a Dword value; false for any other type or size.
    bool GetDword(std::int32_t& value) const;

    bool operator==(const RegistryValue&) const = default;
};

} // namespace registry
