// The text-field operations that the page header, footer and detailed-header fields share: their text, range and copy.
#pragma once

#include "QSAVField.h"

#include <cstdint>

class QSAVTextFieldRules;

// These fields edit one plain line or block of text through their item's
// handle. The editing layer's text field, with its text object, focus and
// drawing, takes over the focus and the drawing of their text when it comes;
// until then they make no focus object and have no selection context.
class QSAVPlainTextField : public QSAVField {
public:
    QSAVPlainTextField(const QSAVDataItemHandle& handle, QSAVTextFieldRules& rules, QSAVField* previous,
                       QSAVDocumentContainer* container);
    ~QSAVPlainTextField() override;

    void Print(QSGraphics&) override {}

    QSAVSelectable* GetNextSelectable() override { return GetNextField(); }
    QSAVSelectable* GetPreviousSelectable() override { return GetPreviousField(); }
    std::int32_t GetTextLength() override;
    // Specifiers resolve against the whole text and the shown range only.
    QSGenericRange<int> ResolveRange(const QSRangeSpec& range) override;
    void SetSelectedRange(const QSGenericRange<int>& range) override;
    QSAVSelectionContext* GetSelectionContext() override { return nullptr; }
    // (0, 0), (length, length) or (0, length).
    QSGenericRange<int> GetRangeOf(std::int32_t kind) override;
    bool IsPointInSelection(const QSPoint&) override { return false; }
    std::unique_ptr<QSAVFocusable> CreateFocus(QSAVFocusMgr& focusMgr) override;

    // The text within the range with its runs and paragraph; never a scene start.
    QSAVDataItem CopyDataItem(const QSGenericRange<int>& range) override;
    // Header, footer and grid text take no scraps yet: the scraps come with the clipboard.
    QSAVPasteOutcome PasteScrap(QSAVScrap&, bool) override { return {}; }
    bool WouldTakeWhole(QSAVScrap&, std::int32_t) override { return false; }
    QSRect AdjustTextRect(const QSRect& rect) override { return rect; }
    // Less the indents and the spacing, then through AdjustTextRect.
    QSRect GetTextRect(const QSRect& rect) override;
    std::int32_t GetSpaceBefore() override { return 0; }
    std::int32_t GetSpaceAfter() override { return 0; }
    std::int32_t GetLeftIndent() override { return 0; }
    std::int32_t GetRightIndent() override { return 0; }
    std::int32_t ComputeTextHeight(std::int32_t, std::int32_t) override { return 0; }
    QSAVFieldRules* GetRules() const override;
    bool IsEmpty() override { return GetText().empty(); }
    QSRect GetSelectionBounds() override { return QSRect(); }
    void DeleteWithItem() override { DeleteDataItem(); }
    // Clipped to the text; nothing for an empty range.
    void DeleteText(const QSGenericRange<int>& range) override;
    bool CanJoinWithPreviousScene() override { return false; }
    bool AppendParagraph(QSAVField*) override { return false; }
    // The item's whole text in the element's font.
    QSAVMeasuredText GetMeasuredTextStart(std::int32_t atMost) const override;

    QSAVTextFieldRules& GetTextRules() const { return mRules; }
    QSGenericRange<int> GetSelectedRange() const { return mSelected; }

private:
    QSAVTextFieldRules& mRules;
    QSGenericRange<int> mSelected{0, 0};
};
