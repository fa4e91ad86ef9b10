// Drag and drop between the editing windows and other programs, over Qt's drag and drop.
#include "QWAVDesktopDrag.h"

#include "Clipboard.h"
#include "Cp1252.h"
#include "MDIFrame.h"
#include "QSAVScrapFlavors.h"
#include "QSAVScrapText.h"
#include "QSAVScriptTooLarge.h"
#include "QSAVWindowDragAndDrop.h"
#include "QSException.h"
#include "QSMemObject.h"
#include "QSTransferWait.h"
#include "QWClipboard.h"
#include "X11DropWatch.h"

#include <QByteArray>
#include <QMimeData>

#include <optional>
#include <utility>

namespace {

constexpr std::int32_t kGrowBy = 256;

// A drop of 33 MB of text took a minute and 1.3 GB (some 500,000 paragraphs),
// and more grows from there to gigabytes: another program's data is taken in
// up to what a paste takes.
std::string TooLargeToDrop() { return QSAVScriptTooLarge::MessageOf(QSAVScriptTooLarge::Refusal::DraggedText); }
constexpr char kNotGiven[] = "Nothing could be dropped: the program the text was dragged from did not hand it over.";
constexpr char kWaitTitle[] = "Drop";
constexpr char kWaitMessage[] = "Waiting for the program the text is dragged from to hand it over.";
constexpr auto kMaxBytes = static_cast<std::size_t>(kAVMaxTakenTextBytes);

unsigned NativeFormat() { return static_cast<unsigned>(GetAVScrapClipboardFormat().GetCode()); }

QString NativeMimeType() { return QString::fromStdString(user::GetClipboardFormatMimeType(NativeFormat())); }

// A scrap of another start's native flavour, or none when the bytes do not hold one.
std::unique_ptr<QSAVScrapText> ReadNativeScrap(const std::string& bytes)
{
    if (bytes.empty())
        return nullptr;
    auto scrap = std::make_unique<QSAVScrapText>();
    try {
        // Read as a paste reads another program's clipboard bytes.
        scrap->ReadFlavor(GetAVScrapClipboardFormat(), *QWClipboard::MemObjectOf(bytes));
    } catch (const QSException&) {
        return nullptr;
    }
    // The window it names belongs to another process: here it is no window.
    scrap->SetSourceWindow(nullptr);
    return scrap;
}

// The dropped data of the format: from the other program itself where its drop came by X11, asked
// for with the drop's time, else from the drag's data, which Qt reads whole; both measured alike,
// text as UTF-8. Qt's reader answers a source that sent nothing with no text: nothing was given.
user::TakenClipboardData TakeFormat(unsigned format, const QMimeData& data, std::optional<unsigned long> dropTime,
                                    const user::TransferWait& wait)
{
    if (dropTime) {
        if (std::optional<user::TakenClipboardData> taken = user::TakeDroppedData(format, kMaxBytes, *dropTime, wait))
            return std::move(*taken);
    }
    user::TakenClipboardData taken;
    taken.result = user::ClipboardTake::TooLarge;
    if (format == user::CF_TEXT) {
        const QString text = data.text();
        if (text.isEmpty()) {
            taken.result = user::ClipboardTake::NotGiven;
            return taken;
        }
        if (cp1252::Utf8Size(text) > kMaxBytes)
            return taken;
        cp1252::Converted converted = cp1252::ConvertQString(text);
        taken.bytes = std::move(converted.bytes);
        taken.lettersReplaced = converted.replaced;
    } else {
        const QByteArray bytes = data.data(NativeMimeType());
        if (static_cast<std::size_t>(bytes.size()) > kMaxBytes)
            return taken;
        taken.bytes = bytes.toStdString();
    }
    taken.result = user::ClipboardTake::Taken;
    return taken;
}

} // namespace

QWAVDesktopDragSource::QWAVDesktopDragSource(const QMimeData& data)
    : mOffersScrap(data.hasFormat(NativeMimeType())), mOffersText(data.hasText())
{
}

QWAVDesktopDragSource::~QWAVDesktopDragSource() = default;

bool QWAVDesktopDragSource::TakeData(const QMimeData& data)
{
    // What was read while the text was dragged is what goes in: the source was told then whether
    // its move was welcome, and one that moves takes that answer for the outcome and may delete
    // its text, or quit, before the drop is carried out. Read again, the text could be withheld,
    // or the writer give up waiting for it, and be lost on both sides.
    if (mLookedAt && mRefusal.empty() && (mScrap || mHasText))
        return true;
    mScrap.reset();
    mHasText = false;
    mText.clear();
    mLettersReplaced = false;
    mRefusal.clear();
    mTaken = true;
    return ReadDropped(data);
}

bool QWAVDesktopDragSource::ReadDropped(const QMimeData& data)
{
    // Known only while the drop is being delivered: read before the wait lets events run.
    const std::optional<unsigned long> dropTime = user::DeliveredX11DropTime();
    QSTransferWait wait(kWaitTitle, kWaitMessage);
    const user::TransferWait keepWaiting = [&wait] { return wait.KeepWaiting(); };
    const Take scrap = mOffersScrap ? TakeScrap(data, dropTime, keepWaiting) : Take::NotThere;
    if (scrap != Take::NotThere)
        return scrap != Take::Cancelled;
    // Another start's scrap that does not read still has its text beside it.
    return !mOffersText || TakeText(data, dropTime, keepWaiting) != Take::Cancelled;
}

