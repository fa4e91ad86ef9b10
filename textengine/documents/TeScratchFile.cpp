// The private scratch file for purged blocks.
#include "TeScratchFile.h"

#include "KnownFolders.h"

#include <string>
#include <sys/stat.h>
#include <unistd.h>

std::int32_t te_open_scratch_file()
{
    // The temporary folder as the rest of the system finds it, ending with the separator.
    std::string path = kernel::TempFolder() + "Virtual.Mem.XXXXXX";
    const mode_t previous = ::umask(077);
    const int file = ::mkstemp(path.data());
    ::umask(previous);
    if (file < 0) {
        return -1;
    }
    ::unlink(path.c_str());
    return file;
}

void te_close_scratch_file(std::int32_t file)
{
    if (file >= 0) {
        ::close(file);
    }
}
