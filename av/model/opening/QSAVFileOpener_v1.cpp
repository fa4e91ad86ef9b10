// The openers of the binary documents of releases 1.0 and 1.1 (.av), read and brought up to date, never written.
#include "QSAVFileOpener_v1.h"

#include "PathText.h"
#include "QSAVConstants.h"
#include "QSAVDocument.h"
#include "QSAVDocumentUpgrades.h"
#include "QSAVFileHeader.h"
#include "QSAVOpenProgress.h"
#include "QSAVProgressStreamIMP.h"
#include "QSAVReadProgress.h"
#include "QSException.h"
#include "QSFile.h"
#include "QSFileStream.h"
#include "QSFileStreamIMP.h"
#include "QSIDataStream.h"
#include "QSNamedValue.h"

#include <exception>
#include <memory>

// Decides from the signature and the file header alone whether a binary document belongs to an
// opener, then reads and upgrades the whole of it. The two releases share all the reading and
// differ only in the header versions they accept. CanOpen keeps nothing for Open, which opens the
// file again and reads from the start.
bool QSAVFileOpener_v1::CanOpen(const QSFile& file)
{
    try {
        QSFileStream fileStream(file, QSFileStream::kRead);
        QSIDataStream stream(fileStream);
        // The file's own first word must be the signature of the data files.
        if (!stream.HasSignature())
            return false;
        QSAVFileHeader header;
        ReadNamedObject(stream, "FileHeader", header);
        return IsCompatible(header);
    } catch (const std::exception&) {
        return false;
    }
}

std::int32_t QSAVFileOpener_v1::Open(const QSFile& file, QSAVDocument& document)
{
    QSFileStream fileStream(file, QSFileStream::kRead);
    QSFileStreamIMP bytes(fileStream);
    const std::unique_ptr<QSAVOpenProgress> shown = QSAVOpenProgressFactory::ShowOpening(mProgress, file);
    QSAVReadProgress progress(bytes.GetSize());
    // Each stream wraps the one declared before it, so the order of these locals matters: data is
    // pulled through the progress stream, and the wrappers are destroyed before what they refer
    // to.
    QSAVProgressStreamIMP reading(bytes, progress);
    QSIDataStream stream(reading);
    stream.Rewind();
    document.ReadFromStream(stream);
    UpgradeBinaryDocument(document);
    if (document.GetPlatformDocument()) {
        // Only the last extension goes: "Pilot.v2.av" is titled "Pilot.v2".
        document.SetTitle(kernel::PathInText(StripExtension(file.GetName())));
        document.SetModified(true);
    }
    return 1;
}

bool QSAVFileOpener_v1::HasVersions(const QSAVFileHeader& header, std::int32_t data, std::int32_t view,
                                    std::int32_t file)
{
    // All four values must match exactly, so no header satisfies both releases: they differ in
    // view version and file version.
    return header.GetFileType() == kAVDocumentFileType && header.GetCompatibleDataVersion() == data &&
           header.GetCompatibleViewVersion() == view && header.GetFileVersion() == file;
}

bool QSAVFileOpener_v1_1::IsCompatible(const QSAVFileHeader& header) const { return HasVersions(header, 2, 3, 3); }

bool QSAVFileOpener_v1_0::IsCompatible(const QSAVFileHeader& header) const { return HasVersions(header, 2, 2, -1); }
