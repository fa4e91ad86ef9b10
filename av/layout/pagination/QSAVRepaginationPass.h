// One repagination pass over the field chain: fields placed one after another until the layout settles or the chain ends.
#pragma once

#include "QSAVReturningFieldGuard.h"
#include "QSGenericRect.h"

#include <cstdint>

class QSAVPage;
class QSAVPaginatedField;
class QSAVPaginatedScriptInterface;

// Repagination modes, as callers that change the layout ask for them.
inline constexpr std::int32_t kAVRepaginateFormatApplied = 1;
inline constexpr std::int32_t kAVRepaginateRebuilt = 2;
inline constexpr std::int32_t kAVRepaginateAfterEdit = 3;
inline constexpr std::int32_t kAVRepaginateIdle = 4;
inline constexpr std::int32_t kAVRepaginateAhead = 5;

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
// idle pagination goes on from there.
//
// After an edit in a window, the pass also stops once a field after the one
// asked for lands beyond the pages in view and beyond the asked field's pages,
// with the next field (if placed at all) lying beyond them too: those pages are
// then final, and the window's idle pagination places the rest. A line added
// moves every later field, so without this a key would lay out the whole rest
// of the script. The other modes run to the end of the chain.
class QSAVRepaginationPass {
public:
    // Where a pass ended: at the end of the chain (no field), or before the field it left to idle
    // pagination, the layout settled there or that field beyond the pages in view.
    struct End {
        QSAVPaginatedField* next = nullptr;
        bool beyondView = false;
    };

    QSAVRepaginationPass(QSAVPaginatedScriptInterface& container, std::int32_t mode);

    End Run(QSAVPaginatedField* field);
    static bool MayStopEarly(std::int32_t mode);

private:
    bool MayStopEarly() const { return MayStopEarly(mMode); }
    // An "Increment Progress" message every tenth field moved; throws QSCancelledException when
    // the progress shown was cancelled, the rest of the chain then left to idle pagination.
    void ReportProgress(QSAVPaginatedField& field);
    // The window's idle pagination goes on from the next field (none: nothing is left).
    void LeaveToIdle(QSAVPaginatedField& current, QSAVPaginatedField* next);
    QSAVPaginatedField* StartOf(QSAVPaginatedField& field) const;
    bool IsSettled(QSAVPaginatedField& field, const QSAVPage* pageBefore, const QSRect& frameBefore) const;
    bool IsBeyondView(const QSAVPaginatedField& field, const QSAVPaginatedField* next) const;

    QSAVPaginatedScriptInterface& mContainer;
    std::int32_t mMode;
    std::int32_t mMoved = 0;
    // The highest page the pass has touched.
    std::int32_t mReached = -1;
    // The last page that must be final when the pass ends: the last in view, or the asked
    // field's last; -1 when the pass does not stop at the view.
    std::int32_t mNeeded = -1;
    QSAVReturningFieldGuard mGuard;
};
