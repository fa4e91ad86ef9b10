// The base of the editable text fields of the editing window: the piece of its item's text it shows, its shown range, and edits of that text through the item's handle.
#pragma once

#include "QSAVField.h"
#include "QSAVSearchableText.h"
#include "QSAVSpellableText.h"
#include "QSAVTextEditable.h"
#include "QSContextMenu.h"
#include "QSFontDesc.h"
#include "QSMouseListener.h"
#include "QSParagraphDesc.h"
#include "QSTabStop.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class QSAVEditingWindowInterface;
class QSAVTextFieldRules;
class QSTextCalculate;

// Field offsets count in the text the field shows (GetFieldText), which a
// derived field may decorate with characters that are not stored
// (DecorationBefore of them in front). Edits convert field offsets to offsets
// of the item's whole text, so the style runs and the other pieces of the
// paragraph move with them.
//
// The field keeps no text object: measuring, hit testing, drawing and
// loading lease a pooled facet for the one call and hand it back on every
// path, so the number of live text objects stays at the pools' size.
class QSAVTextField : public QSAVField,
                      public QSAVTextEditable,
                      public QSAVSearchableText,
                      public QSAVSpellableText,
                      public QSMouseListener {
public:
    QSAVTextField(const QSAVDataItemHandle& handle, QSAVField* previous, QSAVDocumentContainer* container);
    ~QSAVTextField() override;

    // The text as shown. QSAVField::GetText is the item's whole text; this is
    // the piece of it the field shows.
    virtual std::string GetFieldText();
    // Replaces the piece's stored text. A piece's range then ends after the
    // new text and the later pieces of the paragraph move by the change; a
    // range that lay outside the item's text is first cut back to it, so the
    // typing lands at the text's end instead of being dropped.
    virtual void SetFieldText(const std::string& text);
    // The piece's own text, without decoration.
    std::string GetPieceText() const;
    // Item offsets of the piece: the handle's range, or the whole text; clipped to the text.
    QSGenericRange<int> GetPieceRange() const;
    // Field offset to item offset, clipped to the piece.
    std::int32_t ToItemOffset(std::int32_t fieldOffset);
    // Item offset to field offset, clipped to the piece's own text.
    std::int32_t FromItemOffset(std::int32_t itemOffset);

    QSAVSelectable* GetNextSelectable() override { return GetNextTextField(); }
    QSAVSelectable* GetPreviousSelectable() override { return GetPreviousTextField(); }
    std::int32_t GetTextLength() override;
    // Resolved against the shown text and the shown range, clipped to the text.
    QSGenericRange<int> ResolveRange(const QSRangeSpec& range) override;
    void SetSelectedRange(const QSGenericRange<int>& range) override;
    // The range the field shows: nothing once its context hid every field after it was given.
    QSGenericRange<int> GetSelectedRange() const;
    QSGenericRange<int> GetRangeOf(std::int32_t kind) override;
    // The document point lies on the shown selection (always, while the
    // field is one of several selected paragraphs; on a piece of one
    // paragraph's range over a page break, where the range lies on it).
    bool IsPointInSelection(const QSPoint& point) override;
    // The arrow over the selection, else the text cursor.
    std::int32_t GetCursorKind(const QSMouseEvent& event) override;

    // The shown text within the range, decoration left out, with its runs,
    // the item's paragraph description and scene start, and the field's element.
    QSAVDataItem CopyDataItem(const QSGenericRange<int>& range) override;
    // The same for item offsets of the paragraph, whatever pieces show them.
    QSAVDataItem CopyParagraphText(const QSGenericRange<int>& itemRange);
    void DeleteText(const QSGenericRange<int>& range) override;
    // Deletes item offsets of the paragraph, whatever pieces show them; every
    // piece's range moves with the deletion. With smart the range first takes
    // the blank beside a whole word, as the styled text's deletion does, so
    // that no double blank is left. Answers the item range deleted.
    QSGenericRange<int> DeleteParagraphText(const QSGenericRange<int>& itemRange, bool smart);
    // The item range DeleteParagraphText takes for these arguments, nothing deleted.
    QSGenericRange<int> ParagraphDeletionRange(const QSGenericRange<int>& itemRange, bool smart);
    // Replaces item offsets of the paragraph, whatever pieces show them, by
    // the text, which takes the element's font. The pieces' ranges are not
    // moved: the paragraph must be laid out again from its first piece.
    void ReplaceParagraphText(const QSGenericRange<int>& itemRange, const std::string& text)
    {
        ReplaceItemText(itemRange.start, itemRange.end, text);
    }
    // The whole paragraph's text, not only the piece, is empty.
    bool IsEmpty() override { return GetText().empty(); }
    // Deletes the other pieces of the paragraph, the data item and the field
    // itself: the caller must not touch the field afterwards.
    void DeleteWithItem() override;
    QSRect AdjustTextRect(const QSRect& rect) override { return rect; }
    QSRect GetTextRect(const QSRect& rect) override;
    QSRect GetSelectionBounds() override { return QSRect(); }
    // Selects the target's range in the target field; a target that asks
    // for it removes an empty field instead (which may delete the field).
    void RestoreAfterEdit(const QSAVEditTarget& target, QSAVFocusMgr& focusMgr) override;

    // Modes: 0 title case, 1 lower, 2 upper, 3 sentence case, any other
    // toggles. The range is clamped to the field's own text first (never
    // into a decoration, never past the end); the runs stay as they are.
    void ChangeCase(std::int32_t mode, const QSGenericRange<int>& range);
    // The same for item offsets of the paragraph, whatever pieces show them:
    // a range over a page break is one range, its words and sentences going
    // on over the break.
    void ChangeParagraphCase(std::int32_t mode, const QSGenericRange<int>& itemRange);
    // 0, the end of the text, or the start or end of the word there.
    bool IsAtWordBoundary(std::int32_t offset);
    // An empty selection at the start (the end) of the shown text.
    bool IsCaretAtStart();
    bool IsCaretAtEnd();
    QSAVTextField* GetPreviousTextField() const;
    QSAVTextField* GetNextTextField() const;

    // The element's font over the whole shown text, then the piece's own runs
    // moved to shown offsets; page-number embeds show the field's page.
    QSAVStyleRunVector GetDisplayStyleRuns();
    // The element's paragraph settings, with the item's own alignment when it keeps one.
    QSParagraphDesc GetDisplayParagraphDesc();
    // The paragraph settings of the field's rules; an empty description without text rules.
    virtual QSParagraphDesc GetRulesParagraphDesc();
    std::vector<QSTabStop> GetTabStops() const;
    // The element's font of the field's rules.
    QSFontSpec GetElementFontSpec() const;
    // Moves the ranges of the later pieces of the paragraph by the change.
    // Their runs live in the item and moved with the edit itself.
    void ShiftFollowingPieces(std::int32_t change);
    // Page-number embeds get the number of the field's page ("0" on none).
    void RefreshPageNumberEmbeds(QSAVStyleRunVector& runs) const;
    std::string GetPageNumberText() const;

    // Text, runs, paragraph settings, tab stops and text rectangle (in window
    // coordinates), then the shown range as the object's selection.
    void LoadIntoTextObject(QSTextCalculate& text) override;
    // The paragraph's whole text, every piece of it, undecorated, with the
    // field's paragraph settings: what the text's rules (words, blanks) find
    // there is what they find within one page. Offsets are item offsets.
    void LoadParagraphIntoTextObject(QSTextCalculate& text);
    // Text and runs back into the item, the item's alignment kept only while
    // it differs from the element's, the object's selection as the shown range.
    void StoreFromTextObject(QSTextCalculate& text) override;

    // A document point in the space the text is laid out in (window coordinates of the field).
    QSPoint PointToTextCoordinates(const QSPoint& documentPoint);
    // The shown offset under a point given in text coordinates.
    std::int32_t GetOffsetAtPoint(const QSPoint& textPoint);
    // The rectangle of a shown offset, in text coordinates.
    QSRect GetCaretRect(std::int32_t offset);
    // The caret's rectangle at the end of the line that ends at the shown
    // offset (a line's wrap or the piece's end), as a caret stands there after
    // a move past that line's end; the offset's own rectangle at the text's start.
    QSRect GetLineEndCaretRect(std::int32_t offset);
    QSGenericRange<int> GetWordRangeAt(std::int32_t offset);

    void Draw(QSGraphics& graphics, const QSRect& update) override;
    void Print(QSGraphics& graphics) override;

    // Menu 102 (Cut, Copy, Paste, Font) here; the entries stay empty.
    virtual std::int32_t GetContextMenu(std::vector<QSContextMenuItem>& items);
    // Keeps the selection when the point is on it, else selects the word
    // there, and has the field focused with that range. Only a context-menu
    // request (extra value 5) shows the menu; the choice is copied out.
    void HandleContextMenu(QSMouseEvent& event, const QSPoint& screenPoint, QSContextMenuItem& choice) override;
    // Asks the focus manager, through the current notification centre, to
    // focus the field and take the press; the selection context tracks the drag.
    QSMouseListener* HandleMouseDown(QSMouseEvent& event) override;

    std::string GetSearchText() override;
    std::int32_t GetSearchTextStart() override { return DecorationBefore(); }
    bool ReplaceSearchText(const QSGenericRange<int>& range, const std::string& replacement) override;
    void UseTextObject(const std::function<void(QSTextInterface& text)>& use) override;
    // The paragraph's text before the piece; before a paragraph's first piece,
    // the paragraph before it in its column where that is of the same element
    // (a description cut in two by Enter, or a speech by a scene dropped into
    // it, goes on with its sentence; a speech after a character's name does not).
    std::string GetTextBefore() const override;
    // Stores the focus's text object, outside any undo group: a mark is no edit of the script.
    void ShowChangedMarks() override;

protected:
    // The item range of a selection that is one range of this field's
    // paragraph lying on several of its pieces (over a page break); none otherwise.
    std::optional<QSGenericRange<int>> GetParagraphRangeOverPieces();
    // The editing window that shows the field; none outside one (tests, printing).
    QSAVEditingWindowInterface* GetEditingWindow() const;
    // Characters shown in front of the stored piece.
    virtual std::int32_t DecorationBefore() { return 0; }
    // Replaces the item offsets [start, end) by the text; the runs after move
    // with it and a run the insertion falls inside is cut around it, so the
    // inserted text takes the element's font. Announced for undo. The places
    // the selection holds in the paragraph move with the text (what changed
    // of it, when a piece's whole text is stored back after a key).
    void ReplaceItemText(std::int32_t start, std::int32_t end, const std::string& text);
    // ReplaceItemText for the field's own piece: its range then ends after
    // the new text and the later pieces move by the change.
    void ReplacePieceText(std::int32_t start, std::int32_t end, const std::string& text);
    // Adds runs, given in item offsets, to the item's runs.
    void AddItemStyleRuns(const QSAVStyleRunVector& runs);
    // What the field shows once its context hid every field: what it holds when given no range.
    virtual QSGenericRange<int> HiddenSelection() { return {0, 0}; }

private:
    // The word at the shown offset, looked for in the paragraph's whole
    // text, selected over the pieces that show it when it goes on past this
    // piece (a word the page break splits is one word), and focused. False,
    // and nothing changed, for a word within the piece.
    bool SelectParagraphWordOverBreak(std::int32_t offset);
    // The selection is one range of this field's paragraph, on several of its pieces.
    bool IsInOneParagraphRange();
    const QSAVTextFieldRules* GetTextRules() const;
    // The focus's live text object while this field has the text focus; none otherwise.
    QSTextCalculate* FindFocusedTextObject();
    void StoreStyleRuns(const QSAVStyleRunVector& runs, std::int32_t decorationBefore);
    void StoreAlignment(QSTextCalculate& text);

    // The range kept as the one shown, without drawing (the focus's text object already shows it).
    void KeepSelectedRange(const QSGenericRange<int>& range);
    // What of the item offsets [start, end) of the old text the new text changes: the item range
    // replaced and the length that replaces it; none when it changes nothing.
    struct PlaceEdit {
        std::int32_t start;
        std::int32_t end;
        std::int32_t length;
    };
    std::optional<PlaceEdit> EditOfPlaces(const std::string& old, std::int32_t start, std::int32_t end,
                                          const std::string& text) const;

    // The item range an edit replaces, when the caller knows it (a replacement of found text):
    // of two equal texts side by side, the one that was replaced is the one whose places move.
    std::optional<QSGenericRange<int>> mReplacing;
    // Valid while mSelectedAt is the context's generation (QSAVSelectionContext::GetShownGeneration):
    // a selection of a whole script collapsed hides every field at once, not one by one, and each field
    // off screen learns it when it is drawn or asked.
    mutable QSGenericRange<int> mSelected{0, 0};
    mutable std::uint64_t mSelectedAt = 0;
};

// The runs moved by the change and cut to [0, length); empty ones dropped.
QSAVStyleRunVector MoveRuns(const QSAVStyleRunVector& runs, std::int32_t change, std::int32_t length);
// The runs after the item offsets [start, end) were replaced by inserted characters.
QSAVStyleRunVector EditStyleRuns(const QSAVStyleRunVector& runs, std::int32_t start, std::int32_t end,
                                 std::int32_t inserted);
