// Writing PDF tokens into byte strings: numbers, hex strings, text strings and deflated streams.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace pdfdriver::pdf {

void AppendInt(std::string& out, long long value);
// A reference to an object ("12 0 R").
void AppendRef(std::string& out, int id);
// Up to the given decimals, trailing zeros dropped ("12", "0.5", "-3.25").
void AppendReal(std::string& out, double value, int decimals = 2);
// Four hex digits (a glyph id or a UTF-16 code unit).
void AppendHex4(std::string& out, unsigned value);
// A text string in UTF-16 (big-endian, with its byte-order mark) as a hex string.
void AppendTextString(std::string& out, const QString& text);
// A name object, characters outside the regular ones escaped.
void AppendName(std::string& out, std::string_view name);

// The bytes compressed with zlib at a fast level (a FlateDecode stream); false (and nothing)
// when zlib fails, and the stream is then written as it is.
bool Deflate(std::string_view bytes, std::string& packed);

} // namespace pdfdriver::pdf
