// Listing a folder: the depth-first walk and the iterator handle over it.
#pragma once

#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <deque>
#include <memory>

class QSDirectory;
class QSFileSysObj;
class QSIterationState;

// The walk over a folder's entries, one listing state per open folder (the
// newest last). In a recursive walk a folder is an entry and is followed by
// its contents, then by its next sibling.
//
// The root is the folder object the walk was taken from; it is compared by
// identity and must outlive the walk.
class QSFileSysObjIterator {
public:
    QSFileSysObjIterator(const QSDirectory& root, bool recursive);
    QSFileSysObjIterator(const QSFileSysObjIterator&) = delete;
    QSFileSysObjIterator& operator=(const QSFileSysObjIterator&) = delete;
    ~QSFileSysObjIterator();

    // Lists the folder and moves to its first entry. Throws QSFileException
    // when the folder cannot be listed.
    void Start(const QSDirectory& folder);
    // Descends into a folder entry of a recursive walk (not one reached through a
    // link), else moves on.
    void Advance();
    // Same root, and the same current entry, or none and the same depth.
    bool IsEqual(const QSFileSysObjIterator& other) const;

    // None before the start and after the end.
    boost::shared_ptr<QSFileSysObj> GetCurrent() const { return mCurrent; }
    std::size_t GetDepth() const { return mStates.size(); }

private:
    bool TryCurrent();
    void Finish();
    void PopAndRetry();
    void AfterExhaustedState();

    const QSDirectory* mRoot;
    std::deque<std::unique_ptr<QSIterationState>> mStates;
    bool mRecursive;
    boost::shared_ptr<QSFileSysObj> mCurrent;
};

// A handle over a walk; copies share it. Taken from QSDirectory::GetIterator
// (started) or QSDirectory::GetEndIterator (the end marker):
//
//     for (auto it = folder.GetIterator(false), end = folder.GetEndIterator();
//          it.IsNotEqual(end); it.Advance()) ...
class QSDirectoryIterator {
public:
    explicit QSDirectoryIterator(std::shared_ptr<QSFileSysObjIterator> walk);

    bool IsNotEqual(const QSDirectoryIterator& other) const;
    void Advance();
    // A QSFile or a QSDirectory; only while the iterator differs from the end.
    boost::shared_ptr<QSFileSysObj> GetCurrent() const;

private:
    std::shared_ptr<QSFileSysObjIterator> mWalk;
};
