// Bounds how often pagination hands a field back to be placed again, so that every pass and idle turn ends.
#include "QSAVReturningFieldGuard.h"

#include "QSAVPaginatedField.h"

namespace {

// A keep-with group is a few ancestor paragraphs; its head lies this close before the field at most.
constexpr std::int32_t kGroupReach = 32;

bool IsAtOrBefore(const QSAVPaginatedField* answered, const QSAVPaginatedField& placed)
{
    // The usual answer, checked before any walk.
    if (answered == placed.GetNextField())
        return false;
    const QSAVPaginatedField* field = &placed;
    for (std::int32_t k = 0; field && k <= kGroupReach; ++k, field = field->GetPreviousField()) {
        if (field == answered)
            return true;
    }
    return false;
}

} // namespace

// Any answer past the field ends its returns, the end of the chain too: a
// script's last paragraph whose group moved for it is placed again after every
// later edit, and returns kept from one pass to the next would soon leave it
// where the group had been.
QSAVPaginatedField* QSAVReturningFieldGuard::Next(QSAVPaginatedField& placed, QSAVPaginatedField* answered)
{
    if (!answered || !IsAtOrBefore(answered, placed)) {
        if (&placed == mReturning)
            Forget(&placed);
        return answered;
    }
    if (&placed != mReturning) {
        mReturning = &placed;
        mReturns = 0;
    }
    if (++mReturns <= kMaxReturns)
        return answered;
    Forget(&placed);
    return placed.GetNextField();
}

void QSAVReturningFieldGuard::Forget(const QSAVPaginatedField* field)
{
    if (field == mReturning) {
        mReturning = nullptr;
        mReturns = 0;
    }
}
