// Bounds how often pagination hands a field back to be placed again, so that every pass and idle turn ends.
#pragma once

#include <cstdint>

class QSAVPaginatedField;

// A controller hands back the field it placed, or one before it, when the
// field's keep-with group moved ahead to the next page: the group is placed
// there again and the field after it. That happens once per field by
// construction (a moved group starts its page and never moves again), but a
// controller that kept doing it would hold pagination for ever; after
// kMaxReturns returns in a row the field stays where it was left and
// pagination goes on with the field after it.
class QSAVReturningFieldGuard {
public:
    static constexpr std::int32_t kMaxReturns = 2;

    // The field to place after `placed`, given the controller's answer.
    QSAVPaginatedField* Next(QSAVPaginatedField& placed, QSAVPaginatedField* answered);
    // The field goes away: a later field made at its address is a new one.
    void Forget(const QSAVPaginatedField* field);

private:
    QSAVPaginatedField* mReturning = nullptr;
    std::int32_t mReturns = 0;
};
