// The script data of a document: one ordered list of data items, reached and changed through handles.
#include "QSAVDataMgr.h"

#include "QSAVScriptTooLarge.h"
#include "QSAVUndoMessage.h"
#include "QSNamedValue.h"
#include "QSStreamObjectVector.h"
#include "QSXMLSizeStream.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace {

// A script read from a stream (an older binary document, another start's
// scrap) holds no more paragraphs than one read from a file of another kind:
// the count the stream gives is refused before anything is read for it.
class StoredItems : public QSStreamObjectList<QSAVDataItem> {
public:
    using QSStreamObjectList<QSAVDataItem>::QSStreamObjectList;

protected:
    void CheckCount(std::int32_t count) const override { QSAVScriptTooLarge::CheckParagraphCount(count); }
};

// The items as a stored list, written where they are: a copy of every item
// cost a save (and the count of a script's file before a paste) a copy of the script.
class StoredItemsView : public QSStreamObject {
public:
    explicit StoredItemsView(const QSAVItemSequence& items) : mItems(items) {}
    void ReadFromStream(QSIStream&) override {}
    void WriteToStream(QSOStream& stream) const override
    {
        WriteStoredSequence<QSAVDataItem>(stream, mItems, static_cast<std::int32_t>(mItems.size()), kStreamListCountName,
                                          kStreamListItemPrefix,
                                          [](const QSAVItemSequence::Entry& entry) -> const QSAVDataItem& {
                                              return *entry.item;
                                          });
    }

private:
    const QSAVItemSequence& mItems;
};

// A stored list's count without its items.
class CountOnly : public QSStreamObject {
public:
    explicit CountOnly(std::int32_t count) : mCount(count) {}
    void ReadFromStream(QSIStream&) override {}
    void WriteToStream(QSOStream& stream) const override { WriteNamedInt(stream, kStreamListCountName, mCount); }

private:
    std::int32_t mCount;
};

// In a script's file the items stand at the third level: the root's "ScriptData", its
// "DataItemList", the items.
constexpr std::int32_t kItemLevel = 3;

// The characters a number is written in.
std::int64_t WrittenWidth(std::int32_t number) { return static_cast<std::int64_t>(std::to_string(number).size()); }

// What a number counted at its widest adds to the bytes it is written in now.
std::int64_t NumberRoom(std::int32_t number) { return kAVWidestNumberBytes - WrittenWidth(number); }

// The bytes an item takes at its level, but for its number (the digits after the prefix, in both tags),
// its UniqueID counted at its widest: numbered anew, it keeps its measure.
std::int64_t StoredItemBytes(const QSAVDataItem& item)
{
    QSXMLSizeStream size;
    size.MeasureLargestAt(kItemLevel);
    size.BeginNamedItem("ScriptData");
    size.BeginNamedItem("DataItemList");
    WriteNamedObject(size, kStreamListItemPrefix, item);
    size.EndNamedItem();
    size.EndNamedItem();
    return size.GetLargest() + NumberRoom(item.GetUniqueID());
}

std::int64_t DigitsOf(std::int64_t number)
{
    std::int64_t digits = 1;
    for (; number >= 10; number /= 10)
        ++digits;
    return digits;
}

} // namespace

std::int64_t QSAVDataMgr::StoredNumberBytes(std::int64_t count)
{
    std::int64_t digits = 0;
    for (std::int64_t low = 1, width = 1; low <= count; low *= 10, ++width)
        digits += (std::min(count, low * 10 - 1) - low + 1) * width;
    return 2 * digits;
}

QSAVDataMgr::QSAVDataMgr() = default;

QSAVDataMgr::~QSAVDataMgr() = default;

void QSAVDataMgr::ReadFromStream(QSIStream& stream)
{
    // Read aside, so that a damaged file leaves the list as it was.
    std::list<QSAVDataItem> items;
    StoredItems stored(items);
    ReadNamedObject(stream, "DataItemList", stored);
    std::int32_t nextUniqueID = mNextUniqueID;
    ReadNamedInt(stream, "NextUniqueID", nextUniqueID);

    mItems.clear();
    for (QSAVDataItem& item : items)
        mItems.push_back(std::make_shared<QSAVDataItem>(std::move(item)));
    ForgetFirstOfType();
    mNextUniqueID = nextUniqueID;
}

