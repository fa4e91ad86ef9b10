// A folder path that may or may not exist; a non-empty path always ends with the separator.
#pragma once

#include "QSDirectorySpec.h"
#include "QSDirectorySpecImp.h"

#include <string>

class QWDirectorySpec : public QSDirectorySpecImp {
public:
    // Appends the separator when the path is not empty and lacks it.
    explicit QWDirectorySpec(const std::string& path);
    ~QWDirectorySpec() override;

    // True when the file system knows the path; a file of that name counts too.
    bool Exists() const override;
    std::string GetPath() const override { return mPath; }
    // The other is a QWDirectorySpec with the same path, compared byte for byte.
    bool IsEqual(const QSDirectorySpecImp& other) const override;

private:
    std::string mPath;
};

// A folder-spec handle over a new QWDirectorySpec of the path.
QSDirectorySpec MakeDirectorySpec(const std::string& path);
