// A new content for a file, written beside it under no name and put in its place whole.
#pragma once

#include "FileError.h"

#include <cstdint>
#include <string>

namespace kernel {

// The file is made in the target's own folder (a rename never crosses file
// systems), unnamed where the file system allows it, so a process killed while
// writing leaves nothing behind; elsewhere under a private name that every
// failure removes. The target is never removed or written: it is replaced by
// the rename in Commit, or left as it was.
class SafeSaveFile {
public:
    // What the new content's permission bits are: those of the file it
    // replaces (a new file gets what the umask allows), or owner-only.
    enum class Permissions { KeepTarget, Private };

    SafeSaveFile() = default;
    SafeSaveFile(const SafeSaveFile&) = delete;
    SafeSaveFile& operator=(const SafeSaveFile&) = delete;
    // Discards a file that was not committed.
    ~SafeSaveFile();

    // A symbolic link as target is followed: the file it names gets the new
    // content and the link stays.
    FileError Begin(const std::string& targetPath, Permissions permissions = Permissions::KeepTarget);
    // The open descriptor of the new content, -1 before Begin and after Commit.
    int GetDescriptor() const { return mFd; }
    const std::string& GetTarget() const { return mTarget; }

    FileError Write(const void* bytes, std::int64_t count);
    // Flushes the content to the disk, gives it its permission bits and renames
    // it over the target. On
    // failure the target is untouched and the new content is gone.
    FileError Commit();
    void Discard();

private:
    FileError MakeName(std::string& name);

    int mFd = -1;
    Permissions mPermissions = Permissions::KeepTarget;
    std::string mTarget;    // native path
    std::string mFolder;    // native, ends with the separator
    std::string mTempName;  // native; empty while the file has no name
};

} // namespace kernel
