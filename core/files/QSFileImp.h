// The platform's file: a name in a folder; making one creates nothing on disk.
#pragma once

#include "QSDirectorySpec.h"

#include <string>

class QSFileImp {
public:
    QSFileImp() = default;
    QSFileImp(const QSFileImp&) = delete;
    QSFileImp& operator=(const QSFileImp&) = delete;
    virtual ~QSFileImp() = default;

    virtual QSDirectorySpec GetDirectorySpec() const = 0;
    virtual std::string GetName() const = 0;
    virtual std::string GetFullPath() const = 0;
};
