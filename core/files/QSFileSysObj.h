// The base of the handles to files and folders that the platform has looked up.
#pragma once

#include "QSDirectorySpec.h"

#include <cstdint>
#include <string>

class QSFileSysObj {
public:
    QSFileSysObj() = default;
    QSFileSysObj(const QSFileSysObj&) = default;
    QSFileSysObj& operator=(const QSFileSysObj&) = default;
    virtual ~QSFileSysObj() = default;

    // For a folder its own spec, for a file its folder's.
    virtual QSDirectorySpec GetDirectorySpec() const = 0;
    virtual std::string GetPath() const = 0;
    virtual std::string GetName() const = 0;
    // A kind of the file-type table; kFileKindFolder for a folder.
    virtual std::int32_t GetKind() const = 0;
    virtual bool IsFile() const = 0;
    virtual bool IsSame(const QSFileSysObj& other) const = 0;
};
