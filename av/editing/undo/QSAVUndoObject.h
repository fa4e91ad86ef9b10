// An undo record of data-item edits: the changes one action made to the script data, with the selection before and after.
#pragma once

#include "QSAVClosableUndoInterface.h"
#include "QSAVDataItem.h"
#include "QSAVSelectionList.h"
#include "QSUndoObject.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

class QSAVDataItemHandle;
class QSAVDataMgr;
class QSAVFieldUpdater;

// The undo kinds of the editing actions; an action's kind names its record
// and decides whether it merges into the record before it.
inline constexpr std::int32_t kAVUndoTyping = 1;
inline constexpr std::int32_t kAVUndoBackspace = 2;
inline constexpr std::int32_t kAVUndoDelete = 3;
inline constexpr std::int32_t kAVUndoPaste = 4;
inline constexpr std::int32_t kAVUndoFont = 5;
inline constexpr std::int32_t kAVUndoAlignment = 8;
inline constexpr std::int32_t kAVUndoJoinScenes = 10;
inline constexpr std::int32_t kAVUndoClear = 11;
inline constexpr std::int32_t kAVUndoCut = 12;
inline constexpr std::int32_t kAVUndoDrop = 13;
inline constexpr std::int32_t kAVUndoInsert = 15;
inline constexpr std::int32_t kAVUndoPageBreak = 18;
inline constexpr std::int32_t kAVUndoChangeCase = 20001;
inline constexpr std::int32_t kAVUndoChangeElement = 20002;
inline constexpr std::int32_t kAVUndoSceneToggle = 20003;
// Replacing found text: one occurrence, or every one at once.
inline constexpr std::int32_t kAVUndoReplace = 20004;
inline constexpr std::int32_t kAVUndoReplaceAll = 20005;

// One change inside a record. Modified and type-changed records hold the item
// as it was before the change; inserted and deleted ones hold an empty item.
// A deleted record always directly follows the modified record that holds a
// copy of the deleted item.
struct QSAVUndoItemRecord {
    enum Operation : std::int32_t { kInserted = 0, kDeleted = 1, kModified = 2, kTypeChanged = 3 };

    QSAVUndoItemRecord(Operation op, std::int32_t position, const QSAVDataItem* copied = nullptr);
    // The copy; an empty item for a record without one.
    const QSAVDataItem& GetItem() const;

    Operation operation = kInserted;
    // The item's position in the data list, counted from 0.
    std::int32_t index = 0;
    // Kept apart, and only where there is a copy: a cut of the whole script
    // holds a modified and a deleted record for every paragraph, and the undo
    // of it an inserted and a modified one, while both are alive.
    std::unique_ptr<const QSAVDataItem> copy;
};

// Positions, not handles, are what a record keeps: the items it deleted no
// longer exist when it is applied, and the ones it re-creates are new items.
// A record is applied to the data as it stood right after the action (undo)
// or right before it (redo); any other state makes its positions meaningless,
// which is why every recorded change clears the redo stack.
class QSAVUndoObject : public QSUndoObject, public QSAVClosableUndoInterface {
public:
    QSAVUndoObject(std::int32_t kind, QSAVDataMgr& dataMgr, QSAVFieldUpdater& fieldUpdater);
    ~QSAVUndoObject() override;

    // Restores the items newest change first and answers the record that
    // reverses this one (owned by the caller). Every window is told what
    // changed and then places this record's selection before. A position
    // that no longer fits the data list throws QSException, leaving the
    // walk where it stopped.
    QSUndoObject* Apply() override;
    // The action's name for the Undo and Redo commands; empty for kinds without one.
    std::string GetName() override;
    bool IsEmpty() override { return mItemRecords.empty(); }
    // Typing, Backspace and Delete merge into a record of the same kind, and
    // typing into a Backspace or Delete record; once typing has joined a
    // deletion, only typing does. Nothing merges into a closed record.
    bool CanMerge(std::int32_t kind, QSUndoObject* previous) override;
    void CloseMerging() override { mMergingClosed = true; }

    // Each appends item records for a change announced through the handle,
    // before it is made (after it, for an insertion). The handle must be valid.
    void RecordInsert(const QSAVDataItemHandle& handle);
    void RecordModify(const QSAVDataItemHandle& handle);
    void RecordTypeChange(const QSAVDataItemHandle& handle);
    void RecordDelete(const QSAVDataItemHandle& handle);

    void SetSelectionBefore(const QSAVSelectionList& selection) { mSelectionBefore = selection; }
    void SetSelectionAfter(const QSAVSelectionList& selection) { mSelectionAfter = selection; }
    const QSAVSelectionList& GetSelectionBefore() const { return mSelectionBefore; }
    const QSAVSelectionList& GetSelectionAfter() const { return mSelectionAfter; }

    void BeginNesting() { ++mNestingCount; }
    void EndNesting();
    bool IsNested() const { return mNestingCount > 0; }

    std::int32_t GetKind() const { return mKind; }
    const std::deque<QSAVUndoItemRecord>& GetItemRecords() const { return mItemRecords; }

private:
    void Append(QSAVUndoItemRecord::Operation operation, const QSAVDataItemHandle& handle, const QSAVDataItem* copied);
    // Each undoes one item record into the inverse; the index is where the walk stands.
    void UndoInsert(std::size_t index, QSAVUndoObject& inverse);
    void UndoDelete(std::size_t index, QSAVUndoObject& inverse);
    void UndoModify(std::size_t index, QSAVUndoObject& inverse);
    void UndoTypeChange(std::size_t index, QSAVUndoObject& inverse);
    // The item at the record's position; throws when the position is not in the list.
    QSAVDataItemHandle ItemAt(std::int32_t position, bool endAllowed);

    // A deque: a cut of the whole script appends two records for every paragraph, and a vector
    // would move them all to a larger block again and again while the heap is full of its frees.
    std::deque<QSAVUndoItemRecord> mItemRecords;
    QSAVDataMgr& mDataMgr;
    QSAVFieldUpdater& mFieldUpdater;
    std::int32_t mKind;
    QSAVSelectionList mSelectionBefore;
    QSAVSelectionList mSelectionAfter;
    std::int32_t mNestingCount = 0;
    bool mMergeFlag = true;
    bool mMergingClosed = false;
};
