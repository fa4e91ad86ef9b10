// The system clipboard as Windows offers it, on QClipboard.
#include "Clipboard.h"

#include "Cp1252.h"
#include "GuiApplication.h"
#include "X11SelectionTransfer.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>
#include <QUrl>
#include <QVariant>
#include <algorithm>
#include <chrono>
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

// The X11 targets another program's text may come in, in the order they are asked for: UTF-8
// first, Latin-1 for owners of older ways, and owners that name only the MIME type.
const std::vector<std::string>& TextTargets()
{
    static const std::vector<std::string> targets = {"UTF8_STRING", "text/plain;charset=utf-8", "STRING",
                                                     "text/plain"};
    return targets;
}

bool IsLatin1Target(const std::string& target) { return target == "STRING"; }

// The targets to ask another program for the format, of those it offers when that is known.
std::vector<std::string> TargetsFor(unsigned format, const std::vector<std::string>* offered)
{
    std::vector<std::string> wanted;
    if (format == CF_TEXT)
        wanted = TextTargets();
    else if (const QString type = MimeTypeOf(format); !type.isEmpty())
        wanted.push_back(type.toStdString());
    if (offered) {
        wanted.erase(std::remove_if(wanted.begin(), wanted.end(),
                                    [&](const std::string& target) {
                                        return std::find(offered->begin(), offered->end(), target) == offered->end();
                                    }),
                     wanted.end());
    }
    return wanted;
}

// What the clipboard holds, kept until Qt says it changed. On X11 each question asks the server
// who owns the clipboard (a round trip), and commands' states ask it on every idle pass; Qt
// learns of every new owner, this program or another, from the server (XFixes) and says so.
// What another program holds is asked of it once, on a thread of its own, as soon as Qt tells of
// it: Qt asks it on the user-interface thread, again for each question while it has no answer,
// and an owner that does not answer held the program five seconds a question. Asked only when a
// command's state asked, a Ctrl+V right behind that question found it open and was refused.
class HeldFormats : public QObject {
public:
    // Nothing while another program has not said yet what it holds.
    std::optional<bool> Holds(QClipboard& clipboard, unsigned format)
    {
        Follow(clipboard);
        const auto found = mAnswers.find(format);
        if (found != mAnswers.end())
            return found->second;
        const std::optional<bool> holds =
            clipboard.ownsClipboard() ? std::optional<bool>(HoldsFormatNow(clipboard, format)) : AskOwner(clipboard, format);
        if (holds)
            mAnswers.emplace(format, *holds);
        return holds;
    }

    // Whether another program holds the clipboard and has not yet said what it holds.
    bool Pending(QClipboard& clipboard)
    {
        Follow(clipboard);
        if (mOwner == Owner::NotAsked && !clipboard.ownsClipboard())
            Ask();
        return mOwner == Owner::Asking;
    }

    // Waits for the answer of the program holding the clipboard, here on this thread: its answer
    // queued for the event loop would not run while a paste waits. False once the writer gives up.
    bool WaitForAnswer(QClipboard& clipboard, const TransferWait& wait)
    {
        // A wait that lets events run may hear of yet another owner, who is then asked.
        while (Pending(clipboard)) {
            if (mQuestion->WaitFor(kQuestionStep)) {
                Answered(mGeneration);
                break;
            }
            if (wait && !wait())
                return false;
        }
        return true;
    }

    // The targets the other program holding the clipboard offers, when it has said.
    const std::vector<std::string>* Offered() const { return mOwner == Owner::Answered ? &mOffered : nullptr; }

    void Forget()
    {
        mAnswers.clear();
        mQuestion.reset();
        mOwner = Owner::NotAsked;
        mOffered.clear();
        ++mGeneration;
    }

private:
    enum class Owner { NotAsked, Asking, Answered, Silent, NotOnX11 };

    static constexpr std::chrono::milliseconds kQuestionStep{40};

    void Follow(QClipboard& clipboard)
    {
        if (mClipboard == &clipboard)
            return;
        if (mClipboard)
            QObject::disconnect(mClipboard, nullptr, this, nullptr);
        mClipboard = &clipboard;
        QObject::connect(&clipboard, &QClipboard::changed, this, [this](QClipboard::Mode mode) {
            if (mode != QClipboard::Clipboard || !mClipboard)
                return;
            Forget();
            if (!mClipboard->ownsClipboard())
                Ask();
        });
        Forget();
    }

