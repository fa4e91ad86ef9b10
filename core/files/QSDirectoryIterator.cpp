// The depth-first walk over folder listings.
#include "QSDirectoryIterator.h"

#include "QSDirectoryImp.h"
#include "QSFileSysObj.h"
#include "QSFileSystemFactory.h"

#include <utility>

// Walks a folder tree depth first over a stack of listing states. Start pushes a listing and takes
// its first entry; Advance either starts the current folder entry or takes the next one. An
// exhausted listing is popped until one further down the stack yields an entry. At the end both
// the current entry and the stack are empty, the same condition as a walk never started, so such a
// walk can serve as the end marker.
QSIterationState::QSIterationState(const QSDirectory& folder) : mFolder(folder) {}

QSIterationState::~QSIterationState() = default;

boost::shared_ptr<QSFileSysObj> QSIterationState::GetCurrent() const
{
    if (IsDirectory())
        return boost::shared_ptr<QSFileSysObj>(new QSDirectory(GetCurrentDirectory()));
    return boost::shared_ptr<QSFileSysObj>(new QSFile(GetCurrentFile()));
}

QSFileSysObjIterator::QSFileSysObjIterator(const QSDirectory& root, bool recursive)
    : mRoot(&root), mRecursive(recursive)
{
}

QSFileSysObjIterator::~QSFileSysObjIterator() = default;

void QSFileSysObjIterator::Start(const QSDirectory& folder)
{
    mStates.push_back(QSFileSystemFactory::Get().NewIterationState(folder));
    if (!TryCurrent())
        AfterExhaustedState();
}

void QSFileSysObjIterator::Advance()
{
    if (!mCurrent || mStates.empty())
        return;
    // The newest state is the one that gave the current entry, so its link flag belongs to that
    // entry.
    if (mRecursive && !mCurrent->IsFile() && !mStates.back()->IsLinkedDirectory()) {
        // Copied first: Start replaces the current entry.
        const QSDirectory folder = static_cast<const QSDirectory&>(*mCurrent);
        Start(folder);
        return;
    }
    if (!TryCurrent())
        AfterExhaustedState();
}

bool QSFileSysObjIterator::IsEqual(const QSFileSysObjIterator& other) const
{
    if (mRoot != other.mRoot)
        return false;
    if (mCurrent && other.mCurrent)
        return mCurrent->IsSame(*other.mCurrent);
    return !mCurrent && !other.mCurrent && GetDepth() == other.GetDepth();
}

bool QSFileSysObjIterator::TryCurrent()
{
    QSIterationState& state = *mStates.back();
    if (!state.Next())
        return false;
    mCurrent = state.GetCurrent();
    return true;
}

void QSFileSysObjIterator::AfterExhaustedState()
{
    if (mStates.size() < 2)
        Finish();
    else
        PopAndRetry();
}

void QSFileSysObjIterator::Finish()
{
    // Dropping the last state brings the depth to 0, which IsEqual needs to match the end marker.
    mCurrent.reset();
    if (!mStates.empty())
        mStates.pop_back();
}

// Climbs out of exhausted folders until one has another entry.
void QSFileSysObjIterator::PopAndRetry()
{
    // With three open folders and the newest exhausted, the first pop leaves two and asks the
    // second; if that has nothing either, the next pop leaves the first, and Finish removes it
    // once it is exhausted too.
    for (;;) {
        mStates.pop_back();
        if (TryCurrent())
            return;
        if (mStates.size() <= 1) {
            Finish();
            return;
        }
    }
}

QSDirectoryIterator::QSDirectoryIterator(std::shared_ptr<QSFileSysObjIterator> walk) : mWalk(std::move(walk)) {}

bool QSDirectoryIterator::IsNotEqual(const QSDirectoryIterator& other) const
{
    return !mWalk->IsEqual(*other.mWalk);
}

void QSDirectoryIterator::Advance()
{
    mWalk->Advance();
}

boost::shared_ptr<QSFileSysObj> QSDirectoryIterator::GetCurrent() const
{
    return mWalk->GetCurrent();
}
