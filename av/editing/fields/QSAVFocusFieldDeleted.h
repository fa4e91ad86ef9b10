// Thrown by a focus object whose field was replaced while it handled a key: the field that should get the focus instead.
#pragma once

#include "QSAVTextPlace.h"

#include <exception>

class QSAVField;

// Carries the first piece of the paragraph whose focused piece went away.
class QSAVFocusFieldDeleted : public std::exception {
public:
    explicit QSAVFocusFieldDeleted(QSAVField* field) : mField(field) {}
    // With the place where the caret stood, so that it can be put back on
    // whichever piece now shows that text.
    QSAVFocusFieldDeleted(QSAVField* field, const QSAVTextPlace& caret) : mField(field), mCaret(caret) {}

    const char* what() const noexcept override { return "the focused field went away"; }
    QSAVField* GetField() const { return mField; }
    // No place when the caret goes to the end of the field's text.
    const QSAVTextPlace& GetCaret() const { return mCaret; }

private:
    QSAVField* mField;
    QSAVTextPlace mCaret;
};
