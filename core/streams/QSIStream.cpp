// The binary input stream: typed reads of big-endian values and framed objects through a stream implementation.
#include "QSIStream.h"

#include "QSException.h"
#include "QSFileStreamIMP.h"
#include "QSMemStreamIMP.h"
#include "QSProgressUpdater.h"
#include "QSOStream.h"
#include "QSStreamObject.h"
#include "Saturate.h"

#include <algorithm>
#include <array>

// Turns the bytes of a stream implementation into typed values, checking stored lengths and counts
// against what is left. The fixed-size reads go through ReadExact, which asks CanRead and then has
// ReadBytes move the bytes. ReadFramedObject narrows mReadLimit to the end of a stored object
// while that object reads itself back through the same stream; CanRead and BytesLeft obey the
// limit, so typed reads stop there. At the limit a target keeps its value, while a value cut short
// throws.
void QSThrowCorruptedFile() { throw QSException("Corrupted file", 0); }

namespace {

std::uint32_t BigEndian32(const unsigned char* b)
{
    return (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) |
           std::uint32_t{b[3]};
}

// Restores the enclosing object's end when a nested read leaves, also by an exception.
class ReadLimitScope {
public:
    ReadLimitScope(std::int32_t& limit, std::int32_t newLimit) : mLimit(limit), mSaved(limit)
    {
        mLimit = newLimit;
    }
    ReadLimitScope(const ReadLimitScope&) = delete;
    ReadLimitScope& operator=(const ReadLimitScope&) = delete;
    ~ReadLimitScope() { mLimit = mSaved; }

private:
    std::int32_t& mLimit;
    std::int32_t mSaved;
};

} // namespace

// The implementation is borrowed here and must outlive the stream; the other two constructors own
// theirs through mOwnedImp.
QSIStream::QSIStream(QSStreamIMP& imp) : mImp(&imp) { mImp->SetPosition(0); }

// mImp is initialised from mOwnedImp, so mOwnedImp has to stay declared before it in the class.
QSIStream::QSIStream(QSMemObject& memory)
    : mOwnedImp(std::make_unique<QSMemStreamIMP>(memory)), mImp(mOwnedImp.get())
{
    mImp->SetPosition(0);
}

QSIStream::QSIStream(QSFileStream& file)
    : mOwnedImp(std::make_unique<QSFileStreamIMP>(file)), mImp(mOwnedImp.get())
{
    mImp->SetPosition(0);
}

QSIStream::~QSIStream() = default;

std::int32_t QSIStream::GetPosition() const { return mImp->GetPosition(); }

void QSIStream::SetPosition(std::int32_t position) { mImp->SetPosition(position); }

bool QSIStream::IsAtEnd() const { return mImp->GetPosition() >= mImp->GetSize(); }

std::int32_t QSIStream::GetSize() const { return mImp->GetSize(); }

void QSIStream::Rewind()
{
    mImp->SetPosition(0);
    // -1 means no enclosing object, so the whole stream is readable again. SetPosition leaves the
    // limit as it is.
    mReadLimit = -1;
}

QSStreamIMP* QSIStream::GetImp() const { return mImp; }

std::int32_t QSIStream::GetReadLimit() const { return mReadLimit >= 0 ? mReadLimit : GetSize(); }

bool QSIStream::CanRead() const
{
    if (IsAtEnd())
        return false;
    return mReadLimit < 0 || GetPosition() < mReadLimit;
}

std::int32_t QSIStream::BytesLeft() const
{
    // The smaller of limit and size counts, and a position already past that end gives 0, not a
    // negative number.
    const std::int32_t end = std::min(GetReadLimit(), GetSize());
    return std::max(end - GetPosition(), 0);
}

