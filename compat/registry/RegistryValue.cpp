// Typed registry values and the little-endian form of their integers.
#include "RegistryValue.h"

namespace registry {

// Builds typed values as raw bytes and reads integers back from them. Strings and binary data are
// kept byte for byte, while FromDword and GetDword agree on four bytes, lowest first.
RegistryValue RegistryValue::FromString(const std::string& text)
{
    return RegistryValue{ValueType::String, text};
}

RegistryValue RegistryValue::FromDword(std::int32_t value)
{
    // Shifting is done on the unsigned form; -2 becomes FE FF FF FF.
    const auto u = static_cast<std::uint32_t>(value);
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>((u >> (8 * i)) & 0xFF);
    return RegistryValue{ValueType::Dword, bytes};
}

RegistryValue RegistryValue::FromBinary(const std::string& data)
{
    return RegistryValue{ValueType::Binary, data};
}

bool RegistryValue::GetDword(std::int32_t& value) const
{
    // On a mismatch the caller's value is left untouched.
    if (type != ValueType::Dword || bytes.size() != 4)
        return false;
    std::uint32_t u = 0;
    for (int i = 3; i >= 0; --i)
        u = (u << 8) | static_cast<unsigned char>(bytes[i]);
    value = static_cast<std::int32_t>(u);
    return true;
}

} // namespace registry
