// The limits every way a script is made or grows keeps to, every decision on them, and the refusal of what goes beyond them.
#include "QSAVScriptTooLarge.h"

#include "QSAVConstants.h"
#include "QSAVDataMgr.h"
#include "QSAVDocument.h"
#include "QSAVElement.h"
#include "QSFileStream.h"
#include "QSMemObject.h"
#include "QSNamedValue.h"
#include "QSStringUtils.h"
#include "QSXMLSizeStream.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace {

// A pasted item is measured as the scrap holds it; where it goes in, it may
// take more. Its number in the list and its identity may have more digits
// (up to the script's most paragraphs, twice in its tags, and the largest
// identity); it may become another element ("" of plain text becomes a body
// element of one letter, which an empty element's tag lacks) and lose its
// scene; and its paragraph description becomes the new paragraph's (a
// description of the fewest digits and every flag "true" is a few bytes short
// of it). The scrap is measured as written, its identities as they stand.
constexpr std::int64_t kNumberDigits = 6;
constexpr std::int64_t kIdentityDigits = kAVWidestNumberBytes;
constexpr std::int64_t kElementBytes = 8;
constexpr std::int64_t kSceneBytes = 1;
constexpr std::int64_t kParagraphDescriptionBytes = 16;
constexpr std::int64_t kPastedItemGrowth = 2 * (kNumberDigits - 1) + (kIdentityDigits - 1) + kElementBytes + kSceneBytes +
                                           kParagraphDescriptionBytes;
static_assert(kAVMaxScriptParagraphs < 1000000, "the numbers of a script's paragraphs have six digits at most");

using ByteWidths = std::array<std::int64_t, 256>;

// The bytes each byte of a paragraph's text takes in a script's file: Windows-1252 written as
// escaped UTF-8, a control character as the space it becomes. Measured once, by the writer's own count.
const ByteWidths& StoredWidths()
{
    static const ByteWidths widths = [] {
        ByteWidths of{};
        for (std::size_t b = 0; b < of.size(); ++b)
            of[b] = QSXMLSizeStream::TextSize(ReplaceControlCharacters(std::string(1, static_cast<char>(b))));
        return of;
    }();
    return widths;
}

// The same for text that went through RTF: a byte may come back with its quotes straightened or in
// capitals (as a character's name is written), a tab as a space; each counted at the widest of these.
const ByteWidths& RTFWidths()
{
    static const ByteWidths widths = [] {
        const ByteWidths& stored = StoredWidths();
        ByteWidths of{};
        for (std::size_t b = 0; b < of.size(); ++b) {
            std::string straight(1, static_cast<char>(b));
            StraightenQuotes(straight);
            for (std::string form : {std::string(1, static_cast<char>(b)), straight}) {
                of[b] = std::max(of[b], stored[static_cast<unsigned char>(form[0])]);
                MakeUpper(form);
                of[b] = std::max(of[b], stored[static_cast<unsigned char>(form[0])]);
            }
        }
        of[static_cast<unsigned char>('\t')] = std::max(of[static_cast<unsigned char>('\t')], stored[' ']);
        return of;
    }();
    return widths;
}

std::int64_t TextBytes(const std::string& text, const ByteWidths& widths)
{
    std::int64_t bytes = 0;
    for (const char c : text)
        bytes += widths[static_cast<unsigned char>(c)];
    return bytes;
}

// The bytes an item of the element and scene flag, as a reader makes it (no formatting, metadata or
// paragraph description of its own), takes in a script's file but for its text and its number.
std::int64_t BareItemBytes(const std::string& element, bool scene)
{
    QSAVDataMgr made;
    made.AppendItem(QSAVDataItem(element, "x", scene));
    // The one item's number, "1", stands in both its tags.
    return made.GetStoredItemSize().largest - 2 - StoredWidths()['x'];
}

// The most an item a reader makes takes but for its text and number, whatever element it is.
std::int64_t WidestBareItemBytes()
{
    std::int64_t widest = 0;
    for (const char* element : {kAVElementVideo, "C", "P", "D", kAVElementHeaderLabel, kAVElementHeaderValue,
                                kAVElementHeader, kAVElementFooter}) {
        for (const bool scene : {false, true})
            widest = std::max(widest, BareItemBytes(element, scene));
    }
    return widest;
}

// The digits of a count as the list's "Size" holds it.
std::int64_t CountDigits(std::int64_t count) { return static_cast<std::int64_t>(std::to_string(count).size()); }

// What a reader of an export reads the file over: a new script's content (the built-in one,
// as a new script gets without a template), whole or but for its items.
struct NewContent {
    std::int64_t bytes = 0;
    std::int64_t items = 0;
    std::int64_t frameBytes = 0;
};

NewContent MeasureNewContent(QSAVDocument& document)
{
    QSAVDocument fresh(document.GetTextMetrics());
    fresh.Initialize(nullptr);
    NewContent content;
    content.bytes = QSAVScriptTooLarge::StoredBytes(fresh);
    content.items = fresh.GetDataMgr().GetItemCount();
    fresh.GetDataMgr().Clear();
    content.frameBytes = QSAVScriptTooLarge::StoredBytes(fresh);
    return content;
}

// The memory a writing is counted in: it keeps nothing, and only appends. For plain text it also
// counts what the text import makes of it: a paragraph a line, of the line's bytes.
class CountingMemory : public QSMemObject {
public:
    explicit CountingMemory(bool readsLines) : mReadsLines(readsLines) {}

