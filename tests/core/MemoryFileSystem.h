// An in-memory file system standing in for the platform's files and folders in the core's tests.
#pragma once

#include "QSDirectory.h"
#include "QSDirectoryImp.h"
#include "QSDirectorySpecImp.h"
#include "QSException.h"
#include "QSFile.h"
#include "QSFileImp.h"
#include "QSFileSpecImp.h"
#include "QSFileSystemFactory.h"
#include "QSPlatformFileStreamImp.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace memfs {

// Paths of folders end with "/"; a file's path is its folder's path and its name.
struct Disk {
    // The root is there from the start, so folders and files can be made under it without further
    // setup.
    std::set<std::string> folders{"/"};
    // Maps a file's full path to its whole content. Nothing ties an entry to the set of folders: a
    // file can be put here without its folder being listed.
    std::map<std::string, std::string> files;
    // The size of every transfer that reached the platform.
    std::vector<std::int32_t> platformReads;
    std::vector<std::int32_t> platformWrites;
};

// Names a folder that may not exist. Exists asks the disk on each call, so a spec made before its
// folder turns true once the folder is created.
class DirSpecImp : public QSDirectorySpecImp {
public:
    DirSpecImp(Disk& disk, std::string path) : mDisk(disk), mPath(std::move(path)) {}
    bool Exists() const override { return mDisk.folders.count(mPath) > 0; }
    std::string GetPath() const override { return mPath; }
    // Compares the path text alone, so "/a" and "/a/" differ, and the disk plays no part.
    bool IsEqual(const QSDirectorySpecImp& other) const override { return mPath == other.GetPath(); }

private:
    Disk& mDisk;
    std::string mPath;
};

inline QSDirectorySpec Spec(Disk& disk, const std::string& path)
{
    return QSDirectorySpec(std::make_unique<DirSpecImp>(disk, path));
}

class FileSpecImp : public QSFileSpecImp {
public:
    FileSpecImp(Disk& disk, QSDirectorySpec folder, std::string name)
        : mDisk(disk), mFolder(std::move(folder)), mName(std::move(name)) {}
    bool Exists() const override { return mDisk.files.count(GetFullPath()) > 0; }
    QSDirectorySpec GetDirectorySpec() const override { return mFolder; }
    std::string GetName() const override { return mName; }
    // Joined without a separator because the folder's path already ends in one: "/docs/" and
    // "a.txt" give "/docs/a.txt".
    std::string GetFullPath() const override { return mFolder.GetPath() + mName; }

private:
    Disk& mDisk;
    QSDirectorySpec mFolder;
    std::string mName;
};

// Holds only a folder and a name, no disk and no bytes, so it outlives the deletion of the file it
// names. The content is reached through PlatformFileStream.
class FileImp : public QSFileImp {
public:
    FileImp(QSDirectorySpec folder, std::string name) : mFolder(std::move(folder)), mName(std::move(name)) {}
    QSDirectorySpec GetDirectorySpec() const override { return mFolder; }
    std::string GetName() const override { return mName; }
    std::string GetFullPath() const override { return mFolder.GetPath() + mName; }

private:
    QSDirectorySpec mFolder;
    std::string mName;
};

