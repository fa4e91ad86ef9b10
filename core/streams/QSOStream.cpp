// The binary output stream: typed writes of big-endian values and length-framed objects through a stream implementation.
#include "QSOStream.h"

#include "QSFileStreamIMP.h"
#include "QSIStream.h"
#include "QSMemObject.h"
#include "QSMemStreamIMP.h"
#include "QSProgressUpdater.h"
#include "QSStreamObject.h"

#include <algorithm>
#include <array>
#include <new>

namespace {

// Reduces typed values to runs of bytes that WriteBytes hands either straight to a memory object
// or to a QSStreamIMP. Position and size live in that target, so both routes agree on them.
// Strings, vectors and blocks put a count before their content, while WriteObject reserves room
// for a length and goes back to fill it in. Counts and lengths are written with an explicit
// QSOStream:: call, which keeps them binary even where a subclass overrides WriteInt32;
// unqualified calls, such as those in WriteRange, do reach the override.
std::array<unsigned char, 4> BigEndian32(std::uint32_t v)
{
    return {static_cast<unsigned char>(v >> 24), static_cast<unsigned char>(v >> 16),
            static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)};
}

void StartEmpty(QSStreamIMP& imp)
{
    imp.SetSize(0);
    imp.SetPosition(0);
}

} // namespace

QSOStream::QSOStream(QSStreamIMP& imp) : mImp(&imp) { StartEmpty(*mImp); }

// mOwnedImp is declared before mImp and so is built first, which lets mImp take its pointer here.
QSOStream::QSOStream(QSMemObject& memory)
    : mOwnedImp(std::make_unique<QSMemStreamIMP>(memory)), mImp(mOwnedImp.get()), mMemory(&memory)
{
    StartEmpty(*mImp);
}

QSOStream::QSOStream(QSFileStream& file)
    : mOwnedImp(std::make_unique<QSFileStreamIMP>(file)), mImp(mOwnedImp.get()),
      mReportsProgress(true)
{
    StartEmpty(*mImp);
}

QSOStream::~QSOStream() = default;

void QSOStream::SetPosition(std::int32_t position) { mImp->SetPosition(position); }

std::int32_t QSOStream::GetPosition() const { return mImp->GetPosition(); }

bool QSOStream::IsAtEnd() const { return mImp->GetPosition() >= mImp->GetSize(); }

std::int32_t QSOStream::GetSize() const { return mImp->GetSize(); }

void QSOStream::Truncate() { mImp->SetSize(mImp->GetPosition()); }

QSStreamIMP* QSOStream::GetImp() const { return mImp; }

QSOStream& QSOStream::WriteBytes(const void* bytes, std::int32_t count)
{
    if (count <= 0)
        return *this;
    // The adapter behind mImp forwards to this same object, so direct writes and later position
    // calls stay in step. With progress reporting on, the general path is taken because only it
    // reports.
    if (mMemory && !mReportsProgress) {
        // Grows the object as the general path does, and refuses what a 32-bit position cannot address.
        mMemory->Write(bytes, count);
        return *this;
    }
    const std::int64_t end = std::int64_t{mImp->GetPosition()} + count;
    // Streams address 32-bit positions; more is more than any buffer can hold.
    if (end > INT32_MAX)
        throw std::bad_alloc();
    // The target is enlarged before the write; a write that ends inside the existing contents
    // leaves the size alone.
    if (end > mImp->GetSize())
        mImp->SetSize(static_cast<std::int32_t>(end));
    if (mReportsProgress)
        ReportProgress(mImp->GetPosition());
    mImp->Write(bytes, count);
    return *this;
}

QSOStream& QSOStream::WriteInt32(std::int32_t value)
{
    // The cast selects the unsigned overload, so -1 is stored as the bytes FF FF FF FF.
    return QSOStream::WriteInt32(static_cast<std::uint32_t>(value));
}

QSOStream& QSOStream::WriteInt32(std::uint32_t value)
{
    const auto b = BigEndian32(value);
    return WriteBytes(b.data(), 4);
}

QSOStream& QSOStream::WriteLong(long value)
{
    // Four bytes are stored whatever the width of long; where it has 64 bits, only the low 32 are
    // kept.
    return QSOStream::WriteInt32(static_cast<std::uint32_t>(value));
}

