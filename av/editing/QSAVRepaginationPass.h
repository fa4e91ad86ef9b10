// One repagination pass over the field chain: fields placed one after another until the layout settles or the chain ends.
#pragma once

#include <cstdint>

class QSAVDocumentContainer;
class QSAVField;

// Modes 3 (after an edit) and 5 (ahead of the visible area) stop early at
// the first field that shows its whole paragraph, lands unchanged, and lies
// on a page beyond every page the pass has touched so far, before the edit
// or after it. Every field before it then lies on earlier pages, so none of
// the fields after it is placed differently; the window's idle pagination
// goes on from there. The other modes run to the end of the chain.
class QSAVRepaginationPass {
public:
    QSAVRepaginationPass(QSAVDocumentContainer& container, std::int32_t mode);

    void Run(QSAVField* field);

private:
    bool MayStopEarly() const;
    // An "Increment Progress" message every tenth field moved.
    void ReportProgress(QSAVField& field);

    QSAVDocumentContainer& mContainer;
    std::int32_t mMode;
    std::int32_t mMoved = 0;
};
