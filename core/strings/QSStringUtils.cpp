// String utilities over Windows-1252 text.
#include "QSStringUtils.h"

#include "CharClass.h"
#include "Cp1252.h"
#include "QSCoreStrings.h"
#include "QSStringHelpers.h"

#include <QDate>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <limits>

namespace {

// Provides text helpers over Windows-1252 bytes, along with rounding, the current date, rectangle
// pinning and font descriptions. Case changes by mode, comparison and integer conversion are
// handed on to the string helpers, while trimming, searching, splitting and replacing are done
// here. Functions that take a span, and the two trims, change the caller's bytes in place; those
// that take a const string leave it alone and return their result. Nothing is remembered between
// calls.
constexpr std::size_t kFormatBufferSize = 1000;
constexpr std::size_t kDateLengthLimit = 255;

bool InSet(char c, std::string_view set) { return set.find(c) != std::string_view::npos; }

bool IsWordSeparator(char c, bool periodCounts, bool apostropheCounts)
{
    // An underscore never separates words; a period or straight apostrophe joins them only when
    // the caller asks for it.
    if (c == '_' || (periodCounts && c == '.') || (apostropheCounts && c == '\''))
        return false;
    return cp1252::IsSpace(c) || cp1252::IsPunctuation(c);
}

bool IsDelimiter(char c, const std::vector<std::string>& delimiters)
{
    // Only delimiters of exactly one byte can match; an empty or longer one is ignored.
    return std::any_of(delimiters.begin(), delimiters.end(),
                       [c](const std::string& d) { return d.size() == 1 && d[0] == c; });
}

bool IsReplacedControl(unsigned char c)
{
    // Bell, tab, line feed and carriage return are kept. The unsigned parameter matters: as signed
    // chars, bytes from 0x80 up would be negative and count as below 0x20.
    return c < 0x20 && c != 7 && c != '\t' && c != '\n' && c != '\r';
}

// One axis: the start moves to the bounds' start, or back so that the end
// meets the bounds' end. Sums in 64 bits: rectangles near the ends of the
// 32-bit range must not overflow.
int PinAxis(std::int64_t start, std::int64_t length, std::int64_t boundsStart, std::int64_t boundsLength)
{
    if (start < boundsStart)
        return static_cast<int>(boundsStart);
    // With bounds from 0 to 100, a length of 20 starting at 90 would end at 110, so the start
    // moves back to 80.
    if (start + length > boundsStart + boundsLength)
        return static_cast<int>(boundsStart + boundsLength - length);
    return static_cast<int>(start);
}

// Ties a style bit to the index of its word in the "Core" list. DescribeFontSpec walks the table
// from the top, so the order of the rows, not of the bits, sets the order of the words.
struct StyleWord {
    std::uint32_t bit;
    std::int32_t coreIndex;
};

// The order in which the words appear in a description.
constexpr StyleWord kStyleWords[] = {
    {0x1, 1},     {0x2, 2},     {0x4, 7},     {0x8000, 12}, {0x800, 11},   {0x8, 3},
    {0x10, 4},    {0x20, 5},    {0x40, 6},    {0x80, 8},    {0x100, 9},    {0x200, 10},
    {0x1000, 15}, {0x2000, 16}, {0x10000, 13}, {0x20000, 14},
};

} // namespace

void StraightenQuotes(std::span<char> text)
{
    for (char& c : text) {
        if (c == '\x91' || c == '\x92')
            c = '\'';
        else if (c == '\x93' || c == '\x94')
            c = '"';
    }
}

void TrimLeft(std::string& text, std::string_view set)
{
    // Counts first and erases once, so the rest of the text is shifted a single time.
    std::size_t i = 0;
    while (i < text.size() && InSet(text[i], set))
        ++i;
    text.erase(0, i);
}

void TrimRight(std::string& text, std::string_view set)
{
    std::size_t n = text.size();
    while (n > 0 && InSet(text[n - 1], set))
        --n;
    text.resize(n);
}

