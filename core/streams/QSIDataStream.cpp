// The input stream of the older data files: a signature word, a version word, and two extra words before every object.
#include "QSIDataStream.h"

#include "QSApp.h"
#include "QSException.h"

namespace {

constexpr std::int32_t kPrefixSize = 128;

struct Signatures {
    std::uint32_t main;
    std::uint32_t alt;
};

// Asked once of the application object and kept for the rest of the run.
const Signatures& GetSignatures()
{
    static const Signatures signatures = [] {
        QSApp* app = QSApp::GetApp();
        if (!app)
            throw QSException("No application object", 0);
        return Signatures{app->GetDataFileSignature(), app->GetAltDataFileSignature()};
    }();
    return signatures;
}

} // namespace

QSIDataStream::~QSIDataStream() = default;

void QSIDataStream::Rewind()
{
    QSIStream::Rewind();
    // A file too short for the two words is left at its start for the
    // caller's own checks; probing it must not throw.
    if (GetSize() < 8)
        return;
    std::int32_t signature = 0;
    ReadInt32(signature);
    ReadInt32(mVersion);
}

QSIStream& QSIDataStream::ReadObject(QSStreamObject& object)
{
    std::int32_t ignored = 0;
    ReadInt32(ignored);
    ReadInt32(ignored);
    ReadFramedObject(object);
    return *this;
}

bool QSIDataStream::ReadSignatureAt(std::int32_t offset, bool altOnly)
{
    QSIStream::Rewind();
    SetPosition(offset);
    // A file too short for a word holds no signature; it is not corrupt.
    if (GetSize() - GetPosition() < 4)
        return false;
    std::int32_t word = 0;
    ReadInt32(word);
    const auto value = static_cast<std::uint32_t>(word);
    const Signatures& s = GetSignatures();
    return value == s.alt || (!altOnly && value == s.main);
}

bool QSIDataStream::HasSignature()
{
    const bool found = ReadSignatureAt(0, false);
    Rewind();
    return found;
}

bool QSIDataStream::HasAltSignature()
{
    const bool found = ReadSignatureAt(0, true);
    Rewind();
    return found;
}

bool QSIDataStream::CheckSignature()
{
    for (const std::int32_t offset : {0, kPrefixSize}) {
        if (offset > 0 && GetSize() <= kPrefixSize)
            break;
        if (ReadSignatureAt(offset, false)) {
            ReadInt32(mVersion);
            return true;
        }
    }
    Rewind();
    return false;
}
