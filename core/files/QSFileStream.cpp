// A buffered file opened for reading or for writing, under the binary and text streams.
#include "QSFileStream.h"

#include "QSFileSystemFactory.h"
#include "QSPlatformFileStreamImp.h"

#include <algorithm>
#include <cstring>

// Buffers small transfers between a caller and the platform's open file, in one direction fixed by
// the mode. mPosition is the caller's position; the platform's own pointer may differ from it
// while a buffer holds data, so it is set again before the buffer is refilled or written out.
// Reads are served from a window of the file, and writes gather in one contiguous run until a
// write does not fit, the position leaves the run, or the stream is flushed, shrunk or destroyed.
QSFileStream::QSFileStream(const QSFile& file, Mode mode)
    : mPlatform(QSFileSystemFactory::Get().NewFileStreamImp(file)), mMode(mode)
{
    mPlatform->Open(mode == kWrite ? QSPlatformFileStreamImp::kWrite : QSPlatformFileStreamImp::kRead);
    mPosition = mPlatform->GetPosition();
    mSize = mPlatform->GetLength();
    if (mMode == kRead)
        mReadBuffer.reset(new char[kBufferSize]);
    else
        mWriteBuffer.reset(new char[kBufferSize]);
}

QSFileStream::~QSFileStream()
{
    // A destructor must not throw: callers that need to know whether the last
    // bytes reached the disk call Flush first.
    try {
        FlushBuffer();
    } catch (...) {
    }
    // Kept apart from the flush so that the file is still closed when the last write fails.
    try {
        mPlatform->Close();
    } catch (...) {
    }
}

bool QSFileStream::ReadBufferHolds(std::int32_t position, std::int32_t count) const
{
    // The sum is taken in 64 bits so that a position near INT32_MAX cannot overflow.
    return position >= mReadStart && std::int64_t{position} + count <= mReadEnd;
}

bool QSFileStream::WriteBufferHolds(std::int32_t position, std::int32_t count) const
{
    return mWriteLength > 0 && position >= mWriteStart && std::int64_t{position} + count <= mWriteLimit;
}

void QSFileStream::EmptyReadBuffer()
{
    // A fill leaves the platform's pointer at the end of the window: after reading 100 bytes at 0
    // of a large file it stands at 10,240 while mPosition is 100.
    mPlatform->SetPosition(mPosition);
    mReadStart = kEmptyStart;
    mReadEnd = 0;
}

std::int32_t QSFileStream::Read(void* buffer, std::int32_t count)
{
    if (mMode != kRead)
        return 0;
    // Zero or negative when the position is at or past the end, which the next test turns into an
    // empty read.
    count = std::min(count, mSize - mPosition);
    if (count <= 0)
        return 0;
    if (ReadBufferHolds(mPosition, count)) {
        std::memcpy(buffer, mReadBuffer.get() + (mPosition - mReadStart), static_cast<std::size_t>(count));
        mPosition += count;
        return count;
    }
    // A request only partly in the window is read afresh from mPosition: 10,200 bytes at 100 end
    // at 10,300, past a window ending at 10,240.
    if (mReadEnd > 0)
        EmptyReadBuffer();
    std::int32_t got = 0;
    if (count >= kBufferSize) {
        got = mPlatform->Read(buffer, count);
    } else {
        const std::int32_t fill = std::min(kBufferSize, mSize - mPosition);
        const std::int32_t filled = mPlatform->Read(mReadBuffer.get(), fill);
        mReadStart = mPosition;
        mReadEnd = mPosition + filled;
        // Only what the file really gave: never stale bytes of an earlier fill.
        got = std::min(count, filled);
        std::memcpy(buffer, mReadBuffer.get(), static_cast<std::size_t>(std::max(got, 0)));
    }
    got = std::max(got, 0);
    mPosition += got;
    return got;
}

void QSFileStream::Write(const void* bytes, std::int32_t count)
{
    if (mMode != kWrite || count <= 0)
        return;
    if (WriteBufferHolds(mPosition, count)) {
        std::memcpy(mWriteBuffer.get() + (mPosition - mWriteStart), bytes, static_cast<std::size_t>(count));
        // The maximum keeps later bytes when earlier ones are rewritten: with 300 bytes pending
        // from 100, writing 50 at 150 leaves 300, while writing 50 at 400 makes 350.
        mWriteLength = std::max(mWriteLength, mPosition + count - mWriteStart);
    } else {
        // Pending bytes go out first, so that where the two overlap the newer bytes win.
        FlushBuffer();
        if (count >= kBufferSize) {
            mPlatform->SetPosition(mPosition);
            mPlatform->Write(bytes, count);
        } else {
            mWriteStart = mPosition;
            mWriteLimit = mPosition + kBufferSize;
            std::memcpy(mWriteBuffer.get(), bytes, static_cast<std::size_t>(count));
            mWriteLength = count;
        }
    }
    mPosition += count;
    mSize = std::max(mSize, mPosition);
}

void QSFileStream::Flush()
{
    FlushBuffer();
    if (mMode == kWrite)
        mPlatform->Flush();
}

void QSFileStream::FlushBuffer()
{
    if (mMode != kWrite || mWriteLength == 0)
        return;
    mPlatform->SetPosition(mWriteStart);
    mPlatform->Write(mWriteBuffer.get(), mWriteLength);
    // Reset only after the write returned; if it throws, the bytes stay pending and the next flush
    // tries them again.
    mWriteStart = kEmptyStart;
    mWriteLimit = 0;
    mWriteLength = 0;
}

std::int32_t QSFileStream::GetPosition() const { return mPosition; }

std::int32_t QSFileStream::GetSize() const { return mSize; }

void QSFileStream::SetPosition(std::int32_t position)
{
    position = std::max(position, 0);
    if (mMode == kRead) {
        if (mReadEnd == 0 || position < mReadStart || position > mReadEnd) {
            // Set before the call, because EmptyReadBuffer moves the platform's pointer to
            // mPosition.
            mPosition = position;
            EmptyReadBuffer();
        }
    } else if (mWriteLength == 0 || position < mWriteStart || position > mWriteStart + mWriteLength) {
        // A position inside the run or right at its end keeps the buffer, so the pending bytes
        // never contain a gap.
        FlushBuffer();
        mPlatform->SetPosition(position);
    }
    mPosition = position;
}

void QSFileStream::SetSize(std::int32_t size)
{
    size = std::max(size, 0);
    // The buffer is emptied before the cut: pending bytes written afterwards could lengthen the
    // file again, and buffered ones past the new end could still be read.
    if (size < mSize) {
        if (mMode == kRead)
            EmptyReadBuffer();
        else
            FlushBuffer();
        mPlatform->SetLength(size);
    }
    mSize = size;
}
