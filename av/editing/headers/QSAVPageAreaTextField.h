// The base of the text fields outside the script's body (page header, footer, detailed-header cells): their rules and font, no paragraph spacing, joining or height test of the body, and a paste cut to what fits.
#pragma once

#include "QSAVTextField.h"

#include <cstdint>
#include <optional>
#include <string>

class QSAVPageAreaTextFieldRules;

// Their place comes from their page area, not from pagination of the body, so
// the body's spacing, indents and fit test do not apply; deleting the field's
// text deletes only its item, as the area keeps the field.
class QSAVPageAreaTextField : public QSAVTextField {
public:
    QSAVPageAreaTextField(const QSAVDataItemHandle& handle, QSAVPageAreaTextFieldRules& rules, QSAVField* previous,
                          QSAVDocumentContainer* container);

    QSAVFieldRules* GetRules() const override;
    // The text in the rules' font, wrapped as WrapsText says, with the field's tab stops.
    QSAVMeasuredText GetMeasuredTextStart(std::int32_t atMost) const override;
    // Whether the text wraps at the field's width.
    virtual bool WrapsText() const { return false; }

    bool IsBodyField() const override { return false; }
    bool CanJoinWithPreviousScene() override { return false; }
    bool AppendParagraph(QSAVField*) override { return false; }
    std::int32_t GetSpaceBefore() override { return 0; }
    std::int32_t GetSpaceAfter() override { return 0; }
    std::int32_t GetLeftIndent() override { return 0; }
    std::int32_t GetRightIndent() override { return 0; }
    std::int32_t ComputeTextHeight(std::int32_t, std::int32_t) override { return 0; }
    void DeleteWithItem() override { DeleteDataItem(); }

protected:
    // What a paste put into the field: how much of the scrap, and the range of
    // the pasted words without the blanks put around them (item offsets).
    struct PastedText {
        QSAVPasteOutcome outcome;
        QSGenericRange<int> words{0, 0};
    };
    // The scrap's first item goes in as text over the selection, cut where it
    // would reach below the height; the field's own text is never cut. As one
    // row (a detailed-header cell), tabs and line breaks become blanks, the
    // lines of another program's text are joined by blanks, and the text is
    // cut where it would wrap below the row. Whole only when every item of
    // the scrap went in uncut: of a script's paragraphs only the first goes.
    PastedText PasteTextWithin(QSAVScrap& scrap, std::int32_t maxHeight, bool asOneRow);
    // Whether PasteTextWithin with the caret at the offset would take the
    // whole scrap; nothing is changed.
    bool TakesWholeWithin(QSAVScrap& scrap, std::int32_t offset, std::int32_t maxHeight, bool asOneRow);
    void SelectAfterPaste(const PastedText& pasted, bool selectPasted);
    // Selects the pasted range: within the selection's own field, else by
    // extending the header context's selection to the range's end.
    void SelectPastedText(const QSGenericRange<int>& pasted);

private:
    // How many of the inserted characters fit, the field's own text kept whole.
    std::int32_t KeptOfInsertion(std::int32_t start, std::int32_t end, const std::string& inserted,
                                 std::int32_t maxHeight, bool asOneRow);

    QSAVPageAreaTextFieldRules& mRules;
};
