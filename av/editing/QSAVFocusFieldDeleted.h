// Thrown by a focus object whose field was replaced while it handled a key: the field that should get the focus instead.
#pragma once

#include <exception>

class QSAVField;

// Carries the first piece of the paragraph whose focused piece went away.
class QSAVFocusFieldDeleted : public std::exception {
public:
    explicit QSAVFocusFieldDeleted(QSAVField* field) : mField(field) {}

    const char* what() const noexcept override { return "the focused field went away"; }
    QSAVField* GetField() const { return mField; }

private:
    QSAVField* mField;
};