class DirectoryImp : public QSDirectoryImp {
public:
    DirectoryImp(Disk& disk, std::string path) : mDisk(disk), mPath(std::move(path)) {}
    QSDirectorySpec GetSpec() const override { return Spec(mDisk, mPath); }
    std::string GetPath() const override { return mPath; }
    std::string GetName() const override
    {
        // Drops the closing slash, then keeps what follows the last one left: "/a/b/" becomes
        // "/a/b" and gives "b". For the root the trimmed text is empty, rfind returns npos, npos +
        // 1 wraps to 0, and the name is empty.
        const std::string trimmed = mPath.substr(0, mPath.size() - 1);
        return trimmed.substr(trimmed.rfind('/') + 1);
    }
    bool IsSame(const QSDirectoryImp& other) const override { return mPath == other.GetPath(); }
    QSFile CreateFile(const std::string& name) override
    {
        // emplace leaves an existing entry alone, so creating a file that is already there keeps
        // its bytes.
        mDisk.files.emplace(mPath + name, std::string());
        return QSFile(std::make_unique<FileImp>(GetSpec(), name));
    }
    bool DeleteFile(const std::string& name) override { return mDisk.files.erase(mPath + name) > 0; }
    QSDirectory GetSubDirectory(const std::string& name) override
    {
        if (!mDisk.folders.count(mPath + name + "/"))
            throw QSPathNotFoundException(mPath + name);
        return Folder(mPath + name + "/");
    }
    QSDirectory CreateSubDirectory(const std::string& name) override
    {
        // Adding a folder that exists changes nothing. Only this one path is added, not any parent
        // that is absent.
        mDisk.folders.insert(mPath + name + "/");
        return Folder(mPath + name + "/");
    }
    // The entries directly in the folder: its sub-folders, then its files.
    std::vector<boost::shared_ptr<QSFileSysObj>> List()
    {
        std::vector<boost::shared_ptr<QSFileSysObj>> entries;
        // The set and the map are sorted, so each group comes in the order of its paths, whatever
        // order the entries were created in.
        for (const std::string& folder : mDisk.folders) {
            if (IsDirectChild(mPath, folder, true))
                entries.push_back(boost::make_shared<QSDirectory>(Folder(folder)));
        }
        for (const auto& [file, bytes] : mDisk.files) {
            if (IsDirectChild(mPath, file, false))
                entries.push_back(boost::make_shared<QSFile>(
                    std::make_unique<FileImp>(Spec(mDisk, mPath), file.substr(mPath.size()))));
        }
        return entries;
    }

private:
    QSDirectory Folder(const std::string& path) { return QSDirectory(std::make_unique<DirectoryImp>(mDisk, path)); }

    // A direct child starts with the parent's path and has no further slash after it. A folder's
    // closing slash is left out first: under "/a/", "/a/b/" leaves "b" and counts, while "/a/b/c/"
    // leaves "b/c" and does not.
    static bool IsDirectChild(const std::string& parent, const std::string& path, bool folder)
    {
        // The length test rules out the parent itself, which is in the same set, and keeps the
        // length computed below from wrapping under zero.
        if (path.size() <= parent.size() || path.compare(0, parent.size(), parent) != 0)
            return false;
        const std::string rest = path.substr(parent.size(), path.size() - parent.size() - (folder ? 1 : 0));
        return rest.find('/') == std::string::npos;
    }

    Disk& mDisk;
    std::string mPath;
};

// Walks a list taken when the iteration was made, so files created or deleted meanwhile do not
// change it. It starts before the first entry: Next must have returned true before the current
// entry is asked for.
class IterationState : public QSIterationState {
public:
    IterationState(const QSDirectory& folder, std::vector<boost::shared_ptr<QSFileSysObj>> entries)
        : QSIterationState(folder), mEntries(std::move(entries)) {}
    bool Next() override
    {
        if (mAt >= mEntries.size())
            return false;
        ++mAt;
        return true;
    }
    bool IsDirectory() const override { return !Current().IsFile(); }
    // The cast is right only after IsDirectory has returned true; GetCurrentFile likewise needs it
    // to be false.
    QSDirectory GetCurrentDirectory() const override { return static_cast<const QSDirectory&>(Current()); }
    QSFile GetCurrentFile() const override { return static_cast<const QSFile&>(Current()); }

private:
    const QSFileSysObj& Current() const { return *mEntries[mAt - 1]; }

    std::vector<boost::shared_ptr<QSFileSysObj>> mEntries;
    // Counts the entries reached so far, so the current one is at mAt - 1, and 0 means that Next
    // has not yet succeeded.
    std::size_t mAt = 0;
};

