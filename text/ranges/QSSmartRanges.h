// An ordered list of text ranges that follows insertions and deletions in the text it belongs to.
#pragma once

#include "QSGenericRange.h"
#include "QSStreamObject.h"

#include <cstdint>
#include <vector>

// Ranges are kept in ascending start order; overlapping ranges are allowed and
// never merged. With drop-on-edit (the spelling data's ranges), an insertion
// or a deletion touching a range removes it.
class QSSmartRanges : public QSStreamObject {
public:
    explicit QSSmartRanges(bool dropOnEdit = false) : mDropOnEdit(dropOnEdit) {}
    ~QSSmartRanges() override;

    // Binary only: the drop-on-edit flag, the count, then start and end of each range.
    void ReadFromStream(QSIStream& stream) override;
    void WriteToStream(QSOStream& stream) const override;

    // After the ranges with an equal start.
    void AddRange(const QSGenericRange<int>& range);
    void ShiftForInsert(std::int32_t offset, std::int32_t length);
    void ShiftForDelete(const QSGenericRange<int>& deleted);
    // A change of 0 or more is an insertion at the offset; a negative one the deletion that ends there.
    void ShiftForEdit(std::int32_t offset, std::int32_t change);
    // Removes every range whose end is not after its start.
    virtual void Normalize();

    const std::vector<QSGenericRange<int>>& GetRanges() const { return mRanges; }
    bool IsDropOnEdit() const { return mDropOnEdit; }
    void Clear() { mRanges.clear(); }

private:
    std::vector<QSGenericRange<int>> mRanges;
    bool mDropOnEdit;
};
