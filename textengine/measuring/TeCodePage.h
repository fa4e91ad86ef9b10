// What the code pages of the engine's fonts say about their characters: lead bytes and character types.
#pragma once

#include <cstdint>

// Character-type answers, as the system gives them for one character of a code page.
constexpr std::uint16_t kTeTypeUpper = 0x0001;
constexpr std::uint16_t kTeTypeLower = 0x0002;
constexpr std::uint16_t kTeTypeDigit = 0x0004;
constexpr std::uint16_t kTeTypeBlank = 0x0040;
constexpr std::uint16_t kTeTypePunct = 0x0010;
// Script types of a character.
constexpr std::uint16_t kTeTypeKatakana = 0x0010;
constexpr std::uint16_t kTeTypeHiragana = 0x0020;
constexpr std::uint16_t kTeTypeHalfWidth = 0x0040;
constexpr std::uint16_t kTeTypeFullWidth = 0x0080;
constexpr std::uint16_t kTeTypeIdeograph = 0x0100;

// Whether the byte begins a two-byte character in the code page (932, 936, 949, 950; never in 1252).
bool te_is_lead_byte(std::uint16_t codePage, unsigned char byte);
// Blank, punctuation, upper, lower and digit of a character (code = first << 8 | second for two
// bytes), from our own tables: Windows-1252 for single bytes, the symbol, digit and letter rows of
// the double-byte code pages.
std::uint16_t te_char_types(std::uint16_t codePage, std::uint32_t code, std::int32_t length);
// Katakana, hiragana, ideograph and width of a character.
std::uint16_t te_char_script_types(std::uint16_t codePage, std::uint32_t code, std::int32_t length);
