// Windows-1252 conversion tables.
#include "Cp1252.h"

#include <QStringView>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <array>
#include <unordered_map>

namespace cp1252 {
namespace {

// 0x80-0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char32_t, 32> kHighTable = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

const std::unordered_map<char32_t, unsigned char>& ReverseHighTable()
{
    static const auto table = [] {
        std::unordered_map<char32_t, unsigned char> map;
        for (unsigned i = 0; i < kHighTable.size(); ++i)
            map.emplace(kHighTable[i], static_cast<unsigned char>(0x80 + i));
        return map;
    }();
    return table;
}

void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one UTF-8 sequence at i; a malformed byte decodes as U+FFFD and
// advances by one, so bad input can never loop or read past the end.
char32_t DecodeUtf8(std::string_view s, std::size_t& i)
{
    const auto b0 = static_cast<unsigned char>(s[i]);
    auto cont = [&](std::size_t k) -> int {
        if (i + k >= s.size()) return -1;
        const auto b = static_cast<unsigned char>(s[i + k]);
        return (b & 0xC0) == 0x80 ? (b & 0x3F) : -1;
    };
    if (b0 < 0x80) { ++i; return b0; }
    int len = (b0 & 0xE0) == 0xC0 ? 2 : (b0 & 0xF0) == 0xE0 ? 3 : (b0 & 0xF8) == 0xF0 ? 4 : 0;
    if (len == 0) { ++i; return 0xFFFD; }
    char32_t cp = b0 & (0x7F >> len);
    for (int k = 1; k < len; ++k) {
        const int c = cont(static_cast<std::size_t>(k));
        if (c < 0) { ++i; return 0xFFFD; }
        cp = (cp << 6) | static_cast<char32_t>(c);
    }
    i += static_cast<std::size_t>(len);
    return cp;
}

// The text as UTF-16, decoded as DecodeUtf8 does; surrogates and code points past Unicode
// become U+FFFD, as a malformed byte does.
QString DecodeToQString(std::string_view utf8)
{
    QString text(static_cast<qsizetype>(utf8.size()), Qt::Uninitialized);
    QChar* to = text.data();
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t point = DecodeUtf8(utf8, i);
        if (point > 0x10FFFF || (point >= 0xD800 && point < 0xE000))
            point = 0xFFFD;
        if (QChar::requiresSurrogates(point)) {
            *to++ = QChar(QChar::highSurrogate(point));
            *to++ = QChar(QChar::lowSurrogate(point));
        } else {
            *to++ = QChar(static_cast<char16_t>(point));
        }
    }
    text.truncate(to - text.constData());
    return text;
}

// Appends the byte of every character of the text; false, with nothing appended, when the code
// page lacks one of them (every character outside the Basic Multilingual Plane among them).
bool AppendHeld(QStringView text, std::string& out)
{
    const std::size_t mark = out.size();
    for (const QChar unit : text) {
        unsigned char byte = 0;
        if (unit.isSurrogate() || !FromUnicode(unit.unicode(), byte)) {
            out.resize(mark);
            return false;
        }
        out += static_cast<char>(byte);
    }
    return true;
}

// Every character of the code page is a grapheme of its own but CR LF, and each composed letter it
// has is a letter and one mark: no grapheme it holds, as it came or composed, is longer than this.
// Longer ones are not composed at all, for composing puts their marks in order one by one: a letter
// with tens of thousands of marks took seconds, with four times as many a hundred.
constexpr qsizetype kLongestHeldGrapheme = 4;

// Text from outside may spell an accented letter as a base letter and a combining mark (e and
// U+0301) where the code page has only the composed letter (é): composed (NFC), it converts.
// What the writer sees as one character (a grapheme: a letter and its marks, an emoji with its
// skin tone, variation selector or joined emoji, a flag's two letters, Hangul in separate jamo,
// CR LF) is converted as a whole: as it came or composed, or, where the code page cannot hold it
// either way, as one replacement byte, never as several.
Converted FromGraphemes(const QString& text, char replacement)
{
    Converted converted;
    std::string& out = converted.bytes;
    out.reserve(static_cast<std::size_t>(text.size()));
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    qsizetype begin = 0;
    for (qsizetype end = graphemes.toNextBoundary(); end != -1; end = graphemes.toNextBoundary()) {
        const QStringView grapheme = QStringView(text).sliced(begin, end - begin);
        const bool held = grapheme.size() <= kLongestHeldGrapheme &&
                          (AppendHeld(grapheme, out) ||
                           AppendHeld(grapheme.toString().normalized(QString::NormalizationForm_C), out));
        if (!held) {
            out += replacement;
            converted.replaced = true;
        }
        begin = end;
    }
    return converted;
}

} // namespace

