// The stored form of an owned list of objects made by class name: "Size", then one dynamic object per item.
#pragma once

#include "QSDynamicStreamObject.h"
#include "QSIStream.h"
#include "QSNamedValue.h"
#include "QSOStream.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The items are named by a counter that runs from Size down to 1: the first
// item is "DynamicObject_" + Size, the last "DynamicObject_1".
template <class T>
void WriteDynamicObjectList(QSOStream& stream, const std::vector<std::unique_ptr<T>>& items)
{
    const auto size = static_cast<std::int32_t>(items.size());
    WriteNamedInt(stream, "Size", size);
    std::int32_t n = size;
    for (const auto& item : items)
        WriteDynamicObject(stream, *item, std::to_string(n--));
}

// The items in stored order. A missing or negative Size reads none; a Size
// the stream cannot hold is "Corrupted file". An element that is absent,
// names a class without creator or holds an object that is not a T is skipped.
template <class T>
std::vector<std::unique_ptr<T>> ReadDynamicObjectList(QSIStream& stream)
{
    // A stored dynamic object takes at least its length word.
    constexpr std::int32_t kMinStoredObjectBytes = 4;
    std::int32_t size = 0;
    ReadNamedInt(stream, "Size", size);
    std::vector<std::unique_ptr<T>> items;
    if (size <= 0)
        return items;
    stream.CheckItemCount(size, kMinStoredObjectBytes);
    for (std::int32_t n = size; n >= 1; --n) {
        std::unique_ptr<QSDynamicStreamObject> object = ReadDynamicObject(stream, std::to_string(n));
        if (auto* item = dynamic_cast<T*>(object.get())) {
            object.release();
            items.emplace_back(item);
        }
    }
    return items;
}
