// Thrown by a focus object whose field was replaced while it handled a key: the field that should get the focus instead.
#pragma once

#include <cstdint>
#include <exception>

class QSAVField;

// Carries the first piece of the paragraph whose focused piece went away.
class QSAVFocusFieldDeleted : public std::exception {
public:
    explicit QSAVFocusFieldDeleted(QSAVField* field) : mField(field) {}
    // With the offset in the paragraph's stored text where the caret stood, so
    // that it can be put back on whichever piece now shows that text.
    QSAVFocusFieldDeleted(QSAVField* field, std::int32_t itemOffset) : mField(field), mItemOffset(itemOffset) {}

    const char* what() const noexcept override { return "the focused field went away"; }
    QSAVField* GetField() const { return mField; }
    // -1 when the caret goes to the end of the field's text.
    std::int32_t GetItemOffset() const { return mItemOffset; }

private:
    QSAVField* mField;
    std::int32_t mItemOffset = -1;
};