bool QWAVDesktopDragSource::LookAtData(const QMimeData& data)
{
    if (!mLookedAt) {
        mLookedAt = true;
        mTaken = true;
        // Asked for with the time of the position being delivered, by the program's own
        // reader: a source that does not hand it over is given up on within seconds, and
        // one that announces too much is refused unread. No wait window: the other
        // program holds the pointer while it drags, so nobody could press its Cancel.
        const std::optional<unsigned long> positionTime = user::DeliveredX11PositionTime();
        const Take scrap = mOffersScrap ? TakeScrap(data, positionTime, {}) : Take::NotThere;
        if (scrap == Take::NotThere && mOffersText)
            TakeText(data, positionTime, {});
    }
    return mRefusal.empty() && (mScrap || mHasText);
}

QWAVDesktopDragSource::Take QWAVDesktopDragSource::TakeScrap(const QMimeData& data,
                                                             std::optional<unsigned long> dropTime,
                                                             const user::TransferWait& wait)
{
    const user::TakenClipboardData taken = TakeFormat(NativeFormat(), data, dropTime, wait);
    switch (taken.result) {
    case user::ClipboardTake::Taken:
        mScrap = ReadNativeScrap(taken.bytes);
        return mScrap ? Take::Taken : Take::NotThere;
    case user::ClipboardTake::TooLarge:
        // Its text beside it would be a part of what was dragged.
        mRefusal = TooLargeToDrop();
        return Take::Refused;
    case user::ClipboardTake::NotGiven:
        mRefusal = kNotGiven;
        return Take::Refused;
    case user::ClipboardTake::Cancelled:
        return Take::Cancelled;
    case user::ClipboardTake::Absent:
        break;
    }
    return Take::NotThere;
}

QWAVDesktopDragSource::Take QWAVDesktopDragSource::TakeText(const QMimeData& data,
                                                            std::optional<unsigned long> dropTime,
                                                            const user::TransferWait& wait)
{
    user::TakenClipboardData taken = TakeFormat(user::CF_TEXT, data, dropTime, wait);
    switch (taken.result) {
    case user::ClipboardTake::Taken:
        // More paragraphs than a script holds are refused as more bytes are, before any is made.
        if (!QSAVScriptTooLarge::HoldsParagraphs(QSAVScrapText::CountPlainTextParagraphs(taken.bytes))) {
            mRefusal = TooLargeToDrop();
            return Take::Refused;
        }
        mHasText = true;
        mText = std::move(taken.bytes);
        mLettersReplaced = taken.lettersReplaced;
        return Take::Taken;
    case user::ClipboardTake::TooLarge:
        mRefusal = TooLargeToDrop();
        return Take::Refused;
    case user::ClipboardTake::NotGiven:
        mRefusal = kNotGiven;
        return Take::Refused;
    case user::ClipboardTake::Cancelled:
        return Take::Cancelled;
    case user::ClipboardTake::Absent:
        break;
    }
    return Take::NotThere;
}

bool QWAVDesktopDragSource::CarriesScript(const QMimeData& data)
{
    if (!mfc::MDIFrame::GetDroppedFiles(data).empty())
        return false;
    return data.hasText() || data.hasFormat(NativeMimeType());
}

std::vector<std::string> QWAVDesktopDragSource::GetFlavors()
{
    std::vector<std::string> flavors;
    if (mTaken ? mScrap != nullptr : mOffersScrap)
        flavors.push_back(GetScrapDragFlavorName());
    if (mTaken ? mHasText : mOffersText)
        flavors.push_back(GetTextFlavorName());
    return flavors;
}

// Before the drop the flavours hold nothing: no paragraph, no text.
std::unique_ptr<QSDragFlavorData> QWAVDesktopDragSource::GetFlavorData(const std::string& flavor)
{
    if (flavor == GetScrapDragFlavorName() && (mTaken ? mScrap != nullptr : mOffersScrap))
        return std::make_unique<QSDragFlavorValue<std::unique_ptr<QSAVScrapText>>>(
            mScrap ? std::make_unique<QSAVScrapText>(*mScrap) : std::make_unique<QSAVScrapText>());
    if (flavor == GetTextFlavorName() && (mTaken ? mHasText : mOffersText))
        return std::make_unique<QSDragFlavorValue<std::string>>(mText);
    return nullptr;
}

QMimeData* MakeDesktopDragData(const QSAVScrapText& scrap)
{
    auto* data = new QMimeData;
    data->setText(cp1252::ToQString(scrap.GetPlainText()));
    QSMemObject memory(0, kGrowBy);
    scrap.WriteFlavor(GetAVScrapClipboardFormat(), memory);
    data->setData(NativeMimeType(), QByteArray(memory.GetBytes(), memory.GetSize()));
    return data;
}
