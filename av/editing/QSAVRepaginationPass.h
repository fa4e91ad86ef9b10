// One repagination pass over the field chain: fields placed one after another until the layout settles or the chain ends.
#pragma once

#include "QSAVReturningFieldGuard.h"
#include "QSGenericRect.h"

#include <cstdint>

class QSAVDocumentContainer;
class QSAVField;
class QSAVPage;

// A pass starts at the head of the keep-with group of the paragraph before
// the field: a group moves to the next page for the paragraph that follows
// it, so a change to that paragraph (retyped, inserted after the group, or
// deleted from below it) can bring the group back.
//
// Modes 3 (after an edit) and 5 (ahead of the visible area) stop early at a
// field after the one asked for that shows its whole paragraph, lands
// unchanged, and lies on a page beyond every page the pass has touched so
// far (before the edit or after it) and beyond the pages of body fields
// deleted since the last pass. Every field before it then lies on earlier
// pages, so none of the fields after it is placed differently; the window's
// idle pagination goes on from there. The other modes run to the end of the
// chain.
class QSAVRepaginationPass {
public:
    QSAVRepaginationPass(QSAVDocumentContainer& container, std::int32_t mode);

    void Run(QSAVField* field);

private:
    bool MayStopEarly() const;
    // An "Increment Progress" message every tenth field moved.
    void ReportProgress(QSAVField& field);
    QSAVField* StartOf(QSAVField& field) const;
    bool IsSettled(QSAVField& field, const QSAVPage* pageBefore, const QSRect& frameBefore) const;

    QSAVDocumentContainer& mContainer;
    std::int32_t mMode;
    std::int32_t mMoved = 0;
    // The highest page the pass has touched.
    std::int32_t mReached = -1;
    QSAVReturningFieldGuard mGuard;
};
