// Atomic replacement of a file through a private temporary file beside it.
#include "AtomicFile.h"

#include "PosixFile.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace kernel {
namespace {

// mkstemp on a template; gives the open descriptor and the name made.
int MakeUniqueFile(const std::string& folder, const std::string& prefix, std::string& path)
{
    std::string pattern = folder + prefix + "XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const int fd = ::mkostemp(buffer.data(), O_CLOEXEC);
    if (fd >= 0)
        path.assign(buffer.data());
    return fd;
}

} // namespace

FileError ReplaceFileAtomically(const std::string& path, const std::string& bytes, SafeSaveFile::Permissions permissions)
{
    SafeSaveFile file;
    FileError e = file.Begin(path, permissions);
    if (!e.Failed())
        e = file.Write(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    if (!e.Failed())
        e = file.Commit();
    return e;
}

FileError CreatePrivateTempFile(const std::string& folder, const std::string& prefix, std::string& path)
{
    const int fd = MakeUniqueFile(folder, prefix, path);
    if (fd < 0)
        return FileError::FromErrno(errno);
    ::close(fd);
    return FileError{};
}

} // namespace kernel
