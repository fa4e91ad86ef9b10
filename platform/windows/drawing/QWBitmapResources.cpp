// The program's own small bitmaps, drawn as pixel art.
#include "QWBitmapResources.h"

#include <array>
#include <vector>

namespace {

using Art = std::array<const char*, 16>;

// '#' is the mark, anything else the white ground.
constexpr Art kSceneMarker = {
    "................", "..##............", "..####..........", "..######........",
    "..########......", "..##########....", "..############..", "..##############",
    "..############..", "..##########....", "..########......", "..######........",
    "..####..........", "..##............", "................", "................",
};

// A hollow square, 12 pixels a side with a frame two pixels thick. As in the other art, each row
// needs 16 characters, because the converters read that many without looking for the end.
constexpr Art kShotMarker = {
    "................", "................", "..############..", "..############..",
    "..##........##..", "..##........##..", "..##........##..", "..##........##..",
    "..##........##..", "..##........##..", "..##........##..", "..##........##..",
    "..############..", "..############..", "................", "................",
};

// Packs each row into a 16-bit value, leftmost pixel in the highest bit. The row
// "..##............" becomes 0xCFFF: two white bits, two mark bits, twelve white ones.
gdi::Bitmap OneBitFrom(const Art& art)
{
    // Rows of 16 pixels are two bytes; a set bit is white.
    std::vector<unsigned char> bits;
    for (const char* row : art) {
        unsigned value = 0;
        for (int x = 0; x < 16; ++x)
            value = (value << 1) | (row[x] == '#' ? 0u : 1u);
        // The high byte goes first because it holds the left eight pixels.
        bits.push_back(static_cast<unsigned char>(value >> 8));
        bits.push_back(static_cast<unsigned char>(value & 0xFF));
    }
    return gdi::Bitmap::FromBits(16, 16, 1, bits.data(), bits.size());
}

gdi::Bitmap ColourFrom(const Art& art, unsigned char red, unsigned char green, unsigned char blue)
{
    std::vector<unsigned char> bits;
    for (const char* row : art) {
        for (int x = 0; x < 16; ++x) {
            const bool mark = row[x] == '#';
            // The bytes are stored blue, green, red and then 255, the reverse of the parameter
            // order. The mark of bitmap 186, passed as 0, 96, 192, is stored as 192, 96, 0, 255.
            bits.insert(bits.end(), {static_cast<unsigned char>(mark ? blue : 255),
                                     static_cast<unsigned char>(mark ? green : 255),
                                     static_cast<unsigned char>(mark ? red : 255), 255});
        }
    }
    return gdi::Bitmap::FromBits(16, 16, 32, bits.data(), bits.size());
}

} // namespace

QWBitmapResource LoadBitmapResource(std::int32_t id)
{
    // Each pair shares one piece of art. The second value must match the depth its converter
    // passes to FromBits.
    switch (id) {
    case 185: return {OneBitFrom(kSceneMarker), 1};
    case 186: return {ColourFrom(kSceneMarker, 0, 96, 192), 32};
    case 187: return {OneBitFrom(kShotMarker), 1};
    case 188: return {ColourFrom(kShotMarker, 0, 128, 64), 32};
    default: return {};
    }
}
