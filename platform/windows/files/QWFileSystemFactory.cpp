// The file-system factory over the POSIX file classes.
#include "QWFileSystemFactory.h"

#include "QSDirectory.h"
#include "QSFile.h"
#include "QWDirectory.h"
#include "QWDirectoryIterator.h"
#include "QWFileSpec.h"
#include "QWFileStreamImp.h"

// Makes the platform's objects behind the portable file classes. Every request builds a new object
// and passes its ownership to the caller; the factory keeps no record of what it made.
QWFileSystemFactory::~QWFileSystemFactory() = default;

std::unique_ptr<QSFileSpecImp> QWFileSystemFactory::NewFileSpec(const QSDirectorySpec& folder, const std::string& name)
{
    return std::make_unique<QWFileSpec>(folder, name);
}

std::unique_ptr<QSFileImp> QWFileSystemFactory::NewFile(const QSDirectory& folder, const std::string& name)
{
    // The file is built on the folder's spec and stores its own copy, so the folder object need
    // not outlive it.
    return std::make_unique<QWFile>(folder.GetSpec(), name);
}

std::unique_ptr<QSDirectoryImp> QWFileSystemFactory::NewDirectory(const QSDirectorySpec& spec)
{
    return std::make_unique<QWDirectory>(spec);
}

std::unique_ptr<QSPlatformFileStreamImp> QWFileSystemFactory::NewFileStreamImp(const QSFile& file)
{
    return std::make_unique<QWFileStreamImp>(file);
}

std::unique_ptr<QSIterationState> QWFileSystemFactory::NewIterationState(const QSDirectory& folder)
{
    return std::make_unique<QWIterationState>(folder);
}
