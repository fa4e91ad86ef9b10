// Opening files with sharing modes as advisory locks, and the texts of file failures.
#include "File.h"

#include "FileError.h"
#include "NativePath.h"
#include "PathText.h"
#include "PosixFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mfc {
namespace {

// Opens, reads, writes and closes a POSIX descriptor, and turns each errno into a cause and a
// sentence for the user. Open derives access and lock from the flags, then opens, locks and only
// then empties the file, recording the lock in mLock for IsLockedByOthers. The other operations
// work on mFd and report failures through Throw, which maps errno with CauseOfErrno and names
// mPath. Close and Abort both forget the descriptor, but only Close reports a failure.
struct CauseText {
    int cause;
    const char* before;
    const char* after;
};

// Each sentence names the file between its two parts.
const CauseText kCauseTexts[] = {
    {FileException::fileNotFound, "The file ", " does not exist."},
    {FileException::badPath, "The path of ", " is not valid."},
    {FileException::tooManyOpenFiles, "The file ", " cannot be opened: too many files are open."},
    {FileException::accessDenied, "You are not allowed to use the file ", "."},
    {FileException::notRegularFile, "The file ", " is not a regular file: a folder, a device or a pipe cannot be opened."},
    {FileException::directoryFull, "The file ", " cannot be made: its folder is full."},
    {FileException::hardIO, "The disk failed while the file ", " was in use."},
    {FileException::sharingViolation, "The file ", " is in use by another program."},
    {FileException::lockViolation, "A part of the file ", " is locked by another program."},
    {FileException::diskFull, "The disk is full: the file ", " cannot be written."},
    {FileException::endOfFile, "The file ", " ends too early."},
};

int OpenAccess(unsigned flags)
{
    // Read-write is tested first, so it wins when modeWrite is set too: 0x3 gives O_RDWR.
    if (flags & File::modeReadWrite)
        return O_RDWR;
    return (flags & File::modeWrite) ? O_WRONLY : O_RDONLY;
}

bool Writes(unsigned flags) { return (flags & (File::modeWrite | File::modeReadWrite)) != 0; }

// The lock the sharing mode asks for: LOCK_UN for none, LOCK_SH or LOCK_EX.
int LockOf(unsigned flags)
{
    // Without shareDenyNone, a reader takes a shared lock whichever other mode is given. For
    // example, modeReadWrite with shareDenyWrite (0x22) leaves 0x20 and gives LOCK_SH, while
    // modeReadWrite with shareExclusive (0x12) gives LOCK_EX.
    const unsigned share = flags & (File::shareExclusive | File::shareDenyWrite | File::shareDenyNone);
    if (share == File::shareDenyNone)
        return LOCK_UN;
    return (!Writes(flags) || share == File::shareDenyWrite) ? LOCK_SH : LOCK_EX;
}

// Takes the lock; errno is set on failure.
bool Lock(int fd, unsigned flags, int lock)
{
    if (lock == LOCK_UN)
        return true;
    // A writer first makes sure it is alone; with "deny write" it then only keeps others from writing.
    if (Writes(flags) && lock == LOCK_SH && ::flock(fd, LOCK_EX | LOCK_NB) != 0)
        return false;
    // LOCK_NB makes a held lock fail at once instead of waiting for its holder. For a "deny write"
    // writer this call turns the exclusive lock into a shared one.
    return ::flock(fd, lock | LOCK_NB) == 0;
}

} // namespace

FileException::FileException(int cause, int osError, const std::string& fileName)
    : mCause(cause), mOsError(osError), mFileName(fileName)
{
}

int FileException::CauseOfErrno(int osError)
{
    // Compared ahead of the switch, so a held lock is a sharing violation whatever the cases below
    // say.
    if (osError == kernel::SharingViolationCode())
        return sharingViolation;
    switch (osError) {
    case 0: return none;
    case ENOENT: return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return badPath;
    case EMFILE:
    case ENFILE: return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS: return accessDenied;
    // What kernel::OpenRegularFile refuses opens: a folder, and a device or pipe.
    case EISDIR:
    case ENXIO: return notRegularFile;
    case EBADF: return invalidFile;
    case ESPIPE: return badSeek;
    case EIO: return hardIO;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return diskFull;
    default: return genericException;
    }
}

std::string FileException::GetErrorMessage() const
{
    for (const CauseText& text : kCauseTexts)
        if (text.cause == mCause)
            return text.before + kernel::PathInText(mFileName) + text.after;
    // Causes without a row in the table, such as badSeek, invalidFile and genericException, end
    // here.
    return "An unexpected error occurred while the file " + kernel::PathInText(mFileName) + " was in use.";
}

