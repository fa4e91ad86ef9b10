// The selection of one area of an editing window as a value: an anchor range and one range per selected field.
#pragma once

#include "QSGenericRange.h"

#include <cstdint>
#include <deque>

class QSAVSelectable;

// A range in one field's text, the field named by its selectable identifier.
struct QSAVSelectionRange {
    std::int32_t selectableID = 0;
    QSGenericRange<int> range;

    QSAVSelectionRange() = default;
    QSAVSelectionRange(std::int32_t id, const QSGenericRange<int>& r) : selectableID(id), range(r) {}
    bool operator==(const QSAVSelectionRange&) const = default;
};

// The ranges are kept in document order, one per selected field; the anchor is
// where the selection started and may lie in any of them. Fields are named by
// identifier, never by address, so a list kept by an undo record still means
// something after its fields were rebuilt, and finds nothing for a field that
// is gone.
//
// A cut of the whole script takes the fields' ranges out one by one as the
// fields go, first to last (an undo of a paste, last to first): the ranges lie
// in a deque, which gives up either end without moving the rest.
class QSAVSelectionList {
public:
    using Ranges = std::deque<QSAVSelectionRange>;

    // Anchor identifier 0, anchor range (0, 0), no ranges.
    QSAVSelectionList() = default;
    QSAVSelectionList(std::int32_t anchorID, const QSGenericRange<int>& anchorRange);

    void Clear();
    void AddRange(const QSAVSelectionRange& range) { mRanges.push_back(range); }
    // Removes the selectable's range; nothing when it has none.
    void RemoveField(const QSAVSelectable& field);
    bool ContainsField(const QSAVSelectable& field) const;
    std::int32_t GetRangeCount() const { return static_cast<std::int32_t>(mRanges.size()); }
    // No ranges; the anchor does not count.
    bool IsEmpty() const { return mRanges.empty(); }

    const QSAVSelectionRange& GetAnchor() const { return mAnchor; }
    // The anchor's identifier stays.
    void SetAnchorRange(const QSGenericRange<int>& range) { mAnchor.range = range; }
    // Call only on a list that is not empty.
    const QSAVSelectionRange& GetFirstRange() const { return mRanges.front(); }
    const QSAVSelectionRange& GetLastRange() const { return mRanges.back(); }
    const Ranges& GetRanges() const { return mRanges; }
    // For a context that changes the selection at one of its ends in place.
    Ranges& MutableRanges() { return mRanges; }
    Ranges::const_iterator begin() const { return mRanges.begin(); }
    Ranges::const_iterator end() const { return mRanges.end(); }
    Ranges::const_reverse_iterator rbegin() const { return mRanges.rbegin(); }
    Ranges::const_reverse_iterator rend() const { return mRanges.rend(); }

    bool operator==(const QSAVSelectionList&) const = default;

private:
    QSAVSelectionRange mAnchor{0, QSGenericRange<int>(0, 0)};
    Ranges mRanges;
};
