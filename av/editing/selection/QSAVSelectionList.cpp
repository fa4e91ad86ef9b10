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
    const std::int32_t id = field.GetSelectableID();
    if (mRanges.empty())
        return;
    // Fields go in the order of the chain or against it; looking at the ends
    // first keeps a long selection from being searched for each of them.
    if (mRanges.front().selectableID == id) {
        mRanges.pop_front();
        return;
    }
    if (mRanges.back().selectableID == id) {
        mRanges.pop_back();
        return;
    }
    const auto found =
        std::find_if(mRanges.begin(), mRanges.end(), [id](const QSAVSelectionRange& r) { return r.selectableID == id; });
    if (found != mRanges.end())
        mRanges.erase(found);
}

bool QSAVSelectionList::ContainsField(const QSAVSelectable& field) const
{
    return std::any_of(mRanges.begin(), mRanges.end(), [&](const QSAVSelectionRange& r) {
        return r.selectableID == field.GetSelectableID();
    });
}
