// Character-set conversion of dictionary words; Windows-1252 goes through our own table.
#include "DictionaryText.h"

#include "Cp1252.h"

#include <QList>
#include <QString>
#include <array>
#include <cctype>

namespace linguistic {
namespace {

// The eight places where Latin-9 differs from Latin-1.
constexpr std::array<std::pair<unsigned char, char32_t>, 8> kLatin9 = {{
    {0xA4, U'\u20AC'}, {0xA6, U'\u0160'}, {0xA8, U'\u0161'}, {0xB4, U'\u017D'},
    {0xB8, U'\u017E'}, {0xBC, U'\u0152'}, {0xBD, U'\u0153'}, {0xBE, U'\u0178'},
}};

// Bytes outside the table mean the same as in Latin-1, where the byte value is the code point:
// 0xA4 gives U+20AC, while 0xA5 stays U+00A5.
char32_t Latin9ToUnicode(unsigned char byte)
{
    for (const auto& [b, c] : kLatin9)
        if (b == byte)
            return c;
    return byte;
}

// Leaves byte untouched when it returns false. U+20AC gives 0xA4, but U+00A4 is refused, because
// its old place now holds the euro sign.
bool UnicodeToLatin9(char32_t c, unsigned char& byte)
{
    for (const auto& [b, u] : kLatin9) {
        if (u == c) {
            byte = b;
            return true;
        }
        // Returning before the table's end misses no match: its characters all lie above 0xFF, so
        // a value equal to one of its bytes is none of them.
        if (b == c)
            return false;  // the Latin-1 character this place used to hold
    }
    if (c > 0xFF)
        return false;
    byte = static_cast<unsigned char>(c);
    return true;
}

// The lead byte tells the length and each following byte carries six bits: U+20AC becomes E2 82
// AC.
void AppendUtf8(std::string& out, char32_t c)
{
    // Surrogates and values past the last code point have no UTF-8 form, so the replacement
    // character stands in and the output stays valid.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        c = 0xFFFD;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Lets spellings of one name compare equal: "ISO-8859-15" and "iso_8859 15" both become
// "iso885915". The cast matters because tolower is undefined for negative char values.
std::string Normalised(std::string_view name)
{
    std::string out;
    for (char c : name)
        if (c != '-' && c != '_' && c != ' ')
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

} // namespace

Charset CharsetFromName(std::string_view name)
{
    const std::string n = Normalised(name);
    if (n == "utf8")
        return kCharsetUtf8;
    if (n == "iso88591" || n == "latin1")
        return kCharsetLatin1;
    if (n == "iso885915" || n == "latin9")
        return kCharsetLatin9;
    if (n == "cp1252" || n == "windows1252" || n == "microsoftcp1252")
        return kCharsetCp1252;
    // The conversions below do not reject this value: ToDictionaryText and FromDictionaryText then
    // hand the bytes through unchanged.
    return kCharsetUnsupported;
}

std::u32string DecodeText(std::string_view text, Charset charset)
{
    std::u32string out;
    switch (charset) {
    case kCharsetUtf8: {
        // Going through UCS-4 joins surrogate pairs, so each element is one whole code point;
        // malformed bytes come out as replacement characters instead of failing.
        const QList<uint> ucs4 = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toUcs4();
        out.assign(ucs4.begin(), ucs4.end());
        break;
    }
    case kCharsetLatin1:
        // Without the step through unsigned char, a signed char such as 0xE9 would widen to
        // 0xFFFFFFE9 instead of U+00E9.
        for (char c : text)
            out += static_cast<char32_t>(static_cast<unsigned char>(c));
        break;
    case kCharsetLatin9:
        for (char c : text)
            out += Latin9ToUnicode(static_cast<unsigned char>(c));
        break;
    default:  // Windows-1252, and numbers that name no set
        for (char c : text)
            out += cp1252::ToUnicode(static_cast<unsigned char>(c));
        break;
    }
    return out;
}

std::string EncodeText(std::u32string_view text, Charset charset)
{
    std::string out;
    for (char32_t c : text) {
        // One question mark for each character a single-byte set lacks, so such text keeps its
        // character count.
        unsigned char byte = '?';
        switch (charset) {
        case kCharsetUtf8:
            AppendUtf8(out, c);
            // Goes on to the next character of the loop, past the single-byte append below, since
            // the UTF-8 bytes are already written.
            continue;
        case kCharsetLatin1:
            if (c <= 0xFF)
                byte = static_cast<unsigned char>(c);
            break;
        case kCharsetLatin9:
            if (!UnicodeToLatin9(c, byte))
                byte = '?';
            break;
        default:
            if (!cp1252::FromUnicode(c, byte))
                byte = '?';
            break;
        }
        out += static_cast<char>(byte);
    }
    return out;
}

namespace {

// False for Windows-1252 and for unsupported sets, whose text is copied byte for byte.
bool NeedsConversion(Charset charset)
{
    return charset == kCharsetUtf8 || charset == kCharsetLatin1 || charset == kCharsetLatin9;
}

} // namespace

std::string ToDictionaryText(std::string_view cp1252, Charset charset)
{
    if (!NeedsConversion(charset))
        return std::string(cp1252);
    // Unicode is the meeting point of the two sets: the euro sign, 0x80 in Windows-1252, passes
    // through U+20AC to 0xA4 in Latin-9, but becomes '?' in Latin-1.
    return EncodeText(DecodeText(cp1252, kCharsetCp1252), charset);
}

std::string FromDictionaryText(std::string_view text, Charset charset)
{
    if (!NeedsConversion(charset))
        return std::string(text);
    // Can lose characters: a UTF-8 dictionary word with a letter that Windows-1252 lacks comes
    // back with '?' in its place.
    return EncodeText(DecodeText(text, charset), kCharsetCp1252);
}

} // namespace linguistic
