// The platform's folder and its entry iterator.
#pragma once

#include "QSDirectorySpec.h"

#include <boost/shared_ptr.hpp>

#include <memory>
#include <string>

class QSDirectory;
class QSFile;
class QSFileSysObj;

// Walks the entries of a folder, depth first when recursive.
class QSDirectoryIterator {
public:
    QSDirectoryIterator() = default;
    QSDirectoryIterator(const QSDirectoryIterator&) = delete;
    QSDirectoryIterator& operator=(const QSDirectoryIterator&) = delete;
    virtual ~QSDirectoryIterator() = default;

    virtual bool IsDone() const = 0;
    virtual void Advance() = 0;
    // A QSFile or a QSDirectory.
    virtual boost::shared_ptr<QSFileSysObj> GetCurrent() const = 0;
};

// Failures throw QSFileException or QSPathNotFoundException.
class QSDirectoryImp {
public:
    QSDirectoryImp() = default;
    QSDirectoryImp(const QSDirectoryImp&) = delete;
    QSDirectoryImp& operator=(const QSDirectoryImp&) = delete;
    virtual ~QSDirectoryImp() = default;

    virtual QSDirectorySpec GetSpec() const = 0;
    virtual std::string GetPath() const = 0;
    // The last component of the path.
    virtual std::string GetName() const = 0;
    virtual bool IsSame(const QSDirectoryImp& other) const = 0;
    // Creates the file or opens an existing one.
    virtual QSFile CreateFile(const std::string& name) = 0;
    // Throws QSPathNotFoundException when the folder does not exist.
    virtual QSDirectory GetSubDirectory(const std::string& name) = 0;
    // An existing folder is fine.
    virtual QSDirectory CreateSubDirectory(const std::string& name) = 0;
    virtual std::unique_ptr<QSDirectoryIterator> NewIterator(bool recursive) = 0;
};
