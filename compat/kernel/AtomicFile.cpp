// Atomic replacement of a file through a private temporary file beside it.
#include "AtomicFile.h"

#include "NativePath.h"
#include "PosixFile.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace kernel {
namespace {

// mkstemp on a native template; gives the open descriptor and the native name.
int MakeUniqueFile(const std::string& nativeFolder, const std::string& nativePrefix, std::string& nativePath)
{
    std::string pattern = nativeFolder + nativePrefix + "XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const int fd = ::mkostemp(buffer.data(), O_CLOEXEC);
    if (fd >= 0)
        nativePath.assign(buffer.data());
    return fd;
}

std::string FolderOf(const std::string& nativePath)
{
    const auto slash = nativePath.rfind(kPathSeparator);
    return slash == std::string::npos ? std::string("./") : nativePath.substr(0, slash + 1);
}

std::string NameOf(const std::string& nativePath)
{
    const auto slash = nativePath.rfind(kPathSeparator);
    return slash == std::string::npos ? nativePath : nativePath.substr(slash + 1);
}

// The rename is durable only once the folder entry itself is on the disk.
void SyncFolder(const std::string& nativeFolder)
{
    const int fd = ::open(nativeFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

FileError ReplaceFileAtomically(const std::string& path, const std::string& bytes)
{
    const std::string target = ToNativePath(path);
    const std::string folder = FolderOf(target);
    std::string temp;
    const int fd = MakeUniqueFile(folder, "." + NameOf(target) + ".", temp);
    if (fd < 0)
        return FileError::FromErrno(errno);
    FileError e = WriteAllToDescriptor(fd, bytes.data(), static_cast<std::int64_t>(bytes.size()));
    if (!e.Failed() && ::fsync(fd) != 0)
        e = FileError::FromErrno(errno);
    if (::close(fd) != 0 && !e.Failed())
        e = FileError::FromErrno(errno);
    if (!e.Failed() && ::rename(temp.c_str(), target.c_str()) != 0)
        e = FileError::FromErrno(errno);
    if (e.Failed()) {
        ::unlink(temp.c_str());
        return e;
    }
    SyncFolder(folder);
    return e;
}

FileError CreatePrivateTempFile(const std::string& folder, const std::string& prefix, std::string& path)
{
    std::string native;
    const int fd = MakeUniqueFile(ToNativePath(folder), ToNativePath(prefix), native);
    if (fd < 0)
        return FileError::FromErrno(errno);
    ::close(fd);
    path = FromNativePath(native);
    return FileError{};
}

} // namespace kernel
