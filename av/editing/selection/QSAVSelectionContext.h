// The selection of one area of an editing window (body, detailed header, page header and footer), over several fields.
#pragma once

#include "QSMouseListener.h"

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
};
