// Windows-1252 character class and case tables.
#include "CharClass.h"

#include <array>
#include <cstdint>

namespace cp1252 {
namespace {

// Classifies and case-maps single bytes by looking them up in three tables of 256 entries. The
// first query builds the tables through Get and later ones reuse them, so callers need no setup.
// Build gives every byte a default and then overwrites narrower ranges, so the later assignment
// wins.
enum : std::uint8_t { kUpper = 1, kLower = 2, kDigit = 4, kSpace = 8, kPunct = 16, kControl = 32, kAlphaOnly = 64 };

struct Tables {
    std::array<std::uint8_t, 256> cls{};
    std::array<unsigned char, 256> upper{};
    std::array<unsigned char, 256> lower{};
};

// Replaces both classes rather than adding to them; upper[up] and lower[low] keep the identity
// mapping Build has already filled in.
void Pair(Tables& t, unsigned up, unsigned low)
{
    t.cls[up] = kUpper;
    t.cls[low] = kLower;
    t.lower[up] = static_cast<unsigned char>(low);
    t.upper[low] = static_cast<unsigned char>(up);
}

Tables Build()
{
    Tables t;
    for (unsigned i = 0; i < 256; ++i) {
        t.upper[i] = t.lower[i] = static_cast<unsigned char>(i);
        t.cls[i] = kPunct;
    }
    for (unsigned i = 0; i < 0x20; ++i) t.cls[i] = kControl;
    t.cls[0x7F] = kControl;
    for (unsigned i : {0x81u, 0x8Du, 0x8Fu, 0x90u, 0x9Du}) t.cls[i] = kControl;
    // Must come after the loop over 0x00-0x1F, which would erase kSpace: tab ends as 8 | 32 = 40.
    for (unsigned i = 0x09; i <= 0x0D; ++i) t.cls[i] = kSpace | kControl;
    t.cls[0x20] = kSpace;
    t.cls[0xA0] = kSpace;
    for (unsigned i = '0'; i <= '9'; ++i) t.cls[i] = kDigit;
    for (unsigned i = 'A'; i <= 'Z'; ++i) Pair(t, i, i + 0x20);
    Pair(t, 0x8A, 0x9A);  // S caron
    Pair(t, 0x8C, 0x9C);  // OE
    Pair(t, 0x8E, 0x9E);  // Z caron
    Pair(t, 0x9F, 0xFF);  // Y diaeresis
    // 0xC0 pairs with 0xE0 and 0xDE with 0xFE; skipping 0xD7 leaves it and 0xF7 as punctuation.
    for (unsigned i = 0xC0; i <= 0xDE; ++i)
        if (i != 0xD7) Pair(t, i, i + 0x20);
    for (unsigned i : {0x83u, 0xB5u, 0xDFu}) t.cls[i] = kLower;  // no upper case in the code page
    for (unsigned i : {0xAAu, 0xBAu}) t.cls[i] = kAlphaOnly;     // ordinal indicators
    return t;
}

const Tables& Get()
{
    static const Tables tables = Build();
    return tables;
}

// Without the cast, bytes from 0x80 up would be negative where char is signed.
std::uint8_t Class(char c) { return Get().cls[static_cast<unsigned char>(c)]; }

} // namespace

bool IsUpper(char c) { return Class(c) & kUpper; }
bool IsLower(char c) { return Class(c) & kLower; }
bool IsAlpha(char c) { return Class(c) & (kUpper | kLower | kAlphaOnly); }
bool IsDigit(char c) { return Class(c) & kDigit; }
bool IsAlphaNumeric(char c) { return IsAlpha(c) || IsDigit(c); }
bool IsSpace(char c) { return Class(c) & kSpace; }
bool IsPunctuation(char c) { return Class(c) & kPunct; }
bool IsControl(char c) { return Class(c) & kControl; }
char ToUpper(char c) { return static_cast<char>(Get().upper[static_cast<unsigned char>(c)]); }
char ToLower(char c) { return static_cast<char>(Get().lower[static_cast<unsigned char>(c)]); }

} // namespace cp1252
