// The openers of the XML document format: release 2.5 files, and release 2.0 files that are upgraded after reading.
#include "QSAVNativeFileOpener.h"

#include "PathText.h"
#include "QSAVConstants.h"
#include "QSAVDocument.h"
#include "QSAVDocumentUpgrades.h"
#include "QSAVOpenProgress.h"
#include "QSAVReadProgress.h"
#include "QSAVScriptTooLarge.h"
#include "QSCoreStrings.h"
#include "QSException.h"
#include "QSFile.h"
#include "QSFileStream.h"
#include "QSMemObject.h"
#include "QSNamedValue.h"
#include "QSXMLIStream.h"

#include <algorithm>
#include <exception>
#include <string_view>
#include <utility>

namespace {

// The core's untitled-document name.
constexpr std::int32_t kUntitledNameEntry = 65;

bool HasCurrentVersions(const QSAVFileHeader& header)
{
    return header.GetFileType() == kAVDocumentFileType &&
           header.GetCompatibleDataVersion() == kAVCurrentDataVersion &&
           header.GetCompatibleViewVersion() == kAVCurrentViewVersion &&
           header.GetFileVersion() == kAVCurrentFileVersion;
}

std::string UntitledName()
{
    const std::string name = CoreStringID(kUntitledNameEntry).GetString();
    return name.empty() ? "Untitled" : name;
}

// The parse takes about two thirds of an open's time (9.5 of 13.5 s for a 200 MB
// script), reading the tree into the document the rest: one sweep of the bar
// gives each its share, the parse over the file's bytes, the reading over the
// tree's elements.
constexpr std::int64_t kParseShare = 2;
constexpr std::int64_t kWholeShares = 3;

// The reading of the file's bytes takes the first tenth of the parse's share:
// a few seconds for the largest file, in which Cancel must work too.
constexpr std::int64_t kReadingTenths = 1;
constexpr std::int32_t kReadPiece = 4 * 1024 * 1024;

// The reading goes on from where the parse left the bar.
void PostReadingProgress(std::int64_t elements)
{
    QSAVReadProgress reading(kWholeShares * elements);
    reading.Reached(kParseShare * elements);
}

// An XML document begins, after a byte-order mark and blanks, with "<"; one in
// UTF-16 with its mark. A file of another kind is refused on its first bytes:
// it is not read whole, and nothing is shown for it.
bool BeginsAsXml(const QSFile& file)
{
    QSFileStream in(file, QSFileStream::kRead);
    char start[64];
    const std::int32_t read = in.Read(start, static_cast<std::int32_t>(sizeof start));
    std::string_view bytes(start, static_cast<std::size_t>(std::max(read, 0)));
    if (bytes.starts_with("\xFE\xFF") || bytes.starts_with("\xFF\xFE"))
        return true;
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    const std::size_t first = bytes.find_first_not_of(" \t\r\n");
    // Blanks alone tell nothing yet: the parse decides.
    return first == std::string_view::npos ? read == static_cast<std::int32_t>(sizeof start) : bytes[first] == '<';
}

// The paragraphs of the script data, counted while the parse meets them: a
// file of more than a script holds is refused before its tree grows further
// (a million items of a few bytes each took 918 MB and 37 s to be refused
// once the tree was whole, 3.3 million under a count of 19 opened at 3 GB).
class ParagraphCount {
public:
    void operator()(std::int32_t depth, const std::string& name)
    {
        if (depth == 1)
            mInScript = name == "ScriptData";
        else if (depth == 2)
            mInList = mInScript && name == "DataItemList";
        else if (depth == 3 && mInList && name.starts_with("ListItem_"))
            QSAVScriptTooLarge::CheckParagraphCount(++mParagraphs);
    }

private:
    bool mInScript = false;
    bool mInList = false;
    std::int64_t mParagraphs = 0;
};

} // namespace

std::unique_ptr<QSMemObject> QSAVNativeFileOpener::ReadWholeFile(const QSFile& file, QSAVReadProgress* progress)
{
    QSFileStream in(file, QSFileStream::kRead);
    QSAVScriptTooLarge::CheckFileSize(in, kAVMaxDocumentFileBytes);
    auto memory = std::make_unique<QSMemObject>(0, 256);
    const std::int32_t size = in.GetSize();
    memory->SetSize(size);
    std::int32_t read = 0;
    while (read < size) {
        const std::int32_t piece = in.Read(memory->GetBytes() + read, std::min(kReadPiece, size - read));
        if (piece <= 0)
            break;
        read += piece;
        if (progress)
            progress->Reached(std::int64_t{read} * kReadingTenths / 10);
    }
    memory->SetSize(read);
    memory->SetPosition(0);
    return memory;
}

