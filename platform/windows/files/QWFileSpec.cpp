// File specs and files: splitting and joining paths.
#include "QWFileSpec.h"

#include "NativePath.h"
#include "PosixFile.h"
#include "QWDirectorySpec.h"

// Specs and files hold a folder spec and a name, and the full path is joined on demand with
// nothing put between the two. The folder's path therefore has to bring its own separator, which
// the split leaves on the folder side.
void SplitFullPath(const std::string& fullPath, std::string& folderPath, std::string& name)
{
    std::size_t slash = std::string::npos;
    // For "/a/b/" the search starts at index 3, finds the slash at 2 and gives "b/" as the name.
    // Below two characters the subtraction would wrap around.
    if (fullPath.size() >= 2)
        slash = fullPath.rfind(kernel::kPathSeparator, fullPath.size() - 2);
    if (slash == std::string::npos) {
        folderPath.clear();
        name = fullPath;
        return;
    }
    folderPath = fullPath.substr(0, slash + 1);
    name = fullPath.substr(slash + 1);
}

QWFileSpec::QWFileSpec(const QSDirectorySpec& folder, const std::string& name) : mFolder(folder), mName(name) {}

QWFileSpec::QWFileSpec(const std::string& fullPath)
{
    std::string folderPath;
    SplitFullPath(fullPath, folderPath, mName);
    mFolder = MakeDirectorySpec(folderPath);
}

QWFileSpec::~QWFileSpec() = default;

bool QWFileSpec::Exists() const
{
    const std::string path = GetFullPath();
    // With an empty name the path tested would be the folder's own.
    return !mName.empty() && kernel::PathExists(path) && !kernel::IsFolder(path);
}

std::string QWFileSpec::GetFullPath() const
{
    return mFolder.GetPath() + mName;
}

QWFile::QWFile(const QSDirectorySpec& folder, const std::string& name) : mFolder(folder), mName(name) {}

QWFile::~QWFile() = default;

std::string QWFile::GetFullPath() const
{
    return mFolder.GetPath() + mName;
}
