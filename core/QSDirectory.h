// A handle to a folder; copies share the platform's implementation.
#pragma once

#include "QSFileSysObj.h"

#include <boost/shared_ptr.hpp>

#include <memory>

class QSDirectoryImp;
class QSDirectoryIterator;
class QSFile;

// A default folder is empty; operations on an empty handle are not allowed.
class QSDirectory : public QSFileSysObj {
public:
    QSDirectory();
    // Asks the file-system factory for the folder of the spec.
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
    bool IsSameAs(const QSFileSysObj& other) const override;
    bool IsSame(const QSDirectory& other) const;
    QSFile CreateFile(const std::string& name) const;
    QSDirectory GetSubDirectory(const std::string& name) const;
    QSDirectory CreateSubDirectory(const std::string& name) const;
    std::unique_ptr<QSDirectoryIterator> NewIterator(bool recursive) const;

private:
    QSDirectoryImp& Imp() const;

    boost::shared_ptr<QSDirectoryImp> mImp;
};
