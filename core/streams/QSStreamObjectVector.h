// Persistent vectors and lists: a count followed by one named element per item.
#pragma once

#include "QSGenericRect.h"
#include "QSIStream.h"
#include "QSNamedValue.h"
#include "QSStreamObject.h"

#include <list>
#include <string>
#include <type_traits>
#include <vector>

// How one item of a stored sequence is written and read, and the fewest bytes
// it takes in the binary form (which bounds a stored count).
template <class T, class Enable = void>
struct QSStreamItem;

template <class T>
struct QSStreamItem<T, std::enable_if_t<std::is_base_of_v<QSStreamObject, T>>> {
    static constexpr std::int32_t kMinBytes = 4;
    static void Write(QSOStream& s, const std::string& n, const T& v) { WriteNamedObject(s, n, v); }
    static void Read(QSIStream& s, const std::string& n, T& v) { ReadNamedObject(s, n, v); }
};

template <>
struct QSStreamItem<int> {
    static constexpr std::int32_t kMinBytes = 4;
    static void Write(QSOStream& s, const std::string& n, int v) { WriteNamedInt(s, n, v); }
    static void Read(QSIStream& s, const std::string& n, int& v) { ReadNamedInt(s, n, v); }
};

template <>
struct QSStreamItem<std::string> {
    static constexpr std::int32_t kMinBytes = 4;
    static void Write(QSOStream& s, const std::string& n, const std::string& v) { WriteNamedString(s, n, v); }
    static void Read(QSIStream& s, const std::string& n, std::string& v) { ReadNamedString(s, n, v); }
};

template <>
struct QSStreamItem<QSRect> {
    static constexpr std::int32_t kMinBytes = 16;
    static void Write(QSOStream& s, const std::string& n, const QSRect& v) { WriteNamedRect(s, n, v); }
    static void Read(QSIStream& s, const std::string& n, QSRect& v) { ReadNamedRect(s, n, v); }
};

// The count under countName, then item i (from 1) under itemPrefix + i: a
// sequence's stored form, of a range whose entries give the items (through
// itemOf), written where they are.
template <class Item, class Range, class ItemOf>
void WriteStoredSequence(QSOStream& stream, const Range& entries, std::int32_t count, const char* countName,
                         const char* itemPrefix, ItemOf itemOf)
{
    WriteNamedInt(stream, countName, count);
    std::int32_t i = 0;
    for (const auto& entry : entries)
        QSStreamItem<Item>::Write(stream, itemPrefix + std::to_string(++i), itemOf(entry));
}

// A sequence owned elsewhere, stored as the count under countName and item i
// (from 1) under itemPrefix + i. Reading clears the sequence, then appends
// each item, left at its default (QSStreamItemDefault) when its element is absent.
template <class Sequence>
class QSStreamObjectSequence : public QSStreamObject {
public:
    using Item = typename Sequence::value_type;

    QSStreamObjectSequence(Sequence& items, const char* countName, const char* itemPrefix)
        : mItems(&items), mConstItems(&items), mCountName(countName), mItemPrefix(itemPrefix)
    {
    }
    // For writing only.
    QSStreamObjectSequence(const Sequence& items, const char* countName, const char* itemPrefix)
        : mConstItems(&items), mCountName(countName), mItemPrefix(itemPrefix)
    {
    }

    void WriteToStream(QSOStream& stream) const override
    {
        WriteStoredSequence<Item>(stream, *mConstItems, static_cast<std::int32_t>(mConstItems->size()), mCountName,
                                  mItemPrefix, [](const Item& item) -> const Item& { return item; });
    }

    void ReadFromStream(QSIStream& stream) override
    {
        if (!mItems)
            return;
        std::int32_t count = 0;
        ReadNamedInt(stream, mCountName, count);
        // The count is outside input: it must fit in what is stored before
        // anything is made for it.
        stream.CheckSequenceCount(count, QSStreamItem<Item>::kMinBytes, mItemPrefix);
        CheckCount(count);
        mItems->clear();
        for (std::int32_t i = 1; i <= count; ++i) {
            Item item = QSStreamItemDefault<Item>::Make();
            QSStreamItem<Item>::Read(stream, ItemName(i), item);
            mItems->push_back(std::move(item));
        }
    }

protected:
    // A reader that holds only so many items refuses a count beyond it here,
    // before anything is read or made for them.
    virtual void CheckCount(std::int32_t /*count*/) const {}

private:
    std::string ItemName(std::int32_t i) const { return mItemPrefix + std::to_string(i); }

    Sequence* mItems = nullptr;
    const Sequence* mConstItems;
    const char* mCountName;
    const char* mItemPrefix;
};

// Stored as "VectorSize" and "Object_1", "Object_2", ...
template <class T>
class QSStreamObjectVector : public QSStreamObjectSequence<std::vector<T>> {
public:
    explicit QSStreamObjectVector(std::vector<T>& items)
        : QSStreamObjectSequence<std::vector<T>>(items, "VectorSize", "Object_") {}
    explicit QSStreamObjectVector(const std::vector<T>& items)
        : QSStreamObjectSequence<std::vector<T>>(items, "VectorSize", "Object_") {}
};

// Stored as "Size" and "ListItem_1", "ListItem_2", ...
inline constexpr char kStreamListCountName[] = "Size";
inline constexpr char kStreamListItemPrefix[] = "ListItem_";

template <class T>
class QSStreamObjectList : public QSStreamObjectSequence<std::list<T>> {
public:
    explicit QSStreamObjectList(std::list<T>& items)
        : QSStreamObjectSequence<std::list<T>>(items, kStreamListCountName, kStreamListItemPrefix) {}
    explicit QSStreamObjectList(const std::list<T>& items)
        : QSStreamObjectSequence<std::list<T>>(items, kStreamListCountName, kStreamListItemPrefix) {}
};
