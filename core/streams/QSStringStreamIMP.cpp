// A stream implementation that reads and writes a caller's string in place.
#include "QSStringStreamIMP.h"

#include <algorithm>
#include <cstring>

// Holds a pointer to the caller's string, which must outlive the stream, and one byte position
// that Read and Write share and move forward. The size is the string's own length, so changes made
// to the string directly show up here too.
QSStringStreamIMP::QSStringStreamIMP(std::string& text) : mText(&text) {}

QSStringStreamIMP::~QSStringStreamIMP() = default;

std::int32_t QSStringStreamIMP::GetPosition() const { return mPosition; }

void QSStringStreamIMP::SetPosition(std::int32_t position) { mPosition = position; }

std::int32_t QSStringStreamIMP::GetSize() const { return static_cast<std::int32_t>(mText->size()); }

void QSStringStreamIMP::SetSize(std::int32_t size)
{
    // A negative size empties the string. The position stays where it was, even beyond the new
    // end.
    mText->resize(static_cast<std::size_t>(std::max(size, 0)), '\0');
}

std::int32_t QSStringStreamIMP::Read(void* buffer, std::int32_t count)
{
    if (mPosition < 0)
        return 0;
    // With 10 bytes, position 8 and count 5 this gives 2.
    const std::int32_t n = std::min(count, GetSize() - mPosition);
    if (n <= 0)
        return 0;
    std::memcpy(buffer, mText->data() + mPosition, static_cast<std::size_t>(n));
    mPosition += n;
    return n;
}

void QSStringStreamIMP::Write(const void* bytes, std::int32_t count)
{
    if (count <= 0 || mPosition < 0)
        return;
    const std::size_t end = static_cast<std::size_t>(mPosition) + static_cast<std::size_t>(count);
    // Writing 2 bytes at position 5 of a 3-byte string makes it 7 long, with NULs at 3 and 4.
    if (end > mText->size())
        mText->resize(end, '\0');
    std::memcpy(mText->data() + mPosition, bytes, static_cast<std::size_t>(count));
    mPosition += count;
}
