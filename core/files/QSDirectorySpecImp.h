// The platform's specification of a folder that may or may not exist.
#pragma once

#include <string>

class QSDirectorySpecImp {
public:
    QSDirectorySpecImp() = default;
    QSDirectorySpecImp(const QSDirectorySpecImp&) = delete;
    QSDirectorySpecImp& operator=(const QSDirectorySpecImp&) = delete;
    virtual ~QSDirectorySpecImp() = default;

    virtual bool Exists() const = 0;
    // Ends with the path separator.
    virtual std::string GetPath() const = 0;
    virtual bool IsEqual(const QSDirectorySpecImp& other) const = 0;
};