void QSAVDataMgr::WriteToStream(QSOStream& stream) const
{
    WriteNamedObject(stream, "DataItemList", StoredItemsView(mItems));
    WriteNamedInt(stream, "NextUniqueID", mNextUniqueID);
}

void QSAVDataMgr::Frame::WriteToStream(QSOStream& stream) const
{
    WriteNamedObject(stream, "DataItemList", CountOnly(mData.GetItemCount()));
    WriteNamedInt(stream, "NextUniqueID", mData.mNextUniqueID);
}

QSAVItemSequence::StoredSize QSAVDataMgr::GetStoredItemSize() const
{
    QSAVItemSequence::StoredSize size = mItems.GetStoredSize(StoredItemBytes);
    // The counter, written beside the items, at its widest too.
    size.bytes += StoredNumberBytes(GetItemCount()) + NumberRoom(mNextUniqueID);
    if (!mItems.empty())
        size.largest += 2 * DigitsOf(GetItemCount());
    return size;
}

std::int64_t QSAVDataMgr::GetNumberRoom() const
{
    std::int64_t room = NumberRoom(mNextUniqueID);
    for (const auto& entry : mItems)
        room += NumberRoom(entry.item->GetUniqueID());
    return room;
}

QSAVDataItemHandle QSAVDataMgr::AppendItem(QSAVDataItem item)
{
    return Inserted(Link(mItems.end(), std::move(item)));
}

std::int32_t QSAVDataMgr::TakeNextUniqueID()
{
    if (mNextUniqueID < std::numeric_limits<std::int32_t>::max())
        return mNextUniqueID++;
    return FindUnusedUniqueID();
}

std::int32_t QSAVDataMgr::FindUnusedUniqueID() const
{
    std::vector<std::int32_t> used;
    used.reserve(mItems.size());
    for (const auto& entry : mItems) {
        if (entry.item->GetUniqueID() >= 0)
            used.push_back(entry.item->GetUniqueID());
    }
    std::sort(used.begin(), used.end());
    std::int32_t candidate = 0;
    for (std::int32_t id : used) {
        if (id > candidate)
            break;
        if (id == candidate)
            ++candidate;
    }
    return candidate;
}

QSAVDataItemHandle QSAVDataMgr::GetItemAt(std::int32_t index)
{
    if (mItems.empty() || index < 0 || index > GetItemCount())
        return HandleAt(mItems.end(), false);
    return HandleAt(mItems.At(index), true);
}

QSAVDataItemHandle QSAVDataMgr::FindFirstItemOfType(const std::string& type)
{
    for (const FirstOfType& kept : mFirstOfType) {
        if (kept.type == type)
            return HandleAt(kept.at, kept.at != mItems.end());
    }
    const auto found = std::find_if(mItems.begin(), mItems.end(),
                                    [&](const auto& entry) { return entry.item->GetType() == type; });
    mFirstOfType.push_back({type, found});
    return HandleAt(found, found != mItems.end());
}

void QSAVDataMgr::Clear()
{
    mItems.clear();
    ForgetFirstOfType();
}

void QSAVDataMgr::TakeItemsFrom(QSAVDataMgr& other)
{
    if (&other == this)
        return;
    mItems = std::move(other.mItems);
    other.mItems.clear();
    ForgetFirstOfType();
    other.ForgetFirstOfType();
    mNextUniqueID = other.mNextUniqueID;
}

QSAVDataMgr::ItemList::iterator QSAVDataMgr::Link(ItemList::iterator before, QSAVDataItem item)
{
    auto copy = std::make_shared<QSAVDataItem>(std::move(item));
    copy->SetUniqueID(TakeNextUniqueID());
    const auto linked = mItems.insert(before, std::move(copy));
    ForgetFirstOfType();
    return linked;
}

void QSAVDataMgr::Announce(std::int32_t changeCode, QSAVDataItemHandle& handle)
{
    QSAVUndoMessage message(changeCode, handle);
    QSNotification notification{&message, this};
    QSNotificationCenter::GetCenter().Post(notification);
}

QSAVDataItemHandle QSAVDataMgr::HandleAt(ItemList::iterator position, bool valid)
{
    return QSAVDataItemHandle(*this, position, position == mItems.end(), valid);
}

QSAVDataItemHandle QSAVDataMgr::Inserted(ItemList::iterator position)
{
    QSAVDataItemHandle handle = HandleAt(position, true);
    Announce(kAVItemInserted, handle);
    return handle;
}
