// The platform's specification of a file (a folder spec and a name) that may or may not exist.
#pragma once

#include "QSDirectorySpec.h"

#include <string>

class QSFileSpecImp {
public:
    QSFileSpecImp() = default;
    QSFileSpecImp(const QSFileSpecImp&) = delete;
    QSFileSpecImp& operator=(const QSFileSpecImp&) = delete;
    virtual ~QSFileSpecImp() = default;

    // True when the file can be opened for shared reading.
    virtual bool Exists() const = 0;
    virtual QSDirectorySpec GetDirectorySpec() const = 0;
    virtual std::string GetName() const = 0;
    // The folder path followed by the name.
    virtual std::string GetFullPath() const = 0;
};
