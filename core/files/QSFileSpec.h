// A handle to a file specification; copies share the platform's implementation.
#pragma once

#include "QSDirectorySpec.h"

#include <boost/shared_ptr.hpp>

#include <string>

class QSFileSpecImp;

// Every operation accepts an empty handle and answers false or "" for it.
class QSFileSpec {
public:
    QSFileSpec();
    // Asks the file-system factory for a file spec of that file.
    QSFileSpec(const QSDirectorySpec& folder, const std::string& name);
    virtual ~QSFileSpec();
    QSFileSpec(const QSFileSpec&);
    QSFileSpec& operator=(const QSFileSpec&);

    bool IsEmpty() const { return !mImp; }
    bool Exists() const;
    QSDirectorySpec GetDirectorySpec() const;
    std::string GetName() const;
    std::string GetFullPath() const;

private:
    boost::shared_ptr<QSFileSpecImp> mImp;
};
