// An ordered list of text ranges that follows insertions and deletions in the text it belongs to.
#include "QSSmartRanges.h"

#include "QSIStream.h"
#include "QSOStream.h"
#include "Saturate.h"

#include <algorithm>
#include <climits>

namespace {

constexpr std::int32_t kStoredRangeBytes = 8;

// Stored ranges are outside input and may sit at the end of the offset space; an
// edit moves them no further than its bounds instead of overflowing.
std::int32_t Shifted(std::int32_t value, std::int32_t by)
{
    const std::int64_t moved = static_cast<std::int64_t>(value) + by;
    return SaturateToInt32(moved);
}

void Move(QSGenericRange<int>& range, std::int32_t by)
{
    range.start = Shifted(range.start, by);
    range.end = Shifted(range.end, by);
}

} // namespace

QSSmartRanges::~QSSmartRanges() = default;

void QSSmartRanges::ReadFromStream(QSIStream& stream)
{
    mRanges.clear();
    stream.ReadBool(mDropOnEdit);
    std::int32_t count = 0;
    stream.ReadInt32(count);
    if (count <= 0)
        return;
    // A stored count is believed only as far as the bytes left can hold its ranges.
    stream.CheckItemCount(count, kStoredRangeBytes);
    mRanges.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        QSGenericRange<int> range(0, 0);
        stream.ReadRange(range);
        mRanges.push_back(range);
    }
}

void QSSmartRanges::WriteToStream(QSOStream& stream) const
{
    stream.WriteBool(mDropOnEdit);
    stream.WriteInt32(static_cast<std::int32_t>(mRanges.size()));
    for (const QSGenericRange<int>& range : mRanges)
        stream.WriteRange(range);
}

void QSSmartRanges::AddRange(const QSGenericRange<int>& range)
{
    const auto at = std::upper_bound(mRanges.begin(), mRanges.end(), range,
                                     [](const auto& a, const auto& b) { return a.start < b.start; });
    mRanges.insert(at, range);
    Normalize();
}

void QSSmartRanges::ShiftForInsert(std::int32_t offset, std::int32_t length)
{
    const std::size_t none = mRanges.size();
    std::size_t touched = none;
    for (std::size_t i = 0; i < mRanges.size() && offset >= mRanges[i].start; ++i) {
        if (offset <= mRanges[i].end) {
            touched = i;
            break;
        }
    }
    bool emptied = false;
    if (touched != none) {
        QSGenericRange<int>& range = mRanges[touched];
        if (mDropOnEdit) {
            range.end = range.start;
            emptied = true;
        } else {
            range.end = Shifted(range.end, length);
        }
    }
    for (std::size_t i = 0; i < mRanges.size(); ++i) {
        const bool afterTouched = touched != none && i > touched;
        if (i != touched && (afterTouched || mRanges[i].start > offset))
            Move(mRanges[i], length);
    }
    if (emptied)
        Normalize();
}

// Each range is judged on its own, so a list whose ranges overlap follows a deletion
// as well as an ordered one: before it stays, after it moves back, and one the
// deletion meets loses the deleted part. Under drop-on-edit a range the deletion
// meets goes: left at its old offsets it would cover other text, and an ignored
// word would hide a different one.
void QSSmartRanges::ShiftForDelete(const QSGenericRange<int>& deleted)
{
    const std::int32_t ds = deleted.start;
    const std::int32_t de = deleted.end;
    const std::int32_t length = de - ds;
    if (length <= 0)
        return;
    for (QSGenericRange<int>& range : mRanges) {
        if (range.end < ds)
            continue;
        if (range.start > de)
            Move(range, -length);
        else if (mDropOnEdit)
            range.end = range.start;
        else
            range = QSGenericRange<int>(std::min(range.start, ds), range.end >= de ? Shifted(range.end, -length) : ds);
    }
    Normalize();
}

void QSSmartRanges::ShiftForEdit(std::int32_t offset, std::int32_t change)
{
    if (change >= 0)
        ShiftForInsert(offset, change);
    else
        ShiftForDelete(QSGenericRange<int>(offset + change, offset));
}

void QSSmartRanges::Normalize()
{
    std::erase_if(mRanges, [](const auto& r) { return r.end <= r.start; });
}
