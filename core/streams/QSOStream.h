// The binary output stream: typed writes of big-endian values and length-framed objects through a stream implementation.
#pragma once

#include "QSGenericRange.h"
#include "QSGenericRect.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QSFileStream;
class QSIStream;
class QSMemObject;
class QSProgressUpdater;
class QSStreamIMP;
class QSStreamObject;

class QSOStream {
public:
    // Each constructor empties the target and starts at position 0.
    explicit QSOStream(QSStreamIMP& imp);
    explicit QSOStream(QSMemObject& memory);
    explicit QSOStream(QSFileStream& file);
    QSOStream(const QSOStream&) = delete;
    QSOStream& operator=(const QSOStream&) = delete;
    virtual ~QSOStream();

    virtual void SetPosition(std::int32_t position);
    virtual std::int32_t GetPosition() const;
    virtual bool IsAtEnd() const;
    virtual std::int32_t GetSize() const;
    // Drops everything after the position.
    virtual void Truncate();
    virtual QSStreamIMP* GetImp() const;
    virtual QSOStream& WriteObject(const QSStreamObject& object);
    // The bytes left in the source, after their count.
    virtual QSOStream& WriteBlock(QSIStream& source);
    virtual QSOStream& WriteRange(const QSGenericRange<int>& range);
    virtual QSOStream& WriteSize(const QSSize& size);
    virtual QSOStream& WriteRect(const QSRect& rect);
    virtual QSOStream& WritePoint(const QSPoint& point);
    virtual QSOStream& WriteByteStringVector(const std::vector<std::string>& strings);
    virtual QSOStream& WriteStringVector(const std::vector<std::string>& strings);
    virtual QSOStream& WriteCString(const char* text);
    virtual QSOStream& WriteByteString(const std::string& bytes);
    virtual QSOStream& WriteString(const std::string& text);
    virtual QSOStream& WriteRaw4(const void* fourBytes);
    virtual QSOStream& WriteLong(long value);
    virtual QSOStream& WriteBool(bool value);
    virtual QSOStream& WriteInt32(std::int32_t value);
    virtual QSOStream& WriteInt32(std::uint32_t value);
    virtual QSOStream& WriteInt16(std::int16_t value);
    virtual QSOStream& WriteChar(char value);
    virtual QSOStream& WriteBytes(const void* bytes, std::int32_t count);
    virtual void BeginNamedItem(const std::string& name);
    virtual void EndNamedItem();

    void SetProgressReporting(bool on) { mReportsProgress = on; }

private:
    void ReportProgress(std::int32_t position);

    std::unique_ptr<QSStreamIMP> mOwnedImp;
    QSStreamIMP* mImp;
    // Set for a stream over a memory object, which bytes are written into directly: a
    // scrap or an undo record writes a few bytes at a time, millions of times for a script.
    QSMemObject* mMemory = nullptr;
    bool mReportsProgress = false;
    std::unique_ptr<QSProgressUpdater> mProgress;
};
