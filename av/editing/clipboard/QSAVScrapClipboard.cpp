// Copying a scrap to the system clipboard and taking one back, size-checked before it is read.
#include "QSAVScrapClipboard.h"

#include "Clipboard.h"
#include "QSAVPasteSteps.h"
#include "QSAVScrapFlavors.h"
#include "QSAVScrapText.h"
#include "QSException.h"
#include "QSMemObject.h"
#include "QSTransferWait.h"
#include "QWClipboard.h"

#include <functional>
#include <string>

namespace {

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

// A program that has just taken the clipboard may not have said yet what it holds: Paste is
// offered meanwhile, and waits for its answer, so that a quick Ctrl+V after the change is not
// refused as a command with nothing to paste.
bool ClipboardHasScrap()
{
    return Holds(GetAVScrapClipboardFormat()) || Holds(GetAVPlainTextFormat()) || QWClipboard::IsAnswerPending();
}

std::unique_ptr<QSAVScrapText> TakeScrapFromClipboard(std::size_t maxBytes)
{
    user::TakenClipboardData taken;
    QSTypeCode type = GetAVPlainTextFormat();
    {
        QSTransferWait wait(kWaitTitle, kWaitMessage);
        const std::function<bool()> keepWaiting = [&wait] { return wait.KeepWaiting(); };
        if (!QWClipboard::WaitForAnswer(keepWaiting))
            return nullptr; // the writer knows why nothing came
        const QSTypeCode native = GetAVScrapClipboardFormat();
        if (Holds(native))
            type = native;
        if (!Holds(type))
            return nullptr;
        taken = user::TakeClipboardData(static_cast<unsigned>(type.GetCode()), maxBytes, keepWaiting);
    }
    switch (taken.result) {
    case user::ClipboardTake::Absent:
    case user::ClipboardTake::Cancelled: // the writer knows why nothing came
        return nullptr;
    case user::ClipboardTake::TooLarge:
        throw QSAVScriptTooLarge(QSAVScriptTooLarge::Refusal::Clipboard);
    case user::ClipboardTake::NotGiven:
        throw QSException(kNotGivenMessage, 0);
    case user::ClipboardTake::Taken:
        break;
    }
    // The transfer's window has gone; the copies and the reading that follow are the paste's own work.
    QSAVPasteSteps().CountBytes(taken.bytes.size());
    const std::unique_ptr<QSMemObject> memory = QWClipboard::MemObjectOf(taken.bytes);
    std::string().swap(taken.bytes);
    auto scrap = std::make_unique<QSAVScrapText>();
    try {
        scrap->ReadFlavor(type, *memory);
    } catch (const QSAVScriptTooLarge&) {
        // More paragraphs than a script holds: refused as more bytes are, before any is made.
        throw QSAVScriptTooLarge(QSAVScriptTooLarge::Refusal::Clipboard);
    }
    scrap->SetLettersReplaced(taken.lettersReplaced);
    return scrap;
}
