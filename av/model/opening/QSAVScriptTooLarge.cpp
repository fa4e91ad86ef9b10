// The limits every way a script is made or grows keeps to, and the refusal of what goes beyond them.
#include "QSAVScriptTooLarge.h"

#include "QSAVConstants.h"
#include "QSAVDataMgr.h"
#include "QSAVDocument.h"
#include "QSFileStream.h"
#include "QSNamedValue.h"
#include "QSXMLSizeStream.h"

#include <cerrno>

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

// The level of a paragraph in a script's file: the root's "ScriptData", its "DataItemList", the items.
constexpr std::int32_t kDataItemLevel = 3;

} // namespace

QSAVScriptTooLarge::QSAVScriptTooLarge() : QSException("The file is too large to open as a script.", 0) {}

QSAVScriptTooLarge::~QSAVScriptTooLarge() = default;

void QSAVScriptTooLarge::CheckFileSize(const QSFileStream& file, std::int64_t maxBytes)
{
    const std::int32_t size = file.GetSize();
    if (size < 0 || size > maxBytes)
        throw QSAVScriptTooLarge();
}

bool QSAVScriptTooLarge::IsTooLargeFailure(const QSException& failure)
{
    if (dynamic_cast<const QSAVScriptTooLarge*>(&failure))
        return true;
    const auto* file = dynamic_cast<const QSFileException*>(&failure);
    return file && file->GetCode() == EFBIG;
}

void QSAVScriptTooLarge::CheckParagraphCount(std::int64_t paragraphs)
{
    if (paragraphs > kAVMaxScriptParagraphs)
        throw QSAVScriptTooLarge();
}

void QSAVScriptTooLarge::CheckStoredElements(std::int64_t elements, std::int32_t depth, std::int64_t names)
{
    if (elements > kAVMaxStoredElements || depth > kAVMaxStoredDepth || names > kAVMaxStoredNames)
        throw QSAVScriptTooLarge();
}

std::int64_t QSAVScriptTooLarge::StoredBytes(QSAVDocument& document)
{
    QSXMLSizeStream counter;
    document.WriteToStream(counter);
    return counter.GetFileSize(kAVDocumentRootElement);
}

void QSAVScriptTooLarge::CheckStoredBytes(std::int64_t bytes)
{
    if (bytes > kAVMaxDocumentFileBytes)
        throw QSAVScriptTooLarge();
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
    QSXMLSizeStream stored;
    stored.MeasureLargestAt(kDataItemLevel);
    document.WriteToStream(stored);
    std::int64_t splits = 1;
    auto& items = const_cast<QSAVDataMgr&>(added);
    for (QSAVDataItemHandle item = items.GetItemAt(0); item.IsValid(); item = item.Next())
        splits += IsAVBodyElement(item.GetType()) || item.GetType().empty() ? 0 : 1;
    return stored.GetFileSize(kAVDocumentRootElement) + StoredBytesAdded(added) +
           splits * (stored.GetLargest() + kPastedItemGrowth);
}

bool QSAVScriptTooLarge::HoldsMore(QSAVDocument& document, const QSAVDataMgr& added)
{
    if (added.GetItemCount() == 0)
        return true;
    if (document.GetDataMgr().GetItemCount() + std::int64_t{added.GetItemCount()} > kAVMaxScriptParagraphs)
        return false;
    return StoredBytesWith(document, added) <= kAVMaxDocumentFileBytes;
}
