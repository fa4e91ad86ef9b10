// The POSIX file stream with errno carried in the file exceptions.
#include "QWFileStreamImp.h"

#include "QSException.h"

#include <cerrno>
#include <cstdint>

namespace {

// Carries a stream's calls to a POSIX descriptor and turns each error result into an exception, so
// callers see either a finished call or a throw. The constructor only stores the file; Open has to
// come before reading or writing. Positions and lengths are 64 bits wide below and are checked
// when they are handed up as 32 bits.
void ThrowOnFailure(const kernel::FileError& e)
{
    // Tested before the code, since the code alone would give the general file exception.
    if (e.diskFull)
        throw QSDiskFullException(e.code);
    if (e.code != 0)
        throw QSFileException(e.code);
}

std::int32_t To32Bits(std::int64_t value)
{
    // 2147483647 still passes; one more throws instead of wrapping to a negative position.
    if (value > INT32_MAX)
        throw QSFileException(EFBIG);
    return static_cast<std::int32_t>(value);
}

} // namespace

QWFileStreamImp::QWFileStreamImp(const QSFile& file) : mHeld(file) {}

// The owning file stream closes the file; a descriptor left open is closed here.
QWFileStreamImp::~QWFileStreamImp() = default;

void QWFileStreamImp::Open(Mode mode)
{
    const auto how = mode == kWrite ? kernel::OpenMode::WriteExclusive : kernel::OpenMode::ReadShared;
    ThrowOnFailure(mFile.Open(mHeld.GetPath(), how));
}

std::int32_t QWFileStreamImp::Read(void* buffer, std::int32_t count)
{
    // Stays 0 for a count of zero or less, which is answered without touching the file.
    std::int64_t done = 0;
    if (count > 0)
        ThrowOnFailure(mFile.Read(buffer, count, done));
    return static_cast<std::int32_t>(done);
}

void QWFileStreamImp::Write(const void* bytes, std::int32_t count)
{
    if (count > 0)
        ThrowOnFailure(mFile.Write(bytes, count));
}

std::int32_t QWFileStreamImp::GetPosition()
{
    std::int64_t position = 0;
    ThrowOnFailure(mFile.Tell(position));
    return To32Bits(position);
}

void QWFileStreamImp::SetPosition(std::int32_t position)
{
    ThrowOnFailure(mFile.Seek(position));
}

std::int32_t QWFileStreamImp::GetLength()
{
    std::int64_t length = 0;
    ThrowOnFailure(mFile.Length(length));
    return To32Bits(length);
}

void QWFileStreamImp::SetLength(std::int32_t length)
{
    // Read before truncating, so a position too large for 32 bits throws while the file is still
    // unchanged.
    const std::int32_t before = GetPosition();
    ThrowOnFailure(mFile.Truncate(length));
    // Truncating does not move the position. From position 100, a new length of 40 puts it at 40,
    // and a new length of 200 leaves it at 100.
    SetPosition(before < length ? before : length);
}

void QWFileStreamImp::Flush()
{
    ThrowOnFailure(mFile.Sync());
}

void QWFileStreamImp::Close()
{
    ThrowOnFailure(mFile.Close());
}

void QWFileStreamImp::GetChunk(std::int32_t, std::string&)
{
    throw QSUnimplementedException("Call to QWFileImp::GetChunk() not supported");
}

void QWFileStreamImp::AddChunk(std::int32_t, const std::string&)
{
    throw QSUnimplementedException("Call to QWFileImp::AddChunk() not supported");
}

void QWFileStreamImp::RemoveChunk(std::int32_t)
{
    throw QSUnimplementedException("Call to QWFileImp::RemoveChunk() not supported");
}
