// Folders: names, files and sub-folders.
#include "QWDirectory.h"

#include "NativePath.h"
#include "PathText.h"
#include "PosixFile.h"
#include "QSException.h"
#include "QSFile.h"
#include "QWDirectorySpec.h"
#include "QWFileSpec.h"

#include <memory>

// Carries out folder operations by joining the spec's path and a name as plain text. No separator
// is put between them, so the joins rely on the spec's path ending in one. Results are new handles
// that share no state with this folder.
QWDirectory::QWDirectory(const QSDirectorySpec& spec) : mSpec(spec) {}

QWDirectory::~QWDirectory() = default;

std::string QWDirectory::GetName() const
{
    const std::string path = GetPath();
    // The root "/" and an empty path have no name; the test also keeps last - 1 below from
    // wrapping.
    if (path.size() < 2)
        return std::string();
    const std::size_t last = path.size() - 1;
    // The search starts before the trailing separator: in "/srv/data/" last is 9, the slash found
    // is at 4, and four characters from 5 give "data".
    const std::size_t slash = path.rfind(kernel::kPathSeparator, last - 1);
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    return path.substr(start, last - start);
}

bool QWDirectory::IsSame(const QSDirectoryImp& other) const
{
    return mSpec.IsSameAs(other.GetSpec());
}

QSFile QWDirectory::CreateFile(const std::string& name)
{
    const std::string path = GetPath() + name;
    const kernel::FileError e = kernel::TouchFile(path);
    if (e.Failed())
        throw QSFileException(e.code);
    return QSFile(std::make_unique<QWFile>(mSpec, name));
}

bool QWDirectory::DeleteFile(const std::string& name)
{
    // Unlike CreateFile, a failure is only a false result and its error code is dropped.
    return !kernel::RemoveFile(GetPath() + name).Failed();
}

QSDirectory QWDirectory::GetSubDirectory(const std::string& name)
{
    const std::string path = GetPath() + name + kernel::kPathSeparator;
    if (!kernel::PathExists(path))
        throw QSPathNotFoundException("Directory " + kernel::PathInText(path) + " not found");
    return MakeDirectory(path);
}

QSDirectory QWDirectory::CreateSubDirectory(const std::string& name)
{
    const std::string path = GetPath() + name + kernel::kPathSeparator;
    // The user's data folder itself may be missing on a fresh account.
    kernel::MakeFolderPath(path);
    return MakeDirectory(path);
}

QSDirectory MakeDirectory(const std::string& path)
{
    // The path may lack its trailing separator, as the spec adds it.
    return QSDirectory(std::make_unique<QWDirectory>(MakeDirectorySpec(path)));
}
