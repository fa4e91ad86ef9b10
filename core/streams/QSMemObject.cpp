// The growable byte buffer through which documents, XML streams, preference blobs and clipboard data pass.
#include "QSMemObject.h"
#include "Saturate.h"

#include <algorithm>
#include <cstring>
#include <new>

// Keeps one heap block with a size, a capacity and a single position that reads, writes, inserts
// and deletes share. Calls that add bytes go through EnsureCapacity first, which may replace the
// block, so a pointer taken earlier from GetBytes does not survive growth. Write overwrites from
// the position on, while InsertAtPosition and DeleteAtPosition shift the tail.
QSMemObject::QSMemObject(std::int32_t capacity, std::int32_t growBy)
    : mBytes(new char[std::max<std::int32_t>(capacity, 1)]),
      mCapacity(std::max<std::int32_t>(capacity, 1)),
      mGrowBy(std::max<std::int32_t>(growBy, 0))
{
}

QSMemObject::~QSMemObject() = default;

void QSMemObject::EnsureCapacity(std::int32_t capacity)
{
    if (mCapacity >= capacity)
        return;
    // Grow by at least the increment, and by half the capacity once that is
    // larger: a fixed step alone makes writing a long script quadratic.
    const std::int64_t grown = static_cast<std::int64_t>(mCapacity) + std::max<std::int64_t>(mGrowBy, mCapacity / 2);
    // From capacity 1000 with an increment of 256, a request for 1001 yields 1500, and a request
    // for 5000 yields exactly 5000.
    const std::int64_t wanted = std::max<std::int64_t>(capacity, grown);
    const std::int32_t newCapacity = SaturateToInt32(wanted);
    // Allocated before any member changes, so a failed allocation leaves the old contents in
    // place.
    std::unique_ptr<char[]> bytes(new char[newCapacity]);
    if (mSize > 0)
        std::memcpy(bytes.get(), mBytes.get(), static_cast<std::size_t>(mSize));
    mBytes = std::move(bytes);
    mCapacity = newCapacity;
}

void QSMemObject::ReleaseBytes()
{
    // One byte rather than none keeps mBytes non-null, as the constructor does for a capacity of
    // 0.
    mBytes.reset(new char[1]);
    mCapacity = 1;
    mSize = 0;
    mPosition = 0;
}

namespace {
// The end of a transfer of count bytes at position; refuses sizes a 32-bit
// buffer cannot hold instead of wrapping round.
std::int32_t EndOf(std::int32_t position, std::int32_t count)
{
    const std::int64_t end = static_cast<std::int64_t>(position) + count;
    if (end > INT32_MAX)
        throw std::bad_alloc();
    return static_cast<std::int32_t>(end);
}
} // namespace

void QSMemObject::Write(const void* bytes, std::int32_t count)
{
    if (count <= 0)
        return;
    const std::int32_t end = EndOf(mPosition, count);
    EnsureCapacity(end);
    std::memcpy(mBytes.get() + mPosition, bytes, static_cast<std::size_t>(count));
    mPosition = end;
    // Overwriting in the middle must not shorten the contents: with size 10 and position 2,
    // writing 3 bytes leaves size 10 and position 5.
    mSize = std::max(mSize, mPosition);
}

std::int32_t QSMemObject::Read(void* buffer, std::int32_t count)
{
    const std::int32_t n = std::min(count, mSize - mPosition);
    if (n <= 0)
        return 0;
    std::memcpy(buffer, mBytes.get() + mPosition, static_cast<std::size_t>(n));
    mPosition += n;
    return n;
}

bool QSMemObject::IsAtEnd() const { return mPosition == mSize; }

std::int32_t QSMemObject::GetPosition() const { return mPosition; }

void QSMemObject::SetPosition(std::int32_t position)
{
    mPosition = std::clamp(position, 0, mSize);
}

std::int32_t QSMemObject::GetSize() const { return mSize; }

void QSMemObject::SetSize(std::int32_t size)
{
    size = std::max(size, 0);
    EnsureCapacity(size);
    mSize = size;
    // Setting the same position again clamps it: shrinking from 10 to 4 with the position at 7
    // moves it to 4.
    SetPosition(mPosition);
}

void QSMemObject::TruncateAtPosition() { mSize = mPosition; }

void QSMemObject::DeleteAtPosition(std::int32_t count)
{
    if (IsAtEnd() || count < 1)
        return;
    // Comparing with the remainder avoids adding count to the position, which could overflow.
    if (count >= mSize - mPosition) {
        mSize = mPosition;
        return;
    }
    char* at = mBytes.get() + mPosition;
    std::memmove(at, at + count, static_cast<std::size_t>(mSize - mPosition - count));
    mSize -= count;
}

void QSMemObject::InsertAtPosition(const void* bytes, std::int32_t count)
{
    if (count <= 0)
        return;
    // The whole tail moves up, so room is needed past the size, not just past the position.
    EnsureCapacity(EndOf(mSize, count));
    char* at = mBytes.get() + mPosition;
    std::memmove(at + count, at, static_cast<std::size_t>(mSize - mPosition));
    std::memcpy(at, bytes, static_cast<std::size_t>(count));
    mSize += count;
    mPosition += count;
}