QSAVNativeFileOpener::QSAVNativeFileOpener(QSAVOpenProgressFactory* progress) : mProgress(progress) {}

QSAVNativeFileOpener::~QSAVNativeFileOpener() = default;

bool QSAVNativeFileOpener::CanOpen(const QSFile& file)
{
    mParsed.reset();
    mShown.reset();
    // A file too large for a script is refused as such, whatever it holds.
    QSAVScriptTooLarge::CheckFileSize(QSFileStream(file, QSFileStream::kRead), kAVMaxDocumentFileBytes);
    if (!BeginsAsXml(file))
        return false;
    try {
        std::unique_ptr<QSXMLIStream> in = ReadAndParse(file);
        QSAVFileHeader header;
        ReadNamedObject(*in, "FileHeader", header);
        if (!IsCompatible(header)) {
            mParsedBytes.reset();
            mShown.reset();
            return false;
        }
        // Reading the header first leaves the stream as reading the document's
        // first value does: the document finds "FileHeader" again at the cursor.
        mParsed = std::move(in);
        mParsedFile = file;
        return true;
    } catch (const QSCancelledException&) {
        // The parse that tells whether the file is one of ours is most of its open.
        mParsedBytes.reset();
        mShown.reset();
        throw;
    } catch (const QSAVScriptTooLarge&) {
        // Ours or not, a file of more paragraphs than a script holds says so.
        mParsedBytes.reset();
        mShown.reset();
        throw;
    } catch (const QSFileException&) {
        // A file that cannot be read says so; only one that is not XML is not ours.
        mParsedBytes.reset();
        mShown.reset();
        throw;
    } catch (const std::exception&) {
        mParsedBytes.reset();
        mShown.reset();
        return false;
    }
}

std::unique_ptr<QSXMLIStream> QSAVNativeFileOpener::TakeParsed(const QSFile& file)
{
    if (mParsed && file.IsSame(mParsedFile))
        return std::move(mParsed);
    mParsed.reset();
    return ReadAndParse(file);
}

// The tree holds all it needs of the file: its bytes go at once instead of staying beside the tree and
// the document while the document is read (at 600 pages they were a sixth of the peak of opening).
std::unique_ptr<QSXMLIStream> QSAVNativeFileOpener::ReadAndParse(const QSFile& file)
{
    mShown = QSAVOpenProgressFactory::ShowOpening(mProgress, file);
    QSFileStream sized(file, QSFileStream::kRead);
    const std::int64_t size = std::max<std::int32_t>(sized.GetSize(), 0);
    QSAVReadProgress progress(size * kWholeShares / kParseShare);
    mParsedBytes = ReadWholeFile(file, &progress);
    const std::int64_t readShare = size * kReadingTenths / 10;
    auto in = std::make_unique<QSXMLIStream>(
        *mParsedBytes, [&](std::int64_t parsed) { progress.Reached(readShare + parsed * (10 - kReadingTenths) / 10); },
        ParagraphCount());
    mParsedBytes->ReleaseBytes();
    return in;
}

void QSAVNativeFileOpener::ReadDocument(const QSFile& file, QSAVDocument& document)
{
    std::unique_ptr<QSXMLIStream> in = TakeParsed(file);
    // The dialog the parse showed, or one for the reading of a short file.
    const std::unique_ptr<QSAVOpenProgress> progress =
        mShown ? std::move(mShown) : QSAVOpenProgressFactory::ShowOpening(mProgress, file);
    PostReadingProgress(in->CountElements());
    document.ReadFromStream(*in);
    // The tree goes before the items are renumbered.
    in.reset();
    mParsedBytes.reset();
    RenumberDataItems(document.GetDataMgr());
    if (!document.GetPlatformDocument())
        return;
    if (document.IsOpenedFromTemplate())
        document.SetTitle(UntitledName() + " " + kernel::PathInText(StripExtension(file.GetName())));
    else
        document.SetTitle(kernel::PathInText(file.GetName()));
}

std::int32_t QSAVFileOpener_v2_5::Open(const QSFile& file, QSAVDocument& document)
{
    ReadDocument(file, document);
    return 1;
}

bool QSAVFileOpener_v2_5::IsCompatible(const QSAVFileHeader& header) const
{
    return header.GetXMLVersion() == kAVCurrentXMLVersion && HasCurrentVersions(header);
}

std::int32_t QSAVFileOpener_v2_0::Open(const QSFile& file, QSAVDocument& document)
{
    ReadDocument(file, document);
    UpgradeRelease20Document(document);
    return 1;
}

bool QSAVFileOpener_v2_0::IsCompatible(const QSAVFileHeader& header) const { return HasCurrentVersions(header); }
