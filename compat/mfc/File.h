// The framework's file: a descriptor opened with Windows-style sharing modes, and the file exception with its causes.
#pragma once

#include <cstdint>
#include <exception>
#include <string>

namespace mfc {

// A failed file operation: its cause as the framework numbers them, the
// system error (errno) and the file's name.
class FileException : public std::exception {
public:
    enum Cause {
        none = 0,
        genericException = 1,
        fileNotFound = 2,
        badPath = 3,
        tooManyOpenFiles = 4,
        accessDenied = 5,
        invalidFile = 6,
        removeCurrentDir = 7,
        directoryFull = 8,
        badSeek = 9,
        hardIO = 10,
        sharingViolation = 11,
        lockViolation = 12,
        diskFull = 13,
        endOfFile = 14,
        // A folder, a device or a pipe where a file was to be opened (not in the platform's list).
        notRegularFile = 15,
    };

    FileException() = default;
    FileException(int cause, int osError, const std::string& fileName);

    int GetCause() const { return mCause; }
    int GetOsError() const { return mOsError; }
    const std::string& GetFileName() const { return mFileName; }
    // A sentence for the user naming the file (text, the name put in by kernel::PathInText).
    std::string GetErrorMessage() const;
    const char* what() const noexcept override;

    // The cause of an errno value; ENOSPC and EDQUOT are a full disk, and the
    // code a held file's lock refuses with is a sharing violation.
    static int CauseOfErrno(int osError);

private:
    int mCause = none;
    int mOsError = 0;
    std::string mFileName;
    mutable std::string mWhat;
};

// Paths are the file system's bytes. Sharing modes are advisory locks on the open
// file (flock), so they hold between programs that ask for them, as this one
// does everywhere: "deny write" is a shared lock taken after making sure that
// nobody else holds the file, "exclusive" keeps the exclusive lock. A file
// opened to read with "deny none" takes no lock at all.
class File {
public:
    enum OpenFlags : unsigned {
        modeRead = 0x0,
        modeWrite = 0x1,
        modeReadWrite = 0x2,
        shareExclusive = 0x10,
        shareDenyWrite = 0x20,
        shareDenyNone = 0x40,
        modeCreate = 0x1000,
    };

    File() = default;
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    // Closes an open file it owns, ignoring failures.
    virtual ~File();

    // On failure the exception (when given) says why; a lock refused by
    // another holder is a sharing violation. modeCreate empties the file only
    // once its lock is held, so a refused open never truncates another
    // holder's file.
    bool Open(const std::string& path, unsigned flags, FileException* error = nullptr);
    // Wraps a descriptor opened elsewhere; the file does not close it.
    void Attach(int descriptor, const std::string& path);

    bool IsOpen() const { return mFd >= 0; }
    int GetDescriptor() const { return mFd; }
    const std::string& GetFilePath() const { return mPath; }
    // The last component of the path: name and extension.
    std::string GetFileName() const;

    // Each throws FileException on failure; a write that cannot store every
    // byte is the disk-full cause.
    void Write(const void* bytes, std::int64_t count);
    std::int64_t Read(void* buffer, std::int64_t count);
    void SeekToBegin();
    std::int64_t GetLength() const;
    void SetLength(std::int64_t length);
    // Flushes to the disk (fsync).
    void Flush();
    void Close();
    // Closes without reporting anything.
    void Abort();

    // Whether a program other than the holder of this open file holds a lock
    // on it; the lock of this open file is kept as it was.
    bool IsLockedByOthers();

private:
    [[noreturn]] void Throw(int osError) const;

    int mFd = -1;
    bool mOwnsDescriptor = false;
    enum class Held { None, Shared, Exclusive };
    Held mLock = Held::None;
    std::string mPath;
};

} // namespace mfc
