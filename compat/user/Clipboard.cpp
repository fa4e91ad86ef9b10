// The system clipboard as Windows offers it, on QClipboard.
#include "Clipboard.h"

#include "Cp1252.h"
#include "GuiApplication.h"
#include "X11ClipboardTransfer.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>
#include <QUrl>
#include <QVariant>
#include <map>
#include <memory>
#include <utility>
#include <vector>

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

// One format's data: made when first asked for, or there from the start.
class ClipboardPiece {
public:
    explicit ClipboardPiece(QVariant value) : mValue(std::move(value)), mRendered(true) {}
    explicit ClipboardPiece(std::function<QVariant()> render) : mRender(std::move(render)) {}

    const QVariant& Value()
    {
        if (!mRendered) {
            mRendered = true;
            mValue = Render();
            mRender = nullptr; // lets go of what it rendered from
        }
        return mValue;
    }

private:
    // Qt asks from its event loop (another program's request), where nothing may throw.
    QVariant Render() const
    {
        try {
            return mRender();
        } catch (...) {
            return QVariant(QByteArray());
        }
    }

    std::function<QVariant()> mRender;
    QVariant mValue;
    bool mRendered = false;
};

// The clipboard content this layer sets: its formats, each rendered at the first read.
class ClipboardMimeData : public QMimeData {
public:
    // What the source holds: this class's pieces shared as they are, rendered or not;
    // another program's data copied.
    static ClipboardMimeData* CopyOf(const QMimeData* source)
    {
        auto* copy = new ClipboardMimeData;
        if (const auto* ours = dynamic_cast<const ClipboardMimeData*>(source))
            copy->mPieces = ours->mPieces;
        else if (source) {
            for (const QString& type : source->formats())
                copy->Put(type, std::make_shared<ClipboardPiece>(QVariant(source->data(type))));
        }
        return copy;
    }

    void Put(const QString& type, std::shared_ptr<ClipboardPiece> piece)
    {
        for (auto& [held, existing] : mPieces) {
            if (held == type) {
                existing = std::move(piece);
                return;
            }
        }
        mPieces.emplace_back(type, std::move(piece));
    }

    QStringList formats() const override
    {
        QStringList types;
        for (const auto& piece : mPieces)
            types.append(piece.first);
        return types;
    }

    bool hasFormat(const QString& type) const override { return Find(type) != nullptr; }

protected:
    QVariant retrieveData(const QString& type, QMetaType) const override
    {
        ClipboardPiece* piece = Find(type);
        return piece ? piece->Value() : QVariant();
    }

private:
    ClipboardPiece* Find(const QString& type) const
    {
        for (const auto& [held, piece] : mPieces) {
            if (held == type)
                return piece.get();
        }
        return nullptr;
    }

    std::vector<std::pair<QString, std::shared_ptr<ClipboardPiece>>> mPieces;
};

const QString& PlainTextType()
{
    static const QString type = QStringLiteral("text/plain");
    return type;
}

// The MIME type a format travels under: plain text for the text format; empty for an unknown number.
QString TypeOf(unsigned format)
{
    return format == CF_TEXT ? PlainTextType() : MimeTypeOf(format);
}

// Text travels as Unicode (Qt hands UTF-8 to readers asking for bytes); formats as bytes.
QVariant ValueOf(unsigned format, const std::string& bytes)
{
    if (format == CF_TEXT)
        return QVariant(cp1252::ToQString(bytes));
    return QVariant(QByteArray::fromStdString(bytes));
}

bool HoldsFormatNow(QClipboard& clipboard, unsigned format)
{
    const QMimeData* data = clipboard.mimeData();
    if (!data)
        return false;
    if (format == CF_TEXT)
        return data->hasText();
    const QString type = MimeTypeOf(format);
    return !type.isEmpty() && data->hasFormat(type);
}

// What the clipboard holds, kept until Qt says it changed. On X11 each question asks the server
// who owns the clipboard (a round trip), and commands' states ask it on every idle pass; Qt
// learns of every new owner, this program or another, from the server (XFixes) and says so.
class HeldFormats : public QObject {
public:
    bool Holds(QClipboard& clipboard, unsigned format)
    {
        if (mClipboard != &clipboard) {
            if (mClipboard)
                QObject::disconnect(mClipboard, nullptr, this, nullptr);
            mClipboard = &clipboard;
            QObject::connect(&clipboard, &QClipboard::changed, this, [this](QClipboard::Mode mode) {
                if (mode == QClipboard::Clipboard)
                    Forget();
            });
            mAnswers.clear();
        }
        const auto found = mAnswers.find(format);
        if (found != mAnswers.end())
            return found->second;
        const bool holds = HoldsFormatNow(clipboard, format);
        mAnswers.emplace(format, holds);
        return holds;
    }

