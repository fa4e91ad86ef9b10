// The platform's folder and the listing state of one folder.
#pragma once

#include "QSDirectory.h"
#include "QSDirectorySpec.h"
#include "QSFile.h"

#include <boost/shared_ptr.hpp>

#include <memory>
#include <string>

// The listing of one folder, made by the file-system factory. Next moves to
// the following entry; the current entry is read only after Next answered true.
class QSIterationState {
public:
    explicit QSIterationState(const QSDirectory& folder);
    QSIterationState(const QSIterationState&) = delete;
    QSIterationState& operator=(const QSIterationState&) = delete;
    virtual ~QSIterationState();

    // False at the end of the listing.
    virtual bool Next() = 0;
    // The folder entry as a QSDirectory, else the file entry as a QSFile.
    virtual boost::shared_ptr<QSFileSysObj> GetCurrent() const;
    virtual QSDirectory GetCurrentDirectory() const = 0;
    virtual QSFile GetCurrentFile() const = 0;
    virtual bool IsDirectory() const = 0;
    // A folder entry reached through a link: a recursive walk lists it but does not
    // enter it, so a link to a folder above cannot make the walk go round for ever.
    virtual bool IsLinkedDirectory() const { return false; }

    const QSDirectory& GetDirectory() const { return mFolder; }

private:
    QSDirectory mFolder;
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
    // Deletes the file of that name in the folder; false when it cannot.
    virtual bool DeleteFile(const std::string& name) = 0;
    // Throws QSPathNotFoundException when the folder does not exist.
    virtual QSDirectory GetSubDirectory(const std::string& name) = 0;
    // An existing folder is fine.
    virtual QSDirectory CreateSubDirectory(const std::string& name) = 0;
};
