// Makes a new script from a plain-text file: one scene-starting Video Description per line.
#include "QSAVTextImport.h"

#include "Cp1252.h"
#include "QSAVConstants.h"
#include "QSAVDocument.h"
#include "QSAVOpenProgress.h"
#include "QSAVReadProgress.h"
#include "QSAVScriptTooLarge.h"
#include "QSException.h"
#include "QSITextStream.h"
#include "QSMemObject.h"

#include <exception>

namespace {

// The length of the UTF-8 sequence at i, or 0 when none starts there:
// overlong forms, surrogates and code points beyond U+10FFFF are not UTF-8.
std::size_t Utf8SequenceAt(const std::string& s, std::size_t i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = byte(i);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // Lead bytes 0xC0 and 0xC1 are left out because they could only encode values below 0x80,
    // which are overlong; 0x80 to 0xBF are continuation bytes and start nothing.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        // Only the second byte needs a narrower range: E0 80 would be overlong, so it starts at
        // A0, and ED A0 would begin the surrogates at U+D800, so ED stops at 9F.
        low = b0 == 0xE0 ? 0xA0 : 0x80;
        high = b0 == 0xED ? 0x9F : 0xBF;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        low = b0 == 0xF0 ? 0x90 : 0x80;
        high = b0 == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The size test must come first, since it keeps the lookups of the following bytes inside the
    // string; a sequence cut off by the end of the text gives 0.
    if (i + length > s.size() || byte(i + 1) < low || byte(i + 1) > high)
        return 0;
    for (std::size_t k = 2; k < length; ++k) {
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF)
            return 0;
    }
    return length;
}

// Valid UTF-8 holding at least one character beyond ASCII.
bool IsUtf8BeyondAscii(const std::string& bytes)
{
    bool beyondAscii = false;
    for (std::size_t i = 0; i < bytes.size();) {
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            ++i;
            continue;
        }
        const std::size_t length = Utf8SequenceAt(bytes, i);
        // One bad sequence settles it for the whole text: an E9 followed by a space is no UTF-8,
        // so the file stays Windows-1252.
        if (length == 0)
            return false;
        beyondAscii = true;
        i += length;
    }
    return beyondAscii;
}

// Tabs, other control characters and 127 are dropped without a space in their place, so "a", tab,
// "b" becomes "ab".
bool IsKept(unsigned char c)
{
    switch (c) {
    // The five bytes the code page leaves undefined.
    case 0x81:
    case 0x8D:
    case 0x8F:
    case 0x90:
    case 0x9D:
        return false;
    default:
        return (c >= 32 && c <= 126) || c >= 128;
    }
}

} // namespace

std::string DecodeImportedText(const std::string& bytes)
{
    if (!IsUtf8BeyondAscii(bytes))
        return bytes;
    const std::string bom = "\xEF\xBB\xBF";
    // The mark itself counts as beyond ASCII, so a file of a mark and plain ASCII still gets here
    // and loses it.
    const std::size_t start = bytes.compare(0, bom.size(), bom) == 0 ? bom.size() : 0;
    return cp1252::FromUtf8(std::string_view(bytes).substr(start));
}

std::string KeepPrintableCharacters(const std::string& line)
{
    std::string kept;
    for (const char c : line) {
        if (IsKept(static_cast<unsigned char>(c)))
            kept += c;
    }
    return kept;
}

QSAVTextImport::QSAVTextImport(QSAVDocument& document, const QSFile& file) : QSAVFileImport(document, file) {}

QSAVTextImport::~QSAVTextImport() = default;

bool QSAVTextImport::AtEnd() { return GetFileStream().GetPosition() >= GetFileStream().GetSize(); }

std::string QSAVTextImport::ReadWholeFile()
{
    QSFileStream& file = GetFileStream();
    std::string bytes(static_cast<std::size_t>(file.GetSize()), '\0');
    file.SetPosition(0);
    // Cut to what was really read, or a short read would leave null bytes at the end of the text.
    bytes.resize(static_cast<std::size_t>(file.Read(bytes.data(), file.GetSize())));
    return bytes;
}

void QSAVTextImport::AppendLines(const std::string& bytes, QSAVDataMgr& data)
{
    const std::string text = DecodeImportedText(bytes);
    QSMemObject memory;
    memory.Write(text.data(), static_cast<std::int32_t>(text.size()));
    memory.SetPosition(0);
    QSITextStream lines(memory);
    // Progress is measured over the decoded text, which can be shorter than the file's bytes.
    QSAVReadProgress progress(lines.GetSize());
    while (!lines.IsAtEnd()) {
        progress.Reached(lines.GetPosition());
        std::string line;
        lines.ReadLine(line);
        data.AppendItem(QSAVDataItem(kAVElementVideo, KeepPrintableCharacters(line), true));
    }
}

// The paragraphs the text will give, one a line; a run of line ends makes no empty ones.
std::int64_t QSAVTextImport::CountLines(const std::string& bytes)
{
    std::int64_t lines = 0;
    bool inLine = false;
    for (const char c : bytes) {
        const bool end = c == '\r' || c == '\n';
        // A line is counted at its first byte, so a last line without a line end counts too:
        // "a\r\n\r\nb" gives 2. Counting before decoding is sound because multi-byte UTF-8
        // sequences never contain a CR or LF byte.
        if (!end && !inLine)
            ++lines;
        inLine = !end;
    }
    return lines;
}

std::int32_t QSAVTextImport::Import()
{
    try {
        QSAVScriptTooLarge::CheckFileSize(GetFileStream(), kAVMaxPlainTextFileBytes);
        const std::unique_ptr<QSAVOpenProgress> shown = ShowProgress();
        const std::string bytes = ReadWholeFile();
        // Both this check and the one on the file size have to stay above Clear, so that a refused
        // file leaves the document as it was.
        QSAVScriptTooLarge::CheckParagraphCount(CountLines(bytes));
        QSAVDataMgr& data = GetDocument().GetDataMgr();
        data.Clear();
        CompleteHeaderItems();
        AppendLines(bytes, data);
        // The stored size can only be judged once the header items and all lines are in the
        // document.
        QSAVScriptTooLarge::CheckStoredSize(GetDocument());
        return 1;
    } catch (const QSAVScriptTooLarge&) {
        // Refusals and the user's cancel are passed on ahead of the general handler, which turns
        // other standard exceptions into 0.
        throw;
    } catch (const QSCancelledException&) {
        throw;
    } catch (const std::exception&) {
        return 0;
    }
}
