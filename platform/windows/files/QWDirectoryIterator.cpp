// Folder listing on this platform.
#include "QWDirectoryIterator.h"

#include "NativePath.h"
#include "QSException.h"
#include "QSFile.h"
#include "QWDirectory.h"
#include "QWFileSpec.h"

#include <cstring>

// Walks a snapshot of one folder, so later changes on disk do not show. mNext counts the entries
// passed and the current one is at mNext - 1, hence Next() must succeed before the first entry is
// read.
QWIterationState::QWIterationState(const QSDirectory& folder) : QSIterationState(folder)
{
    const kernel::FileError e = kernel::ListFolder(folder.GetPath(), mEntries);
    if (e.Failed())
        throw QSFileException(std::string(std::strerror(e.code)).substr(0, 200));
}

QWIterationState::~QWIterationState() = default;

bool QWIterationState::Next()
{
    if (mNext >= mEntries.size())
        return false;
    ++mNext;
    return true;
}

bool QWIterationState::IsDirectory() const
{
    return mNext > 0 && mEntries[mNext - 1].isFolder;
}

bool QWIterationState::IsLinkedDirectory() const
{
    return IsDirectory() && mEntries[mNext - 1].isLink;
}

QSDirectory QWIterationState::GetCurrentDirectory() const
{
    // Without an earlier successful Next() the index would wrap below zero; IsDirectory() tests
    // for this, this method does not.
    return MakeDirectory(GetDirectory().GetPath() + mEntries[mNext - 1].name + kernel::kPathSeparator);
}

QSFile QWIterationState::GetCurrentFile() const
{
    return QSFile(std::make_unique<QWFile>(GetDirectory().GetSpec(), mEntries[mNext - 1].name));
}
