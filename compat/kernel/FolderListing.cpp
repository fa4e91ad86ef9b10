// Folder listing on opendir/readdir.
#include "FolderListing.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace kernel {
namespace {

// Reads a folder in one pass, then sorts what it found by name. ListFolder asks two helpers about
// each entry; both use the type readdir reports where that settles the question and otherwise call
// fstatat relative to the open folder, so the stream has to stay open until the loop ends.
bool IsFolderEntry(DIR* dir, const dirent* entry)
{
    if (entry->d_type == DT_DIR)
        return true;
    if (entry->d_type != DT_UNKNOWN && entry->d_type != DT_LNK)
        return false;
    struct stat st {};
    // Flag 0 follows links, so a link to a folder counts as one; a dangling link fails here and
    // gives false.
    return ::fstatat(::dirfd(dir), entry->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
}

bool IsLinkEntry(DIR* dir, const dirent* entry)
{
    if (entry->d_type != DT_UNKNOWN)
        return entry->d_type == DT_LNK;
    struct stat st {};
    return ::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode);
}

} // namespace

FileError ListFolder(const std::string& folderPath, std::vector<FolderEntry>& entries)
{
    entries.clear();
    DIR* dir = ::opendir(folderPath.c_str());
    if (!dir)
        return FileError::FromErrno(errno);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        entries.push_back(FolderEntry{name, IsFolderEntry(dir, entry), IsLinkEntry(dir, entry)});
    }
    ::closedir(dir);
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    return FileError{};
}

} // namespace kernel