    void Forget() { mAnswers.clear(); }

private:
    QPointer<QClipboard> mClipboard;
    std::map<unsigned, bool> mAnswers;
};

HeldFormats& Held()
{
    static HeldFormats held;
    return held;
}

bool Put(unsigned format, std::shared_ptr<ClipboardPiece> piece)
{
    QClipboard* clipboard = SystemClipboard();
    if (!clipboard)
        return false;
    const QString type = TypeOf(format);
    if (type.isEmpty())
        return false;
    ClipboardMimeData* data = ClipboardMimeData::CopyOf(clipboard->mimeData());
    data->Put(type, std::move(piece));
    clipboard->setMimeData(data);
    Held().Forget();
    return true;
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
    return clipboard && Held().Holds(*clipboard, format);
}

bool SetClipboardData(unsigned format, const std::string& bytes)
{
    return Put(format, std::make_shared<ClipboardPiece>(ValueOf(format, bytes)));
}

bool SetClipboardDataLater(unsigned format, ClipboardRenderer render)
{
    if (!render)
        return false;
    return Put(format, std::make_shared<ClipboardPiece>(
                           [format, render = std::move(render)] { return ValueOf(format, render()); }));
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

namespace {

// Another program's data of the format in one transfer over X11; nothing where there is no X11.
std::optional<TakenClipboardData> TakeFromOtherProgram(unsigned format, std::size_t maxBytes)
{
    using Outcome = X11ClipboardTransfer::Outcome;
    bool latin1 = false;
    std::optional<X11ClipboardTransfer> transfer =
        TakeX11Clipboard(format == CF_TEXT ? "UTF8_STRING" : MimeTypeOf(format).toStdString(), maxBytes);
    if (transfer && format == CF_TEXT && transfer->outcome == Outcome::Refused) {
        // An owner of older ways offers Latin-1 text only.
        transfer = TakeX11Clipboard("STRING", maxBytes);
        latin1 = true;
    }
    if (!transfer)
        return std::nullopt;
    TakenClipboardData taken;
    switch (transfer->outcome) {
    case Outcome::Taken:
        taken.result = ClipboardTake::Taken;
        if (format != CF_TEXT)
            taken.bytes = std::move(transfer->bytes);
        else if (latin1)
            taken.bytes = cp1252::FromQString(QString::fromLatin1(transfer->bytes));
        else
            taken.bytes = cp1252::FromUtf8(transfer->bytes);
        break;
    case Outcome::TooLarge:
        taken.result = ClipboardTake::TooLarge;
        break;
    case Outcome::Refused:
    case Outcome::NoAnswer:
        taken.result = ClipboardTake::NotGiven;
        break;
    }
    return taken;
}

} // namespace

TakenClipboardData TakeClipboardData(unsigned format, std::size_t maxBytes)
{
    if (!IsClipboardFormatAvailable(format))
        return {};
    // This program's own data is at hand; another's is taken where the window system hands it over.
    if (!SystemClipboard()->ownsClipboard()) {
        if (std::optional<TakenClipboardData> taken = TakeFromOtherProgram(format, maxBytes))
            return std::move(*taken);
    }
    TakenClipboardData taken;
    const std::optional<std::size_t> size = GetClipboardDataSize(format);
    if (size && *size > maxBytes) {
        taken.result = ClipboardTake::TooLarge;
        return taken;
    }
    if (std::optional<std::string> bytes = GetClipboardData(format)) {
        taken.result = ClipboardTake::Taken;
        taken.bytes = std::move(*bytes);
    }
    return taken;
}

bool EmptyClipboard()
{
    QClipboard* clipboard = SystemClipboard();
    if (!clipboard)
        return false;
    clipboard->clear();
    Held().Forget();
    return true;
}

std::string GetClipboardFormatMimeType(unsigned format)
{
    return TypeOf(format).toStdString();
}

} // namespace user
