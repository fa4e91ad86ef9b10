// TrueType subsets: the outline tables of a face with the unused glyphs emptied.
#include "TrueTypeSubset.h"

#include <algorithm>

namespace pdfdriver {
namespace {

// Reads the tables of a face once, checks them, and writes a new font file in which unused glyphs
// have no outline. The constructor fills mTables and the counts, then ReadLocations turns loca
// into byte offsets that are known to lie in order inside glyf. Build relies on those offsets: it
// widens the used set through AddComponents, copies the marked outlines, writes a fresh loca, and
// lays out the directory and checksums. All integers in the file are big-endian, which the small
// helpers here handle.
constexpr const char* kCopiedTables[] = {"head", "hhea", "maxp", "hmtx", "cvt ", "fpgm", "prep"};
constexpr const char* kRequiredTables[] = {"head", "hhea", "maxp", "hmtx", "loca", "glyf"};

// An offset outside the table reads as 0, so callers can probe short tables without a size check
// of their own.
quint32 U16(const QByteArray& table, int offset)
{
    if (offset < 0 || offset + 2 > table.size())
        return 0;
    const auto* b = reinterpret_cast<const unsigned char*>(table.constData()) + offset;
    return (quint32{b[0]} << 8) | b[1];
}

int S16(const QByteArray& table, int offset)
{
    return static_cast<qint16>(static_cast<quint16>(U16(table, offset)));
}

quint32 U32(const QByteArray& table, int offset)
{
    return (U16(table, offset) << 16) | U16(table, offset + 2);
}

void Put16(std::string& out, quint32 value)
{
    out += static_cast<char>((value >> 8) & 0xFF);
    out += static_cast<char>(value & 0xFF);
}

void Put32(std::string& out, quint32 value)
{
    Put16(out, value >> 16);
    Put16(out, value & 0xFFFF);
}

void Set32(std::string& out, std::size_t offset, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        out[offset + static_cast<std::size_t>(i)] = static_cast<char>((value >> (24 - 8 * i)) & 0xFF);
}

// Sums the bytes as big-endian 32-bit words, wrapping on overflow. A short last word is filled
// with zeros, so padding a table to four bytes leaves its sum unchanged.
quint32 CheckSum(std::string_view bytes)
{
    quint32 sum = 0;
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        quint32 word = 0;
        for (std::size_t j = 0; j < 4; ++j)
            word = (word << 8) | (i + j < bytes.size() ? static_cast<unsigned char>(bytes[i + j]) : 0u);
        sum += word;
    }
    return sum;
}

// Composite glyph component flags.
constexpr quint32 kArgsAreWords = 0x0001;
constexpr quint32 kHaveScale = 0x0008;
constexpr quint32 kMoreComponents = 0x0020;
constexpr quint32 kHaveXYScale = 0x0040;
constexpr quint32 kHaveTwoByTwo = 0x0080;

} // namespace

TrueTypeSubset::TrueTypeSubset(const QRawFont& raw)
{
    for (const char* tag : kCopiedTables) {
        const QByteArray table = raw.fontTable(tag);
        if (!table.isEmpty())
            mTables[tag] = table;
    }
    // These three are stored even when empty, so ItalicAngle can look up post with at() on a face
    // that has none.
    mTables["loca"] = raw.fontTable("loca");
    mTables["glyf"] = raw.fontTable("glyf");
    mTables["post"] = raw.fontTable("post");
    for (const char* tag : kRequiredTables)
        if (mTables[tag].isEmpty())
            return;
    const QByteArray& head = mTables["head"];
    mUnitsPerEm = static_cast<int>(U16(head, 18));
    mGlyphCount = static_cast<int>(U16(mTables["maxp"], 4));
    mMetricCount = static_cast<int>(U16(mTables["hhea"], 34));
    // The count claimed by hhea is capped by the four-byte records hmtx really holds, so Advance
    // stays inside the table.
    mMetricCount = std::min(mMetricCount, static_cast<int>(mTables["hmtx"].size() / 4));
    // Build overwrites head bytes 8 to 11 and 50 to 51, so a shorter head is refused.
    // ReadLocations comes last because it sizes its work by mGlyphCount.
    mValid = head.size() >= 54 && mUnitsPerEm > 0 && mGlyphCount > 0 && mMetricCount > 0 && ReadLocations();
}

bool TrueTypeSubset::ReadLocations()
{
    const QByteArray& loca = mTables["loca"];
    const bool longOffsets = S16(mTables["head"], 50) != 0;
    const int entry = longOffsets ? 4 : 2;
    // One entry more than the glyph count is needed, since a glyph ends where the next one starts.
    if (loca.size() / entry < mGlyphCount + 1)
        return false;
    const auto glyfSize = static_cast<quint32>(mTables["glyf"].size());
    mLocations.resize(static_cast<std::size_t>(mGlyphCount) + 1);
    for (int g = 0; g <= mGlyphCount; ++g) {
        // Short entries hold half the byte offset: a stored 300 means byte 600.
        const quint32 offset = longOffsets ? U32(loca, 4 * g) : 2 * U16(loca, 2 * g);
        // A location past the table or going backwards would make a glyph reach outside it.
        if (offset > glyfSize || (g > 0 && offset < mLocations[static_cast<std::size_t>(g) - 1]))
            return false;
        mLocations[static_cast<std::size_t>(g)] = offset;
    }
    return true;
}

int TrueTypeSubset::Advance(unsigned glyph) const
{
    if (!mValid || glyph >= static_cast<unsigned>(mGlyphCount))
        return 0;
    // Glyphs past the last full metric share its advance. With 3 metrics, glyph 10 uses index 2,
    // read at byte 8.
    const int index = std::min(static_cast<int>(glyph), mMetricCount - 1);
    return static_cast<int>(U16(mTables.at("hmtx"), 4 * index));
}

