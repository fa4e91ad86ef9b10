// The file-system factory: file specs, files, folders and open files of the platform.
#pragma once

#include "QSFileSystemFactory.h"

// Gives the portable file classes their platform objects through abstract base types, so that code
// using them needs no platform header. It has no fields, and each object made belongs to the
// caller through its unique pointer.
class QWFileSystemFactory : public QSFileSystemFactory {
public:
    QWFileSystemFactory() = default;
    ~QWFileSystemFactory() override;

    std::unique_ptr<QSFileSpecImp> NewFileSpec(const QSDirectorySpec& folder, const std::string& name) override;
    std::unique_ptr<QSFileImp> NewFile(const QSDirectory& folder, const std::string& name) override;
    std::unique_ptr<QSDirectoryImp> NewDirectory(const QSDirectorySpec& spec) override;
    std::unique_ptr<QSPlatformFileStreamImp> NewFileStreamImp(const QSFile& file) override;
    std::unique_ptr<QSIterationState> NewIterationState(const QSDirectory& folder) override;
};
