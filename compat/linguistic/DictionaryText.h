// Words between the program's Windows-1252 text and the character set a dictionary declares.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace linguistic {

// The character sets we convert to and from. The number is what the spelling
// layer carries as a lexicon's "language code"; 0 is a set we cannot convert.
enum Charset : std::int32_t {
    kCharsetUnsupported = 0,
    kCharsetUtf8 = 1,
    kCharsetLatin1 = 2,
    kCharsetLatin9 = 3,
    kCharsetCp1252 = 4,
};

// The set a Hunspell "SET" line or a MyThes index header names; case and
// dashes do not matter ("UTF-8", "utf8", "ISO8859-1", "ISO-8859-15").
Charset CharsetFromName(std::string_view name);

// Characters the target set lacks become '?'. Windows-1252, an unsupported
// set and any number that names no set pass the bytes unchanged.
std::string ToDictionaryText(std::string_view cp1252, Charset charset);
std::string FromDictionaryText(std::string_view text, Charset charset);

// Decoding and encoding through Unicode, for the case rules of our own checks.
// Malformed UTF-8 decodes to U+FFFD; numbers that name no set count as
// Windows-1252.
std::u32string DecodeText(std::string_view text, Charset charset);
std::string EncodeText(std::u32string_view text, Charset charset);

} // namespace linguistic
