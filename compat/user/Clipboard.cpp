// The system clipboard as Windows offers it, on QClipboard.
#include "Clipboard.h"

#include "Cp1252.h"
#include "GuiApplication.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>
#include <map>

namespace user {

namespace {

constexpr unsigned kFirstRegisteredFormat = 0xC000;

std::map<std::string, unsigned>& FormatsByName()
{
    static std::map<std::string, unsigned> formats;
    return formats;
}

QClipboard* SystemClipboard()
{
    return HasGuiApplication() ? QGuiApplication::clipboard() : nullptr;
}

// The MIME type a registered format travels under; empty for an unknown number.
QString MimeTypeOf(unsigned format)
{
    for (const auto& [name, number] : FormatsByName()) {
        if (number == format)
            return QStringLiteral("application/x-tavrin-format;name=") +
                   QString::fromLatin1(QUrl::toPercentEncoding(cp1252::ToQString(name)));
    }
    return {};
}

QMimeData* CopyOf(const QMimeData* source)
{
    auto* copy = new QMimeData;
    if (!source)
        return copy;
    for (const QString& type : source->formats())
        copy->setData(type, source->data(type));
    return copy;
}

} // namespace

unsigned RegisterClipboardFormat(const std::string& name)
{
    if (name.empty())
        return 0;
    auto& formats = FormatsByName();
    const auto found = formats.find(name);
    if (found != formats.end())
        return found->second;
    const unsigned number = kFirstRegisteredFormat + static_cast<unsigned>(formats.size());
    formats.emplace(name, number);
    return number;
}

bool IsClipboardFormatAvailable(unsigned format)
{
    QClipboard* clipboard = SystemClipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    if (!data)
        return false;
    if (format == CF_TEXT)
        return data->hasText();
    const QString type = MimeTypeOf(format);
    return !type.isEmpty() && data->hasFormat(type);
}

bool SetClipboardData(unsigned format, const std::string& bytes)
{
    QClipboard* clipboard = SystemClipboard();
    if (!clipboard)
        return false;
    const QString type = format == CF_TEXT ? QString() : MimeTypeOf(format);
    if (format != CF_TEXT && type.isEmpty())
        return false;
    QMimeData* data = CopyOf(clipboard->mimeData());
    if (format == CF_TEXT)
        data->setText(cp1252::ToQString(bytes));
    else
        data->setData(type, QByteArray::fromStdString(bytes));
    clipboard->setMimeData(data);
    return true;
}

std::optional<std::string> GetClipboardData(unsigned format)
{
    if (!IsClipboardFormatAvailable(format))
        return std::nullopt;
    const QMimeData* data = SystemClipboard()->mimeData();
    if (format == CF_TEXT)
        return cp1252::FromQString(data->text());
    return data->data(MimeTypeOf(format)).toStdString();
}

std::optional<std::size_t> GetClipboardDataSize(unsigned format)
{
    if (!IsClipboardFormatAvailable(format))
        return std::nullopt;
    const QMimeData* data = SystemClipboard()->mimeData();
    if (format == CF_TEXT)
        return static_cast<std::size_t>(data->text().size());
    return static_cast<std::size_t>(data->data(MimeTypeOf(format)).size());
}

bool EmptyClipboard()
{
    QClipboard* clipboard = SystemClipboard();
    if (!clipboard)
        return false;
    clipboard->clear();
    return true;
}

} // namespace user