    std::optional<bool> AskOwner(QClipboard& clipboard, unsigned format)
    {
        switch (mOwner) {
        case Owner::NotAsked:
            Ask();
            return mOwner == Owner::NotOnX11 ? std::optional<bool>(HoldsFormatNow(clipboard, format)) : std::nullopt;
        case Owner::Asking:
            return std::nullopt;
        case Owner::Answered:
            return !TargetsFor(format, &mOffered).empty();
        case Owner::Silent:
            // Text may be there: a paste asks for it, and the writer learns why nothing comes.
            return format == CF_TEXT;
        case Owner::NotOnX11:
            return HoldsFormatNow(clipboard, format);
        }
        return false;
    }

    void Ask()
    {
        const unsigned generation = mGeneration;
        mQuestion = X11SelectionTransfer::Start({"CLIPBOARD", {"TARGETS"}, 0, 0}, [this, generation] {
            QMetaObject::invokeMethod(this, [this, generation] { Answered(generation); }, Qt::QueuedConnection);
        });
        mOwner = mQuestion ? Owner::Asking : Owner::NotOnX11;
    }

    // On the user-interface thread; the commands' states follow at the next idle pass.
    void Answered(unsigned generation)
    {
        if (generation != mGeneration || !mQuestion)
            return;
        X11Transfer answer = mQuestion->TakeResult();
        mQuestion.reset();
        mAnswers.clear();
        switch (answer.outcome) {
        case X11Transfer::Outcome::Taken:
            mOwner = Owner::Answered;
            mOffered = std::move(answer.offered);
            break;
        case X11Transfer::Outcome::Refused: // no owner, or none that says what it holds
            mOwner = Owner::Answered;
            mOffered.clear();
            break;
        case X11Transfer::Outcome::TooLarge:
        case X11Transfer::Outcome::NoAnswer:
            mOwner = Owner::Silent;
            break;
        }
    }

    QPointer<QClipboard> mClipboard;
    std::map<unsigned, bool> mAnswers;
    Owner mOwner = Owner::NotAsked;
    std::vector<std::string> mOffered;
    std::unique_ptr<X11SelectionTransfer> mQuestion;
    unsigned mGeneration = 0;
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
    // Until another program has said what it holds, its answer brings the question back.
    QClipboard* clipboard = SystemClipboard();
    return clipboard && Held().Holds(*clipboard, format).value_or(false);
}

bool IsClipboardAnswerPending()
{
    QClipboard* clipboard = SystemClipboard();
    return clipboard && Held().Pending(*clipboard);
}