// A line feed is not in the set, so trimming with it stops at one.
std::string GetDefaultTrimCharacters() { return "\t\r "; }

void MakeUpper(std::span<char> text)
{
    for (char& c : text)
        c = cp1252::ToUpper(c);
}

void MakeLower(std::span<char> text)
{
    for (char& c : text)
        c = cp1252::ToLower(c);
}

char ChangeCharCase(char c, std::int32_t mode, bool capital)
{
    // The one flag stands for both word start and sentence start, so it works alike in both
    // capitalizing modes; the other modes ignore it.
    return ChangeCaseOfByte(c, mode, capital, capital);
}

void ChangeCase(std::int32_t mode, std::span<char> text) { ChangeCaseOfBytes(mode, text); }

void MakeTitleCase(std::span<char> text) { ChangeCase(kCaseCapitalizeWords, text); }

QSGenericRange<int> FindWordBounds(const std::string& text, std::int32_t position, bool periodCounts,
                                   bool apostropheCounts)
{
    const std::size_t size = text.size();
    const std::size_t p = position <= 0 ? 0 : static_cast<std::size_t>(position);
    // A position at the end finds no word here, unlike in GetWordRange: for "one two" and position
    // 7 this gives 7 to 7, not 4 to 7.
    if (p >= size)
        return {static_cast<int>(size), static_cast<int>(size)};
    // Looks one byte back, so a position just after a word still finds it, as long as more text
    // follows.
    std::size_t start = p == 0 ? 0 : p - 1;
    while (start > 0 && !IsWordSeparator(text[start], periodCounts, apostropheCounts))
        --start;
    while (start < size && !cp1252::IsAlphaNumeric(text[start]) && !(periodCounts && text[start] == '.'))
        ++start;
    std::size_t end = start;
    while (end < size && !IsWordSeparator(text[end], periodCounts, apostropheCounts))
        ++end;
    return {static_cast<int>(start), static_cast<int>(end)};
}

bool EqualsIgnoringCase(const std::string& a, const std::string& b)
{
    // Changing the case of a Windows-1252 byte never changes the length.
    return a.size() == b.size() && CompareIgnoringCase(a, b) == 0;
}

int CompareIgnoringCase(const std::string& a, const std::string& b) { return CompareCaseInsensitive(a, b); }

std::string RemoveAmpersands(const std::string& text)
{
    std::string result = text;
    std::erase(result, '&');
    return result;
}

std::string ReplaceAll(const std::string& text, const std::string& from, const std::string& to)
{
    // An empty search text is found at every position, so the loop below would never end.
    if (from.empty())
        return text;
    std::string result = text;
    // Searching on after the inserted text keeps a replacement that contains
    // the searched text from being replaced again.
    for (std::size_t at = result.find(from); at != std::string::npos; at = result.find(from, at + to.size()))
        result.replace(at, from.size(), to);
    return result;
}

std::string ReplaceCharacters(const std::string& text, std::string_view set, char replacement)
{
    std::string result = text;
    for (char& c : result)
        if (InSet(c, set))
            c = replacement;
    return result;
}

std::string ReplaceControlCharacters(const std::string& text)
{
    std::string result = text;
    for (char& c : result)
        if (IsReplacedControl(static_cast<unsigned char>(c)))
            c = ' ';
    return result;
}

bool HasReplacedControlCharacters(const std::string& text)
{
    return std::any_of(text.begin(), text.end(), [](char c) { return IsReplacedControl(static_cast<unsigned char>(c)); });
}

std::int32_t FindSubstring(const std::string& text, const std::string& part, bool ignoreCase)
{
    // Lower-casing works on copies and keeps every byte in its place, so the index found is valid
    // in the caller's text too. An empty part is found at 0.
    std::string haystack = text;
    std::string needle = part;
    if (ignoreCase) {
        MakeLower(haystack);
        MakeLower(needle);
    }
    const std::size_t at = haystack.find(needle);
    return at == std::string::npos ? -1 : static_cast<std::int32_t>(at);
}

