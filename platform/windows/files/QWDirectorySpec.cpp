// Folder specs: a path with its trailing separator.
#include "QWDirectorySpec.h"

#include "KnownFolders.h"
#include "PosixFile.h"

#include <memory>

// Keeps a folder path as text and asks the file system only in Exists().
QWDirectorySpec::QWDirectorySpec(const std::string& path) : mPath(kernel::WithTrailingSeparator(path)) {}

QWDirectorySpec::~QWDirectorySpec() = default;

bool QWDirectorySpec::Exists() const
{
    return !mPath.empty() && kernel::PathExists(mPath);
}

bool QWDirectorySpec::IsEqual(const QSDirectorySpecImp& other) const
{
    const auto* spec = dynamic_cast<const QWDirectorySpec*>(&other);
    // The cast gives null for another kind of spec, which then counts as different. Paths are not
    // resolved first, so "/a/../b/" differs from "/b/".
    return spec && spec->mPath == mPath;
}

QSDirectorySpec MakeDirectorySpec(const std::string& path)
{
    return QSDirectorySpec(std::make_unique<QWDirectorySpec>(path));
}
