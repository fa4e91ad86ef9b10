// Collects the repagination requests of a multi-step edit and runs them, once per field, when the edit ends.
#include "QSAVRepaginationBatch.h"

#include "QSAVPaginatedField.h"
#include "QSAVPaginatedScriptInterface.h"
#include "QSException.h"

#include <algorithm>
#include <utility>
#include <vector>

QSAVRepaginationBatch::QSAVRepaginationBatch(QSAVPaginatedScriptInterface& container) : mContainer(container)
{
    mContainer.GetRepaginationBatches().push_back(this);
}

QSAVRepaginationBatch::~QSAVRepaginationBatch()
{
    auto& batches = mContainer.GetRepaginationBatches();
    batches.erase(std::remove(batches.begin(), batches.end(), this), batches.end());
    if (mContainer.IsBatchOpen()) {
        // Nested: the outer batch takes the requests over.
        for (const auto& [selectableID, request] : mRequests) {
            if (QSAVPaginatedField* field = mContainer.FindFieldBySelectableId(selectableID))
                field->RepaginateFrom(request.mode);
        }
        return;
    }
    try {
        RunInChainOrder();
    } catch (const QSCancelledException&) {
        // The writer stopped the work the batch ended (a long paste): the
        // pass that saw it left the rest of the chain to idle pagination,
        // every later request's field among it. The command asks its
        // progress display whether it was stopped.
    }
}

// A paste or an undo of thousands of paragraphs asks for as many passes. Run one after another
// from each field, every pass after the first re-placed the fields the first had placed and found
// them settled, and each also walked the whole chain for empty pages: a paste of a hundred pages
// cost thousands of walks over the script. Taken in the order of the chain, a request is passed
// over when an earlier pass of the batch already placed its field, or left it (and all after it)
// to idle pagination beyond the pages in view; what is in view is laid out when the batch ends,
// as before.
void QSAVRepaginationBatch::RunInChainOrder()
{
    // The requests are marked where they stand (found in the chain, placed by
    // an earlier pass) rather than copied into sets of their own: an undo of a
    // whole script has tens of thousands.
    std::vector<std::pair<std::int32_t, Request*>> ordered;
    ordered.reserve(mRequests.size());
    for (QSAVPaginatedField* field = mContainer.GetFirstField(); field && ordered.size() < mRequests.size();
         field = field->GetNextField()) {
        if (const auto found = mRequests.find(field->GetSelectableID());
            found != mRequests.end() && !found->second.inChain) {
            found->second.inChain = true;
            ordered.emplace_back(found->first, &found->second);
        }
    }
    // Fields outside the body chain (a page header or footer) go first, in the order they were made.
    std::vector<std::pair<std::int32_t, std::int32_t>> outside;
    for (const auto& [selectableID, request] : mRequests) {
        if (!request.inChain)
            outside.emplace_back(selectableID, request.mode);
    }
    std::sort(outside.begin(), outside.end());
    for (const auto& [selectableID, mode] : outside) {
        if (QSAVPaginatedField* field = mContainer.FindFieldBySelectableId(selectableID))
            field->RepaginateFrom(mode);
    }
    bool restLeftToIdle = false;
    // A field may go while an earlier one repaginates: each is looked up just before its turn.
    for (const auto& [selectableID, request] : ordered) {
        QSAVPaginatedField* field = mContainer.FindFieldBySelectableId(selectableID);
        if (!field)
            continue;
        const bool mayStop = QSAVRepaginationPass::MayStopEarly(request->mode);
        if (mayStop && (restLeftToIdle || request->placed))
            continue;
        const QSAVRepaginationPass::End end = mContainer.RepaginateFrom(field, request->mode);
        if (!end.next || end.beyondView) {
            // The pass ran to the end of the chain, or the idle turns place everything after it.
            restLeftToIdle = true;
            continue;
        }
        for (QSAVPaginatedField* done = field; done && done != end.next; done = done->GetNextField()) {
            if (const auto found = mRequests.find(done->GetSelectableID()); found != mRequests.end())
                found->second.placed = true;
        }
    }
}
