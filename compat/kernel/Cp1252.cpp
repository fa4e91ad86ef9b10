// Windows-1252 conversion tables.
#include "Cp1252.h"

#include <QList>
#include <array>
#include <unordered_map>
#include <vector>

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

// Code points come as char32_t (decoded UTF-8) or as the unsigned integers Qt gives.
// Converts code points one byte each; `lacking` counts those the code page has no byte for.
template <class CodePoint>
void AppendConverted(const CodePoint* points, std::size_t count, char replacement, std::string& out, std::size_t& lacking)
{
    for (std::size_t i = 0; i < count; ++i) {
        unsigned char byte = 0;
        if (FromUnicode(static_cast<char32_t>(points[i]), byte)) {
            out += static_cast<char>(byte);
        } else {
            out += replacement;
            ++lacking;
        }
    }
}

// Text from outside may spell an accented letter as a base letter and a combining mark (e and
// U+0301) where the code page has only the composed letter (é): composed first (NFC), it converts.
// Composition works on a letter and the marks that follow it, so it is done one such cluster at a
// time, and only where the cluster holds a character the code page lacks. Composing can also
// expand (U+0958 and U+0344 become two characters each, both lacking): a cluster's composed form is
// taken only when it lacks fewer characters than the cluster as it came, and is no longer, so each
// character the code page cannot hold stays one replacement byte.
template <class CodePoint>
void AppendComposed(const CodePoint* points, std::size_t count, char replacement, std::string& out)
{
    std::string asCame;
    std::string composed;
    for (std::size_t begin = 0; begin < count;) {
        std::size_t end = begin + 1;
        while (end < count && QChar::combiningClass(static_cast<char32_t>(points[end])) != 0)
            ++end;
        asCame.clear();
        std::size_t lacking = 0;
        AppendConverted(points + begin, end - begin, replacement, asCame, lacking);
        if (lacking > 0) {
            const std::u32string cluster(points + begin, points + end);
            const auto normal =
                QString::fromUcs4(cluster.data(), static_cast<qsizetype>(cluster.size()))
                    .normalized(QString::NormalizationForm_C)
                    .toUcs4();
            composed.clear();
            std::size_t lackingComposed = 0;
            AppendConverted(normal.constData(), static_cast<std::size_t>(normal.size()), replacement, composed,
                            lackingComposed);
            if (lackingComposed < lacking && composed.size() <= asCame.size())
                asCame.swap(composed);
        }
        out += asCame;
        begin = end;
    }
}

// Every character the code page has is already composed, so only text with a character it lacks
// can compose differently: that text alone is converted again cluster by cluster.
template <class CodePoint>
std::string FromCodePoints(const CodePoint* points, std::size_t count, char replacement)
{
    std::string out;
    out.reserve(count);
    std::size_t lacking = 0;
    AppendConverted(points, count, replacement, out, lacking);
    if (lacking == 0)
        return out;
    out.clear();
    AppendComposed(points, count, replacement, out);
    return out;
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

std::string FromUtf8(std::string_view utf8, char replacement)
{
    std::vector<char32_t> points;
    points.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();)
        points.push_back(DecodeUtf8(utf8, i));
    return FromCodePoints(points.data(), points.size(), replacement);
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

std::string FromQString(const QString& text, char replacement)
{
    const auto points = text.toUcs4();
    return FromCodePoints(points.constData(), static_cast<std::size_t>(points.size()), replacement);
}

} // namespace cp1252
