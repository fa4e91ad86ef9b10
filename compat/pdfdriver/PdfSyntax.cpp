// PDF tokens: numbers without locale or exponent, hex strings and deflated streams.
#include "PdfSyntax.h"

#include <zlib.h>

#include <charconv>
#include <cmath>

namespace pdfdriver::pdf {

// Appends PDF tokens to a caller's string and packs stream data with zlib. Numbers avoid
// printf-style formatting, so neither a locale's decimal comma nor an exponent can reach the file;
// reals are built from scaled integers that end up here. Separators between tokens are left to the
// caller.
void AppendInt(std::string& out, long long value)
{
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

void AppendRef(std::string& out, int id)
{
    AppendInt(out, id);
    out += " 0 R";
}

// Rounds to at most 5 decimals and drops trailing zeros: 12.5 at 2 decimals becomes 1250, then 12
// and 50, and is written 12.5. Infinity and NaN become 0.
void AppendReal(std::string& out, double value, int decimals)
{
    static constexpr long long kScale[] = {1, 10, 100, 1000, 10000, 100000};
    decimals = decimals < 0 ? 0 : (decimals > 5 ? 5 : decimals);
    const long long scale = kScale[decimals];
    if (!std::isfinite(value))
        value = 0;
    long long scaled = std::llround(value * static_cast<double>(scale));
    if (scaled < 0) {
        out += '-';
        scaled = -scaled;
    }
    AppendInt(out, scaled / scale);
    long long fraction = scaled % scale;
    if (fraction == 0)
        return;
    char digits[8];
    int n = decimals;
    while (fraction % 10 == 0) {
        fraction /= 10;
        --n;
    }
    // Filled from the right over n places, so leading zeros survive: 0.05 keeps its 0 before the
    // 5.
    for (int i = n - 1; i >= 0; --i) {
        digits[i] = static_cast<char>('0' + fraction % 10);
        fraction /= 10;
    }
    out += '.';
    out.append(digits, static_cast<std::size_t>(n));
}

// Only the low 16 bits are written.
void AppendHex4(std::string& out, unsigned value)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    const char digits[4] = {kHex[(value >> 12) & 15], kHex[(value >> 8) & 15], kHex[(value >> 4) & 15],
                            kHex[value & 15]};
    out.append(digits, 4);
}

// FEFF marks the string as big-endian UTF-16; a character beyond 16 bits goes out as its two
// surrogates.
void AppendTextString(std::string& out, const QString& text)
{
    out += "<FEFF";
    for (const QChar c : text)
        AppendHex4(out, c.unicode());
    out += '>';
}

// Delimiters, spaces, # and bytes outside printable ASCII are escaped, so "A B" becomes /A#20B.
void AppendName(std::string& out, std::string_view name)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    out += '/';
    for (const char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        const bool regular = c > 0x20 && c < 0x7F && std::string_view("()<>[]{}/%#").find(ch) == std::string_view::npos;
        if (regular) {
            out += ch;
        } else {
            out += '#';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
}

bool Deflate(std::string_view bytes, std::string& packed)
{
    // compressBound gives the worst-case size, and compress2 replaces it with the size really
    // used, to which the buffer is then cut. On failure packed is left empty.
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    packed.assign(size, '\0');
    const int result = compress2(reinterpret_cast<Bytef*>(packed.data()), &size,
                                 reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uLong>(bytes.size()),
                                 Z_BEST_SPEED);
    if (result != Z_OK) {
        packed.clear();
        return false;
    }
    packed.resize(size);
    return true;
}

} // namespace pdfdriver::pdf
