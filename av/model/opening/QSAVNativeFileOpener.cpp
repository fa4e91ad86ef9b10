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

// What a script's file holds, counted while the parse meets it, each refused
// past what a script's file can hold before the parse goes further: its
// paragraphs (a million items of a few bytes each took 918 MB and 37 s to be
// refused once the tree was whole, 3.3 million under a count of 19 opened at
// 3 GB), and every element, how deep it lies and the names they bear (80
// million empty elements took 251 s and 6.8 GB, 10 million nested ones
// 4.3 GB, most of it the XML library's own for each level and each name).
class StoredShape {
public:
    void operator()(std::int32_t depth, const std::string& name, std::int64_t names)
    {
        QSAVScriptTooLarge::CheckStoredElements(++mElements, depth, names);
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
    std::int64_t mElements = 0;
    std::int64_t mParagraphs = 0;
};

} // namespace

QSAVNativeFileOpener::QSAVNativeFileOpener(QSAVOpenProgressFactory* progress) : mProgress(progress) {}

QSAVNativeFileOpener::~QSAVNativeFileOpener() = default;

bool QSAVNativeFileOpener::CanOpen(const QSFile& file)
{
    Release();
    // A file too large for a script is refused as such, whatever it holds.
    QSAVScriptTooLarge::CheckFileSize(QSFileStream(file, QSFileStream::kRead), kAVMaxDocumentFileBytes);
    if (!BeginsAsXml(file))
        return false;
    try {
        std::unique_ptr<QSXMLIStream> in = StartReading(file);
        QSAVFileHeader header;
        ReadNamedObject(*in, "FileHeader", header);
        if (!IsCompatible(header)) {
            // Ours or not, a file of more than a script holds says so, and a damaged one is
            // no XML file at all: the rest is parsed for them, as it was before the header was read.
            in->EndReading();
            in.reset();
            Release();
            return false;
        }
        // Reading the header first leaves the stream as reading the document's
        // first value does: the document finds "FileHeader" again at the cursor.
        mParsed = std::move(in);
        mParsedFile = file;
        return true;
    } catch (const QSCancelledException&) {
        // The parse that tells whether the file is one of ours may be most of its open.
        Release();
        throw;
    } catch (const QSAVScriptTooLarge&) {
        Release();
        throw;
    } catch (const QSFileException&) {
        // A file that cannot be read says so; only one that is not XML is not ours.
        Release();
        throw;
    } catch (const std::exception&) {
        Release();
        return false;
    }
}

std::unique_ptr<QSXMLIStream> QSAVNativeFileOpener::TakeParsed(const QSFile& file)
{
    if (mParsed && file.IsSame(mParsedFile))
        return std::move(mParsed);
    Release();
    return StartReading(file);
}

// The file is parsed as it is read, a piece at a time, and the reading takes each paragraph as
// the parse hands it over: neither the file nor its tree is ever held whole beside the document
// (at 1,200 pages they were 140 MB of the 149 MB an open and its first layout took at the most).
std::unique_ptr<QSXMLIStream> QSAVNativeFileOpener::StartReading(const QSFile& file)
{
    mShown = QSAVOpenProgressFactory::ShowOpening(mProgress, file);
    mInput = std::make_unique<QSFileStream>(file, QSFileStream::kRead);
    QSAVScriptTooLarge::CheckFileSize(*mInput, kAVMaxDocumentFileBytes);
    mReading = std::make_unique<QSAVReadProgress>(std::max<std::int32_t>(mInput->GetSize(), 0));
    QSFileStream& input = *mInput;
    QSAVReadProgress& reading = *mReading;
    // No script's file makes the XML library hold many times what it read between two elements
    // (a start tag of millions of attributes, held whole before the watch hears of it).
    return std::make_unique<QSXMLIStream>([&input](char* buffer, std::int32_t count) { return input.Read(buffer, count); },
                                          [&reading](std::int64_t taken) { reading.Reached(taken); }, StoredShape(),
                                          [] { throw QSAVScriptTooLarge(); });
}

void QSAVNativeFileOpener::Release()
{
    mParsed.reset();
    mReading.reset();
    mInput.reset();
    mShown.reset();
}

void QSAVNativeFileOpener::ReadDocument(const QSFile& file, QSAVDocument& document)
{
    std::unique_ptr<QSXMLIStream> in = TakeParsed(file);
    // The dialog the parse showed, or one for the reading of a short file.
    std::unique_ptr<QSAVOpenProgress> progress =
        mShown ? std::move(mShown) : QSAVOpenProgressFactory::ShowOpening(mProgress, file);
    // Whatever the reading ends in, the file and the parse's memory go before the dialog.
    struct Done {
        QSAVNativeFileOpener& opener;
        std::unique_ptr<QSXMLIStream>& in;
        ~Done()
        {
            in.reset();
            opener.Release();
        }
    } done{*this, in};
    try {
        try {
            document.ReadFromStream(*in);
        } catch (const QSCancelledException&) {
            throw;
        } catch (...) {
            // What a whole parse met before any reading comes first: damage, a file too large, a
            // count at odds with its items; else the reading's own failure.
            in->EndReading();
            throw;
        }
    } catch (const QSXMLException&) {
        // Damaged XML is no file of ours: the next openers are asked, as they were when the
        // file was parsed whole before its header was read.
        throw NotTheirs();
    }
    in.reset();
    Release();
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
