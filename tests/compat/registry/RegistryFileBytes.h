// Byte builders for hand-made registry files: little-endian words and a header whose checksum fits the body.
#pragma once

#include <cstdint>
#include <string>

namespace registrytest {

inline std::string U32(std::uint32_t v)
{
    std::string out;
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
    return out;
}

// The tag and the right checksum for the body, so that only the body is judged.
inline std::string WithChecksum(const std::string& body)
{
    std::uint32_t h = 2166136261u;
    for (char c : body) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return "TAVRREG1" + U32(h) + body;
}

} // namespace registrytest