    void Write(const void* bytes, std::int32_t count) override
    {
        if (count <= 0)
            return;
        mWritten += count;
        if (!mReadsLines)
            return;
        const ByteWidths& widths = StoredWidths();
        for (const char c : std::string_view(static_cast<const char*>(bytes), static_cast<std::size_t>(count))) {
            const bool end = c == '\r' || c == '\n';
            if (!end && !mInLine)
                ++mLines;
            mInLine = !end;
            if (!end)
                mTextBytes += widths[static_cast<unsigned char>(c)];
        }
    }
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
    std::int64_t GetLines() const { return mLines; }
    std::int64_t GetTextBytes() const { return mTextBytes; }

private:
    // Past the 32-bit positions of the streams the writing goes on being counted.
    std::int32_t Position() const { return static_cast<std::int32_t>(std::min<std::int64_t>(mWritten, INT32_MAX)); }

    bool mReadsLines;
    std::int64_t mWritten = 0;
    std::int64_t mLines = 0;
    std::int64_t mTextBytes = 0;
    bool mInLine = false;
};

// The paragraphs a text may part into where it is read back line by line.
std::int64_t LineBreaks(const std::string& text)
{
    return static_cast<std::int64_t>(std::count_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }));
}

// The script each reader makes of the document's export takes no more bytes than this, read over
// the new-document content. A File Converter file holds a record for each paragraph with text, its
// element and text as they are, and is read over the new content's header, footer and detailed
// header. A text file makes a Video paragraph of each line, with the header items a script needs.
// An RTF file makes a paragraph of each line of its four body elements, and its detailed header a
// row of blank-padded pairs, read with the header items a script needs; its cells may come back in
// capitals and with the parentheses and colon around them.
std::int64_t ReadBackOf(QSAVDocument& document, QSAVScriptFileKind kind, const CountingMemory& counted)
{
    const NewContent content = MeasureNewContent(document);
    // The header, footer and two pairs of detailed-header items the text and RTF readers complete a script with.
    constexpr std::int64_t kCompletingItems = 6;
    QSAVDataMgr& data = document.GetDataMgr();
    if (kind == QSAVScriptFileKind::PlainText) {
        const std::int64_t items = kCompletingItems + counted.GetLines();
        return content.frameBytes + CountDigits(items) - CountDigits(0) + QSAVDataMgr::StoredNumberBytes(items) +
               kCompletingItems * WidestBareItemBytes() + counted.GetLines() * BareItemBytes(kAVElementVideo, true) +
               counted.GetTextBytes();
    }
    std::int64_t made = 0;
    std::int64_t bytes = 0;
    if (kind == QSAVScriptFileKind::FileConverter) {
        for (QSAVDataItemHandle item = data.GetItemAt(0); item.IsValid(); item = item.Next()) {
            const std::string type = item.GetType();
            if (type == kAVElementHeader || type == kAVElementFooter || type == kAVElementHeaderLabel ||
                type == kAVElementHeaderValue)
                continue;
            // A paragraph without text may still make a record (a Parenthetical's parentheses).
            const std::string text = item.GetText();
            const std::string element = GetElementForCode(GetElementCode(type));
            ++made;
            bytes += BareItemBytes(element, element == kAVElementVideo) + TextBytes(text, StoredWidths());
        }
        const std::int64_t items = content.items + made;
        return content.bytes + CountDigits(items) - CountDigits(content.items) - QSAVDataMgr::StoredNumberBytes(content.items) +
               QSAVDataMgr::StoredNumberBytes(items) + bytes;
    }
    const std::int64_t widest = WidestBareItemBytes();
    // The parentheses or colon a cell's text is written with, should they stay.
    constexpr std::int64_t kDecorationBytes = 2;
    std::int64_t headerItems = 0;
    for (QSAVDataItemHandle item = data.GetItemAt(0); item.IsValid(); item = item.Next()) {
        const std::string type = item.GetType();
        const bool header = type == kAVElementHeaderLabel || type == kAVElementHeaderValue;
        if (!header && type != "V" && type != "C" && type != "P" && type != "D")
            continue;
        const std::string text = item.GetText();
        const std::int64_t pieces = 1 + LineBreaks(text);
        made += pieces;
        headerItems += header ? pieces : 0;
        bytes += pieces * (widest + kDecorationBytes) + TextBytes(text, RTFWidths());
    }
    // Each detailed-header item may come with a blank one beside it (its row padded, or its pair
    // completed), and the last row with four.
    made += headerItems + 4 + kCompletingItems;
    bytes += (headerItems + 4 + kCompletingItems) * widest;
    return content.frameBytes + CountDigits(made) - CountDigits(0) + QSAVDataMgr::StoredNumberBytes(made) + bytes;
}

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

void QSAVScriptTooLarge::CheckStoredElements(std::int64_t elements, std::int32_t depth, std::int64_t names)
{
    if (elements > kAVMaxStoredElements || depth > kAVMaxStoredDepth || names > kAVMaxStoredNames)
        throw QSAVScriptTooLarge();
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
    return counter.GetFileSize(kAVDocumentRootElement) + document.GetDataMgr().GetNumberRoom();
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
    CountingMemory counted(kind == QSAVScriptFileKind::PlainText);
    write(counted);
    if (counted.GetWritten() > MaxFileBytes(kind))
        throw QSAVScriptTooLarge(Refusal::Save);
    // What the reader makes of the file must save and open again too: the script within the limit,
    // read over a new script's content, may not be.
    if (ReadBackOf(document, kind, counted) > kAVMaxDocumentFileBytes)
        throw QSAVScriptTooLarge(Refusal::Save);
}

std::int64_t QSAVScriptTooLarge::ReadBackBytes(QSAVDocument& document, QSAVScriptFileKind kind, const Writing& write)
{
    if (kind == QSAVScriptFileKind::Document)
        return StoredBytes(document);
    CountingMemory counted(kind == QSAVScriptFileKind::PlainText);
    write(counted);
    return ReadBackOf(document, kind, counted);
}
