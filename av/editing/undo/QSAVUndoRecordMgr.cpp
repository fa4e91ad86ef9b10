// Turns the change notices of a document's data-item handles into undo records, grouped by the editing commands.
#include "QSAVUndoRecordMgr.h"

#include "QSAVDocument.h"
#include "QSAVFocusedSelectionInterface.h"
#include "QSAVUndoMessage.h"
#include "QSAVUndoObject.h"

// Change notices from the document's data list become item records in whichever undo record is
// current. BeginGroup picks that record, Notify passes each notice through RecordChange into it,
// and the outermost EndGroup closes it and hands a newly made one to the document. Notices that
// arrive with no current record are dropped, so a command must open its group before it touches
// the data.
QSAVUndoRecordMgr::QSAVUndoRecordMgr(QSAVDocument& document) : mDocument(document)
{
    QSNotificationCenter::GetCenter().AddObserver(this, kAVUndoMessageName, &document.GetDataMgr());
}

QSAVUndoRecordMgr::~QSAVUndoRecordMgr()
{
    QSNotificationCenter::GetCenter().RemoveObserver(this, kAVUndoMessageName);
}

QSAVSelectionList QSAVUndoRecordMgr::GetCurrentSelection()
{
    return mWindow ? mWindow->GetSelectionToRecord() : QSAVSelectionList();
}

QSAVUndoObject* QSAVUndoRecordMgr::GetCurrentRecord()
{
    // A merged record belongs to the undo stack. Should it leave the stack
    // while the group is open (an undo run inside the group), the group has
    // nothing left to record into.
    if (mCurrent && !mMadeByGroup && mDocument.GetTopUndoObject() != mCurrent)
        mCurrent = nullptr;
    return mCurrent;
}

void QSAVUndoRecordMgr::BeginGroup(std::int32_t kind)
{
    if (QSAVUndoObject* current = GetCurrentRecord()) {
        // The inner kind is ignored: a delete (3) inside a paste (4) raises the nesting count to 2
        // and stays part of the paste record.
        current->BeginNesting();
        return;
    }
    mGroupChanged = false;
    auto* newest = dynamic_cast<QSAVUndoObject*>(mDocument.GetTopUndoObject());
    // A merged record keeps the selection before that its first group stored; only its selection
    // after is replaced at the end.
    if (newest && mDocument.MayMergeIntoNewest() && newest->CanMerge(kind, newest)) {
        mCurrent = newest;
    } else {
        mMadeByGroup = std::make_unique<QSAVUndoObject>(kind, mDocument.GetDataMgr(), mDocument);
        mMadeByGroup->SetSelectionBefore(GetCurrentSelection());
        mCurrent = mMadeByGroup.get();
    }
    mCurrent->BeginNesting();
}

void QSAVUndoRecordMgr::EndGroup()
{
    QSAVUndoObject* current = GetCurrentRecord();
    if (!current) {
        mMadeByGroup.reset();
        return;
    }
    current->EndNesting();
    // With a count of 2, the first EndGroup leaves 1 and stops here; the second reaches 0 and
    // files the record.
    if (current->IsNested())
        return;
    current->SetSelectionAfter(GetCurrentSelection());
    mCurrent = nullptr;
    std::unique_ptr<QSAVUndoObject> made = std::move(mMadeByGroup);
    if (made && !made->IsEmpty())
        mDocument.PushUndoObject(made.release());
}

void QSAVUndoRecordMgr::Notify(QSNotification& notification)
{
    auto* message = dynamic_cast<QSAVUndoMessage*>(notification.message);
    // GetCurrentRecord also drops a stale mCurrent, which is why RecordChange can use the pointer
    // unchecked.
    if (!message || !GetCurrentRecord())
        return;
    RecordChange(message->GetChangeCode(), message->GetHandle());
}

void QSAVUndoRecordMgr::RecordChange(std::int32_t changeCode, const QSAVDataItemHandle& handle)
{
    switch (changeCode) {
    case kAVItemInserted:
        mCurrent->RecordInsert(handle);
        break;
    case kAVItemModified:
        mCurrent->RecordModify(handle);
        break;
    case kAVItemDeleted:
        mCurrent->RecordDelete(handle);
        break;
    case kAVItemTypeChanged:
        mCurrent->RecordTypeChange(handle);
        break;
    default:
        // An unknown code leaves the redo stack and the modified state alone.
        return;
    }
    NoteFirstChange();
}

void QSAVUndoRecordMgr::NoteFirstChange()
{
    if (mGroupChanged)
        return;
    mGroupChanged = true;
    mDocument.ClearRedo();
    if (mDocument.GetPlatformDocument())
        mDocument.SetModified(true);
}
