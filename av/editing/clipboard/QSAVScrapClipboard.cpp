// Copying a scrap to the system clipboard and taking one back, size-checked before it is read.
#include "QSAVScrapClipboard.h"

#include "Clipboard.h"
#include "QSAVScrapFlavors.h"
#include "QSAVScrapText.h"
#include "QSException.h"
#include "QSMemObject.h"
#include "QWClipboard.h"

namespace {

constexpr char kTooLargeMessage[] = "The clipboard holds too much data to paste.";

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
    if (user::IsClipboardDataLargerThan(static_cast<unsigned>(type.GetCode()), maxBytes))
        throw QSException(kTooLargeMessage, 0);
    const std::unique_ptr<QSMemObject> memory = QWClipboard::GetMemObject(type);
    auto scrap = std::make_unique<QSAVScrapText>();
    scrap->ReadFlavor(type, *memory);
    return scrap;
}