char32_t ToUnicode(unsigned char byte)
{
    if (byte >= 0x80 && byte < 0xA0)
        return kHighTable[byte - 0x80];
    return byte;
}

bool FromUnicode(char32_t codePoint, unsigned char& byte)
{
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
        byte = static_cast<unsigned char>(codePoint);
        return true;
    }
    const auto& reverse = ReverseHighTable();
    const auto it = reverse.find(codePoint);
    if (it == reverse.end())
        return false;
    byte = it->second;
    return true;
}

std::string ToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes)
        AppendUtf8(out, ToUnicode(static_cast<unsigned char>(c)));
    return out;
}

std::string FromUtf8(std::string_view utf8, char replacement) { return ConvertUtf8(utf8, replacement).bytes; }

Converted ConvertUtf8(std::string_view utf8, char replacement)
{
    // Every character the code page has is already composed and a grapheme of its own, so only text
    // with a character it lacks is converted again grapheme by grapheme.
    Converted converted;
    std::string& out = converted.bytes;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        // A run of ASCII, most of any text, is the same bytes in the code page: it goes over whole
        // (five megabytes pasted from another program spent a twentieth of the paste here, a
        // character at a time).
        const auto ascii = std::find_if(utf8.begin() + static_cast<std::ptrdiff_t>(i), utf8.end(),
                                        [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
        const auto end = static_cast<std::size_t>(ascii - utf8.begin());
        out.append(utf8.substr(i, end - i));
        i = end;
        if (i == utf8.size())
            break;
        unsigned char byte = 0;
        if (!FromUnicode(DecodeUtf8(utf8, i), byte))
            return FromGraphemes(DecodeToQString(utf8), replacement);
        out += static_cast<char>(byte);
    }
    return converted;
}

QString ToQString(std::string_view bytes)
{
    // Filled in place: every clipboard flavour and every text that reaches Qt
    // comes through here, a cut of a whole script with millions of bytes, and
    // an append a character cost several times the conversion itself.
    QString out(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* to = out.data();
    for (char c : bytes) {
        // ToUnicode's test written out here, where the compiler keeps it in the loop.
        const auto byte = static_cast<unsigned char>(c);
        *to++ = QChar(static_cast<char16_t>(byte >= 0x80 && byte < 0xA0 ? kHighTable[byte - 0x80] : byte));
    }
    return out;
}

std::string FromQString(const QString& text, char replacement) { return ConvertQString(text, replacement).bytes; }

Converted ConvertQString(const QString& text, char replacement)
{
    Converted converted;
    converted.bytes.reserve(static_cast<std::size_t>(text.size()));
    if (AppendHeld(text, converted.bytes))
        return converted;
    return FromGraphemes(text, replacement);
}

std::size_t Utf8Size(QStringView text)
{
    std::size_t size = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        if (unit < 0x80) {
            size += 1;
        } else if (unit < 0x800) {
            size += 2;
        } else if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            size += 4;
            ++i;
        } else {
            size += 3; // a lone surrogate travels as U+FFFD
        }
    }
    return size;
}

} // namespace cp1252
