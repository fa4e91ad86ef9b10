// The next field idle pagination places: the window lays out a few fields from it on each idle turn.
#pragma once

#include "QSAVReturningFieldGuard.h"
#include "QSNotificationCenter.h"

#include <cstdint>

class QSAVPaginatedField;

// A field the cursor holds may be deleted by pagination itself (a
// continuation piece laid out anew) or by an edit: the cursor watches
// "Field will go away." and lets go of its field, so it never points at a
// deleted one.
class QSAVIdlePaginationCursor : public QSObserver {
public:
    // Fields placed on one idle turn at most.
    static constexpr std::int32_t kFieldsPerTurn = 3;

    QSAVIdlePaginationCursor();
    QSAVIdlePaginationCursor(const QSAVIdlePaginationCursor&) = delete;
    QSAVIdlePaginationCursor& operator=(const QSAVIdlePaginationCursor&) = delete;
    ~QSAVIdlePaginationCursor() override;

    void Clear() { SetNextField(nullptr); }
    // None clears it. The turns from a new start count no returns of the
    // turns before it: those were placings of an older layout.
    void SetNextField(QSAVPaginatedField* field)
    {
        mNext = field;
        mGuard = QSAVReturningFieldGuard();
    }
    QSAVPaginatedField* GetNextField() const { return mNext; }
    // Up to three fields, each the one the last placing answered; answers how many were placed.
    std::int32_t PlaceSome();
    void Notify(QSNotification& notification) override;

private:
    QSAVPaginatedField* mNext = nullptr;
    QSAVReturningFieldGuard mGuard;
};
