// File names in text and in Qt strings: the carried form inside Windows-1252 text, and Qt's strings of paths.
#include "PathText.h"

#include "Cp1252.h"
#include "FolderListing.h"
#include "NativePath.h"
#include "PosixFile.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>

#include <optional>
#include <vector>

namespace kernel {
namespace {

constexpr char kNameStart = '\x90';
constexpr char kNameEnd = '\x9D';
constexpr char kHexDigits[] = "0123456789ABCDEF";

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The code page's text of a name when it gives the very same bytes back and
// cannot be taken for a carried name; none otherwise.
std::optional<std::string> PlainText(std::string_view name)
{
    std::string text = cp1252::FromUtf8(name);
    if (text.find_first_of(std::string_view("\x90\x9D", 2)) != std::string::npos || cp1252::ToUtf8(text) != name)
        return std::nullopt;
    return text;
}

// A carried name starting at the position (its start byte): the bytes it
// stands for and the position after its end byte; none when the text there is
// not one (it is then plain text).
std::optional<std::string> CarriedName(std::string_view text, std::size_t& position)
{
    const std::size_t end = text.find(kNameEnd, position + 1);
    if (end == std::string_view::npos || end == position + 1 || (end - position - 1) % 2 != 0)
        return std::nullopt;
    std::string bytes;
    for (std::size_t i = position + 1; i < end; i += 2) {
        const int high = HexValue(text[i]);
        const int low = HexValue(text[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes += static_cast<char>(high * 16 + low);
    }
    position = end + 1;
    return bytes;
}

// Walks the text: plain runs and carried names, each handed on as it comes.
template <typename Plain, typename Carried>
void WalkText(std::string_view text, Plain plain, Carried carried)
{
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] != kNameStart) {
            ++i;
            continue;
        }
        std::size_t after = i;
        const std::optional<std::string> name = CarriedName(text, after);
        if (!name) {
            ++i;
            continue;
        }
        plain(text.substr(runStart, i - runStart));
        carried(*name);
        i = runStart = after;
    }
    plain(text.substr(runStart));
}

// The one name of the folder that Qt shows as the part, or none.
std::optional<std::string> NameShownAs(const std::string& folder, const QString& part)
{
    std::vector<FolderEntry> entries;
    if (ListFolder(folder.empty() ? std::string(".") : folder, entries).Failed())
        return std::nullopt;
    std::optional<std::string> found;
    for (const FolderEntry& entry : entries) {
        if (PathToQString(entry.name) != part)
            continue;
        if (found)
            return std::nullopt;
        found = entry.name;
    }
    return found;
}

std::string Encoded(const QString& path)
{
    const QByteArray bytes = QFile::encodeName(path);
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace

QString PathToQString(std::string_view path)
{
    return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

std::string PathFromQString(const QString& path)
{
    const std::string encoded = Encoded(path);
    if (!path.contains(QChar::ReplacementCharacter) || PathExists(encoded))
        return encoded;
    std::string resolved;
    const QStringList parts = path.split(QLatin1Char(kPathSeparator));
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0)
            resolved += kPathSeparator;
        const QString& part = parts[i];
        const std::optional<std::string> name =
            part.contains(QChar::ReplacementCharacter) ? NameShownAs(resolved, part) : std::nullopt;
        resolved += name ? *name : Encoded(part);
    }
    return resolved;
}

std::string PathInText(std::string_view path)
{
    std::string text;
    text.reserve(path.size());
    for (std::size_t start = 0;;) {
        std::size_t end = path.find(kPathSeparator, start);
        const std::string_view name = path.substr(start, end == std::string_view::npos ? end : end - start);
        if (std::optional<std::string> plain = PlainText(name)) {
            text += *plain;
        } else {
            text += kNameStart;
            for (const char c : name) {
                const auto byte = static_cast<unsigned char>(c);
                text += kHexDigits[byte >> 4];
                text += kHexDigits[byte & 0x0F];
            }
            text += kNameEnd;
        }
        if (end == std::string_view::npos)
            return text;
        text += kPathSeparator;
        start = end + 1;
    }
}

std::string TypedTextInText(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return PathInText(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

std::string PathFromText(std::string_view text)
{
    std::string path;
    WalkText(
        text, [&path](std::string_view plain) { path += cp1252::ToUtf8(plain); },
        [&path](const std::string& name) { path += name; });
    return path;
}

QString TextToQString(std::string_view text)
{
    QString shown;
    WalkText(
        text, [&shown](std::string_view plain) { shown += cp1252::ToQString(plain); },
        [&shown](const std::string& name) { shown += PathToQString(name); });
    return shown;
}

} // namespace kernel
