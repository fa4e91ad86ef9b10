// The undo and redo history of one document.
#include "QSUndoMgr.h"

#include "QSCoreStrings.h"
#include "QSNotificationCenter.h"
#include "QSNotificationNames.h"
#include "QSUndoObject.h"
#include "QSUndoable.h"

namespace {

// The menu format comes from a resource file, so it is never handed to
// printf: "%s" is replaced by the name as it stands and "%%" gives "%".
std::string FormatMenuText(const std::string& format, const std::string& name) {
    std::string text;
    bool substituted = false;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size()) {
            const char next = format[i + 1];
            if (next == '%') {
                text += '%';
                ++i;
                continue;
            }
            if (next == 's' && !substituted) {
                text += name;
                substituted = true;
                ++i;
                continue;
            }
        }
        text += format[i];
    }
    return text;
}

} // namespace

QSUndoMgr::QSUndoMgr() = default;

QSUndoMgr::~QSUndoMgr() = default;

void QSUndoMgr::BeginGroup(std::int32_t kind, bool forceMerge, QSUndoable* undoable) {
    if (mOpenGroup) {
        ++mNestingCount;
        return;
    }
    if (!mUndoStack.empty() && MayMergeIntoNewest()) {
        QSUndoObject* newest = mUndoStack.back().get();
        if (forceMerge || newest->CanMerge(kind, newest)) {
            ClearRedo();
            mOpenGroup = newest;
            return;
        }
    }
    mNewGroup.reset(undoable->CreateUndoObject(kind));
    mOpenGroup = mNewGroup.get();
}

void QSUndoMgr::EndGroup(QSUndoable* undoable) {
    if (!mOpenGroup)
        return;
    if (mNestingCount > 0) {
        --mNestingCount;
        return;
    }
    mOpenGroup = nullptr;
    std::unique_ptr<QSUndoObject> record = std::move(mNewGroup);
    if (!record || record->IsEmpty())
        return;  // a merge, or nothing recorded
    PushUndoObject(record.release());
    QSNotificationCenter::GetCenter().PostByName(kUndoRedoChangedNotification,
                                                 dynamic_cast<QSSubject*>(undoable));
}

void QSUndoMgr::RecordInput(std::int32_t first, std::int32_t second, const std::string& text) {
    if (mOpenGroup) {
        mOpenGroup->RecordInput(first, second, text);
        return;
    }
    ClearUndo();
    ClearRedo();
    // Whatever the edit was, the script is no longer the saved one.
    ForgetSavePoint();
}

void QSUndoMgr::PushUndoObject(QSUndoObject* record) {
    if (!record)
        return;
    // Before the push: once the record is on the stack, the depth of a saved
    // position on the redo stack would name the new record's state.
    ClearRedo();
    mUndoStack.emplace_back(record);
    Trim(mUndoStack);
    UndoPositionChanged();
}

void QSUndoMgr::Undo() { ApplyTop(mUndoStack, mRedoStack); }

bool QSUndoMgr::DiscardNewestUndo(const QSUndoObject* record)
{
    if (mOpenGroup || !record || mUndoStack.empty() || mUndoStack.back().get() != record)
        return false;
    CloseGroupIfOpenOn(record);
    mUndoStack.pop_back();
    ForgetSavePointAhead();
    UndoPositionChanged();
    return true;
}

void QSUndoMgr::Redo() { ApplyTop(mRedoStack, mUndoStack); }

void QSUndoMgr::ApplyTop(Stack& from, Stack& to) {
    if (from.empty())
        return;
    // Off the stack before it runs, so whatever the record does to the
    // history meanwhile cannot make us pop the wrong one.
    const std::unique_ptr<QSUndoObject> record = std::move(from.back());
    from.pop_back();
    // A group still open on the newest record would go on recording into a
    // deleted record; the undo ends that group.
    CloseGroupIfOpenOn(record.get());
    const bool undoing = &from == &mUndoStack;
    std::unique_ptr<QSUndoObject> reversing;
    mApplying = true;
    try {
        reversing.reset(record->Apply());
    } catch (...) {
        mApplying = false;
        // The data may be half undone; no record can be trusted any more.
        ClearUndo();
        ClearRedo();
        ForgetSavePoint();
        throw;
    }
    mApplying = false;
    if (reversing) {
        to.push_back(std::move(reversing));
        Trim(to);
    } else {
        // No way back over this step: positions beyond it no longer follow
        // the undo stack's depth (a redo that moved the data without a
        // record even keeps the depth).
        if (undoing ? mSavedDepth > static_cast<std::int64_t>(mUndoStack.size())
                    : mSavedDepth >= static_cast<std::int64_t>(mUndoStack.size()))
            mSavedDepth = -1;
    }
    UndoPositionChanged();
}

