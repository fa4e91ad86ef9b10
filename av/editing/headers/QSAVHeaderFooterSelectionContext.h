// The selection of the page header and footer fields of an editing window: one range in one field at a time.
#pragma once

#include "QSAVTextFieldSelectionContext.h"

#include <cstdint>

// A selection never spans two header or footer fields: extending over
// another field does nothing, and extending to an offset in another field
// starts a new caret there.
class QSAVHeaderFooterSelectionContext : public QSAVTextFieldSelectionContext {
public:
    using QSAVTextFieldSelectionContext::QSAVTextFieldSelectionContext;
    ~QSAVHeaderFooterSelectionContext() override;

    // A drag goes unchanged to the focus object.
    void TrackMouse(QSMouseEvent& event) override;
    void ExtendSelectionTo(QSAVField*) override {}
    // From the anchor to the offset when the anchor is in the field; else a
    // caret at the offset, which becomes the anchor.
    void ExtendSelectionToOffset(QSAVField* field, std::int32_t offset);
    // The arrow keys never carry the caret into a header or footer field.
    void MoveCaretIntoField(QSAVField*, QSAVField*, std::int32_t, QSAVFocusMgr*) override {}
    // Header and footer text always pastes as text, never as whole paragraphs.
    std::unique_ptr<QSAVScrapText> CreateScrap() const override;
};
