// A handle to a folder; copies share the platform's implementation.
#pragma once

#include "QSDirectoryIterator.h"
#include "QSFileSysObj.h"

#include <boost/shared_ptr.hpp>

#include <memory>

class QSDirectoryImp;
class QSFile;

// A default folder is empty; operations on an empty handle are not allowed.
class QSDirectory : public QSFileSysObj {
public:
    QSDirectory();
    // Asks the file-system factory for the folder that folder spec names.
    explicit QSDirectory(const QSDirectorySpec& spec);
    explicit QSDirectory(std::unique_ptr<QSDirectoryImp> imp);
    ~QSDirectory() override;
    QSDirectory(const QSDirectory&);
    QSDirectory& operator=(const QSDirectory&);

    bool IsEmpty() const { return !mImp; }
    QSDirectorySpec GetSpec() const;
    QSDirectorySpec GetDirectorySpec() const override;
    std::string GetPath() const override;
    std::string GetName() const override;
    std::int32_t GetKind() const override;
    bool IsFile() const override;
    // A folder with an equal folder spec; never the same as a file.
    bool IsSame(const QSFileSysObj& other) const override;
    QSFile CreateFile(const std::string& name) const;
    // Deletes the file of that name in the folder; false when it cannot.
    bool DeleteFile(const std::string& name) const;
    QSDirectory GetSubDirectory(const std::string& name) const;
    QSDirectory CreateSubDirectory(const std::string& name) const;
    // A file of that name in the folder; nothing is created.
    QSFile GetFile(const std::string& name) const;
    // A walk started at this folder (entries of its sub-folders too when
    // recursive), and the end marker to compare it with. Both refer to this
    // object, which must outlive them; iterators taken from two folder objects
    // never compare equal.
    QSDirectoryIterator GetIterator(bool recursive) const;
    QSDirectoryIterator GetEndIterator() const;

private:
    QSDirectoryImp& Imp() const;

    boost::shared_ptr<QSDirectoryImp> mImp;
};
