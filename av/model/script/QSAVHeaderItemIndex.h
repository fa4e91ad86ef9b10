// The document's index of the detailed-header rows: label and entry items of the script data, by row.
#pragma once

#include "QSAVDataItemHandle.h"

#include <cstdint>
#include <string>
#include <vector>

class QSAVDataMgr;

// Row n is the n-th "QSHL" item and the n-th "QSHV" item of the data list.
// The index is rebuilt by whoever adds or removes header items.
class QSAVHeaderItemIndex {
public:
    explicit QSAVHeaderItemIndex(QSAVDataMgr& dataList);

    void Rebuild();
    // The number of complete rows.
    std::int32_t GetPairCount() const;
    // The handle of row n's label (entry). A row the list lacks is made first:
    // blank items are inserted (announced for undo) after the last item of
    // the kind, or after the last detailed-header item, or at the start of
    // the list, until the row exists. Negative rows give an invalid handle.
    QSAVDataItemHandle GetLabel(std::int32_t row);
    QSAVDataItemHandle GetEntry(std::int32_t row);

private:
    QSAVDataItemHandle GetOrMake(std::vector<QSAVDataItemHandle>& handles, const std::string& type,
                                 std::int32_t row);
    QSAVDataItemHandle InsertBlank(const std::vector<QSAVDataItemHandle>& handles, const std::string& type);

    std::vector<QSAVDataItemHandle> mLabels;
    std::vector<QSAVDataItemHandle> mEntries;
    QSAVDataMgr& mDataList;
};
