// A handle to a folder specification; copies share the platform's implementation.
#pragma once

#include <boost/shared_ptr.hpp>

#include <memory>
#include <string>

class QSDirectorySpecImp;

// Every operation accepts an empty handle.
class QSDirectorySpec {
public:
    QSDirectorySpec();
    explicit QSDirectorySpec(std::unique_ptr<QSDirectorySpecImp> imp);
    virtual ~QSDirectorySpec();
    QSDirectorySpec(const QSDirectorySpec&);
    QSDirectorySpec& operator=(const QSDirectorySpec&);

    bool IsEmpty() const { return !mImp; }
    bool Exists() const;
    std::string GetPath() const;
    // False unless both handles are set and name the same folder.
    bool IsSameAs(const QSDirectorySpec& other) const;
    QSDirectorySpecImp* GetImp() const { return mImp.get(); }

private:
    boost::shared_ptr<QSDirectorySpecImp> mImp;
};
