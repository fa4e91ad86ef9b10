// Windows-1252 text at the edges of the system: bytes to Unicode and back.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace cp1252 {

// The Unicode code point of a byte. The five bytes Windows leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of the same value, so
// every byte survives a round trip.
char32_t ToUnicode(unsigned char byte);

// The byte of a code point; false when the code page has none.
bool FromUnicode(char32_t codePoint, unsigned char& byte);

// Whole strings. Text coming in is composed first (NFC: a letter and a combining accent become the
// accented letter); characters the code page lacks become the replacement byte.
std::string ToUtf8(std::string_view bytes);
std::string FromUtf8(std::string_view utf8, char replacement = '?');
QString ToQString(std::string_view bytes);
std::string FromQString(const QString& text, char replacement = '?');

} // namespace cp1252
