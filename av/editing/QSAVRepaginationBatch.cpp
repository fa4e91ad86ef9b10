// Collects the repagination requests of a multi-step edit and runs them, once per field, when the edit ends.
#include "QSAVRepaginationBatch.h"

#include "QSAVDocumentContainer.h"
#include "QSAVField.h"

#include <algorithm>

QSAVRepaginationBatch::QSAVRepaginationBatch(QSAVDocumentContainer& container) : mContainer(container)
{
    mContainer.mBatches.push_back(this);
}

QSAVRepaginationBatch::~QSAVRepaginationBatch()
{
    auto& batches = mContainer.mBatches;
    batches.erase(std::remove(batches.begin(), batches.end(), this), batches.end());
    // A field may go while an earlier one repaginates: each is looked up just before its turn.
    for (const auto& [selectableID, mode] : mRequests) {
        if (QSAVField* field = mContainer.FindFieldBySelectableId(selectableID))
            field->RepaginateFrom(mode);
    }
}