bool WaitForClipboardAnswer(const TransferWait& wait)
{
    QClipboard* clipboard = SystemClipboard();
    return !clipboard || Held().WaitForAnswer(*clipboard, wait);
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

namespace {

// Text taken in, as the code page's bytes, telling whether letters it cannot hold were replaced.
void TakeText(TakenClipboardData& taken, cp1252::Converted text)
{
    taken.bytes = std::move(text.bytes);
    taken.lettersReplaced = text.replaced;
}

// The clipboard's data of the format, text converted to the code page; nothing when it is absent.
std::optional<TakenClipboardData> ClipboardBytes(unsigned format)
{
    if (!IsClipboardFormatAvailable(format))
        return std::nullopt;
    const QMimeData* data = SystemClipboard()->mimeData();
    TakenClipboardData taken;
    taken.result = ClipboardTake::Taken;
    if (format == CF_TEXT)
        TakeText(taken, cp1252::ConvertQString(data->text()));
    else
        taken.bytes = data->data(MimeTypeOf(format)).toStdString();
    return taken;
}

} // namespace

std::optional<std::string> GetClipboardData(unsigned format)
{
    std::optional<TakenClipboardData> taken = ClipboardBytes(format);
    return taken ? std::optional<std::string>(std::move(taken->bytes)) : std::nullopt;
}

std::optional<std::size_t> GetClipboardDataSize(unsigned format)
{
    if (!IsClipboardFormatAvailable(format))
        return std::nullopt;
    const QMimeData* data = SystemClipboard()->mimeData();
    if (format == CF_TEXT)
        return cp1252::Utf8Size(data->text());
    return static_cast<std::size_t>(data->data(MimeTypeOf(format)).size());
}

namespace {

constexpr std::chrono::milliseconds kWaitStep{40};

struct OtherProgramsData {
    bool cancelled = false;
    X11Transfer transfer;
};

// Another program's data from a selection, in one transfer on a thread of its own while this
// thread waits, as long as the writer lets it; nothing where there is no X11.
std::optional<OtherProgramsData> TakeFromOtherProgram(X11TransferRequest request, const TransferWait& wait)
{
    std::unique_ptr<X11SelectionTransfer> transfer = X11SelectionTransfer::Start(std::move(request));
    if (!transfer)
        return std::nullopt;
    OtherProgramsData taken;
    while (!transfer->WaitFor(kWaitStep)) {
        if (wait && !wait()) {
            taken.cancelled = true;
            return taken;
        }
    }
    taken.transfer = transfer->TakeResult();
    return taken;
}

// What the program takes of another program's data: text as Windows-1252, from the form its
// owner sent it in, and within the limit as the UTF-8 it would travel as.
TakenClipboardData Received(unsigned format, OtherProgramsData data, std::size_t maxBytes)
{
    using Outcome = X11Transfer::Outcome;
    TakenClipboardData taken;
    if (data.cancelled) {
        taken.result = ClipboardTake::Cancelled;
        return taken;
    }
    X11Transfer& transfer = data.transfer;
    switch (transfer.outcome) {
    case Outcome::Taken:
        if (format != CF_TEXT) {
            taken.bytes = std::move(transfer.bytes);
        } else if (IsLatin1Target(transfer.target)) {
            const std::size_t high = static_cast<std::size_t>(std::count_if(
                transfer.bytes.begin(), transfer.bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }));
            if (transfer.bytes.size() + high > maxBytes) {
                taken.result = ClipboardTake::TooLarge;
                return taken;
            }
            TakeText(taken, cp1252::ConvertQString(QString::fromLatin1(transfer.bytes)));
        } else {
            TakeText(taken, cp1252::ConvertUtf8(transfer.bytes));
        }
        taken.result = ClipboardTake::Taken;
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

TakenClipboardData TakeClipboardData(unsigned format, std::size_t maxBytes, const TransferWait& wait)
{
    // A paste while another program has not yet said what it holds asks it for the data at once.
    QClipboard* clipboard = SystemClipboard();
    if (!clipboard || !Held().Holds(*clipboard, format).value_or(true))
        return {};
    // This program's own data is at hand; another's is taken where the window system hands it over.
    if (!clipboard->ownsClipboard()) {
        if (std::optional<OtherProgramsData> data =
                TakeFromOtherProgram({"CLIPBOARD", TargetsFor(format, Held().Offered()), maxBytes, 0}, wait))
            return Received(format, std::move(*data), maxBytes);
    }
    TakenClipboardData taken;
    const std::optional<std::size_t> size = GetClipboardDataSize(format);
    if (size && *size > maxBytes) {
        taken.result = ClipboardTake::TooLarge;
        return taken;
    }
    if (std::optional<TakenClipboardData> bytes = ClipboardBytes(format))
        taken = std::move(*bytes);
    return taken;
}

std::optional<TakenClipboardData> TakeDroppedData(unsigned format, std::size_t maxBytes, unsigned long dropTime,
                                                  const TransferWait& wait)
{
    // Data announced too large is not read at all: the drop is over before the source would
    // wait for its next piece.
    X11TransferRequest request{"XdndSelection", TargetsFor(format, nullptr), maxBytes, dropTime};
    request.readRefusedToEnd = false;
    std::optional<OtherProgramsData> data = TakeFromOtherProgram(std::move(request), wait);
    if (!data || (!data->cancelled && data->transfer.outcome == X11Transfer::Outcome::Refused))
        return std::nullopt;
    return Received(format, std::move(*data), maxBytes);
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