QSOStream& QSOStream::WriteInt16(std::int16_t value)
{
    const auto v = static_cast<std::uint16_t>(value);
    const std::array<unsigned char, 2> b = {static_cast<unsigned char>(v >> 8),
                                            static_cast<unsigned char>(v)};
    return WriteBytes(b.data(), 2);
}

QSOStream& QSOStream::WriteChar(char value) { return WriteBytes(&value, 1); }

QSOStream& QSOStream::WriteRaw4(const void* fourBytes) { return WriteBytes(fourBytes, 4); }

QSOStream& QSOStream::WriteBool(bool value)
{
    // A bool takes two bytes: true is 00 01.
    return WriteInt16(static_cast<std::int16_t>(value ? 1 : 0));
}

QSOStream& QSOStream::WriteRange(const QSGenericRange<int>& range)
{
    WriteInt32(range.start);
    return WriteInt32(range.end);
}

QSOStream& QSOStream::WriteSize(const QSSize& size)
{
    WriteInt32(size.width);
    return WriteInt32(size.height);
}

QSOStream& QSOStream::WritePoint(const QSPoint& point)
{
    WriteInt32(point.x);
    return WriteInt32(point.y);
}

QSOStream& QSOStream::WriteRect(const QSRect& rect)
{
    WriteInt32(rect.left);
    WriteInt32(rect.top);
    WriteInt32(static_cast<std::uint32_t>(rect.GetRight()));
    return WriteInt32(static_cast<std::uint32_t>(rect.GetBottom()));
}

QSOStream& QSOStream::WriteString(const std::string& text)
{
    // "abc" becomes 00 00 00 03 followed by its three bytes, and an empty string is just four zero
    // bytes.
    QSOStream::WriteInt32(static_cast<std::int32_t>(text.size()));
    return WriteBytes(text.data(), static_cast<std::int32_t>(text.size()));
}

QSOStream& QSOStream::WriteByteString(const std::string& bytes) { return QSOStream::WriteString(bytes); }

QSOStream& QSOStream::WriteCString(const char* text)
{
    return WriteByteString(text ? std::string(text) : std::string());
}

QSOStream& QSOStream::WriteStringVector(const std::vector<std::string>& strings)
{
    QSOStream::WriteInt32(static_cast<std::int32_t>(strings.size()));
    for (const std::string& text : strings)
        QSOStream::WriteString(text);
    return *this;
}

QSOStream& QSOStream::WriteByteStringVector(const std::vector<std::string>& strings)
{
    return QSOStream::WriteStringVector(strings);
}

QSOStream& QSOStream::WriteBlock(QSIStream& source)
{
    // The declared length is what will really be copied: a source that is not
    // at its start has fewer bytes than its size.
    const std::int32_t count = std::max(source.GetSize() - source.GetPosition(), 0);
    QSOStream::WriteInt32(count);
    std::array<char, 1024> buffer;
    for (std::int32_t left = count; left > 0;) {
        // A count of 2500 is copied as chunks of 1024, 1024 and 452.
        const std::int32_t chunk = std::min<std::int32_t>(left, buffer.size());
        const std::int32_t before = source.GetPosition();
        source.ReadBytes(buffer.data(), chunk);
        const std::int32_t got = source.GetPosition() - before;
        // The count is already written, so a source that delivers less would leave a block shorter
        // than it declares.
        if (got != chunk)
            QSThrowCorruptedFile();
        WriteBytes(buffer.data(), chunk);
        left -= chunk;
    }
    return *this;
}

QSOStream& QSOStream::WriteObject(const QSStreamObject& object)
{
    const std::int32_t start = GetPosition();
    // Holds the place of the length, which is unknown until the object has written itself. With
    // start 100, the content begins at 104; if it ends at 130, 26 is written at 100 and the
    // position returns to 130. Nested objects work because each call keeps its positions in
    // locals.
    QSOStream::WriteInt32(-1);
    const std::int32_t contentStart = GetPosition();
    object.WriteToStream(*this);
    const std::int32_t end = GetPosition();
    SetPosition(start);
    QSOStream::WriteInt32(end - contentStart);
    SetPosition(end);
    return *this;
}

// Names leave no trace in the binary form, so values are told apart by order alone.
void QSOStream::BeginNamedItem(const std::string&) {}

void QSOStream::EndNamedItem() {}

void QSOStream::ReportProgress(std::int32_t position)
{
    // Made at the first report, so a stream that never reports creates no updater.
    if (!mProgress)
        mProgress = std::make_unique<QSProgressUpdater>();
    mProgress->SetPosition(position);
}
