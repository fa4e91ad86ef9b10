// Reads the File Converter interchange file (.fcf): the script body as one text record per paragraph.
#include "QSFileConverterOpener.h"

#include "PathText.h"
#include "QSAVConstants.h"
#include "QSAVDataMgr.h"
#include "QSAVDocument.h"
#include "QSAVElement.h"
#include "QSAVElementDecoration.h"
#include "QSAVOpenProgress.h"
#include "QSAVReadProgress.h"
#include "QSAVScriptTooLarge.h"
#include "QSException.h"
#include "QSFile.h"
#include "QSFileConverterFormat.h"
#include "QSFileStream.h"
#include "QSIStream.h"
#include "QSMemObject.h"
#include "QSStringUtils.h"

namespace {

std::int32_t BytesLeft(const QSIStream& stream) { return stream.GetSize() - stream.GetPosition(); }

enum class RecordHead { Read, End, Broken };

// A record's tag and body length, the position then at its body; End where the stream ends after a
// whole record, Broken (the file ends here) at a tail too short for a tag and a length, or at a
// length that is negative or runs past the end. The length is checked before anything is made from it.
RecordHead ReadRecordHead(QSIStream& stream, std::int32_t& tag, std::int32_t& length)
{
    if (BytesLeft(stream) <= 0)
        return RecordHead::End;
    if (BytesLeft(stream) < 8)
        return RecordHead::Broken;
    stream.ReadInt32(tag);
    stream.ReadInt32(length);
    return length < 0 || length > BytesLeft(stream) ? RecordHead::Broken : RecordHead::Read;
}

} // namespace

QSFileConverterOpener::QSFileConverterOpener(QSAVOpenProgressFactory* progress) : mProgress(progress) {}

QSFileConverterOpener::~QSFileConverterOpener() = default;

bool QSFileConverterOpener::CanOpen(const QSFile& file)
{
    QSFileStream fileStream(file, QSFileStream::kRead);
    QSIStream stream(fileStream);
    return ReadHeader(stream);
}

std::int32_t QSFileConverterOpener::Open(const QSFile& file, QSAVDocument& document)
{
    QSFileStream fileStream(file, QSFileStream::kRead);
    QSIStream stream(fileStream);
    if (!ReadHeader(stream))
        return 0;
    QSAVScriptTooLarge::CheckParagraphCount(CountRecords(stream));
    RemoveBodyItems(document.GetDataMgr());
    mWarning.clear();
    const std::unique_ptr<QSAVOpenProgress> shown = QSAVOpenProgressFactory::ShowOpening(mProgress, file);
    QSAVReadProgress progress(stream.GetSize());
    if (!ReadRecords(stream, document.GetDataMgr(), &progress))
        mWarning = "\"" + kernel::PathInText(file.GetName()) +
                   "\" was incomplete: it ends in the middle of a paragraph, and only the paragraphs before that were "
                   "opened.";
    // The script must save into a file that opens again (the caller discards the document).
    QSAVScriptTooLarge::CheckStoredSize(document);
    if (document.GetPlatformDocument()) {
        document.SetTitle(kernel::PathInText(StripExtension(file.GetName())));
        document.SetModified(true);
    }
    return 1;
}

bool QSFileConverterOpener::ReadHeader(QSIStream& stream)
{
    if (BytesLeft(stream) < kHeaderSize)
        return false;
    std::int32_t word = 0;
    stream.ReadInt32(word);
    if (word != FileConverterTypeCode())
        return false;
    for (const std::int32_t want : kFileConverterHeaderWords) {
        stream.ReadInt32(word);
        if (word != want)
            return false;
    }
    return true;
}

void QSFileConverterOpener::RemoveBodyItems(QSAVDataMgr& data)
{
    QSAVDataItemHandle item = data.GetItemAt(0);
    for (std::int32_t left = data.GetItemCount(); left > 0; --left) {
        QSAVDataItemHandle next = item.Next();
        if (IsAVBodyElement(item.GetType()))
            item.DeleteItem();
        item = next;
    }
}

// The text records after the header, found by their lengths alone; the stream is left where it was.
std::int64_t QSFileConverterOpener::CountRecords(QSIStream& stream)
{
    const std::int32_t start = stream.GetPosition();
    std::int64_t records = 0;
    std::int32_t tag = 0;
    std::int32_t length = 0;
    while (QSAVScriptTooLarge::HoldsParagraphs(records) && ReadRecordHead(stream, tag, length) == RecordHead::Read) {
        stream.SetPosition(stream.GetPosition() + length);
        if (tag == FileConverterTextTag())
            ++records;
    }
    stream.SetPosition(start);
    return records;
}

bool QSFileConverterOpener::ReadRecords(QSIStream& stream, QSAVDataMgr& data, QSAVReadProgress* progress)
{
    for (;;) {
        if (progress)
            progress->Reached(stream.GetPosition());
        std::int32_t tag = 0;
        std::int32_t length = 0;
        const RecordHead head = ReadRecordHead(stream, tag, length);
        if (head != RecordHead::Read)
            return head == RecordHead::End;
        std::string body(static_cast<std::size_t>(length), '\0');
        stream.ReadBytes(body.data(), length);
        if (tag != FileConverterTextTag())
            continue;
        try {
            ReadTextRecord(body, data);
        } catch (const QSException&) {
            // One bad record costs that paragraph only.
        }
    }
}

void QSFileConverterOpener::ReadTextRecord(const std::string& body, QSAVDataMgr& data)
{
    // A body too short for its element code holds no text either.
    std::int32_t code = -1;
    std::string text;
    if (body.size() >= 4) {
        QSMemObject memory;
        memory.Write(body.data(), 4);
        memory.SetPosition(0);
        QSIStream(memory).ReadInt32(code);
        text = body.substr(4);
    }
    const std::string element = GetElementForCode(code);
    if (!text.empty() && text.back() == '\r')
        text.pop_back();
    if (element == kAVElementParenthetical) {
        if (text.empty())
            return;
        // The parentheses around the text, taken off as the export put them
        // on: only where the text would show them again, so that a text that
        // holds brackets of its own reads back as it was written.
        text = UndecorateElementText(text, "(", ")");
    }
    data.AppendItem(QSAVDataItem(element, ReplaceControlCharacters(text), element == kAVElementVideo));
}
