// The selection of one area of an editing window as a value: an anchor range and one range per selected field.
#include "QSAVSelectionList.h"

#include "QSAVSelectable.h"

#include <algorithm>

QSAVSelectionList::QSAVSelectionList(std::int32_t anchorID, const QSGenericRange<int>& anchorRange)
    : mAnchor(anchorID, anchorRange)
{
}

void QSAVSelectionList::Clear()
{
    mAnchor = QSAVSelectionRange(0, QSGenericRange<int>(0, 0));
    mRanges.clear();
}

void QSAVSelectionList::RemoveField(const QSAVSelectable& field)
{
    const auto found = std::find_if(mRanges.begin(), mRanges.end(), [&](const QSAVSelectionRange& r) {
        return r.selectableID == field.GetSelectableID();
    });
    if (found != mRanges.end())
        mRanges.erase(found);
}

bool QSAVSelectionList::ContainsField(const QSAVSelectable& field) const
{
    return std::any_of(mRanges.begin(), mRanges.end(), [&](const QSAVSelectionRange& r) {
        return r.selectableID == field.GetSelectableID();
    });
}
