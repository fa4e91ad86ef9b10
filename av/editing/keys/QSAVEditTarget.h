// What a key edit leaves to do once it is done: the field and range to select, and whether to relayout or remove the field.
#pragma once

#include "QSGenericRange.h"

class QSAVField;
class QSAVFocusMgr;

class QSAVEditTarget {
public:
    // Both flags clear, the range without value, no field.
    QSAVEditTarget() = default;

    bool GetRemoveIfEmpty() const { return mRemoveIfEmpty; }
    void SetRemoveIfEmpty(bool remove) { mRemoveIfEmpty = remove; }
    bool GetRelayout() const { return mRelayout; }
    void SetRelayout(bool relayout) { mRelayout = relayout; }
    // (0, 0) without a field or without a range.
    QSGenericRange<int> GetRange() const;
    void SetRange(const QSGenericRange<int>& range) { mRange = range; }
    QSAVField* GetField() const { return mField; }
    void SetField(QSAVField* field) { mField = field; }

    // Lets the field restore itself after the edit; nothing without a field.
    void Apply(QSAVFocusMgr& focusMgr) const;

private:
    bool mRemoveIfEmpty = false;
    bool mRelayout = false;
    QSGenericRange<int> mRange;
    QSAVField* mField = nullptr;
};
