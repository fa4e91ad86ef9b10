// Writing a file's new content beside it and renaming it into place.
#include "SafeSaveFile.h"

#include "NativePath.h"
#include "PosixFile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace kernel {
namespace {

// The file a link names, so the link survives the save; a missing target
// (a new file) is kept as given.
std::string ResolvedTarget(const std::string& native)
{
    struct stat st {};
    if (::lstat(native.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return native;
    char buffer[PATH_MAX];
    return ::realpath(native.c_str(), buffer) ? std::string(buffer) : native;
}

mode_t NewFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The target's permission bits, or those of a new file.
mode_t ModeFor(const std::string& target)
{
    struct stat st {};
    return ::stat(target.c_str(), &st) == 0 ? (st.st_mode & 07777) : NewFileMode();
}

void SyncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

FileError Errno() { return FileError::FromErrno(errno); }

} // namespace

SafeSaveFile::~SafeSaveFile() { Discard(); }

FileError SafeSaveFile::Begin(const std::string& targetPath, Permissions permissions)
{
    Discard();
    mPermissions = permissions;
    mTarget = ResolvedTarget(targetPath);
    // A bare name lies in the current folder.
    mFolder = FolderOf(mTarget);
    if (mFolder.empty())
        mFolder = "./";
    mFd = ::open(mFolder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (mFd >= 0)
        return FileError{};
    // File systems without unnamed files: a private name, removed on failure.
    std::string name;
    const FileError e = MakeName(name);
    if (e.Failed())
        return e;
    mFd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (mFd < 0)
        return Errno();
    mTempName = name;
    return FileError{};
}

// A free name in the folder beside the target: a dot, the target's name and a random suffix.
FileError SafeSaveFile::MakeName(std::string& name)
{
    static std::mt19937_64 random{std::random_device{}()};
    const auto slash = mTarget.rfind(kPathSeparator);
    const std::string base = mFolder + "." + (slash == std::string::npos ? mTarget : mTarget.substr(slash + 1));
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = base + "." + std::to_string(random() % 1000000000ULL) + ".tmp";
        struct stat st {};
        if (::lstat(name.c_str(), &st) != 0 && errno == ENOENT)
            return FileError{};
    }
    return FileError::FromErrno(EEXIST);
}

FileError SafeSaveFile::Write(const void* bytes, std::int64_t count)
{
    if (mFd < 0)
        return FileError::FromErrno(EBADF);
    return WriteAllToDescriptor(mFd, bytes, count);
}

FileError SafeSaveFile::Commit()
{
    if (mFd < 0)
        return FileError::FromErrno(EBADF);
    FileError e;
    if (::fsync(mFd) != 0 || ::fchmod(mFd, mPermissions == Permissions::Private ? 0600 : ModeFor(mTarget)) != 0)
        e = Errno();
    // An unnamed file gets a name only now, beside the target, for the rename.
    if (!e.Failed() && mTempName.empty()) {
        std::string name;
        e = MakeName(name);
        const std::string self = "/proc/self/fd/" + std::to_string(mFd);
        if (!e.Failed() && ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) != 0)
            e = Errno();
        if (!e.Failed())
            mTempName = name;
    }
    if (!e.Failed() && ::rename(mTempName.c_str(), mTarget.c_str()) != 0)
        e = Errno();
    if (e.Failed()) {
        Discard();
        return e;
    }
    // The content is on the disk and in place: what close says no longer matters.
    mTempName.clear();
    ::close(std::exchange(mFd, -1));
    SyncFolder(mFolder);
    return FileError{};
}

void SafeSaveFile::Discard()
{
    if (mFd >= 0) {
        ::close(mFd);
        mFd = -1;
    }
    if (!mTempName.empty()) {
        ::unlink(mTempName.c_str());
        mTempName.clear();
    }
}

} // namespace kernel
