// POSIX file calls with errno carried back to the caller.
#include "PosixFile.h"

#include "NativePath.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kernel {
namespace {

// Turns POSIX descriptor calls into calls that return a FileError built from errno. Open gets a
// descriptor from OpenRegularFile, locks it and keeps it in mFd; reading, writing, seeking and
// syncing then act on it until Close or the destructor gives it up. The path functions stand
// beside the class: ReadWholeFile uses a local PosixFile, TouchFile opens and closes a descriptor
// of its own, and the rest ask the file system directly. errno lasts only until another call
// changes it, so an error is captured before any cleanup.
FileError LastError()
{
    return FileError::FromErrno(errno);
}

FileError Ok()
{
    return FileError{};
}

// Follows links, as opening the path would.
bool StatPath(const std::string& path, struct stat& st)
{
    return ::stat(path.c_str(), &st) == 0;
}

} // namespace

int OpenRegularFile(const std::string& path, int flags, unsigned mode)
{
    // Without waiting: a FIFO opened for reading alone waits for a writer, and for writing alone for a reader.
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK, static_cast<mode_t>(mode));
    if (fd < 0)
        return -1;
    struct stat st {};
    // When fstat fails, st keeps its zeroes, so the device test below is simply false and the
    // refusal takes fstat's own errno.
    const bool known = ::fstat(fd, &st) == 0;
    const bool device = S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode);
    if (!known || !(S_ISREG(st.st_mode) || (device && (flags & O_ACCMODE) == O_WRONLY))) {
        // Chosen before the close, which may set errno itself; the caller reads the refusal from
        // errno.
        const int refusal = !known ? errno : S_ISDIR(st.st_mode) ? EISDIR : ENXIO;
        ::close(fd);
        errno = refusal;
        return -1;
    }
    // The flag was added only for the open. Left on, later reads and writes could fail with EAGAIN
    // instead of waiting, so it goes unless the caller asked for it.
    if ((flags & O_NONBLOCK) == 0)
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

PosixFile::~PosixFile()
{
    Close();
}

FileError PosixFile::Open(const std::string& path, OpenMode mode)
{
    Close();
    const int flags = (mode == OpenMode::WriteExclusive ? O_WRONLY : O_RDONLY) | O_CLOEXEC;
    const int fd = OpenRegularFile(path, flags);
    if (fd < 0)
        return LastError();
    // LOCK_NB makes a conflicting lock fail at once instead of blocking the caller.
    const int lock = (mode == OpenMode::WriteExclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
    if (::flock(fd, lock) != 0) {
        FileError e = LastError();
        ::close(fd);
        return e;
    }
    // Stored only once the lock is held, so a failed Open leaves the object closed.
    mFd = fd;
    return Ok();
}

FileError PosixFile::Close()
{
    if (mFd < 0)
        return Ok();
    const int fd = mFd;
    // Forgotten before the close, even if that fails: the number may soon belong to another file,
    // and a second close would hit that one.
    mFd = -1;
    // Closing the descriptor releases its lock.
    return ::close(fd) == 0 ? Ok() : LastError();
}

FileError PosixFile::Write(const void* bytes, std::int64_t count)
{
    return WriteAllToDescriptor(mFd, bytes, count);
}

FileError WriteAllToDescriptor(int fd, const void* bytes, std::int64_t count)
{
    const char* p = static_cast<const char*>(bytes);
    while (count > 0) {
        const ssize_t n = ::write(fd, p, static_cast<size_t>(count));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return LastError();
        }
        if (n == 0) {
            FileError e;
            e.diskFull = true;
            return e;
        }
        // A write may take only part: of 10 bytes with 4 taken, the next round writes the
        // remaining 6 from p + 4.
        p += n;
        count -= n;
    }
    return Ok();
}

FileError PosixFile::Read(void* buffer, std::int64_t count, std::int64_t& done)
{
    done = 0;
    char* p = static_cast<char*>(buffer);
    while (done < count) {
        const ssize_t n = ::read(mFd, p + done, static_cast<size_t>(count - done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return LastError();
        }
        // End of file: done stays below count and the result is still success, so callers must
        // look at done.
        if (n == 0)
            break;
        done += n;
    }
    return Ok();
}

FileError PosixFile::Seek(std::int64_t position)
{
    return ::lseek(mFd, static_cast<off_t>(position), SEEK_SET) < 0 ? LastError() : Ok();
}

FileError PosixFile::Tell(std::int64_t& position) const
{
    const off_t at = ::lseek(mFd, 0, SEEK_CUR);
    if (at < 0)
        return LastError();
    position = at;
    return Ok();
}

FileError PosixFile::Length(std::int64_t& length) const
{
    struct stat st {};
    if (::fstat(mFd, &st) != 0)
        return LastError();
    length = st.st_size;
    return Ok();
}

FileError PosixFile::Truncate(std::int64_t length)
{
    return ::ftruncate(mFd, static_cast<off_t>(length)) != 0 ? LastError() : Ok();
}

FileError PosixFile::Sync()
{
    return ::fsync(mFd) != 0 ? LastError() : Ok();
}

FileError ReadWholeFile(const std::string& path, std::string& bytes)
{
    bytes.clear();
    PosixFile file;
    FileError e = file.Open(path, OpenMode::ReadShared);
    std::int64_t length = 0;
    if (!e.Failed())
        e = file.Length(length);
    if (e.Failed())
        return e;
    bytes.resize(static_cast<size_t>(length));
    std::int64_t done = 0;
    e = file.Read(bytes.data(), length, done);
    // Cuts the buffer to what was really read, should the file have shrunk since Length or the
    // read have failed midway.
    bytes.resize(static_cast<size_t>(done));
    return e;
}

FileError TouchFile(const std::string& path)
{
    const int fd = OpenRegularFile(path, O_WRONLY | O_CREAT | O_CLOEXEC);
    if (fd < 0)
        return LastError();
    ::close(fd);
    return Ok();
}

FileError RemoveFile(const std::string& path)
{
    return ::unlink(path.c_str()) != 0 ? LastError() : Ok();
}

FileError MakeFolder(const std::string& path)
{
    if (::mkdir(path.c_str(), 0700) == 0)
        return Ok();
    // EEXIST also comes when something other than a folder has the name, and that remains a
    // failure.
    if (errno == EEXIST && IsFolder(path))
        return Ok();
    return LastError();
}

// For "/a/b/c" this makes "/a", "/a/b" and then the whole path. The search starts at index 1 so
// that a leading separator never yields an empty name, and a separator at the very end ends the
// loop.
FileError MakeFolderPath(const std::string& path)
{
    // Parents first; a failure there shows again, with its cause, at the last folder.
    for (auto slash = path.find(kPathSeparator, 1); slash != std::string::npos && slash + 1 < path.size();
         slash = path.find(kPathSeparator, slash + 1))
        MakeFolder(path.substr(0, slash));
    return MakeFolder(path);
}

// Links are followed, so a link whose target is missing counts as not existing, as does a path
// that stat cannot reach.
bool PathExists(const std::string& path)
{
    struct stat st {};
    return StatPath(path, st);
}

bool IsFolder(const std::string& path)
{
    struct stat st {};
    return StatPath(path, st) && S_ISDIR(st.st_mode);
}

bool IsRegularFile(const std::string& path)
{
    struct stat st {};
    return StatPath(path, st) && S_ISREG(st.st_mode);
}

} // namespace kernel
