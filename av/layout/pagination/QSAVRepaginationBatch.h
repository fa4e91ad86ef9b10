// Collects the repagination requests of a multi-step edit and runs them, once per field, when the edit ends.
#pragma once

#include <cstdint>
#include <unordered_map>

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
    // Runs the requests, passing over fields that are gone (see RunInChainOrder). A run stopped by
    // a Cancel leaves the rest to idle pagination: a destructor throws nothing.
    ~QSAVRepaginationBatch();

    void Record(std::int32_t selectableID, std::int32_t mode) { mRequests.try_emplace(selectableID, Request{mode}); }

private:
    // A field's request, and what the run found out about its field.
    struct Request {
        std::int32_t mode;
        bool inChain = false;
        bool placed = false;
    };

    void RunInChainOrder();

    QSAVPaginatedScriptInterface& mContainer;
    // By the field's selectable id: an undo of a whole script records one for each of its paragraphs.
    std::unordered_map<std::int32_t, Request> mRequests;
};