const char* FileException::what() const noexcept
{
    // Kept in a member because the returned pointer must outlive this call; it holds until the
    // next what() or the end of the exception.
    mWhat = GetErrorMessage();
    return mWhat.c_str();
}

File::~File() { Abort(); }

bool File::Open(const std::string& path, unsigned flags, FileException* error)
{
    // The previous file goes first, so a failed Open leaves the object closed, not on its old
    // file.
    Abort();
    const int create = (flags & modeCreate) ? O_CREAT : 0;
    const int fd = kernel::OpenRegularFile(path, OpenAccess(flags) | create | O_CLOEXEC);
    const int lock = LockOf(flags);
    // The order matters: each step runs only if the one before succeeded, and errno then belongs
    // to the step that failed.
    if (fd >= 0 && Lock(fd, flags, lock) && (!create || ::ftruncate(fd, 0) == 0)) {
        mFd = fd;
        mOwnsDescriptor = true;
        mLock = lock == LOCK_UN ? Held::None : lock == LOCK_SH ? Held::Shared : Held::Exclusive;
        mPath = path;
        return true;
    }
    // Saved before close, which may overwrite errno.
    const int osError = errno;
    if (fd >= 0)
        ::close(fd);
    if (error)
        *error = FileException(FileException::CauseOfErrno(osError), osError, path);
    return false;
}

void File::Attach(int descriptor, const std::string& path)
{
    Abort();
    mFd = descriptor;
    mOwnsDescriptor = false;
    mLock = Held::None;
    mPath = path;
}

std::string File::GetFileName() const
{
    return kernel::FileNameOf(mPath);
}

void File::Throw(int osError) const
{
    throw FileException(FileException::CauseOfErrno(osError), osError, mPath);
}

void File::Write(const void* bytes, std::int64_t count)
{
    const kernel::FileError e = kernel::WriteAllToDescriptor(mFd, bytes, count);
    // The disk can be full without an errno to show for it; ENOSPC is supplied so that GetOsError
    // still gives a reason.
    if (e.diskFull && e.code == 0)
        throw FileException(FileException::diskFull, ENOSPC, mPath);
    if (e.Failed())
        Throw(e.code);
}

std::int64_t File::Read(void* buffer, std::int64_t count)
{
    std::int64_t done = 0;
    char* p = static_cast<char*>(buffer);
    // One read may deliver less than asked, so the loop goes on until the count is reached or the
    // file ends. With 30 bytes left and a count of 100, it reads 30, then 0, and returns 30. A
    // short result is thus the end of the file, not an error.
    while (done < count) {
        const ssize_t n = ::read(mFd, p + done, static_cast<size_t>(count - done));
        // A signal interrupted the call before any byte arrived; the same read is tried again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            Throw(errno);
        if (n == 0)
            break;
        done += n;
    }
    return done;
}

void File::SeekToBegin()
{
    if (::lseek(mFd, 0, SEEK_SET) < 0)
        Throw(errno);
}

std::int64_t File::GetLength() const
{
    struct stat st {};
    // Asking fstat leaves the read and write position where it is, unlike seeking to the end.
    if (::fstat(mFd, &st) != 0)
        Throw(errno);
    return st.st_size;
}

void File::SetLength(std::int64_t length)
{
    // Growing the file fills the new part with zero bytes; the position does not move.
    if (::ftruncate(mFd, static_cast<off_t>(length)) != 0)
        Throw(errno);
}

void File::Flush()
{
    if (::fsync(mFd) != 0)
        Throw(errno);
}

void File::Close()
{
    if (mFd < 0)
        return;
    const int fd = mFd;
    const bool owns = mOwnsDescriptor;
    // Cleared before closing, so the object counts as closed even when Throw leaves this method,
    // and the destructor cannot close a descriptor number that may have been reused. mPath stays
    // for the message.
    mFd = -1;
    mOwnsDescriptor = false;
    if (owns && ::close(fd) != 0)
        Throw(errno);
}

void File::Abort()
{
    // A descriptor from Attach is only forgotten here; its owner closes it.
    if (mFd >= 0 && mOwnsDescriptor)
        ::close(mFd);
    mFd = -1;
    mOwnsDescriptor = false;
}

bool File::IsLockedByOthers()
{
    // An exclusive lock already rules out other holders, so no test is needed. Otherwise the test
    // changes the lock, and the second flock call puts back what mLock records: shared, or none.
    if (mFd < 0 || mLock == Held::Exclusive)
        return false;
    // Converting our own lock to exclusive succeeds only while nobody else holds one.
    const bool alone = ::flock(mFd, LOCK_EX | LOCK_NB) == 0;
    ::flock(mFd, mLock == Held::Shared ? LOCK_SH | LOCK_NB : LOCK_UN);
    return !alone;
}

} // namespace mfc
