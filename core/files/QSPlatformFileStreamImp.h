// The platform's open file under a file stream: unbuffered transfers at a file pointer.
#pragma once

#include <cstdint>

// Made by the file-system factory for one file. Every failure throws
// QSFileException with the system's error code; a write that stores fewer
// bytes than asked throws QSDiskFullException.
class QSPlatformFileStreamImp {
public:
    enum Mode : std::int32_t { kRead = 0, kWrite = 1 };

    QSPlatformFileStreamImp() = default;
    QSPlatformFileStreamImp(const QSPlatformFileStreamImp&) = delete;
    QSPlatformFileStreamImp& operator=(const QSPlatformFileStreamImp&) = delete;
    virtual ~QSPlatformFileStreamImp() = default;

    // The file must exist. Writing opens it without sharing, reading shares
    // it for reading and writing.
    virtual void Open(Mode mode) = 0;
    // Answers the number of bytes read, fewer only at the end of the file.
    virtual std::int32_t Read(void* buffer, std::int32_t count) = 0;
    virtual void Write(const void* bytes, std::int32_t count) = 0;
    virtual std::int32_t GetPosition() = 0;
    virtual void SetPosition(std::int32_t position) = 0;
    virtual std::int32_t GetLength() = 0;
    // Truncates or extends the file; the position stays when it lay before the new end.
    virtual void SetLength(std::int32_t length) = 0;
    virtual void Flush() = 0;
    virtual void Close() = 0;
};