TrueTypeSubset::Box TrueTypeSubset::BoundingBox() const
{
    const QByteArray& head = mTables.at("head");
    return {S16(head, 36), S16(head, 38), S16(head, 40), S16(head, 42)};
}

int TrueTypeSubset::Ascender() const { return S16(mTables.at("hhea"), 4); }

int TrueTypeSubset::Descender() const { return S16(mTables.at("hhea"), 6); }

double TrueTypeSubset::ItalicAngle() const
{
    const QByteArray& post = mTables.at("post");
    if (post.size() < 8)
        return 0;
    // The angle is a signed 16.16 fixed-point number: 0xFFF40000 gives -12.0.
    return static_cast<qint32>(U32(post, 4)) / 65536.0;
}

// Marks the glyphs that used composite glyphs are made of, and theirs in turn.
void TrueTypeSubset::AddComponents(std::vector<bool>& used) const
{
    const QByteArray& glyf = mTables.at("glyf");
    // A work list replaces recursion, so deeply nested composites do not use up the call stack.
    std::vector<unsigned> pending;
    for (unsigned g = 0; g < used.size(); ++g)
        if (used[g])
            pending.push_back(g);
    while (!pending.empty()) {
        const unsigned g = pending.back();
        pending.pop_back();
        const int start = static_cast<int>(mLocations[g]);
        const int end = static_cast<int>(mLocations[g + 1]);
        // The outline header takes 10 bytes and starts with the contour count. A negative count
        // marks a composite; simple and empty glyphs have no components to follow.
        if (end - start < 10 || S16(glyf, start) >= 0)
            continue;
        int at = start + 10;
        quint32 flags = kMoreComponents;
        // Starting flags with the continue bit set lets the first component be read; after that
        // each record says whether another follows. The bound on at stops a list that runs past
        // its glyph.
        while ((flags & kMoreComponents) && at + 4 <= end) {
            flags = U16(glyf, at);
            const quint32 component = U16(glyf, at + 2);
            // Records vary in length. Flags 0x0029 mean word arguments, one scale and more to
            // come: 4 + 4 + 2 = 10 bytes to the next record.
            at += 4 + ((flags & kArgsAreWords) ? 4 : 2);
            if (flags & kHaveScale)
                at += 2;
            else if (flags & kHaveXYScale)
                at += 4;
            else if (flags & kHaveTwoByTwo)
                at += 8;
            // Queueing a component only when it is newly marked makes the loop end even if
            // composites refer to each other in a circle.
            if (component < used.size() && !used[component]) {
                used[component] = true;
                pending.push_back(component);
            }
        }
    }
}

std::string TrueTypeSubset::Build(std::vector<bool> used) const
{
    if (!mValid)
        return {};
    // The caller's vector may be shorter or longer than the font; after this every index g has
    // both mLocations[g] and mLocations[g + 1].
    used.resize(static_cast<std::size_t>(mGlyphCount), false);
    used[0] = true;
    AddComponents(used);

    std::map<std::string, std::string> tables;
    for (const auto& [tag, bytes] : mTables)
        if (tag != "loca" && tag != "glyf" && tag != "post")
            tables[tag] = std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    const QByteArray& glyf = mTables.at("glyf");
    // References into a std::map survive later insertions, so newGlyf stays good when loca is
    // added.
    std::string& newGlyf = tables["glyf"];
    std::string& newLoca = tables["loca"];
    for (std::size_t g = 0; g < used.size(); ++g) {
        // The location is written for unused glyphs too. With nothing appended, the next entry is
        // equal, which means an empty outline, and glyph ids keep their numbers.
        Put32(newLoca, static_cast<quint32>(newGlyf.size()));
        if (!used[g])
            continue;
        newGlyf.append(glyf.constData() + mLocations[g], mLocations[g + 1] - mLocations[g]);
        while (newGlyf.size() % 4 != 0)
            newGlyf += '\0';
    }
    Put32(newLoca, static_cast<quint32>(newGlyf.size()));
    std::string& head = tables["head"];
    Set32(head, 8, 0);  // the whole-file checksum adjustment, set below
    head[50] = 0;
    head[51] = 1;  // long locations

    // The directory header holds the largest power of two not above the table count, its logarithm
    // and the remainder, in units of 16 bytes. For 9 tables: 128, 3 and 16.
    const auto count = static_cast<quint32>(tables.size());
    quint32 power = 1;
    quint32 log = 0;
    while (power * 2 <= count) {
        power *= 2;
        ++log;
    }
    std::string file;
    Put32(file, 0x00010000);
    Put16(file, count);
    Put16(file, power * 16);
    Put16(file, log);
    Put16(file, count * 16 - power * 16);
    // Table data starts after the 12-byte header and one 16-byte record per table, at 156 for 9
    // tables. Both loops walk the same sorted map, so the offsets match the data and the tags
    // ascend as the format asks.
    std::size_t offset = 12 + 16 * tables.size();
    std::size_t headOffset = 0;
    for (const auto& [tag, bytes] : tables) {
        file += tag;
        Put32(file, CheckSum(bytes));
        Put32(file, static_cast<quint32>(offset));
        Put32(file, static_cast<quint32>(bytes.size()));
        if (tag == "head")
            headOffset = offset;
        offset += (bytes.size() + 3) / 4 * 4;
    }
    for (const auto& [tag, bytes] : tables) {
        file += bytes;
        file.append((4 - bytes.size() % 4) % 4, '\0');
    }
    // The sum is taken while the adjustment field is still 0; filling it in makes the whole file
    // sum to 0xB1B0AFBA.
    Set32(file, headOffset + 8, 0xB1B0AFBAu - CheckSum(file));
    return file;
}

} // namespace pdfdriver
