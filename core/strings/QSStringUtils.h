// String utilities over Windows-1252 text: quotes, trimming, case, words, replacing, splitting, formatting.
#pragma once

#include "QSFormatString.h"
#include "QSGenericRange.h"
#include "QSGenericRect.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// In place: curly single quotes (0x91, 0x92) become the apostrophe, curly
// double quotes (0x93, 0x94) the straight double quote.
void StraightenQuotes(std::span<char> text);

// In place: leading or trailing characters that are in the set are removed.
void TrimLeft(std::string& text, std::string_view set);
void TrimRight(std::string& text, std::string_view set);
// Tab, carriage return and blank; a line feed is not trimmed.
std::string GetDefaultTrimCharacters();

void MakeUpper(std::span<char> text);
void MakeLower(std::span<char> text);

// Capital is the word start in title mode and the sentence start in sentence
// mode; the modes are those of QSCaseMode.
char ChangeCharCase(char c, std::int32_t mode, bool capital);
void ChangeCase(std::int32_t mode, std::span<char> text);
void MakeTitleCase(std::span<char> text);

// The word around a position. Underscores belong to words; full stops and
// apostrophes do when asked. A position at or beyond the end gives an empty
// range at the end.
QSGenericRange<int> FindWordBounds(const std::string& text, std::int32_t position, bool periodCounts,
                                   bool apostropheCounts);

// The length as the 32-bit counts of the text layer and the fields take it.
inline std::int32_t Size(const std::string& text) { return static_cast<std::int32_t>(text.size()); }

inline bool StartsWith(std::string_view text, std::string_view head) { return text.starts_with(head); }
inline bool EndsWith(std::string_view text, std::string_view tail) { return text.ends_with(tail); }

bool EqualsIgnoringCase(const std::string& a, const std::string& b);
int CompareIgnoringCase(const std::string& a, const std::string& b);

// Without any "&" (menu mnemonics).
std::string RemoveAmpersands(const std::string& text);
// Every occurrence, searched on after each replacement; an empty from changes nothing.
std::string ReplaceAll(const std::string& text, const std::string& from, const std::string& to);
std::string ReplaceCharacters(const std::string& text, std::string_view set, char replacement);
// Control bytes other than BEL, tab, line feed and carriage return become blanks.
std::string ReplaceControlCharacters(const std::string& text);
// Whether ReplaceControlCharacters would change the text.
bool HasReplacedControlCharacters(const std::string& text);
// The first occurrence's position or -1.
std::int32_t FindSubstring(const std::string& text, const std::string& part, bool ignoreCase);
// The non-empty pieces between delimiters; only one-character entries delimit.
std::vector<std::string> SplitString(const std::string& text, const std::vector<std::string>& delimiters);

// The first decimal integer of the text, -1 when there is none.
std::int32_t StringToInt(const std::string& text);
std::string IntToString(std::int32_t value);

namespace qs_format {
// The formatter behind FormatString; call FormatString, whose format is checked.
std::string FormatValues(const char* format, ...);
}

// printf-style formatting of values into a text of at most 999 characters.
// The format is a literal checked at compile time (QSFormatString); texts
// from files or users go in as "%s" values.
template <class... Args>
std::string FormatString(QSFormatString<std::type_identity_t<Args>...> format, Args... values)
{
    return qs_format::FormatValues(format.GetText(), values...);
}

std::string ConcatStrings(const std::string& a, const std::string& b);
std::string ConcatCharToString(const std::string& a, char c);

// The nearest integer; exact halves round up (2.5 gives 3, -2.5 gives -2).
// Values beyond the 32-bit range saturate; NaN gives 0.
std::int32_t RoundToInt(double value);

// Today in the user's short date format, at most 255 characters.
std::string GetCurrentDateString();

// The rectangle moved, keeping its size, to lie within the bounds on each
// axis; one larger than the bounds ends with their far edge.
QSRect PinRectWithin(const QSRect& rect, const QSRect& bounds);

// "Arial 12, Bold, Italic": the font name, a blank, the size and, for each set
// style bit, ", " and the style's word from the "Core" string list.
std::string DescribeFontSpec(const std::string& name, std::int32_t size, std::uint32_t styleBits);
