// The walk over a folder's entries, depth first when recursive, and the listing state of one folder.
#pragma once

#include "FolderListing.h"
#include "QSDirectory.h"
#include "QSDirectoryImp.h"

#include <deque>
#include <memory>
#include <vector>

// The entries of one folder, read once when made, sorted by name. The working
// folder of the process is never changed.
class QWIterationState {
public:
    // Throws QSFileException with the system's text when the folder cannot be listed.
    explicit QWIterationState(const QSDirectory& folder);
    QWIterationState(const QWIterationState&) = delete;
    QWIterationState& operator=(const QWIterationState&) = delete;
    virtual ~QWIterationState();

    // Moves to the next entry; false at the end.
    bool Next();
    bool IsDirectory() const;
    // A QSDirectory for a folder entry, else a QSFile.
    boost::shared_ptr<QSFileSysObj> GetCurrent() const;

private:
    QSDirectory mFolder;
    std::vector<kernel::FolderEntry> mEntries;
    std::size_t mNext = 0;
};

// Pre-order: a folder is an entry and, in a recursive walk, is followed by its
// contents, then by its next sibling.
class QWDirectoryIterator : public QSDirectoryIterator {
public:
    QWDirectoryIterator(const QSDirectory& root, bool recursive);
    ~QWDirectoryIterator() override;

    bool IsDone() const override { return !mCurrent; }
    void Advance() override;
    boost::shared_ptr<QSFileSysObj> GetCurrent() const override { return mCurrent; }

private:
    void Start(const QSDirectory& folder);
    bool TryCurrent();
    void Finish();
    void PopAndRetry();
    void AfterEmptyState();

    std::deque<std::unique_ptr<QWIterationState>> mStates;
    bool mRecursive;
    boost::shared_ptr<QSFileSysObj> mCurrent;
};
