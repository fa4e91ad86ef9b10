// Listing the entries of one folder, sorted by name, without changing the working folder.
#pragma once

#include "FileError.h"

#include <string>
#include <vector>

namespace kernel {

struct FolderEntry {
    std::string name;  // the file system's bytes
    bool isFolder = false;
    bool isLink = false;  // a symbolic link, whatever it points to

    bool operator==(const FolderEntry&) const = default;
};

// Fills the entries of the folder in byte order of their names. "." and ".."
// are skipped by name. A link counts as what it points to (and is marked as a
// link); a dangling link is listed as a file. Fails with the errno of opening the
// folder.
FileError ListFolder(const std::string& folderPath, std::vector<FolderEntry>& entries);

} // namespace kernel
