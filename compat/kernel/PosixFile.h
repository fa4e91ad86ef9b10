// An open file descriptor with the calls the file streams need, reporting errno instead of throwing.
#pragma once

#include "FileError.h"

#include <cstdint>
#include <string>

namespace kernel {

// How a file is opened. Writing takes an exclusive advisory lock on the
// descriptor ("deny write to others"); reading takes a shared one, so a file
// held for writing cannot be opened for reading and the other way round, as
// with the sharing modes of the original platform.
enum class OpenMode { ReadShared, WriteExclusive };

class PosixFile {
public:
    PosixFile() = default;
    PosixFile(const PosixFile&) = delete;
    PosixFile& operator=(const PosixFile&) = delete;
    virtual ~PosixFile();  // closes the descriptor when still open

    // Opens an existing file; EWOULDBLOCK when another holder's lock conflicts.
    FileError Open(const std::string& path, OpenMode mode);
    FileError Close();
    bool IsOpen() const { return mFd >= 0; }
    // The descriptor, -1 when closed.
    int GetDescriptor() const { return mFd; }

    // Writes all bytes at the current position; a short write is the disk-full case.
    FileError Write(const void* bytes, std::int64_t count);
    // Reads up to count bytes; fewer at the end of the file is no failure.
    FileError Read(void* buffer, std::int64_t count, std::int64_t& done);
    FileError Seek(std::int64_t position);
    FileError Tell(std::int64_t& position) const;
    FileError Length(std::int64_t& length) const;
    FileError Truncate(std::int64_t length);
    FileError Sync();

private:
    int mFd = -1;
};

// Opens the path as open(2) does with these flags and mode, but only a regular file: a FIFO by
// that name would wait for a peer, a device read wait for input or give bytes without end, so
// anything else is refused at once (EISDIR for a folder, ENXIO otherwise), but for a device
// written to alone. -1 with errno set on failure.
int OpenRegularFile(const std::string& path, int flags, unsigned mode = 0666);

// Writes every byte to an open descriptor, again after an interrupting signal; a
// short write is the disk-full case.
FileError WriteAllToDescriptor(int fd, const void* bytes, std::int64_t count);
// The whole content of a file; ENOENT when it is missing.
FileError ReadWholeFile(const std::string& path, std::string& bytes);
// Creates the file when missing and keeps its content when present.
FileError TouchFile(const std::string& path);
FileError RemoveFile(const std::string& path);
// Creates one folder (mode 0700 for user data); an existing folder is no failure.
FileError MakeFolder(const std::string& path);
// Creates the folder and every missing folder above it.
FileError MakeFolderPath(const std::string& path);
bool PathExists(const std::string& path);
bool IsFolder(const std::string& path);
bool IsRegularFile(const std::string& path);

} // namespace kernel