void QSIStream::CheckItemCount(std::int32_t count, std::int32_t minItemBytes)
{
    // The product needs 64 bits: 1073741824 items of 4 bytes would wrap to 0 in 32 bits and pass.
    // A minimum below 1 is taken as 1, so a count can't exceed the bytes left.
    if (count < 0 ||
        static_cast<std::int64_t>(count) * std::max(minItemBytes, 1) > BytesLeft())
        QSThrowCorruptedFile();
}

void QSIStream::CheckSequenceCount(std::int32_t count, std::int32_t minItemBytes, const std::string&)
{
    CheckItemCount(count, minItemBytes);
}

void QSIStream::EndReading() {}

// May transfer fewer bytes than asked and doesn't say so; a caller that needs the number compares
// GetPosition before and after, as ReadExact does.
QSIStream& QSIStream::ReadBytes(void* buffer, std::int32_t count)
{
    if (count <= 0 || !CanRead())
        return *this;
    if (mReportsProgress)
        ReportProgress(GetPosition());
    mImp->Read(buffer, std::min(count, BytesLeft()));
    return *this;
}

bool QSIStream::ReadExact(void* buffer, std::int32_t count)
{
    if (!CanRead())
        return false;
    if (BytesLeft() < count)
        QSThrowCorruptedFile();
    const std::int32_t before = GetPosition();
    ReadBytes(buffer, count);
    // BytesLeft has promised enough bytes, but the implementation may still deliver fewer, which
    // only the position shows.
    if (GetPosition() - before != count)
        QSThrowCorruptedFile();
    return true;
}

QSIStream& QSIStream::ReadInt32(std::int32_t& value)
{
    std::array<unsigned char, 4> b;
    if (ReadExact(b.data(), 4))
        value = static_cast<std::int32_t>(BigEndian32(b.data()));
    return *this;
}

QSIStream& QSIStream::ReadLong(long& value)
{
    std::array<unsigned char, 4> b;
    // A stored long is four bytes whatever the platform's long is; the cast through 32 bits keeps
    // the sign, so FF FF FF FF gives -1 in a 64-bit long too.
    if (ReadExact(b.data(), 4))
        value = static_cast<std::int32_t>(BigEndian32(b.data()));
    return *this;
}

QSIStream& QSIStream::ReadInt16(std::int16_t& value)
{
    std::array<unsigned char, 2> b;
    if (ReadExact(b.data(), 2))
        value = static_cast<std::int16_t>((b[0] << 8) | b[1]);
    return *this;
}

QSIStream& QSIStream::ReadChar(char& value)
{
    ReadExact(&value, 1);
    return *this;
}

QSIStream& QSIStream::ReadRaw4(void* fourBytes)
{
    std::array<char, 4> b;
    if (ReadExact(b.data(), 4))
        std::copy(b.begin(), b.end(), static_cast<char*>(fourBytes));
    return *this;
}

QSIStream& QSIStream::ReadBool(bool& value)
{
    std::int16_t v = 0;
    // Without this test a read at the end would turn a default of true into false, since v starts
    // at 0.
    if (CanRead()) {
        ReadInt16(v);
        value = v != 0;
    }
    return *this;
}

QSIStream& QSIStream::ReadRange(QSGenericRange<int>& range)
{
    return ReadInt32(range.start).ReadInt32(range.end);
}

QSIStream& QSIStream::ReadSize(QSSize& size) { return ReadInt32(size.width).ReadInt32(size.height); }

QSIStream& QSIStream::ReadPoint(QSPoint& point) { return ReadInt32(point.x).ReadInt32(point.y); }

QSIStream& QSIStream::ReadRect(QSRect& rect)
{
    // Starting from the current edges lets those the stream no longer holds keep their values.
    std::int32_t left = rect.left, top = rect.top;
    std::int32_t right = rect.GetRight(), bottom = rect.GetBottom();
    ReadInt32(left).ReadInt32(top).ReadInt32(right).ReadInt32(bottom);
    // Computed in 64 bits: stored edges are outside input and may be far apart; an extent
    // stops at the end of the range, as the rectangle's edges do.
    rect = QSRect(left, top, SaturateToInt32(std::int64_t{right} - left), SaturateToInt32(std::int64_t{bottom} - top));
    return *this;
}

