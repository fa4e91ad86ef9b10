// A handle to a file; copies share the platform's implementation.
#pragma once

#include "QSFileSysObj.h"

#include <boost/shared_ptr.hpp>

#include <memory>

class QSDirectory;
class QSFileImp;
class QSFileSpec;

// Operations on an empty handle are not allowed.
class QSFile : public QSFileSysObj {
public:
    QSFile();
    // Both ask the file-system factory for the file; nothing is created on disk.
    explicit QSFile(const QSFileSpec& spec);
    QSFile(const QSDirectory& folder, const std::string& name);
    explicit QSFile(std::unique_ptr<QSFileImp> imp);
    ~QSFile() override;
    QSFile(const QSFile&);
    QSFile& operator=(const QSFile&);

    bool IsEmpty() const { return !mImp; }
    QSDirectorySpec GetDirectorySpec() const override;
    std::string GetPath() const override;
    std::string GetName() const override;
    // From the lower-cased text after the last "." of the path.
    std::int32_t GetKind() const override;
    bool IsFile() const override;
    // Same folder and names equal ignoring case; never the same as a folder.
    bool IsSame(const QSFileSysObj& other) const override;

private:
    const QSFileImp& Imp() const;

    boost::shared_ptr<QSFileImp> mImp;
};
