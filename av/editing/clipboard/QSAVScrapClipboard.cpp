// Copying a scrap to the system clipboard and taking one back, size-checked before it is read.
#include "QSAVScrapClipboard.h"

#include "Clipboard.h"
#include "QSAVScrapFlavors.h"
#include "QSAVScrapText.h"
#include "QSException.h"
#include "QSMemObject.h"
#include "QSTransferWait.h"
#include "QWClipboard.h"

#include <string>

namespace {

constexpr char kTooLargeMessage[] = "The clipboard holds too much data to paste.";
constexpr char kNotGivenMessage[] = "Nothing could be pasted: the program holding the clipboard did not hand its data over.";
constexpr char kWaitTitle[] = "Paste";
constexpr char kWaitMessage[] = "Waiting for the program holding the clipboard to hand its data over.";

void WriteFlavor(const QSAVScrapText& scrap, const QSTypeCode& type, QSMemObject& memory)
{
    scrap.WriteFlavor(type, memory);
    // Qt carries text without the C terminator the plain-text image ends with.
    if (type.GetCode() == kAVPlainTextFormat && memory.GetSize() > 0)
        memory.SetSize(memory.GetSize() - 1);
}

// Writing a whole script's flavours costs as much as cutting it: they are written only
// when something reads the clipboard, from the scrap the clipboard now shares.
void PutFlavor(const std::shared_ptr<const QSAVScrapText>& scrap, const QSTypeCode& type)
{
    QWClipboard::PutLater(type, [scrap, type](QSMemObject& memory) { WriteFlavor(*scrap, type, memory); });
}

bool Holds(const QSTypeCode& type) { return QWClipboard::HasFormat(type); }

} // namespace

void PutScrapOnClipboard(std::shared_ptr<const QSAVScrapText> scrap)
{
    QWClipboard::Empty();
    PutFlavor(scrap, GetAVScrapClipboardFormat());
    PutFlavor(scrap, GetAVPlainTextFormat());
}

bool ClipboardHasScrap() { return Holds(GetAVScrapClipboardFormat()) || Holds(GetAVPlainTextFormat()); }

std::unique_ptr<QSAVScrapText> TakeScrapFromClipboard(std::size_t maxBytes)
{
    const QSTypeCode native = GetAVScrapClipboardFormat();
    const QSTypeCode type = Holds(native) ? native : GetAVPlainTextFormat();
    if (!Holds(type))
        return nullptr;
    user::TakenClipboardData taken;
    {
        QSTransferWait wait(kWaitTitle, kWaitMessage);
        taken = user::TakeClipboardData(static_cast<unsigned>(type.GetCode()), maxBytes,
                                        [&wait] { return wait.KeepWaiting(); });
    }
    switch (taken.result) {
    case user::ClipboardTake::Absent:
    case user::ClipboardTake::Cancelled: // the writer knows why nothing came
        return nullptr;
    case user::ClipboardTake::TooLarge:
        throw QSException(kTooLargeMessage, 0);
    case user::ClipboardTake::NotGiven:
        throw QSException(kNotGivenMessage, 0);
    case user::ClipboardTake::Taken:
        break;
    }
    const std::unique_ptr<QSMemObject> memory = QWClipboard::MemObjectOf(taken.bytes);
    std::string().swap(taken.bytes);
    auto scrap = std::make_unique<QSAVScrapText>();
    try {
        scrap->ReadFlavor(type, *memory);
    } catch (const QSAVScriptTooLarge&) {
        // More paragraphs than a script holds: refused as more bytes are, before any is made.
        throw QSException(kTooLargeMessage, 0);
    }
    return scrap;
}
