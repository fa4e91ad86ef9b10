// The limits every way a script is made or grows keeps to, every decision on them, and the refusal of what goes beyond them.
#include "QSAVScriptTooLarge.h"

#include "QSAVConstants.h"
#include "QSAVDataMgr.h"
#include "QSAVDocument.h"
#include "QSFileStream.h"
#include "QSMemObject.h"
#include "QSNamedValue.h"
#include "QSXMLSizeStream.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <stdexcept>

namespace {

// A pasted item is measured as the scrap holds it; where it goes in, it may
// take more. Its number in the list and its identity may have more digits
// (up to the script's most paragraphs, twice in its tags, and the largest
// identity); it may become another element ("" of plain text becomes a body
// element of one letter, which an empty element's tag lacks) and lose its
// scene; and its paragraph description becomes the new paragraph's (a
// description of the fewest digits and every flag "true" is a few bytes short
// of it).
constexpr std::int64_t kNumberDigits = 6;
constexpr std::int64_t kIdentityDigits = 10;
constexpr std::int64_t kElementBytes = 8;
constexpr std::int64_t kSceneBytes = 1;
constexpr std::int64_t kParagraphDescriptionBytes = 16;
constexpr std::int64_t kPastedItemGrowth = 2 * (kNumberDigits - 1) + (kIdentityDigits - 1) + kElementBytes + kSceneBytes +
                                           kParagraphDescriptionBytes;
static_assert(kAVMaxScriptParagraphs < 1000000, "the numbers of a script's paragraphs have six digits at most");

// The memory a writing is counted in: it keeps nothing, and only appends.
class CountingMemory : public QSMemObject {
public:
    void Write(const void*, std::int32_t count) override { mWritten += count > 0 ? count : 0; }
    std::int32_t Read(void*, std::int32_t) override { throw std::logic_error("a counted writing is write-only"); }
    bool IsAtEnd() const override { return true; }
    std::int32_t GetPosition() const override { return Position(); }
    void SetPosition(std::int32_t position) override
    {
        if (position != Position())
            throw std::logic_error("a counted writing only appends");
    }
    std::int32_t GetSize() const override { return Position(); }
    void SetSize(std::int32_t) override {}
    void TruncateAtPosition() override {}
    void DeleteAtPosition(std::int32_t) override { throw std::logic_error("a counted writing only appends"); }
    void InsertAtPosition(const void*, std::int32_t) override { throw std::logic_error("a counted writing only appends"); }

    std::int64_t GetWritten() const { return mWritten; }

private:
    // Past the 32-bit positions of the streams the writing goes on being counted.
    std::int32_t Position() const { return static_cast<std::int32_t>(std::min<std::int64_t>(mWritten, INT32_MAX)); }

    std::int64_t mWritten = 0;
};

} // namespace

QSAVScriptTooLarge::QSAVScriptTooLarge(Refusal refusal) : QSException(MessageOf(refusal), 0), mRefusal(refusal) {}

QSAVScriptTooLarge::~QSAVScriptTooLarge() = default;

std::string QSAVScriptTooLarge::MessageOf(Refusal refusal)
{
    switch (refusal) {
    case Refusal::Open:
        break;
    case Refusal::Save:
        return "The script is too large to save into a file that opens again.";
    case Refusal::Paste:
        return "With what is pasted the script would be too large to save and open again.";
    case Refusal::Drop:
        return "With what is dropped the script would be too large to save and open again.";
    case Refusal::Clipboard:
        return "The clipboard holds too much data to paste.";
    case Refusal::DraggedText:
        return "The dragged text is too large to drop.";
    }
    return "The file is too large to open as a script.";
}

std::int64_t QSAVScriptTooLarge::MaxFileBytes(QSAVScriptFileKind kind)
{
    switch (kind) {
    case QSAVScriptFileKind::RTF:
        return kAVMaxRTFFileBytes;
    case QSAVScriptFileKind::PlainText:
        return kAVMaxPlainTextFileBytes;
    case QSAVScriptFileKind::Document:
    case QSAVScriptFileKind::FileConverter:
        break;
    }
    return kAVMaxDocumentFileBytes;
}

void QSAVScriptTooLarge::CheckFileSize(const QSFileStream& file, std::int64_t maxBytes)
{
    const std::int32_t size = file.GetSize();
    if (size < 0 || size > maxBytes)
        throw QSAVScriptTooLarge(Refusal::Open);
}

bool QSAVScriptTooLarge::IsTooLargeFailure(const QSException& failure)
{
    if (const auto* refused = dynamic_cast<const QSAVScriptTooLarge*>(&failure))
        return refused->GetRefusal() == Refusal::Open;
    const auto* file = dynamic_cast<const QSFileException*>(&failure);
    return file && file->GetCode() == EFBIG;
}