// The initial value is what comes back when nothing can be read: -1 lets the caller treat the item
// as absent, 0 as empty.
std::int32_t QSIStream::ReadLength(std::int32_t initial)
{
    std::int32_t length = initial;
    ReadInt32(length);
    if (length == -1)
        return -1;
    if (length < 0 || length > BytesLeft())
        QSThrowCorruptedFile();
    return length;
}

QSIStream& QSIStream::ReadString(std::string& text)
{
    const std::int32_t length = ReadLength(-1);
    if (length < 0)
        return *this;
    // ReadLength has already held the length to the bytes left, so a corrupt length can't cause a
    // huge allocation here. Length 0 empties the text, while -1 has left it untouched above.
    std::string bytes(static_cast<std::size_t>(length), '\0');
    if (length > 0 && !ReadExact(bytes.data(), length))
        QSThrowCorruptedFile();
    text = std::move(bytes);
    return *this;
}

QSIStream& QSIStream::ReadByteString(std::string& bytes) { return QSIStream::ReadString(bytes); }

QSIStream& QSIStream::ReadStringVector(std::vector<std::string>& strings)
{
    if (!CanRead())
        return *this;
    std::int32_t count = 0;
    ReadInt32(count);
    // Each string takes at least its four-byte length word, hence the 4. The strings are appended
    // to what the vector already holds, and a stored length of -1 adds an empty one.
    QSIStream::CheckItemCount(count, 4);
    for (std::int32_t i = 0; i < count; ++i) {
        std::string text;
        QSIStream::ReadString(text);
        strings.push_back(std::move(text));
    }
    return *this;
}

QSIStream& QSIStream::ReadByteStringVector(std::vector<std::string>& strings)
{
    return QSIStream::ReadStringVector(strings);
}

void QSIStream::CopyTo(QSOStream& target, std::int32_t count)
{
    std::array<char, 1024> buffer;
    while (count > 0) {
        // A count of 2500 is copied as 1024, 1024 and 452 bytes.
        const std::int32_t chunk = std::min<std::int32_t>(count, buffer.size());
        if (!ReadExact(buffer.data(), chunk))
            QSThrowCorruptedFile();
        target.WriteBytes(buffer.data(), chunk);
        count -= chunk;
    }
}

QSIStream& QSIStream::ReadBlock(QSOStream& target)
{
    if (!CanRead())
        return *this;
    const std::int32_t length = ReadLength(0);
    // A block has no absent form, so the -1 that a string or an object accepts is an error here.
    if (length < 0)
        QSThrowCorruptedFile();
    CopyTo(target, length);
    return *this;
}

QSIStream& QSIStream::ReadObject(QSStreamObject& object)
{
    ReadFramedObject(object);
    return *this;
}

void QSIStream::ReadFramedObject(QSStreamObject& object)
{
    const std::int32_t length = ReadLength(-1);
    if (length < 0)
        return;
    // The sum can't overflow or pass the enclosing object's end, as ReadLength has checked the
    // length against BytesLeft. With the length word at 10 holding 20, the end is 34; an object
    // that reads only 8 bytes stops at 22 and is moved on to 34. With length 0 its reads do
    // nothing and its members keep their defaults.
    const std::int32_t end = GetPosition() + length;
    ReadLimitScope scope(mReadLimit, end);
    object.ReadFromStream(*this);
    // A longer stored object: skip what this reader does not know.
    if (GetPosition() != end)
        mImp->SetPosition(end);
}

bool QSIStream::BeginNamedItem(const std::string&) { return true; }

void QSIStream::EndNamedItem() {}

void QSIStream::ReportProgress(std::int32_t position)
{
    if (!mProgress)
        mProgress = std::make_unique<QSProgressUpdater>();
    mProgress->SetPosition(position);
}
