// The document's index of the detailed-header rows: label and entry items of the script data, by row.
#include "QSAVHeaderItemIndex.h"

#include "QSAVConstants.h"
#include "QSAVDataMgr.h"

#include <algorithm>

namespace {

bool IsDetailedHeaderType(const std::string& type)
{
    return type == kAVElementHeaderLabel || type == kAVElementHeaderValue;
}

} // namespace

QSAVHeaderItemIndex::QSAVHeaderItemIndex(QSAVDataMgr& dataList) : mDataList(dataList) {}

void QSAVHeaderItemIndex::Rebuild()
{
    mLabels.clear();
    mEntries.clear();
    QSAVDataItemHandle item = mDataList.GetItemAt(0);
    for (std::int32_t i = 0; i < mDataList.GetItemCount(); ++i, item = item.Next()) {
        const std::string type = item.GetType();
        if (type == kAVElementHeaderLabel)
            mLabels.push_back(item);
        else if (type == kAVElementHeaderValue)
            mEntries.push_back(item);
    }
}

std::int32_t QSAVHeaderItemIndex::GetPairCount() const
{
    return static_cast<std::int32_t>(std::min(mLabels.size(), mEntries.size()));
}

QSAVDataItemHandle QSAVHeaderItemIndex::GetLabel(std::int32_t row)
{
    return GetOrMake(mLabels, kAVElementHeaderLabel, row);
}

QSAVDataItemHandle QSAVHeaderItemIndex::GetEntry(std::int32_t row)
{
    return GetOrMake(mEntries, kAVElementHeaderValue, row);
}

QSAVDataItemHandle QSAVHeaderItemIndex::GetOrMake(std::vector<QSAVDataItemHandle>& handles,
                                                  const std::string& type, std::int32_t row)
{
    if (row < 0)
        return QSAVDataItemHandle();
    while (handles.size() <= static_cast<std::size_t>(row))
        handles.push_back(InsertBlank(handles, type));
    return handles[static_cast<std::size_t>(row)];
}

// After the kind's last item; with none, after the last item of the detailed
// header, so that a label or entry never lands among the script's paragraphs
// or goes nowhere.
QSAVDataItemHandle QSAVHeaderItemIndex::InsertBlank(const std::vector<QSAVDataItemHandle>& handles,
                                                    const std::string& type)
{
    const QSAVDataItem blank(type, "");
    QSAVDataItemHandle last = handles.empty() ? QSAVDataItemHandle() : handles.back();
    if (last.IsValid())
        return last.InsertAfter(blank);
    QSAVDataItemHandle item = mDataList.GetItemAt(0);
    for (std::int32_t i = 0; i < mDataList.GetItemCount(); ++i, item = item.Next()) {
        if (IsDetailedHeaderType(item.GetType()))
            last = item;
    }
    if (last.IsValid())
        return last.InsertAfter(blank);
    if (mDataList.GetItemCount() == 0)
        return mDataList.AppendItem(blank);
    return mDataList.GetItemAt(0).InsertBefore(blank);
}
