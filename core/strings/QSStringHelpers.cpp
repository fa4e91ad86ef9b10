// Case changes, word bounds, number conversions and substrings over Windows-1252 bytes.
#include "QSStringHelpers.h"

#include "CharClass.h"
#include "Cp1252.h"
#include "Saturate.h"

#include <algorithm>
#include <cstdio>

namespace {

// Treats strings as Windows-1252 bytes, one byte per character, so a case change never alters a
// length. The functions that take a from and a to turn these signed indices into a ByteRange
// through ClampRange before they touch the text. Case changes end in ChangeCaseOfByte, while
// ChangeCaseOfBytes tracks where words and sentences begin. No state is kept between calls.
struct ByteRange {
    std::size_t from;
    std::size_t to;
};

// Callers pass indices computed from other texts (style runs, selections); an
// index outside the string must not reach memory beyond it.
ByteRange ClampRange(const std::string& text, std::int32_t from, std::int32_t to)
{
    const std::size_t size = text.size();
    const std::size_t start = from <= 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(from), size);
    const std::size_t end = to < 0 ? size : std::min<std::size_t>(static_cast<std::size_t>(to), size);
    // An end before the start is raised to the start, so to - from cannot wrap below zero. In a
    // text of 5 bytes, (2, -1) gives 2 to 5, (3, 99) gives 3 to 5 and (4, 2) gives an empty range
    // at 4.
    return {start, std::max(start, end)};
}

void ChangeCaseOfRange(std::string& text, std::int32_t from, std::int32_t to, std::int32_t mode)
{
    const ByteRange r = ClampRange(text, from, to);
    ChangeCaseOfBytes(mode, std::span<char>(text.data() + r.from, r.to - r.from));
}

bool IsWordStop(char c, bool keepPeriods)
{
    if (keepPeriods && c == '.')
        return false;
    return cp1252::IsSpace(c) || cp1252::IsPunctuation(c);
}

// Scripts are usually typed with smart quotes, so the right single quote stands
// for the apostrophe as often as the straight one: "it\x92s" must not become "It\x92S".
bool IsApostrophe(char c) { return c == '\'' || c == '\x92'; }

} // namespace

char ChangeCaseOfByte(char c, std::int32_t mode, bool atWordStart, bool atSentenceStart)
{
    if (!cp1252::IsAlpha(c))
        return c;
    switch (mode) {
    case kCaseCapitalizeWords:
        return atWordStart ? cp1252::ToUpper(c) : cp1252::ToLower(c);
    case kCaseLower:
        return cp1252::ToLower(c);
    case kCaseUpper:
        return cp1252::ToUpper(c);
    case kCaseCapitalizeSentences:
        return atSentenceStart ? cp1252::ToUpper(c) : cp1252::ToLower(c);
    default:
        return cp1252::IsLower(c) ? cp1252::ToUpper(c) : cp1252::ToLower(c);
    }
}

void ChangeCaseOfBytes(std::int32_t mode, std::span<char> bytes)
{
    bool atWordStart = true;
    bool atSentenceStart = true;
    for (char& c : bytes) {
        // The flags are raised before the byte is changed and dropped after it, so the first
        // letter of a word still sees them set. An apostrophe neither raises nor drops them:
        // "'tis" becomes "'Tis" in word mode.
        if (!cp1252::IsAlphaNumeric(c) && !IsApostrophe(c))
            atWordStart = true;
        if (c == '!' || c == '.' || c == '?')
            atSentenceStart = true;
        c = ChangeCaseOfByte(c, mode, atWordStart, atSentenceStart);
        // A digit drops both flags too, so "3rd" does not become "3Rd". Blanks and brackets leave
        // the sentence flag alone, which lets it last from the full stop to the next letter.
        if (cp1252::IsAlphaNumeric(c))
            atWordStart = atSentenceStart = false;
    }
}

void MakeRangeUpperCase(std::string& text, std::int32_t from, std::int32_t to)
{
    ChangeCaseOfRange(text, from, to, kCaseUpper);
}

void MakeRangeLowerCase(std::string& text, std::int32_t from, std::int32_t to)
{
    ChangeCaseOfRange(text, from, to, kCaseLower);
}

// Byte by byte, as the upper-cased strings would compare, without making them: the importers
// compare every paragraph with a handful of headings.
int CompareCaseInsensitive(const std::string& a, const std::string& b)
{
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        // The upper-case mode ignores both flags. Comparing as unsigned puts bytes above 0x7F
        // after the ASCII ones; a signed char would put them first.
        const auto x = static_cast<unsigned char>(ChangeCaseOfByte(a[i], kCaseUpper, false, false));
        const auto y = static_cast<unsigned char>(ChangeCaseOfByte(b[i], kCaseUpper, false, false));
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

QSGenericRange<int> GetWordRange(const std::string& text, std::int32_t position, bool keepPeriods)
{
    const std::size_t size = text.size();
    const std::size_t p = position <= 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(position), size);
    // Starting one byte back lets a position just after a word find that word. In "one two",
    // position 3 gives 0 to 3, while position 4 lands on the blank and gives 4 to 7.
    std::size_t i = p == 0 ? 0 : p - 1;
    while (i > 0 && !IsWordStop(text[i], keepPeriods))
        --i;
    // Steps over the stop the backward walk ended on and whatever else cannot begin a word. If
    // nothing follows, i reaches the size and the range is empty at the end.
    while (i < size && !cp1252::IsAlphaNumeric(text[i]) && !(keepPeriods && text[i] == '.'))
        ++i;
    std::size_t j = i;
    while (j < size && !IsWordStop(text[j], keepPeriods))
        ++j;
    return {static_cast<int>(i), static_cast<int>(j)};
}

std::string NumberToString(std::int32_t value, bool hexadecimal)
{
    // The longest result, "-2147483648", takes 12 bytes with its terminator.
    char buffer[16];
    if (hexadecimal)
        std::snprintf(buffer, sizeof buffer, "%X", static_cast<unsigned>(value));
    else
        std::snprintf(buffer, sizeof buffer, "%d", value);
    return buffer;
}

std::int32_t ParseInteger(const std::string& text)
{
    // Read as the "%d" scan would, without its undefined overflow: the text
    // streams feed it numbers from files.
    std::size_t i = 0;
    while (i < text.size() && cp1252::IsSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    // A sign without a digit after it also gives -1, the same answer as for the text "-1".
    if (i >= text.size() || !cp1252::IsDigit(text[i]))
        return -1;
    std::int64_t value = 0;
    constexpr std::int64_t beyond = std::int64_t{1} << 32;
    // Once the value reaches 2^32 it stays there, so the product stays far inside 64 bits for any
    // number of digits, and the result still lies outside the 32-bit range for the final
    // saturation.
    for (; i < text.size() && cp1252::IsDigit(text[i]); ++i)
        value = std::min(value * 10 + (text[i] - '0'), beyond);
    return SaturateToInt32(negative ? -value : value);
}

void EraseRange(std::string& text, std::int32_t from, std::int32_t to)
{
    const ByteRange r = ClampRange(text, from, to);
    text.erase(r.from, r.to - r.from);
}

std::string SubstringRange(const std::string& text, std::int32_t from, std::int32_t to)
{
    const ByteRange r = ClampRange(text, from, to);
    std::string part = text.substr(r.from, r.to - r.from);
    const std::size_t nul = part.find('\0');
    if (nul != std::string::npos)
        part.resize(nul);
    return part;
}

std::string StringFromCString(const QString& text) { return cp1252::FromQString(text); }

QString ToCString(const std::string& text) { return cp1252::ToQString(text); }
