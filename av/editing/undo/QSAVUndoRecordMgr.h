// Turns the change notices of a document's data-item handles into undo records, grouped by the editing commands.
#pragma once

#include "QSAVSelectionList.h"
#include "QSAVUndoRecordMgrInterface.h"
#include "QSNotificationCenter.h"

#include <cstdint>
#include <memory>

class QSAVDataItemHandle;
class QSAVDocument;
class QSAVFocusedSelectionInterface;
class QSAVUndoObject;

// One per document, which owns it. Commands bracket their changes with
// BeginGroup and EndGroup; groups nest, and only the outermost close files
// the record. A group either merges into the newest record of the undo stack
// (typing after typing) or fills a record of its own, which is pushed only
// when it holds changes. Changes announced while no group is open are not
// recorded; that is also what keeps an undo from recording its own restoring.
//
// The first change a group records marks the document modified and clears
// the redo stack: a group that changes nothing (a key that only moves the
// caret) leaves both alone, and a redo is never replayed by positions that
// the new change has made stale.
class QSAVUndoRecordMgr : public QSObserver, public QSAVUndoRecordMgrInterface {
public:
    // Subscribes to the change notices of the document's data list.
    explicit QSAVUndoRecordMgr(QSAVDocument& document);
    QSAVUndoRecordMgr(const QSAVUndoRecordMgr&) = delete;
    QSAVUndoRecordMgr& operator=(const QSAVUndoRecordMgr&) = delete;
    ~QSAVUndoRecordMgr() override;

    void BeginGroup(std::int32_t kind) override;
    void EndGroup() override;
    bool IsGroupOpen() const override { return mCurrent != nullptr; }
    void Notify(QSNotification& notification) override;

    // The window whose focused selection the records keep; none leaves them empty.
    void SetWindow(QSAVFocusedSelectionInterface* window) { mWindow = window; }
    // A window that goes: forgotten when it is the one the records follow.
    void ForgetWindow(const QSAVFocusedSelectionInterface* window)
    {
        if (mWindow == window)
            mWindow = nullptr;
    }
    QSAVSelectionList GetCurrentSelection();
    // The record the open group records into; none outside a group.
    QSAVUndoObject* GetCurrentRecord();

private:
    void RecordChange(std::int32_t changeCode, const QSAVDataItemHandle& handle);
    void NoteFirstChange();

    QSAVDocument& mDocument;
    QSAVFocusedSelectionInterface* mWindow = nullptr;
    // The open group's record: the one it made (also held in mMadeByGroup), or
    // the newest record of the undo stack it merged into.
    QSAVUndoObject* mCurrent = nullptr;
    std::unique_ptr<QSAVUndoObject> mMadeByGroup;
    bool mGroupChanged = false;
};
