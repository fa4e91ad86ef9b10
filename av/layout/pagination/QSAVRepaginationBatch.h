// Collects the repagination requests of a multi-step edit and runs them, once per field, when the edit ends.
#pragma once

#include <cstdint>
#include <map>

class QSAVPaginatedScriptInterface;

// Scoped: made around an edit of several steps (joining paragraphs, a paste,
// a split, undo and redo). While one is open, fields ask the newest batch
// instead of repaginating; each field keeps the first mode it asked for.
// Batches nest; requests made while an outer one is still open go to it.
class QSAVRepaginationBatch {
public:
    explicit QSAVRepaginationBatch(QSAVPaginatedScriptInterface& container);
    QSAVRepaginationBatch(const QSAVRepaginationBatch&) = delete;
    QSAVRepaginationBatch& operator=(const QSAVRepaginationBatch&) = delete;
    // Runs the requests, passing over fields that are gone (see RunInChainOrder).
    ~QSAVRepaginationBatch();

    void Record(std::int32_t selectableID, std::int32_t mode) { mRequests.emplace(selectableID, mode); }

private:
    void RunInChainOrder();

    QSAVPaginatedScriptInterface& mContainer;
    std::map<std::int32_t, std::int32_t> mRequests;
};
