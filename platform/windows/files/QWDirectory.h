// A folder of the platform: its entries, its files and its sub-folders.
#pragma once

#include "QSDirectory.h"
#include "QSDirectoryImp.h"

#include <string>

class QWDirectory : public QSDirectoryImp {
public:
    explicit QWDirectory(const QSDirectorySpec& spec);
    ~QWDirectory() override;

    QSDirectorySpec GetSpec() const override { return mSpec; }
    std::string GetPath() const override { return mSpec.GetPath(); }
    // The last component, without separators.
    std::string GetName() const override;
    bool IsSame(const QSDirectoryImp& other) const override;
    // Creates the file when missing, keeps its content when present; throws
    // QSFileException with the system's error when it cannot.
    QSFile CreateFile(const std::string& name) override;
    // Throws QSPathNotFoundException "Directory <path> not found" when the path does not exist.
    QSDirectory GetSubDirectory(const std::string& name) override;
    // Creates missing folders above it too. A failure (such as an existing
    // folder) is ignored; a later use of the folder fails instead.
    QSDirectory CreateSubDirectory(const std::string& name) override;

    // True when the file was deleted.
    bool DeleteFile(const std::string& name) override;

private:
    QSDirectorySpec mSpec;
};

// A folder handle over a new QWDirectory of the path.
QSDirectory MakeDirectory(const std::string& path);
