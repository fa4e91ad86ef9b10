// The platform's maker of file specs, files, folders and open files.
#pragma once

#include "QSAbstractSingleton.h"

#include <memory>
#include <string>

class QSDirectory;
class QSDirectoryImp;
class QSDirectorySpec;
class QSFile;
class QSFileImp;
class QSFileSpecImp;
class QSIterationState;
class QSPlatformFileStreamImp;

// Made by the platform layer at start-up. Nothing here touches the disk
// except opening a file stream.
class QSFileSystemFactory : public QSAbstractSingleton<QSFileSystemFactory> {
public:
    ~QSFileSystemFactory() override;

    // The instance; throws QSException when the platform layer has not made one.
    static QSFileSystemFactory& Get();

    virtual std::unique_ptr<QSFileSpecImp> NewFileSpec(const QSDirectorySpec& folder,
                                                       const std::string& name) = 0;
    virtual std::unique_ptr<QSFileImp> NewFile(const QSDirectory& folder, const std::string& name) = 0;
    virtual std::unique_ptr<QSDirectoryImp> NewDirectory(const QSDirectorySpec& spec) = 0;
    virtual std::unique_ptr<QSPlatformFileStreamImp> NewFileStreamImp(const QSFile& file) = 0;
    // The listing of one folder. Throws QSFileException when it cannot be listed.
    virtual std::unique_ptr<QSIterationState> NewIterationState(const QSDirectory& folder) = 0;

protected:
    QSFileSystemFactory() = default;
};
