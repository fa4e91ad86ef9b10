// The platform's open file under a file stream, on a POSIX descriptor.
#pragma once

#include "PosixFile.h"
#include "QSFile.h"
#include "QSPlatformFileStreamImp.h"

#include <cstdint>
#include <string>

// Every failing call throws QSFileException with errno as its code; a write
// that cannot store every byte (ENOSPC, EDQUOT or a short write) throws
// QSDiskFullException. Writing holds an exclusive advisory lock on the file,
// reading a shared one: a file open for writing cannot be opened again, and
// the other way round (EWOULDBLOCK).
class QWFileStreamImp : public QSPlatformFileStreamImp {
public:
    explicit QWFileStreamImp(const QSFile& file);
    ~QWFileStreamImp() override;

    void Open(Mode mode) override;
    std::int32_t Read(void* buffer, std::int32_t count) override;
    void Write(const void* bytes, std::int32_t count) override;
    std::int32_t GetPosition() override;
    void SetPosition(std::int32_t position) override;
    // EFBIG for a file beyond the 32-bit positions of the streams.
    std::int32_t GetLength() override;
    void SetLength(std::int32_t length) override;
    void Flush() override;
    void Close() override;

    bool IsOpen() const { return mFile.IsOpen(); }
    // The open descriptor, -1 when closed.
    int GetHandle() const { return mFile.GetDescriptor(); }

    // Files here have no typed chunks: each throws QSUnimplementedException.
    void GetChunk(std::int32_t type, std::string& data);
    void AddChunk(std::int32_t type, const std::string& data);
    void RemoveChunk(std::int32_t type);

private:
    QSFile mHeld;
    kernel::PosixFile mFile;
};
