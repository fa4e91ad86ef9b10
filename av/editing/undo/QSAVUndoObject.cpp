// An undo record of data-item edits: the changes one action made to the script data, with the selection before and after.
#include "QSAVUndoObject.h"

#include "QSAVDataItemHandle.h"
#include "QSAVDataMgr.h"
#include "QSAVDocumentContainer.h"
#include "QSAVFieldUpdater.h"
#include "QSAVRepaginationBatch.h"
#include "QSCoreStrings.h"
#include "QSException.h"

#include <memory>
#include <optional>
#include <utility>

namespace {

// The action names of the kinds that have one: an entry of the "Core" list, else a fixed text.
struct KindName {
    std::int32_t kind;
    std::int32_t coreIndex;  // -1 for a fixed text
    const char* text;
};

constexpr KindName kKindNames[] = {
    {kAVUndoTyping, 21, nullptr},       {kAVUndoBackspace, 21, nullptr},
    {kAVUndoDelete, 21, nullptr},       {kAVUndoPaste, 24, nullptr},
    {kAVUndoFont, 25, nullptr},         {kAVUndoAlignment, 29, nullptr},
    {kAVUndoJoinScenes, 23, nullptr},   {kAVUndoClear, 34, nullptr},
    {kAVUndoCut, 33, nullptr},          {kAVUndoDrop, 35, nullptr},
    {kAVUndoPageBreak, 36, nullptr},    {kAVUndoChangeCase, -1, "Change Case"},
    {kAVUndoChangeElement, -1, "Change Element"},
    // Without a name the Edit menu would offer a bare "Undo" after these.
    {kAVUndoSceneToggle, -1, "Toggle Scene/Shot"},
    {kAVUndoInsert, 22, nullptr},       {kAVUndoReplace, 37, nullptr},
    {kAVUndoReplaceAll, 38, nullptr},
};

bool IsDeletionKind(std::int32_t kind) { return kind == kAVUndoBackspace || kind == kAVUndoDelete; }

} // namespace

QSAVUndoItemRecord::QSAVUndoItemRecord(Operation op, std::int32_t position, const QSAVDataItem* copied)
    : operation(op), index(position), copy(copied ? std::make_unique<const QSAVDataItem>(*copied) : nullptr)
{
}

const QSAVDataItem& QSAVUndoItemRecord::GetItem() const
{
    static const QSAVDataItem empty;
    return copy ? *copy : empty;
}

QSAVUndoObject::QSAVUndoObject(std::int32_t kind, QSAVDataMgr& dataMgr, QSAVFieldUpdater& fieldUpdater)
    : mDataMgr(dataMgr), mFieldUpdater(fieldUpdater), mKind(kind)
{
}

QSAVUndoObject::~QSAVUndoObject() = default;

std::string QSAVUndoObject::GetName()
{
    for (const KindName& entry : kKindNames) {
        if (entry.kind == mKind)
            return entry.coreIndex < 0 ? std::string(entry.text) : CoreStringID(entry.coreIndex).GetString();
    }
    return std::string();
}

bool QSAVUndoObject::CanMerge(std::int32_t kind, QSUndoObject*)
{
    if (mMergingClosed)
        return false;
    if (kind != kAVUndoTyping && !IsDeletionKind(kind))
        return false;
    if (kind == mKind && mMergeFlag)
        return true;
    if (IsDeletionKind(mKind) && kind == kAVUndoTyping) {
        mMergeFlag = false;
        return true;
    }
    return false;
}

void QSAVUndoObject::EndNesting()
{
    if (mNestingCount > 0)
        --mNestingCount;
}

void QSAVUndoObject::Append(QSAVUndoItemRecord::Operation operation, const QSAVDataItemHandle& handle,
                            const QSAVDataItem* copied)
{
    mItemRecords.emplace_back(operation, handle.GetIndex(), copied);
}

void QSAVUndoObject::RecordInsert(const QSAVDataItemHandle& handle)
{
    Append(QSAVUndoItemRecord::kInserted, handle, nullptr);
}

void QSAVUndoObject::RecordModify(const QSAVDataItemHandle& handle)
{
    // Typing changes one paragraph once a key, and every key joins the same
    // record. The copy taken at the first key is all an undo needs: the walk
    // runs newest first, so the oldest copy is the one left in the item. As
    // long as nothing was put in or taken out since, the position still names
    // the same item and a further copy would only be restored and overwritten.
    const std::int32_t index = handle.GetIndex();
    if (!mItemRecords.empty() && mItemRecords.back().operation == QSAVUndoItemRecord::kModified &&
        mItemRecords.back().index == index)
        return;
    mItemRecords.emplace_back(QSAVUndoItemRecord::kModified, index, &handle.GetItem());
}