void QSUndoMgr::MarkSavePoint() {
    mSavedDepth = static_cast<std::int64_t>(mUndoStack.size());
    UndoPositionChanged();
}

void QSUndoMgr::ForgetSavePoint() {
    mSavedDepth = -1;
    UndoPositionChanged();
}

bool QSUndoMgr::IsAtSavePoint() const
{
    const auto depth = static_cast<std::int64_t>(mUndoStack.size());
    const bool provisional = mProvisional && !mUndoStack.empty() && mUndoStack.back().get() == mProvisional;
    return mSavedDepth == depth || (provisional && mSavedDepth == depth - 1);
}

void QSUndoMgr::MarkNewestProvisional(const QSUndoObject* record)
{
    if (mUndoStack.empty() || mUndoStack.back().get() != record)
        return;
    mProvisional = record;
    UndoPositionChanged();
}

void QSUndoMgr::ForgetSavePointAhead() {
    if (mSavedDepth > static_cast<std::int64_t>(mUndoStack.size()))
        mSavedDepth = -1;
}

QSUndoObject* QSUndoMgr::GetTopUndoObject() const {
    return mUndoStack.empty() ? nullptr : mUndoStack.back().get();
}

void QSUndoMgr::ClearUndo() {
    if (mUndoStack.empty())
        return;
    ClearStack(mUndoStack);
    // The positions were counted from the bottom of the stack that went.
    mSavedDepth = -1;
    UndoPositionChanged();
}

void QSUndoMgr::ClearRedo() {
    if (mRedoStack.empty())
        return;
    ClearStack(mRedoStack);
    ForgetSavePointAhead();
    UndoPositionChanged();
}

void QSUndoMgr::ClearStack(Stack& stack) {
    // A group merged into a record of this stack would point at a deleted record.
    for (const auto& record : stack)
        CloseGroupIfOpenOn(record.get());
    stack.clear();
}

// Every path that deletes a record, or applies it, comes here first, so the
// open group never outlives the record it records into, and a provisional
// record counts only until it leaves the top of the history.
void QSUndoMgr::CloseGroupIfOpenOn(const QSUndoObject* record) {
    if (record == mProvisional)
        mProvisional = nullptr;
    if (record != mOpenGroup)
        return;
    mOpenGroup = nullptr;
    mNestingCount = 0;
}

void QSUndoMgr::Trim(Stack& stack) {
    if (mLevelLimit == 0)
        return;
    while (stack.size() > mLevelLimit) {
        CloseGroupIfOpenOn(stack.front().get());
        stack.pop_front();
        // The oldest undo record going moves every position down by one; a
        // saved position before it is gone. Trimming the redo stack drops
        // the farthest position.
        if (&stack == &mUndoStack)
            mSavedDepth = mSavedDepth > 0 ? mSavedDepth - 1 : -1;
        else if (mSavedDepth > static_cast<std::int64_t>(mUndoStack.size() + mRedoStack.size()))
            mSavedDepth = -1;
    }
}

std::string QSUndoMgr::GetUndoName() const {
    if (mUndoStack.empty())
        return std::string();
    return FormatMenuText(CoreStringID(kCoreUndoFormat).GetString(), mUndoStack.back()->GetName());
}

std::string QSUndoMgr::GetRedoName() const {
    if (mRedoStack.empty())
        return std::string();
    return FormatMenuText(CoreStringID(kCoreRedoFormat).GetString(), mRedoStack.back()->GetName());
}
