// Encoding and checked decoding of the registry store's file.
#include "RegistryFileFormat.h"

#include <cstdint>
#include <string_view>

namespace registry {
namespace {

// Turns a list of stored keys into one checksummed byte string and back. Encoding builds the body
// first and then puts the tag and the body's checksum in front. Decoding checks tag and checksum
// before it parses, then ReadKeys, ReadKey and ReadValue pull fields from one shared Reader in the
// order the encoder wrote them. Any failed read ends the whole decode, so a change to the layout
// must be made on both sides.
constexpr std::string_view kTag = "TAVRREG1";

std::uint32_t Checksum(std::string_view bytes)
{
    std::uint32_t h = 2166136261u;
    for (char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return h;
}

// Lowest byte first: 258 is written as 02 01 00 00.
void PutU32(std::string& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

void PutText(std::string& out, const std::string& text)
{
    PutU32(out, static_cast<std::uint32_t>(text.size()));
    out += text;
}

// Reads from a view that shrinks as it is consumed; every read checks what is left.
class Reader {
public:
    explicit Reader(std::string_view bytes) : mRest(bytes) {}

    bool U8(std::uint8_t& v)
    {
        if (mRest.empty())
            return false;
        v = static_cast<unsigned char>(mRest.front());
        mRest.remove_prefix(1);
        return true;
    }
    bool U32(std::uint32_t& v)
    {
        if (mRest.size() < 4)
            return false;
        v = 0;
        for (int i = 3; i >= 0; --i)
            v = (v << 8) | static_cast<unsigned char>(mRest[i]);
        mRest.remove_prefix(4);
        return true;
    }
    // The length is consumed before it is checked against the rest, so after a failure the
    // reader's position is of no further use.
    bool Text(std::string& text)
    {
        std::uint32_t n = 0;
        if (!U32(n) || n > mRest.size())
            return false;
        text.assign(mRest.substr(0, n));
        mRest.remove_prefix(n);
        return true;
    }
    // A count of records each at least minSize bytes long must fit in what is left.
    bool Count(std::uint32_t& n, std::size_t minSize)
    {
        // Dividing what is left avoids an overflowing product, and the check keeps a false count
        // from causing a huge resize. With 20 bytes left and records of at least 9, a count above
        // 2 is refused.
        return U32(n) && n <= mRest.size() / minSize;
    }
    bool AtEnd() const { return mRest.empty(); }

private:
    std::string_view mRest;
};

bool ReadValue(Reader& in, std::pair<std::string, RegistryValue>& value)
{
    std::uint8_t type = 0;
    if (!in.Text(value.first) || !in.U8(type) || !in.Text(value.second.bytes))
        return false;
    // Types are accepted as one unbroken range, so a type added after Binary is refused until this
    // bound is moved.
    if (type < static_cast<std::uint8_t>(ValueType::String) || type > static_cast<std::uint8_t>(ValueType::Binary))
        return false;
    value.second.type = static_cast<ValueType>(type);
    return value.second.type != ValueType::Dword || value.second.bytes.size() == 4;
}

bool ReadKey(Reader& in, StoredKey& key)
{
    std::uint32_t count = 0;
    // The smallest value takes 9 bytes: an empty name's length (4), the type (1) and an empty
    // content's length (4).
    if (!in.Text(key.path) || !in.Count(count, 9))
        return false;
    key.values.resize(count);
    for (auto& value : key.values) {
        if (!ReadValue(in, value))
            return false;
    }
    return true;
}

bool ReadKeys(Reader& in, std::vector<StoredKey>& keys)
{
    std::uint32_t count = 0;
    // The smallest key takes 8 bytes: the length of its path and its value count.
    if (!in.Count(count, 8))
        return false;
    keys.resize(count);
    for (auto& key : keys) {
        if (!ReadKey(in, key))
            return false;
    }
    return in.AtEnd();
}

} // namespace

std::string EncodeRegistryFile(const std::vector<StoredKey>& keys)
{
    std::string body;
    PutU32(body, static_cast<std::uint32_t>(keys.size()));
    for (const StoredKey& key : keys) {
        PutText(body, key.path);
        PutU32(body, static_cast<std::uint32_t>(key.values.size()));
        for (const auto& [name, value] : key.values) {
            PutText(body, name);
            body += static_cast<char>(value.type);
            PutText(body, value.bytes);
        }
    }
    std::string out(kTag);
    PutU32(out, Checksum(body));
    return out + body;
}

bool DecodeRegistryFile(const std::string& bytes, std::vector<StoredKey>& keys)
{
    keys.clear();
    const std::string_view all(bytes);
    if (all.size() < kTag.size() + 4 || all.substr(0, kTag.size()) != kTag)
        return false;
    Reader header(all.substr(kTag.size(), 4));
    std::uint32_t checksum = 0;
    // The result can be ignored, because the size check above leaves exactly four bytes in this
    // view.
    header.U32(checksum);
    const std::string_view body = all.substr(kTag.size() + 4);
    Reader in(body);
    // Parsing may stop with some keys already filled in, so they are cleared before failure is
    // reported.
    if (Checksum(body) != checksum || !ReadKeys(in, keys)) {
        keys.clear();
        return false;
    }
    return true;
}

} // namespace registry
