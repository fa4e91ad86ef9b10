// Our own tables of the four East Asian code pages the engine's double-byte text can be in.
#include "TeCodePage.h"

#include "CharClass.h"

namespace {

// Both ends belong to the span. A row a code page lacks is written {0, 0}, which matches nothing
// but code 0, and no two-byte character has that code because its lead byte is at least 0x81.
struct Span {
    std::uint32_t first;
    std::uint32_t last;
};

bool inSpan(std::uint32_t code, Span s)
{
    return code >= s.first && code <= s.last;
}

// The rows of each code page that hold the ideographic space, symbols, full-width digits and
// Latin letters, kana and ideographs.
struct CodePageRows {
    std::uint16_t codePage;
    std::uint32_t space;
    Span symbols;
    Span symbols2;
    Span digits;
    Span upper;
    Span lower;
    Span hiragana;
    Span katakana;
    Span ideographs;
    Span ideographs2;
};

constexpr CodePageRows kRows[] = {
    {932, 0x8140, {0x8141, 0x81FC}, {0, 0}, {0x824F, 0x8258}, {0x8260, 0x8279}, {0x8281, 0x829A}, {0x829F, 0x82F1},
     {0x8340, 0x8396}, {0x889F, 0x9FFC}, {0xE040, 0xEAA4}},
    {936, 0xA1A1, {0xA1A2, 0xA1FE}, {0xA3A1, 0xA3AF}, {0xA3B0, 0xA3B9}, {0xA3C1, 0xA3DA}, {0xA3E1, 0xA3FA},
     {0xA4A1, 0xA4F3}, {0xA5A1, 0xA5F6}, {0xB0A1, 0xF7FE}, {0, 0}},
    {949, 0xA1A1, {0xA1A2, 0xA1FE}, {0xA3A1, 0xA3AF}, {0xA3B0, 0xA3B9}, {0xA3C1, 0xA3DA}, {0xA3E1, 0xA3FA},
     {0xAAA1, 0xAAF3}, {0xABA1, 0xABF6}, {0xCAA1, 0xFDFE}, {0, 0}},
    {950, 0xA140, {0xA141, 0xA1FE}, {0, 0}, {0xA2AF, 0xA2B8}, {0xA2CF, 0xA2E8}, {0xA2E9, 0xA2FE}, {0, 0}, {0, 0},
     {0xA440, 0xF9D5}, {0, 0}},
};

// Null for a code page outside the table, 1252 included. te_char_types then answers no type at
// all, while te_char_script_types still answers full width.
const CodePageRows* rowsOf(std::uint16_t codePage)
{
    for (const CodePageRows& rows : kRows) {
        if (rows.codePage == codePage) {
            return &rows;
        }
    }
    return nullptr;
}

// The tests are independent, so their bits add up. 0xA0 is the no-break space of Windows-1252 and
// counts as a blank along with the space and the tab.
std::uint16_t singleByteTypes(unsigned char byte)
{
    const char c = static_cast<char>(byte);
    std::uint16_t types = 0;
    if (byte == ' ' || byte == '\t' || byte == 0xA0) {
        types |= kTeTypeBlank;
    }
    if (cp1252::IsPunctuation(c)) {
        types |= kTeTypePunct;
    }
    if (cp1252::IsUpper(c)) {
        types |= kTeTypeUpper;
    }
    if (cp1252::IsLower(c)) {
        types |= kTeTypeLower;
    }
    if (cp1252::IsDigit(c)) {
        types |= kTeTypeDigit;
    }
    return types;
}

} // namespace

bool te_is_lead_byte(std::uint16_t codePage, unsigned char byte)
{
    // Code page 932 has two lead ranges because its bytes 0xA1 to 0xDF are single-byte katakana.
    // In a code page not listed here every byte is a character by itself.
    switch (codePage) {
    case 932:
        return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    case 936:
    case 949:
    case 950:
        return byte >= 0x81 && byte <= 0xFE;
    default:
        return false;
    }
}

std::uint16_t te_char_types(std::uint16_t codePage, std::uint32_t code, std::int32_t length)
{
    if (length < 2) {
        // Half-width katakana of code page 932 are letters of neither case.
        if (codePage == 932 && code >= 0xA1 && code <= 0xDF) {
            // This must come before the Windows-1252 tests, where a byte such as 0xC0 is an
            // accented capital letter.
            return 0;
        }
        return singleByteTypes(static_cast<unsigned char>(code & 0xFF));
    }
    const CodePageRows* rows = rowsOf(codePage);
    if (!rows) {
        return 0;
    }
    // The spans of one row do not overlap, so a two-byte character gets at most one type. Kana and
    // ideographs fall through all the tests and answer 0.
    if (code == rows->space) {
        return kTeTypeBlank;
    }
    if (inSpan(code, rows->symbols) || inSpan(code, rows->symbols2)) {
        return kTeTypePunct;
    }
    if (inSpan(code, rows->digits)) {
        return kTeTypeDigit;
    }
    if (inSpan(code, rows->upper)) {
        return kTeTypeUpper;
    }
    return inSpan(code, rows->lower) ? kTeTypeLower : 0;
}

std::uint16_t te_char_script_types(std::uint16_t codePage, std::uint32_t code, std::int32_t length)
{
    if (length < 2) {
        // Narrower than the range in te_char_types: 0xA1 to 0xA5 are punctuation and 0xDE and 0xDF
        // are sound marks, so they are only half width.
        const bool kana = codePage == 932 && code >= 0xA6 && code <= 0xDD;
        return static_cast<std::uint16_t>(kTeTypeHalfWidth | (kana ? kTeTypeKatakana : 0));
    }
    // Every two-byte character is full width, and a script bit is added when a row matches: 0x82A0
    // in 932 gives 0x0080 | 0x0020.
    std::uint16_t types = kTeTypeFullWidth;
    if (const CodePageRows* rows = rowsOf(codePage)) {
        if (inSpan(code, rows->hiragana)) {
            types |= kTeTypeHiragana;
        } else if (inSpan(code, rows->katakana)) {
            types |= kTeTypeKatakana;
        } else if (inSpan(code, rows->ideographs) || inSpan(code, rows->ideographs2)) {
            types |= kTeTypeIdeograph;
        }
    }
    return types;
}
