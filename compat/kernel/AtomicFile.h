// Replacing a file's content all at once, and private temporary files.
#pragma once

#include "FileError.h"
#include "SafeSaveFile.h"

#include <string>

namespace kernel {

// Writes the bytes to a new file in the target's own folder (SafeSaveFile),
// flushes it to the disk and renames it over the target. The old file is never
// removed first: on failure it is left as it was and the new file is removed.
// The new file is owner-only; documents the user names keep the permissions
// of the file they replace.
FileError ReplaceFileAtomically(const std::string& path, const std::string& bytes,
                                SafeSaveFile::Permissions permissions = SafeSaveFile::Permissions::Private);

// Creates a new empty file of mode 0600 with a unique name made from the
// prefix in the folder (which ends with the separator) and gives its path.
FileError CreatePrivateTempFile(const std::string& folder, const std::string& prefix, std::string& path);

} // namespace kernel
