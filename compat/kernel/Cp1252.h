// Windows-1252 text at the edges of the system: bytes to Unicode and back.
#pragma once

#include <QString>
#include <QStringView>
#include <cstddef>
#include <string>
#include <string_view>

namespace cp1252 {

// The Unicode code point of a byte. The five bytes Windows leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of the same value, so
// every byte survives a round trip.
char32_t ToUnicode(unsigned char byte);

// The byte of a code point; false when the code page has none.
bool FromUnicode(char32_t codePoint, unsigned char& byte);

// Whole strings. Text coming in is converted by what the writer sees as one character (a grapheme):
// composed first where that lets the code page hold it (NFC: a letter and a combining accent become
// the accented letter); a grapheme the code page cannot hold (an emoji with its modifiers, a flag,
// Hangul in jamo) becomes one replacement byte.
std::string ToUtf8(std::string_view bytes);
std::string FromUtf8(std::string_view utf8, char replacement = '?');
QString ToQString(std::string_view bytes);
std::string FromQString(const QString& text, char replacement = '?');

// Text coming in converted as above, and whether a grapheme the code page cannot hold became the
// replacement byte: the bytes then stand for another text. A writer's text to search for or compare
// is then one the script cannot hold, and text taken into the script tells the writer.
struct Converted {
    std::string bytes;
    bool replaced = false;
};
Converted ConvertUtf8(std::string_view utf8, char replacement = '?');
Converted ConvertQString(const QString& text, char replacement = '?');

// The bytes the text takes as UTF-8, as text travels between programs: how text taken in from
// outside is measured, whichever way it came, before it is converted.
std::size_t Utf8Size(QStringView text);

} // namespace cp1252
