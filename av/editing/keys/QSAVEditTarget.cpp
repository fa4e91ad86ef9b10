// What a key edit leaves to do once it is done: the field and range to select, and whether to relayout or remove the field.
#include "QSAVEditTarget.h"

#include "QSAVField.h"

QSGenericRange<int> QSAVEditTarget::GetRange() const
{
    if (!mField || mRange == QSGenericRange<int>())
        return QSGenericRange<int>(0, 0);
    return mRange;
}

void QSAVEditTarget::Apply(QSAVFocusMgr& focusMgr) const
{
    if (mField)
        mField->RestoreAfterEdit(*this, focusMgr);
}
