// The selection of one area of an editing window (body, detailed header, page header and footer), over several fields.
#pragma once

#include "QSMouseListener.h"

#include <cstdint>

class QSAVField;
class QSRangeSpec;

// So far what the fields and the focus manager ask of a context; the
// selection list itself, its ordering and its scraps come with the
// multi-field selection.
class QSAVSelectionContext : public QSMouseListener {
public:
    QSAVSelectionContext() = default;
    ~QSAVSelectionContext() override = default;

    // The selection becomes the one range the field resolves the specifier to; nothing without a field.
    virtual void SelectRangeInField(QSAVField* field, const QSRangeSpec& range) = 0;
    // Every selected field shows its range.
    virtual void ApplySelection() = 0;
    // Every selected field shows nothing; the ranges stay.
    virtual void ClearHighlight() = 0;
    virtual bool HasSeveralRanges() const = 0;
    // Whether one of the ranges names the field.
    virtual bool ContainsField(const QSAVField& field) const = 0;
    // The caret at the start of the field's text (after a body paragraph's
    // prefix) becomes the selection.
    virtual void PlaceCaretAtStart(QSAVField* field);
    // The field's range leaves the selection (the field is going away).
    virtual void RemoveField(const QSAVField&) {}
    // The field of the last range, or none.
    virtual QSAVField* GetLastSelectedField() const { return nullptr; }
    // Raised each time every field of the context stops showing its range at once: a range a field
    // was given before that shows nothing (QSAVTextField::GetSelectedRange).
    std::uint64_t GetShownGeneration() const { return mShownGeneration; }

protected:
    // Every field of the context shows nothing from now on, until it is given a range again; the
    // caller has the part on screen drawn again.
    void HideEveryField() { ++mShownGeneration; }

private:
    std::uint64_t mShownGeneration = 0;
};
