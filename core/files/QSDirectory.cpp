// A handle to a folder; copies share the platform's implementation.
#include "QSDirectory.h"

#include "QSDirectoryImp.h"
#include "QSDirectoryIterator.h"
#include "QSException.h"
#include "QSFile.h"
#include "QSFileSystemFactory.h"
#include "QSFileTypeTable.h"

QSDirectory::QSDirectory() = default;

QSDirectory::QSDirectory(const QSDirectorySpec& spec)
    : mImp(QSFileSystemFactory::Get().NewDirectory(spec).release())
{
}

QSDirectory::QSDirectory(std::unique_ptr<QSDirectoryImp> imp) : mImp(imp.release()) {}

QSDirectory::~QSDirectory() = default;

QSDirectory::QSDirectory(const QSDirectory&) = default;

QSDirectory& QSDirectory::operator=(const QSDirectory&) = default;

QSDirectoryImp& QSDirectory::Imp() const
{
    // The forwarding operations come through here, so an empty handle ends in an exception instead
    // of a null dereference.
    if (!mImp)
        throw QSException("No folder", 0);
    return *mImp;
}

QSDirectorySpec QSDirectory::GetSpec() const { return Imp().GetSpec(); }

QSDirectorySpec QSDirectory::GetDirectorySpec() const { return GetSpec(); }

std::string QSDirectory::GetPath() const { return Imp().GetPath(); }

std::string QSDirectory::GetName() const { return Imp().GetName(); }

std::int32_t QSDirectory::GetKind() const { return kFileKindFolder; }

bool QSDirectory::IsFile() const { return false; }

bool QSDirectory::IsSame(const QSFileSysObj& other) const
{
    const auto* folder = dynamic_cast<const QSDirectory*>(&other);
    // A file fails the cast and gives false. An empty handle is the same as nothing, not even
    // another empty handle or itself.
    return folder && mImp && folder->mImp && mImp->IsSame(*folder->mImp);
}

QSFile QSDirectory::CreateFile(const std::string& name) const { return Imp().CreateFile(name); }

bool QSDirectory::DeleteFile(const std::string& name) const { return Imp().DeleteFile(name); }

QSDirectory QSDirectory::GetSubDirectory(const std::string& name) const
{
    return Imp().GetSubDirectory(name);
}

QSDirectory QSDirectory::CreateSubDirectory(const std::string& name) const
{
    return Imp().CreateSubDirectory(name);
}

QSFile QSDirectory::GetFile(const std::string& name) const
{
    // Called only for its check: an empty folder throws here, before a file is made from it.
    Imp();
    return QSFile(*this, name);
}

QSDirectoryIterator QSDirectory::GetIterator(bool recursive) const
{
    auto walk = std::make_shared<QSFileSysObjIterator>(*this, recursive);
    // Starting the walk is what sets it apart from the end marker, which is built the same way but
    // never started.
    walk->Start(*this);
    return QSDirectoryIterator(std::move(walk));
}

QSDirectoryIterator QSDirectory::GetEndIterator() const
{
    // The recursive flag is fixed at false because this walk is never started and so visits no
    // sub-folders.
    return QSDirectoryIterator(std::make_shared<QSFileSysObjIterator>(*this, false));
}
