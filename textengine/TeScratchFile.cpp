// The private scratch file for purged blocks.
#include "TeScratchFile.h"

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

// Creates a file that loses its name at once, so its space is given back when the descriptor
// closes, even if the process dies. TMPDIR unset or empty means /tmp, and -1 reports failure.
std::int32_t te_open_scratch_file()
{
    const char* folder = std::getenv("TMPDIR");
    std::string path = (folder && *folder) ? folder : "/tmp";
    if (path.back() != '/') {
        path += '/';
    }
    path += "Virtual.Mem.XXXXXX";
    // The mask belongs to the whole process, so it is put back right after the file is made.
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
