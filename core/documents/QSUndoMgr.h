// The undo and redo history of one document.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

class QSUndoable;
class QSUndoObject;

class QSUndoMgr {
public:
    QSUndoMgr();
    QSUndoMgr(const QSUndoMgr&) = delete;
    QSUndoMgr& operator=(const QSUndoMgr&) = delete;
    virtual ~QSUndoMgr();

    // Opens a group: nested openings only count; otherwise the newest record
    // takes the action when it accepts it (or forceMerge is set), else the
    // undoable makes a new record.
    void BeginGroup(std::int32_t kind, bool forceMerge, QSUndoable* undoable);
    // The outermost close pushes a new, non-empty record and posts
    // "Undo Redo Chnaged"; an empty one is dropped.
    void EndGroup(QSUndoable* undoable);
    // Gives an edit to the open record. With no open group the edit cannot be
    // undone, and the history no longer matches the data: both stacks are cleared.
    void RecordInput(std::int32_t first, std::int32_t second, const std::string& text);
    // Takes ownership; null is ignored. Clears the redo stack.
    void PushUndoObject(QSUndoObject* record);

    // When applying the record throws, both stacks are cleared and the
    // exception propagates, so the command can tell the user.
    void Undo();
    void Redo();
    // Takes the newest undo record off the history without applying it, for
    // a change that goes by other means as if never made; answers false (and
    // leaves the history alone) when that record is not the newest or a
    // group is open. A saved position that held the change is unreachable.
    bool DiscardNewestUndo(const QSUndoObject* record);
    // The newest record holds a change the writer has yet to take up (a
    // paragraph a click added to type in): while it stays the newest, the
    // history stands at the saved position just below it too.
    void MarkNewestProvisional(const QSUndoObject* record);

    // The undo position is where the history stands: the number of records
    // below it, the redo stack holding the way forward. The saved position is
    // the one the file on disk was written at. A history rewritten below it
    // (a new action after undoing past it, a cleared stack) or a change that
    // no record holds makes it unreachable until the next save.
    void MarkSavePoint();
    void ForgetSavePoint();
    bool IsAtSavePoint() const;
    // No action may merge into the record just below the saved position: the
    // state written to disk would no longer be a position of the history.
    bool MayMergeIntoNewest() const { return !IsAtSavePoint(); }
    // A group is open, or a record is being applied: a change now is one the history holds.
    virtual bool IsRecordingChange() const { return mOpenGroup != nullptr || mApplying; }
    bool CanUndo() const { return !mUndoStack.empty(); }
    bool CanRedo() const { return !mRedoStack.empty(); }
    QSUndoObject* GetTopUndoObject() const;
    void ClearUndo();
    void ClearRedo();

    // The menu texts for the newest records; empty when the stack is empty.
    std::string GetUndoName() const;
    std::string GetRedoName() const;

    // 0 means unlimited.
    void SetLevelLimit(std::uint32_t limit) { mLevelLimit = limit; }
    std::uint32_t GetLevelLimit() const { return mLevelLimit; }
    std::size_t GetUndoCount() const { return mUndoStack.size(); }
    std::size_t GetRedoCount() const { return mRedoStack.size(); }
    bool IsGroupOpen() const { return mOpenGroup != nullptr; }

protected:
    // After every move of the undo position or of the saved position.
    virtual void UndoPositionChanged() {}

private:
    using Stack = std::deque<std::unique_ptr<QSUndoObject>>;

    void ApplyTop(Stack& from, Stack& to);
    void Trim(Stack& stack);
    void ClearStack(Stack& stack);
    void CloseGroupIfOpenOn(const QSUndoObject* record);
    // The saved position lies on the redo stack, which is about to change.
    void ForgetSavePointAhead();

    Stack mUndoStack;
    Stack mRedoStack;
    std::uint32_t mLevelLimit = 0;
    // The record being recorded into: mNewGroup, or the newest undo record after a merge.
    QSUndoObject* mOpenGroup = nullptr;
    std::unique_ptr<QSUndoObject> mNewGroup;
    std::int32_t mNestingCount = 0;
    // The saved position as an undo-stack depth; -1 when it cannot be reached.
    std::int64_t mSavedDepth = 0;
    bool mApplying = false;
    // MarkNewestProvisional's record; it counts only while it is the newest,
    // and is forgotten once it leaves the undo stack.
    const QSUndoObject* mProvisional = nullptr;
};
