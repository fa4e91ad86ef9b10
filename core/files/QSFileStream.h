// A buffered file opened for reading or for writing, under the binary and text streams.
#pragma once

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <memory>

class QSFile;
class QSPlatformFileStreamImp;

// One buffer of 10,240 bytes for the open mode; transfers of that size or more
// bypass it. A stream made for reading is only read, one made for writing only
// written. Positions are file positions.
class QSFileStream {
public:
    enum Mode : std::int32_t { kRead = 0, kWrite = 1 };
    static constexpr std::int32_t kBufferSize = 10240;

    QSFileStream(const QSFile& file, Mode mode);
    QSFileStream(const QSFileStream&) = delete;
    QSFileStream& operator=(const QSFileStream&) = delete;
    // Flushes a pending write and closes the file.
    virtual ~QSFileStream();

    virtual void Write(const void* bytes, std::int32_t count);
    // Answers the number of bytes read: at most what lies before the end.
    virtual std::int32_t Read(void* buffer, std::int32_t count);
    virtual std::int32_t GetPosition() const;
    virtual void SetPosition(std::int32_t position);
    virtual std::int32_t GetSize() const;
    // Shrinking truncates the file at once; a larger size reaches the file with the next writes.
    void SetSize(std::int32_t size);

    // Writes the pending write buffer and asks the platform to put the file on
    // disk; its failures are thrown here, where the destructor must swallow them.
    void Flush();

private:
    static constexpr std::int32_t kEmptyStart = INT32_MAX;

    void EmptyReadBuffer();
    void FlushBuffer();
    bool ReadBufferHolds(std::int32_t position, std::int32_t count) const;
    bool WriteBufferHolds(std::int32_t position, std::int32_t count) const;

    boost::shared_ptr<QSPlatformFileStreamImp> mPlatform;
    Mode mMode;
    std::unique_ptr<char[]> mReadBuffer;
    std::unique_ptr<char[]> mWriteBuffer;
    std::int32_t mReadStart = kEmptyStart;
    std::int32_t mReadEnd = 0;
    std::int32_t mWriteStart = kEmptyStart;
    std::int32_t mWriteLimit = 0;
    std::int32_t mWriteLength = 0;
    std::int32_t mPosition = 0;
    std::int32_t mSize = 0;
};
