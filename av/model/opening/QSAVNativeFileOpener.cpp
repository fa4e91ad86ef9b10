// The openers of the XML document format: release 2.5 files, and release 2.0 files that are upgraded after reading.
#include "QSAVNativeFileOpener.h"

#include "QSAVConstants.h"
#include "QSAVDocument.h"
#include "QSAVDocumentUpgrades.h"
#include "QSAVOpenProgress.h"
#include "QSCoreStrings.h"
#include "QSFile.h"
#include "QSFileStream.h"
#include "QSMemObject.h"
#include "QSMessage.h"
#include "QSNamedValue.h"
#include "QSNotificationCenter.h"
#include "QSXMLIStream.h"

#include <exception>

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

void PostStartProgress(std::int32_t elements)
{
    QSProgressMessages::QSStartProgressMessage message("", {0, elements});
    QSNotification notification{&message, nullptr};
    QSNotificationCenter::GetCenter().Post(notification);
}

} // namespace

std::unique_ptr<QSMemObject> QSAVNativeFileOpener::ReadWholeFile(const QSFile& file)
{
    QSFileStream in(file, QSFileStream::kRead);
    auto memory = std::make_unique<QSMemObject>(0, 256);
    const std::int32_t size = in.GetSize();
    memory->SetSize(size);
    memory->SetSize(in.Read(memory->GetBytes(), size));
    memory->SetPosition(0);
    return memory;
}

QSAVNativeFileOpener::QSAVNativeFileOpener(QSAVOpenProgressFactory* progress) : mProgress(progress) {}

QSAVNativeFileOpener::~QSAVNativeFileOpener() = default;

bool QSAVNativeFileOpener::CanOpen(const QSFile& file)
{
    mParsed.reset();
    mParsedBytes = ReadWholeFile(file);
    try {
        std::unique_ptr<QSXMLIStream> in = Parse(*mParsedBytes);
        QSAVFileHeader header;
        ReadNamedObject(*in, "FileHeader", header);
        if (!IsCompatible(header)) {
            mParsedBytes.reset();
            return false;
        }
        // Reading the header first leaves the stream as reading the document's
        // first value does: the document finds "FileHeader" again at the cursor.
        mParsed = std::move(in);
        mParsedFile = file;
        return true;
    } catch (const std::exception&) {
        mParsedBytes.reset();
        return false;
    }
}

std::unique_ptr<QSXMLIStream> QSAVNativeFileOpener::TakeParsed(const QSFile& file)
{
    if (mParsed && file.IsSame(mParsedFile))
        return std::move(mParsed);
    mParsed.reset();
    mParsedBytes = ReadWholeFile(file);
    return Parse(*mParsedBytes);
}

// The tree holds all it needs of the file: its bytes go at once instead of staying beside the tree and
// the document while the document is read (at 600 pages they were a sixth of the peak of opening).
std::unique_ptr<QSXMLIStream> QSAVNativeFileOpener::Parse(QSMemObject& bytes)
{
    auto in = std::make_unique<QSXMLIStream>(bytes);
    bytes.ReleaseBytes();
    return in;
}

void QSAVNativeFileOpener::ReadDocument(const QSFile& file, QSAVDocument& document)
{
    std::unique_ptr<QSXMLIStream> in = TakeParsed(file);
    const std::unique_ptr<QSAVOpenProgress> progress = QSAVOpenProgressFactory::ShowOpening(mProgress, file);
    PostStartProgress(in->CountElements());
    document.ReadFromStream(*in);
    // The tree goes before the items are renumbered.
    in.reset();
    mParsedBytes.reset();
    RenumberDataItems(document.GetDataMgr());
    if (!document.GetPlatformDocument())
        return;
    if (document.IsOpenedFromTemplate())
        document.SetTitle(UntitledName() + " " + StripExtension(file.GetName()));
    else
        document.SetTitle(file.GetName());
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
