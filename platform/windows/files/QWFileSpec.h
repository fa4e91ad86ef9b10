// File specs and files of the platform: a folder spec and a name.
#pragma once

#include "QSFileImp.h"
#include "QSFileSpecImp.h"

#include <string>

// Splits a full path at the last separator before its last character, so a
// trailing separator stays with the name ("/a/b/" gives "/a/" and "b/"). A
// path without a separator is a name alone, with an empty folder.
void SplitFullPath(const std::string& fullPath, std::string& folderPath, std::string& name);

class QWFileSpec : public QSFileSpecImp {
public:
    QWFileSpec(const QSDirectorySpec& folder, const std::string& name);
    explicit QWFileSpec(const std::string& fullPath);
    ~QWFileSpec() override;

    // True when the path names something that is not a folder.
    bool Exists() const override;
    QSDirectorySpec GetDirectorySpec() const override { return mFolder; }
    std::string GetName() const override { return mName; }
    std::string GetFullPath() const override;

private:
    QSDirectorySpec mFolder;
    std::string mName;
};

class QWFile : public QSFileImp {
public:
    QWFile(const QSDirectorySpec& folder, const std::string& name);
    ~QWFile() override;

    QSDirectorySpec GetDirectorySpec() const override { return mFolder; }
    std::string GetName() const override { return mName; }
    std::string GetFullPath() const override;

private:
    QSDirectorySpec mFolder;
    std::string mName;
};