void QSAVUndoObject::RecordTypeChange(const QSAVDataItemHandle& handle)
{
    Append(QSAVUndoItemRecord::kTypeChanged, handle, &handle.GetItem());
}

void QSAVUndoObject::RecordDelete(const QSAVDataItemHandle& handle)
{
    RecordModify(handle);
    Append(QSAVUndoItemRecord::kDeleted, handle, nullptr);
}

QSUndoObject* QSAVUndoObject::Apply()
{
    auto inverse = std::make_unique<QSAVUndoObject>(mKind, mDataMgr, mFieldUpdater);
    // The focus made at the end of the walk closes the merging of the newest
    // record, but the inverse is not on its stack yet: typing after a Redo
    // would join the redone step, and one Undo would take both away.
    inverse->CloseMerging();
    {
        // Restoring asks fields to repaginate many times; the batch runs each request once, at its end.
        std::optional<QSAVRepaginationBatch> batch;
        if (QSAVDocumentContainer* container = mFieldUpdater.GetFirstWindowContainer())
            batch.emplace(*container);
        // Newest first, so every position means what it meant when it was recorded,
        // and the inverse comes out in the order that undoes this walk.
        for (std::size_t position = mItemRecords.size(); position > 0;) {
            --position;
            switch (mItemRecords[position].operation) {
            case QSAVUndoItemRecord::kInserted:
                UndoInsert(position, *inverse);
                break;
            case QSAVUndoItemRecord::kDeleted:
                UndoDelete(position, *inverse);
                // The copy of the deleted item came with it.
                if (position > 0 && mItemRecords[position - 1].operation == QSAVUndoItemRecord::kModified)
                    --position;
                break;
            case QSAVUndoItemRecord::kModified:
                UndoModify(position, *inverse);
                break;
            case QSAVUndoItemRecord::kTypeChanged:
                UndoTypeChange(position, *inverse);
                break;
            }
        }
    }
    mFieldUpdater.BroadcastPlaceSelection(mSelectionBefore);
    inverse->mSelectionBefore = mSelectionAfter;
    inverse->mSelectionAfter = mSelectionBefore;
    return inverse.release();
}

QSAVDataItemHandle QSAVUndoObject::ItemAt(std::int32_t position, bool endAllowed)
{
    const std::int32_t last = endAllowed ? mDataMgr.GetItemCount() : mDataMgr.GetItemCount() - 1;
    if (position < 0 || position > last)
        throw QSException("The undo history no longer matches the script.", 0);
    return mDataMgr.GetItemAt(position);
}

void QSAVUndoObject::UndoInsert(std::size_t index, QSAVUndoObject& inverse)
{
    QSAVDataItemHandle handle = ItemAt(mItemRecords[index].index, false);
    inverse.RecordDelete(handle);
    mFieldUpdater.BroadcastItemRemoved(handle);
    handle.DeleteItem();
}

void QSAVUndoObject::UndoDelete(std::size_t index, QSAVUndoObject& inverse)
{
    const QSAVUndoItemRecord& record = mItemRecords[index];
    const bool hasCopy = index > 0 && mItemRecords[index - 1].operation == QSAVUndoItemRecord::kModified;
    const QSAVDataItem& saved = hasCopy ? mItemRecords[index - 1].GetItem() : record.GetItem();
    QSAVDataItemHandle restored = ItemAt(record.index, true).InsertBefore(record.GetItem());
    inverse.RecordInsert(restored);
    restored.CopyItemFrom(saved);
    inverse.RecordModify(restored);
    mFieldUpdater.BroadcastCreateFields(restored);
}

void QSAVUndoObject::UndoModify(std::size_t index, QSAVUndoObject& inverse)
{
    QSAVDataItemHandle handle = ItemAt(mItemRecords[index].index, false);
    inverse.RecordModify(handle);
    handle.CopyItemFrom(mItemRecords[index].GetItem());
    mFieldUpdater.BroadcastSceneToggled(handle);
}

void QSAVUndoObject::UndoTypeChange(std::size_t index, QSAVUndoObject& inverse)
{
    QSAVDataItemHandle handle = ItemAt(mItemRecords[index].index, false);
    inverse.RecordTypeChange(handle);
    handle.CopyItemFrom(mItemRecords[index].GetItem());
    mFieldUpdater.BroadcastItemRemoved(handle);
    mFieldUpdater.BroadcastCreateFields(handle);
}
