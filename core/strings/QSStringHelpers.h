// Character-level helpers of the core: case changes, word bounds, numbers and substrings.
#pragma once

#include "QSGenericRange.h"

#include <QString>
#include <cstdint>
#include <span>
#include <string>

// Case-change modes; any other value toggles the case of each letter.
enum QSCaseMode : std::int32_t {
    kCaseCapitalizeWords = 0,
    kCaseLower = 1,
    kCaseUpper = 2,
    kCaseCapitalizeSentences = 3,
    kCaseToggle = 4,
};

// The case-changed character; bytes that are not letters come back unchanged.
char ChangeCaseOfByte(char c, std::int32_t mode, bool atWordStart, bool atSentenceStart);

// In place. An apostrophe inside a word does not start a new word; a digit
// ends a word start; only "!", "." and "?" begin sentences.
void ChangeCaseOfBytes(std::int32_t mode, std::span<char> bytes);

// The bytes [from, to) in place; a to of -1 means the end of the string.
// Indices outside the string are clamped to it.
void MakeRangeUpperCase(std::string& text, std::int32_t from, std::int32_t to);
void MakeRangeLowerCase(std::string& text, std::int32_t from, std::int32_t to);

// Both upper-cased, then compared: negative, 0 or positive.
int CompareCaseInsensitive(const std::string& a, const std::string& b);

// The word at or before a position (end excluded). With keepPeriods a full
// stop belongs to the word ("Mr." is one word). Positions beyond the text
// count as its end.
QSGenericRange<int> GetWordRange(const std::string& text, std::int32_t position, bool keepPeriods);

// Decimal, or upper-case hexadecimal without prefix (negative values as their
// 32-bit two's complement, -1 gives FFFFFFFF).
std::string NumberToString(std::int32_t value, bool hexadecimal);

// The first decimal integer after optional white space; -1 when there is none.
// Values beyond the 32-bit range saturate.
std::int32_t ParseInteger(const std::string& text);

// Indices as in MakeRangeUpperCase.
void EraseRange(std::string& text, std::int32_t from, std::int32_t to);
// A copy of [from, to), cut at its first NUL character.
std::string SubstringRange(const std::string& text, std::int32_t from, std::int32_t to);

// The platform's string class at the edges: Windows-1252 bytes and back.
std::string StringFromCString(const QString& text);
QString ToCString(const std::string& text);