bool QSAVScriptTooLarge::HoldsParagraphs(std::int64_t paragraphs) { return paragraphs <= kAVMaxScriptParagraphs; }

void QSAVScriptTooLarge::CheckParagraphCount(std::int64_t paragraphs, Refusal refusal)
{
    if (!HoldsParagraphs(paragraphs))
        throw QSAVScriptTooLarge(refusal);
}

std::int64_t QSAVScriptTooLarge::StoredBytes(QSAVDocument& document)
{
    QSXMLSizeStream frame;
    document.WriteFrameToStream(frame);
    return frame.GetFileSize(kAVDocumentRootElement) + document.GetDataMgr().GetStoredItemSize().bytes;
}

std::int64_t QSAVScriptTooLarge::CountStoredBytes(QSAVDocument& document)
{
    QSXMLSizeStream counter;
    document.WriteToStream(counter);
    return counter.GetFileSize(kAVDocumentRootElement);
}

void QSAVScriptTooLarge::CheckStoredBytes(std::int64_t bytes)
{
    if (bytes > kAVMaxDocumentFileBytes)
        throw QSAVScriptTooLarge(Refusal::Open);
}

void QSAVScriptTooLarge::CheckStoredSize(QSAVDocument& document) { CheckStoredBytes(StoredBytes(document)); }

std::int64_t QSAVScriptTooLarge::StoredBytesAdded(const QSAVDataMgr& added)
{
    // The items as a script's data, their frame counted too: a few bytes over.
    QSXMLSizeStream counter;
    WriteNamedObject(counter, "ScriptData", added);
    std::int64_t bytes = counter.GetFileSize(kAVDocumentRootElement) + kPastedItemGrowth * added.GetItemCount();
    // An item that starts a scene in an element other than Video goes in after a Video paragraph of its own.
    auto& items = const_cast<QSAVDataMgr&>(added);
    for (QSAVDataItemHandle item = items.GetItemAt(0); item.IsValid(); item = item.Next()) {
        if (item.IsSceneSeparator() && item.GetType() != kAVElementVideo)
            bytes += kAVMinStoredParagraphBytes + kPastedItemGrowth;
    }
    return bytes;
}

std::int64_t QSAVScriptTooLarge::StoredBytesWith(QSAVDocument& document, const QSAVDataMgr& added)
{
    // Where the items go in, a paragraph may be split in two (the first of whole paragraphs
    // pasted inside one), or text put into one parts its formatting in two (each item that goes
    // in as text, as those of the header do): each adds no more than that paragraph took before,
    // and none took more than the largest.
    std::int64_t splits = 1;
    auto& items = const_cast<QSAVDataMgr&>(added);
    for (QSAVDataItemHandle item = items.GetItemAt(0); item.IsValid(); item = item.Next())
        splits += IsAVBodyElement(item.GetType()) || item.GetType().empty() ? 0 : 1;
    const std::int64_t largest = document.GetDataMgr().GetStoredItemSize().largest;
    return StoredBytes(document) + StoredBytesAdded(added) + splits * (largest + kPastedItemGrowth);
}

bool QSAVScriptTooLarge::HoldsMore(QSAVDocument& document, const QSAVDataMgr& added)
{
    if (added.GetItemCount() == 0)
        return true;
    if (!HoldsParagraphs(document.GetDataMgr().GetItemCount() + std::int64_t{added.GetItemCount()}))
        return false;
    return StoredBytesWith(document, added) <= kAVMaxDocumentFileBytes;
}

void QSAVScriptTooLarge::CheckAdding(QSAVDocument& document, const QSAVDataMgr& added, Refusal refusal)
{
    if (!HoldsMore(document, added))
        throw QSAVScriptTooLarge(refusal);
}

void QSAVScriptTooLarge::CheckSave(QSAVDocument& document)
{
    // Every way a script grows keeps it within what its file may hold; one grown past it anyway
    // (typed, replaced) is not written into a file the program would refuse to open.
    if (StoredBytes(document) > kAVMaxDocumentFileBytes)
        throw QSAVScriptTooLarge(Refusal::Save);
}

void QSAVScriptTooLarge::CheckExport(QSAVDocument& document, QSAVScriptFileKind kind, const Writing& write)
{
    // Each writer makes at most one paragraph of its file for a paragraph of the script, with no
    // more text than it holds and without its formatting: a script within the limit makes no
    // more paragraphs than a script holds. The readers of the other kinds read fewer bytes than
    // a script's file takes: the file itself is counted, as it will be written.
    CheckSave(document);
    if (kind == QSAVScriptFileKind::Document)
        return;
    CountingMemory counted;
    write(counted);
    if (counted.GetWritten() > MaxFileBytes(kind))
        throw QSAVScriptTooLarge(Refusal::Save);
}
