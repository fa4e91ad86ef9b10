// Folder listing and the depth-first walk.
#include "QWDirectoryIterator.h"

#include "NativePath.h"
#include "QSException.h"
#include "QSFile.h"
#include "QWDirectory.h"
#include "QWFileSpec.h"

#include <cstring>

// Lists a folder and walks it with a stack of such listings, the innermost at the back. Advance
// enters the current folder when recursive, otherwise takes the next entry, and climbs when a
// listing runs out. An empty mCurrent marks the end.
QWIterationState::QWIterationState(const QSDirectory& folder) : mFolder(folder)
{
    const kernel::FileError e = kernel::ListFolder(folder.GetPath(), mEntries);
    if (e.Failed())
        throw QSFileException(std::string(std::strerror(e.code)).substr(0, 200));
}

QWIterationState::~QWIterationState() = default;

bool QWIterationState::Next()
{
    // mNext is one past the current entry, and 0 before the first call.
    if (mNext >= mEntries.size())
        return false;
    ++mNext;
    return true;
}

bool QWIterationState::IsDirectory() const
{
    return mNext > 0 && mEntries[mNext - 1].isFolder;
}

boost::shared_ptr<QSFileSysObj> QWIterationState::GetCurrent() const
{
    // Requires a Next that returned true; before that there is no entry to index.
    const std::string& name = mEntries[mNext - 1].name;
    if (IsDirectory())
        return boost::shared_ptr<QSFileSysObj>(new QSDirectory(MakeDirectory(mFolder.GetPath() + name + kernel::kPathSeparator)));
    return boost::shared_ptr<QSFileSysObj>(new QSFile(std::make_unique<QWFile>(mFolder.GetSpec(), name)));
}

QWDirectoryIterator::QWDirectoryIterator(const QSDirectory& root, bool recursive) : mRecursive(recursive)
{
    Start(root);
}

QWDirectoryIterator::~QWDirectoryIterator() = default;

void QWDirectoryIterator::Start(const QSDirectory& folder)
{
    // If the listing throws, nothing has been pushed and mCurrent is unchanged.
    mStates.push_back(std::make_unique<QWIterationState>(folder));
    if (!TryCurrent())
        AfterEmptyState();
}

void QWDirectoryIterator::Advance()
{
    if (!mCurrent)
        return;
    if (mRecursive && !mCurrent->IsFile()) {
        // A copy, because Start replaces mCurrent, which may hold the last reference to this
        // folder.
        const QSDirectory folder = static_cast<const QSDirectory&>(*mCurrent);
        Start(folder);
        return;
    }
    if (!TryCurrent())
        AfterEmptyState();
}

bool QWDirectoryIterator::TryCurrent()
{
    QWIterationState& state = *mStates.back();
    if (!state.Next())
        return false;
    mCurrent = state.GetCurrent();
    return true;
}

void QWDirectoryIterator::AfterEmptyState()
{
    if (mStates.size() < 2)
        Finish();
    else
        PopAndRetry();
}

void QWDirectoryIterator::Finish()
{
    mCurrent.reset();
    if (!mStates.empty())
        mStates.pop_back();
}

// Climbs out of exhausted folders until one has another entry.
void QWDirectoryIterator::PopAndRetry()
{
    for (;;) {
        mStates.pop_back();
        if (TryCurrent())
            return;
        // Root, a and b with nothing left: b is popped, a is exhausted, a is popped, root is
        // exhausted, and with one state remaining the walk ends.
        if (mStates.size() <= 1) {
            Finish();
            return;
        }
    }
}
