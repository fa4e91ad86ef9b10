// A handle to a file; copies share the platform's implementation.
#include "QSFile.h"

#include "QSDirectory.h"
#include "QSException.h"
#include "QSFileImp.h"
#include "QSFileSpec.h"
#include "QSFileSystemFactory.h"
#include "QSFileTypeTable.h"
#include "QSStringUtils.h"

// Passes path, name and folder queries to a shared platform implementation, which comes from the
// file-system factory unless the caller hands one over. These calls go through Imp, so an empty
// handle throws QSException instead of dereferencing null. Kind and sameness are worked out here
// from the answers.
QSFile::QSFile() = default;

QSFile::QSFile(const QSFileSpec& spec) : QSFile(QSDirectory(spec.GetDirectorySpec()), spec.GetName()) {}

QSFile::QSFile(const QSDirectory& folder, const std::string& name)
    : mImp(QSFileSystemFactory::Get().NewFile(folder, name).release())
{
}

QSFile::QSFile(std::unique_ptr<QSFileImp> imp) : mImp(imp.release()) {}

QSFile::~QSFile() = default;

QSFile::QSFile(const QSFile&) = default;

QSFile& QSFile::operator=(const QSFile&) = default;

const QSFileImp& QSFile::Imp() const
{
    if (!mImp)
        throw QSException("No file", 0);
    return *mImp;
}

QSDirectorySpec QSFile::GetDirectorySpec() const { return Imp().GetDirectorySpec(); }

std::string QSFile::GetPath() const { return Imp().GetFullPath(); }

std::string QSFile::GetName() const { return Imp().GetName(); }

std::int32_t QSFile::GetKind() const
{
    const std::string path = GetPath();
    const std::size_t dot = path.rfind('.');
    // A path ending in "a.TXT" gives "txt" and so kFileKindText; a path without a dot is looked up
    // whole.
    std::string extension = dot == std::string::npos ? path : path.substr(dot + 1);
    MakeLower(extension);
    return GetFileKindForExtension(extension);
}

bool QSFile::IsFile() const { return true; }

bool QSFile::IsSame(const QSFileSysObj& other) const
{
    if (!other.IsFile())
        return false;
    // A file whose folder spec is empty matches no file, since IsSameAs needs both specs set.
    return EqualsIgnoringCase(GetName(), other.GetName()) &&
           GetDirectorySpec().IsSameAs(other.GetDirectorySpec());
}
