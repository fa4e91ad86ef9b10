// The script data of a document: one ordered list of data items, reached and changed through handles.
#pragma once

#include "QSAVDataItem.h"
#include "QSAVDataItemHandle.h"
#include "QSAVItemSequence.h"
#include "QSNotificationCenter.h"
#include "QSStreamObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Items are held by shared pointers that only the list owns, so a handle can
// tell through a weak pointer that its item was deleted meanwhile. The list is
// the sender of the change notices of its handles.
class QSAVDataMgr : public QSStreamObject, public QSSubject {
public:
    using ItemList = QSAVItemSequence;

    QSAVDataMgr();
    QSAVDataMgr(const QSAVDataMgr&) = delete;
    QSAVDataMgr& operator=(const QSAVDataMgr&) = delete;
    ~QSAVDataMgr() override;

    // "DataItemList" (a list of items, "Size" and "ListItem_" + n), then
    // "NextUniqueID". Items read keep their stored UniqueIDs and nothing is
    // announced. A failed read leaves the list as it was.
    void ReadFromStream(QSIStream& stream) override;
    void WriteToStream(QSOStream& stream) const override;

    // What WriteToStream writes but the items themselves (their count stays): what
    // GetStoredItemSize leaves out of a file.
    class Frame : public QSStreamObject {
    public:
        explicit Frame(const QSAVDataMgr& data) : mData(data) {}
        void ReadFromStream(QSIStream&) override {}
        void WriteToStream(QSOStream& stream) const override;

    private:
        const QSAVDataMgr& mData;
    };
    // The bytes the items take in a script's file, where the list stands as a
    // script's data ("ScriptData" under the root), their numbers included, every
    // UniqueID and the counter at its widest (kAVWidestNumberBytes), so that no
    // numbering changes it; and the most one item could take there. Each item is
    // measured once after it came or changed: the answer costs what changed since
    // it was last asked.
    QSAVItemSequence::StoredSize GetStoredItemSize() const;
    // What that measure counts beyond the file as the UniqueIDs and the counter
    // stand now, every item looked at.
    std::int64_t GetNumberRoom() const;
    // The digits of the items' numbers 1 to count in a script's file, each
    // written twice (in the start and the end tag of its element).
    static std::int64_t StoredNumberBytes(std::int64_t count);

    // Appends the item with a fresh UniqueID and announces the insertion.
    QSAVDataItemHandle AppendItem(QSAVDataItem item);
    // Never overflows: once the counter has reached the largest 32-bit value,
    // the smallest non-negative UniqueID no item uses is handed out.
    std::int32_t TakeNextUniqueID();
    std::int32_t GetNextUniqueID() const { return mNextUniqueID; }
    // Valid for 0 to the count (the count gives the end position, before which
    // an insertion appends); invalid on an empty list or beyond the count.
    QSAVDataItemHandle GetItemAt(std::int32_t index);
    // The first item whose Type matches exactly, else an invalid handle at the end.
    // Pagination asks for the page header and footer of every page it makes:
    // the answer is kept until the list or a Type changes, so a script without
    // them is not searched through for each page.
    QSAVDataItemHandle FindFirstItemOfType(const std::string& type);
    // Empties the list without any notice.
    void Clear();
    // Takes over the other list's items and counter without any notice; the
    // other list is left empty. Lets a reader fill a list aside and commit it
    // only once the whole file has been read.
    void TakeItemsFrom(QSAVDataMgr& other);
    std::int32_t GetItemCount() const { return static_cast<std::int32_t>(mItems.size()); }

private:
    friend class QSAVDataItemHandle;

    // Links the item before the position with a fresh UniqueID.
    ItemList::iterator Link(ItemList::iterator before, QSAVDataItem item);
    // Posts the notice of a change made through the handle.
    void Announce(std::int32_t changeCode, QSAVDataItemHandle& handle);
    QSAVDataItemHandle HandleAt(ItemList::iterator position, bool valid);
    QSAVDataItemHandle Inserted(ItemList::iterator position);
    std::int32_t FindUnusedUniqueID() const;
    // Every change of the list's items or of an item's Type.
    void ForgetFirstOfType() { mFirstOfType.clear(); }

    struct FirstOfType {
        std::string type;
        ItemList::iterator at;
    };

    ItemList mItems;
    std::int32_t mNextUniqueID = 0;
    // The answers of FindFirstItemOfType since the last change (the end where there is none).
    std::vector<FirstOfType> mFirstOfType;
};
