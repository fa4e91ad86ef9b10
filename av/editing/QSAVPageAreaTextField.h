// The base of the text fields outside the script's body (page header, footer, detailed-header cells): no paragraph spacing, joining or height test of the body.
#pragma once

#include "QSAVTextField.h"

// Their place comes from their page area, not from pagination of the body, so
// the body's spacing, indents and fit test do not apply; deleting the field's
// text deletes only its item, as the area keeps the field.
class QSAVPageAreaTextField : public QSAVTextField {
public:
    using QSAVTextField::QSAVTextField;

    bool IsBodyField() const override { return false; }
    bool CanJoinWithPreviousScene() override { return false; }
    bool AppendParagraph(QSAVField*) override { return false; }
    std::int32_t GetSpaceBefore() override { return 0; }
    std::int32_t GetSpaceAfter() override { return 0; }
    std::int32_t GetLeftIndent() override { return 0; }
    std::int32_t GetRightIndent() override { return 0; }
    std::int32_t ComputeTextHeight(std::int32_t) override { return 0; }
    void DeleteWithItem() override { DeleteDataItem(); }
};
