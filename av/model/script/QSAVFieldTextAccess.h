// The text object of a field for one operation: the field's live text when it has the text focus, a leased facet loaded with its text otherwise.
#pragma once

#include "QSAVTextObjectLease.h"

class QSAVTextEditable;
class QSTextCalculate;

// What a field text access asks of the focus manager of the field's window
// (the editing layer implements it).
class QSAVTextFocusFinder {
public:
    virtual ~QSAVTextFocusFinder() = default;
    // The live text object of the text focus when that focus is the field's; none otherwise.
    virtual QSTextCalculate* GetFocusedTextObject(const QSAVTextEditable& field) = 0;
};

// Not copyable. The text goes back into the field when the access ends; a
// leased facet is stored back only when it was loaded, so an access that never
// asked for its text object cannot empty the field.
class QSAVFieldTextAccess {
public:
    QSAVFieldTextAccess(QSAVTextEditable* field, QSAVTextFocusFinder* focus);
    QSAVFieldTextAccess(const QSAVFieldTextAccess&) = delete;
    QSAVFieldTextAccess& operator=(const QSAVFieldTextAccess&) = delete;
    // Stores the text back, then returns the lease. A failure to store passes
    // on unless the scope is already being left by another exception.
    ~QSAVFieldTextAccess() noexcept(false);

    bool IsFocusedField();
    // The focus's text object, or the leased facet loaded once with the field's text; none without a field.
    QSTextCalculate* GetTextObject();

private:
    QSTextCalculate* FocusedTextObject();

    QSAVTextEditable* mField;
    QSAVTextFocusFinder* mFocus;
    QSAVTextObjectLease mLease;
    bool mLoaded = false;
    int mUncaught;
};
