// The binary input stream: typed reads of big-endian values and framed objects through a stream implementation.
#pragma once

#include "QSGenericRange.h"
#include "QSGenericRect.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QSFileStream;
class QSMemObject;
class QSOStream;
class QSProgressUpdater;
class QSStreamIMP;
class QSStreamObject;

// Throws the QSException "Corrupted file" (code 0): the bytes being read do
// not hold what their own lengths and counts say.
[[noreturn]] void QSThrowCorruptedFile();

// Every typed read first asks CanRead; when the stream is at its end or at the
// end of the object being read the read does nothing and the target keeps its
// value, which is how a reader leaves members at their defaults. A value that
// starts but cannot be read whole, and every length or count that does not fit
// in what is left of the enclosing object, is "Corrupted file".
class QSIStream {
public:
    explicit QSIStream(QSStreamIMP& imp);
    explicit QSIStream(QSMemObject& memory);
    explicit QSIStream(QSFileStream& file);
    QSIStream(const QSIStream&) = delete;
    QSIStream& operator=(const QSIStream&) = delete;
    virtual ~QSIStream();

    virtual std::int32_t GetPosition() const;
    virtual void SetPosition(std::int32_t position);
    virtual bool IsAtEnd() const;
    virtual std::int32_t GetSize() const;
    virtual void Rewind();
    virtual QSStreamIMP* GetImp() const;
    virtual QSIStream& ReadObject(QSStreamObject& object);
    virtual QSIStream& ReadBlock(QSOStream& target);
    virtual QSIStream& ReadRange(QSGenericRange<int>& range);
    virtual QSIStream& ReadSize(QSSize& size);
    virtual QSIStream& ReadRect(QSRect& rect);
    virtual QSIStream& ReadPoint(QSPoint& point);
    virtual QSIStream& ReadStringVector(std::vector<std::string>& strings);
    virtual QSIStream& ReadByteStringVector(std::vector<std::string>& strings);
    virtual QSIStream& ReadByteString(std::string& bytes);
    virtual QSIStream& ReadString(std::string& text);
    // Four bytes as they lie in memory, no reordering.
    virtual QSIStream& ReadRaw4(void* fourBytes);
    virtual QSIStream& ReadBool(bool& value);
    virtual QSIStream& ReadInt32(std::int32_t& value);
    virtual QSIStream& ReadLong(long& value);
    virtual QSIStream& ReadInt16(std::int16_t& value);
    virtual QSIStream& ReadChar(char& value);
    // Transfers at most what is left before the end or the object's end.
    virtual QSIStream& ReadBytes(void* buffer, std::int32_t count);
    // Binary streams ignore names: the item is always there.
    virtual bool BeginNamedItem(const std::string& name);
    virtual void EndNamedItem();
    virtual bool CanRead() const;
    // Throws "Corrupted file" when a stored count is negative or when count
    // items of at least minItemBytes each cannot lie in what is left.
    virtual void CheckItemCount(std::int32_t count, std::int32_t minItemBytes);
    // The same for the count a stored sequence begins with, whose items are
    // named by the prefix and their number; a stream that can tell how many
    // items the sequence holds refuses a count below them. The sequence's
    // reader then reads items 1 to count, each once and in order, and nothing
    // else of the sequence's own element: a stream that parses as it is read
    // lets go of each item once it is read, and keeps no other child of it.
    virtual void CheckSequenceCount(std::int32_t count, std::int32_t minItemBytes, const std::string& itemPrefix);
    // Called by a reader once it has read all it wants, before it changes
    // anything by what it read: a stream that parses its input as it is read
    // checks the rest of it here, and throws what it finds wrong. Nothing for
    // the binary streams, which check as they read.
    virtual void EndReading();

    // The end of the object being read, else the size.
    std::int32_t GetReadLimit() const;
    void SetProgressReporting(bool on) { mReportsProgress = on; }

protected:
    // Bytes between the position and the read limit (or the end).
    std::int32_t BytesLeft() const;
    // Reads exactly count bytes; false (nothing read) when CanRead is false,
    // "Corrupted file" when fewer bytes are left.
    bool ReadExact(void* buffer, std::int32_t count);
    // A stored length: -1 (nothing stored) or a length that fits in what is left.
    std::int32_t ReadLength(std::int32_t initial);
    void CopyTo(QSOStream& target, std::int32_t count);
    // The object's length, then the object read within it; unread trailing
    // bytes of a longer stored object are skipped.
    void ReadFramedObject(QSStreamObject& object);

private:
    void ReportProgress(std::int32_t position);

    std::unique_ptr<QSStreamIMP> mOwnedImp;
    QSStreamIMP* mImp;
    std::int32_t mReadLimit = -1;
    bool mReportsProgress = false;
    std::unique_ptr<QSProgressUpdater> mProgress;
};
