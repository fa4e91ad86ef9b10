// A place in the stored text of a paragraph, which outlives the pieces that show it.
#pragma once

#include <cstdint>

class QSAVDocumentContainer;
class QSAVField;

// Repagination makes the later pieces of a paragraph broken over pages anew,
// so a piece is never held across a step that may repaginate: a command keeps
// the place instead and finds the piece that shows it afterwards.
struct QSAVTextPlace {
    // The paragraph's item; -1 for no place.
    std::int32_t itemID = -1;
    // In the paragraph's stored text, without the element's decoration.
    std::int32_t itemOffset = 0;
    // The field the place was taken in, found first while it is there: the
    // fields of a page header show one item on every page.
    std::int32_t selectableID = -1;

    // The place of a field offset (decoration counted) of a text field; none for another field.
    static QSAVTextPlace At(QSAVField& field, std::int32_t fieldOffset);
    // The end of the field's paragraph.
    static QSAVTextPlace AtParagraphEnd(QSAVField& field);

    bool IsValid() const { return itemID >= 0; }
    // The field that shows the place now, the earlier piece of two at a page
    // break; an offset past the text stands at its end. None when the
    // paragraph has no field.
    QSAVField* FindField(const QSAVDocumentContainer& container) const;
    // The place as a field offset of the field, decoration counted, kept inside the field's own text.
    std::int32_t FieldOffsetIn(QSAVField& field) const;
};
