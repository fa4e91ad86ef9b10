// The text object of a field for one operation: the field's live text when it has the text focus, a leased facet loaded with its text otherwise.
#include "QSAVFieldTextAccess.h"

#include "QSAVTextEditable.h"

#include <exception>

QSAVFieldTextAccess::QSAVFieldTextAccess(QSAVTextEditable* field, QSAVTextFocusFinder* focus)
    : mField(field), mFocus(focus), mUncaught(std::uncaught_exceptions())
{
}

QSAVFieldTextAccess::~QSAVFieldTextAccess() noexcept(false)
{
    if (!mField)
        return;
    try {
        if (QSTextCalculate* focused = FocusedTextObject())
            mField->StoreFromTextObject(*focused);
        else if (mLoaded)
            mField->StoreFromTextObject(mLease.Get());
    } catch (...) {
        // The lease member is returned either way; only a failure of its own may leave this scope.
        if (std::uncaught_exceptions() == mUncaught)
            throw;
    }
}

QSTextCalculate* QSAVFieldTextAccess::FocusedTextObject()
{
    return mField && mFocus ? mFocus->GetFocusedTextObject(*mField) : nullptr;
}

bool QSAVFieldTextAccess::IsFocusedField() { return FocusedTextObject() != nullptr; }

QSTextCalculate* QSAVFieldTextAccess::GetTextObject()
{
    if (!mField)
        return nullptr;
    if (QSTextCalculate* focused = FocusedTextObject())
        return focused;
    // Loaded once: a second request keeps what the operation changed so far.
    if (!mLoaded) {
        mField->LoadIntoTextObject(mLease.Get());
        mLoaded = true;
    }
    return &mLease.Get();
}
