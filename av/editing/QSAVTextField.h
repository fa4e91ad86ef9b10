// The base of the editable text fields of the editing window: the piece of its item's text it shows, its shown range, and edits of that text through the item's handle.
#pragma once

#include "QSAVField.h"

#include <cstdint>
#include <string>

// Field offsets count in the text the field shows (GetFieldText), which a
// derived field may decorate with characters that are not stored
// (DecorationBefore of them in front). Edits convert field offsets to offsets
// of the item's whole text, so the style runs and the other pieces of the
// paragraph move with them.
class QSAVTextField : public QSAVField {
public:
    QSAVTextField(const QSAVDataItemHandle& handle, QSAVField* previous, QSAVDocumentContainer* container);
    ~QSAVTextField() override;

    // The text as shown. QSAVField::GetText is the item's whole text; this is
    // the piece of it the field shows.
    virtual std::string GetFieldText();
    // Replaces the piece's stored text.
    virtual void SetFieldText(const std::string& text);
    // The piece's own text, without decoration.
    std::string GetPieceText() const;
    // Item offsets of the piece: the handle's range, or the whole text; clipped to the text.
    QSGenericRange<int> GetPieceRange() const;
    // Field offset to item offset, clipped to the piece.
    std::int32_t ToItemOffset(std::int32_t fieldOffset);

    QSAVSelectable* GetNextSelectable() override { return GetNextTextField(); }
    QSAVSelectable* GetPreviousSelectable() override { return GetPreviousTextField(); }
    std::int32_t GetTextLength() override;
    // Resolved against the shown text and the shown range, clipped to the text.
    QSGenericRange<int> ResolveRange(const QSRangeSpec& range) override;
    void SetSelectedRange(const QSGenericRange<int>& range) override;
    QSGenericRange<int> GetSelectedRange() const { return mSelected; }
    QSGenericRange<int> GetRangeOf(std::int32_t kind) override;
    bool IsPointInSelection(const QSPoint&) override { return false; }

    // The shown text within the range, decoration left out, with its runs,
    // the item's paragraph description and the field's element.
    QSAVDataItem CopyDataItem(const QSGenericRange<int>& range) override;
    void DeleteText(const QSGenericRange<int>& range) override;
    bool IsEmpty() override { return GetPieceText().empty(); }
    // Deletes the other pieces of the paragraph, the data item and the field
    // itself: the caller must not touch the field afterwards.
    void DeleteWithItem() override;
    QSRect AdjustTextRect(const QSRect& rect) override { return rect; }
    QSRect GetTextRect(const QSRect& rect) override;
    QSRect GetSelectionBounds() override { return QSRect(); }
    // Selects the target's range in the target field.
    void RestoreAfterEdit(const QSAVEditTarget& target, QSAVFocusMgr& focusMgr) override;

    // Modes: 0 title case, 1 lower, 2 upper, 3 sentence case, any other
    // toggles. The range is clamped to the field's own text first (never
    // into a decoration, never past the end); the runs stay as they are.
    void ChangeCase(std::int32_t mode, const QSGenericRange<int>& range);
    // 0, the end of the text, or the start or end of the word there.
    bool IsAtWordBoundary(std::int32_t offset);
    QSAVTextField* GetPreviousTextField() const;
    QSAVTextField* GetNextTextField() const;

protected:
    // Characters shown in front of the stored piece.
    virtual std::int32_t DecorationBefore() { return 0; }
    // Replaces the item offsets [start, end) by the text; the runs after move
    // with it and a run the insertion falls inside is cut around it, so the
    // inserted text takes the element's font. Announced for undo.
    void ReplaceItemText(std::int32_t start, std::int32_t end, const std::string& text);
    // Adds runs, given in item offsets, to the item's runs.
    void AddItemStyleRuns(const QSAVStyleRunVector& runs);

private:
    QSGenericRange<int> mSelected{0, 0};
};

// The runs after the item offsets [start, end) were replaced by inserted characters.
QSAVStyleRunVector EditStyleRuns(const QSAVStyleRunVector& runs, std::int32_t start, std::int32_t end,
                                 std::int32_t inserted);