std::vector<std::string> SplitString(const std::string& text, const std::vector<std::string>& delimiters)
{
    std::vector<std::string> pieces;
    std::string piece;
    for (char c : text) {
        if (!IsDelimiter(c, delimiters)) {
            piece.push_back(c);
            continue;
        }
        // Empty pieces are dropped: "a,,b" split at "," gives "a" and "b", and a text of
        // delimiters alone gives no pieces.
        if (!piece.empty())
            pieces.push_back(std::move(piece));
        // A moved-from string has no specified content, so it must be cleared before it collects
        // the next piece.
        piece.clear();
    }
    // The last piece has no delimiter after it to push it.
    if (!piece.empty())
        pieces.push_back(std::move(piece));
    return pieces;
}

std::int32_t StringToInt(const std::string& text) { return ParseInteger(text); }

std::string IntToString(std::int32_t value) { return NumberToString(value, false); }

std::string qs_format::FormatValues(const char* format, ...)
{
    char buffer[kFormatBufferSize];
    va_list args;
    va_start(args, format);
    // At most 999 bytes of text are kept. The result is then read as a C string, so a NUL written
    // by "%c" ends it early.
    const int written = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    // vsnprintf truncates to the buffer and always terminates it; a negative
    // answer means the format could not be applied at all.
    return written < 0 ? std::string() : std::string(buffer);
}

std::string ConcatStrings(const std::string& a, const std::string& b) { return a + b; }

std::string ConcatCharToString(const std::string& a, char c) { return a + c; }

std::int32_t RoundToInt(double value)
{
    // NaN would pass through the clamp below unchanged, and converting it to an integer is
    // undefined.
    if (std::isnan(value))
        return 0;
    // floor(value + 0.5) would round 0.49999999999999994 up: the addition rounds.
    double rounded = std::floor(value);
    // Halves go up, towards positive infinity: 2.5 gives 3 and -2.5 gives -2.
    if (value - rounded >= 0.5)
        rounded += 1.0;
    constexpr double low = std::numeric_limits<std::int32_t>::min();
    constexpr double high = std::numeric_limits<std::int32_t>::max();
    // The clamp must come before the cast, because converting a double outside the 32-bit range is
    // undefined. Infinities end at the limits.
    return static_cast<std::int32_t>(std::clamp(rounded, low, high));
}

std::string GetCurrentDateString()
{
    const QLocale locale = QLocale::system();
    std::string date = cp1252::FromQString(locale.toString(QDate::currentDate(), QLocale::ShortFormat));
    // The limit counts Windows-1252 bytes, so it is applied after the conversion.
    if (date.size() > kDateLengthLimit)
        date.resize(kDateLengthLimit);
    return date;
}

QSRect PinRectWithin(const QSRect& rect, const QSRect& bounds)
{
    // Starting from a copy keeps the width and height; only the corner moves.
    QSRect pinned = rect;
    pinned.top = PinAxis(rect.top, rect.height, bounds.top, bounds.height);
    pinned.left = PinAxis(rect.left, rect.width, bounds.left, bounds.width);
    return pinned;
}

std::string DescribeFontSpec(const std::string& name, std::int32_t size, std::uint32_t styleBits)
{
    std::string description = name + " " + IntToString(size);
    // Size 12 with bits 0x3 gives the name, " 12", then ", " and the word at index 1, then ", "
    // and the word at index 2. Bits without a row in the table add nothing; a word that cannot be
    // looked up is empty, but its comma stays.
    for (const StyleWord& style : kStyleWords)
        if (styleBits & style.bit)
            description += ", " + GetResourceString(CoreStringID(style.coreIndex));
    return description;
}