// Each stream keeps its own position but works directly on the disk's bytes, so streams on one
// path see each other's writes.
class PlatformFileStream : public QSPlatformFileStreamImp {
public:
    PlatformFileStream(Disk& disk, std::string path) : mDisk(disk), mPath(std::move(path)) {}
    // The mode makes no difference: nothing is created or emptied, and the file must already be on
    // the disk.
    void Open(Mode) override
    {
        if (!mDisk.files.count(mPath))
            throw QSFileException(ENOENT);
    }
    std::int32_t Read(void* buffer, std::int32_t count) override
    {
        const std::string& bytes = mDisk.files.at(mPath);
        // Cuts the request to the bytes left: with 10 bytes and position 8, a request for 5 gives
        // 2, and at position 10 it gives 0.
        const std::int32_t n = std::max(0, std::min<std::int32_t>(count, static_cast<std::int32_t>(bytes.size()) - mPosition));
        std::memcpy(buffer, bytes.data() + mPosition, static_cast<std::size_t>(n));
        mPosition += n;
        // Records the bytes delivered, not those requested, so a read at the end of the file adds
        // a 0.
        mDisk.platformReads.push_back(n);
        return n;
    }
    void Write(const void* data, std::int32_t count) override
    {
        // A test fills the disk by adding this folder name, which lacks the leading slash of paths
        // built from the root. The check comes first, so a refused write changes neither the
        // bytes, the position nor the record.
        if (mDisk.folders.count("full/"))
            throw QSDiskFullException(ENOSPC);
        std::string& bytes = mDisk.files.at(mPath);
        // The file only grows here; a write inside it keeps the tail. A gap is filled with zero
        // bytes: 3 bytes, position 5 and count 2 give size 7, with bytes 3 and 4 zero.
        if (bytes.size() < static_cast<std::size_t>(mPosition + count))
            bytes.resize(static_cast<std::size_t>(mPosition + count));
        std::memcpy(bytes.data() + mPosition, data, static_cast<std::size_t>(count));
        mPosition += count;
        mDisk.platformWrites.push_back(count);
    }
    std::int32_t GetPosition() override { return mPosition; }
    void SetPosition(std::int32_t position) override { mPosition = position; }
    std::int32_t GetLength() override { return static_cast<std::int32_t>(mDisk.files.at(mPath).size()); }
    // Cuts the file or pads it with zero bytes. The position stays where it was.
    void SetLength(std::int32_t length) override { mDisk.files.at(mPath).resize(static_cast<std::size_t>(length)); }
    void Flush() override {}
    void Close() override {}

private:
    Disk& mDisk;
    std::string mPath;
    std::int32_t mPosition = 0;
};

// Registered as the file-system factory for the lifetime of the object.
class FileSystem : public QSFileSystemFactory {
public:
    std::unique_ptr<QSFileSpecImp> NewFileSpec(const QSDirectorySpec& folder, const std::string& name) override
    {
        return std::make_unique<FileSpecImp>(disk, folder, name);
    }
    std::unique_ptr<QSFileImp> NewFile(const QSDirectory& folder, const std::string& name) override
    {
        return std::make_unique<FileImp>(folder.GetSpec(), name);
    }
    std::unique_ptr<QSDirectoryImp> NewDirectory(const QSDirectorySpec& spec) override
    {
        return std::make_unique<DirectoryImp>(disk, spec.GetPath());
    }
    std::unique_ptr<QSPlatformFileStreamImp> NewFileStreamImp(const QSFile& file) override
    {
        return std::make_unique<PlatformFileStream>(disk, file.GetPath());
    }
    std::unique_ptr<QSIterationState> NewIterationState(const QSDirectory& folder) override
    {
        // List does not check that its folder exists, so without this test an absent folder would
        // be iterated as if it were there.
        if (!disk.folders.count(folder.GetPath()))
            throw QSFileException(ENOENT);
        return std::make_unique<IterationState>(folder, DirectoryImp(disk, folder.GetPath()).List());
    }

    // The specs, folders and streams made above hold a reference to this member, so they must not
    // be used after the FileSystem is gone.
    Disk disk;
};

} // namespace memfs
