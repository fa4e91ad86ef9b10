// The selection of the text fields of one area of an editing window, held as ranges of its paragraphs, shown by the fields as a list of ranges in document order.
#pragma once

#include "QSAVParagraphSelection.h"
#include "QSAVSelectionContext.h"
#include "QSAVSelectionList.h"
#include "QSAVTextPlace.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class QSAVDocumentContainer;
class QSAVFocusMgr;
class QSAVFocusable;
class QSAVScrapText;
class QSAVTextField;

// What every command reads and changes is the selection held as places in
// the paragraphs' stored text (QSAVParagraphSelection): those outlive the
// pieces that a repagination makes anew. The list of ranges of fields is
// read from it whenever it is asked or shown, through the one resolver of
// places, and never read back into it; a caller that hands the context a
// list of its own has it converted once, as it comes in
// (QSAVParagraphSelection::Of). Fields are named by selectable identifier;
// every operation looks them up in the document container and passes over
// those that are gone.
class QSAVTextFieldSelectionContext : public QSAVSelectionContext {
public:
    explicit QSAVTextFieldSelectionContext(QSAVDocumentContainer& container) : mContainer(container) {}
    ~QSAVTextFieldSelectionContext() override;

    // The selection becomes the one range the field resolves the specifier to.
    void SelectRangeInField(QSAVField* field, const QSRangeSpec& range) override;
    void ApplySelection() override;
    void ClearHighlight() override;
    bool HasSeveralRanges() const override { return GetSelectionList().GetRangeCount() > 1; }
    bool ContainsField(const QSAVField& field) const override;
    // A field that goes away leaves the list; its paragraph leaves the
    // selection only with the last field that shows it.
    void RemoveField(const QSAVField& field) override;
    QSAVField* GetLastSelectedField() const override;

    // ---- the selection as its paragraphs' ranges

    const QSAVParagraphSelection& GetParagraphSelection() const { return mHeld; }
    // The selection as one range of one paragraph, a caret among them; none for any other selection.
    std::optional<QSAVParagraphRange> GetParagraphRange() const;
    // How many paragraphs the selection holds, asked without putting it on the pieces.
    std::size_t GetParagraphCount() const { return mHeld.ranges.size(); }
    // The selection becomes the one given, shown on the pieces that show it.
    void SetParagraphSelection(QSAVParagraphSelection selection);
    // The selection becomes the range between the two places, on the pieces
    // that show it (PutOnPieces); the selection's anchor is a caret at the
    // anchor's place, so that the selection's direction outlives it. Answers
    // the piece that shows the moving end, for the focus; none, and nothing
    // changed, when no piece shows the range.
    QSAVField* SelectParagraphRange(const QSAVParagraphRange& ends);
    // The same from the item offset anchorAt to movingAt of the first piece's paragraph (QSAVParagraphRange::Between).
    QSAVField* SelectParagraphRange(QSAVField& first, std::int32_t anchorAt, std::int32_t moving);
    // The item range of the first piece's paragraph becomes the selection and
    // its anchor, as a range selected in one field does (a word found, or
    // double-clicked): a drag or a Shift+click stretches from all of it.
    QSAVField* SelectParagraphText(QSAVField& first, const QSGenericRange<int>& itemRange);
    // The caret at the place, on the piece that shows it; answers that piece, none when it is gone.
    QSAVField* PlaceCaret(const QSAVTextPlace& place);
    // A selection inside one paragraph stretched to the field offset on one
    // of its pieces (a Shift+click, a drag over a page break): exactly the
    // text between the anchor and there, on the pieces that show it; the
    // anchor stays. False, and nothing changed, when the field shows another
    // paragraph than the anchor.
    bool ExtendWithinParagraph(QSAVField* field, std::int32_t offset);
    // The item offsets [start, end) of the paragraph were replaced by text of
    // the given length: the places held in it move with the text (MovedByEdit).
    void MovePlaces(std::int32_t itemID, std::int32_t start, std::int32_t end, std::int32_t length);
    // The selection shown on the pieces that show it now, after a repagination made some of them anew.
    void ShowOnPieces() { Refresh(); }

    // ---- the selection as ranges of fields, read from the paragraphs' ranges

    QSAVSelectionList GetSelection() const { return GetSelectionList(); }
    // The list itself, not a copy, for a look that changes nothing: a whole script selected is
    // tens of thousands of ranges. Not to be held across a change of the selection or of the pieces.
    const QSAVSelectionList& GetSelectionList() const;
    // A list of ranges of fields becomes the selection, converted once
    // (QSAVParagraphSelection::Of): ranges of fields that are gone are left
    // out, the ranges are taken in the order of the field chain, fields that
    // leave the selection stop showing it and the new ranges are shown.
    void SetSelection(const QSAVSelectionList& list);
    // What a key, a click or a drag left in the text of a field that shows
    // the selection, from the text's anchor to its moving end (field offsets
    // of the piece), becomes the selection: one range of the piece's
    // paragraph. An anchor where the held range has its anchor keeps that
    // place, side and all, and the selection's start with it; the moving end
    // stands where the cause puts it.
    void SelectFromText(QSAVField& piece, std::int32_t anchorAt, std::int32_t movingAt, QSAVPlaceCause cause);
    // The offset in the field that Shift with an arrow keeps, the held
    // range's anchor, when the selection is one range of the field's
    // paragraph that is not empty and its anchor lies in the text the field
    // shows; none for any other selection.
    std::optional<std::int32_t> GetAnchorPlaceIn(QSAVField& field) const;
    // The selection becomes the whole text of every field from the anchor's field through the given one.
    virtual void ExtendSelectionTo(QSAVField* field);
    // The caret into the field: mode 1 at the start of its text, 2 at its
    // end, 3 on its last line and 4 on its first line, each of those two
    // below or above the caret of the field it comes from (when that is a
    // text field; else at the end or the start); then the field takes the
    // focus. Mode 0 does nothing.
    virtual void MoveCaretIntoField(QSAVField* from, QSAVField* to, std::int32_t mode, QSAVFocusMgr* focusMgr);
    void SelectEndOfField(QSAVField* field);
    // Both fields lay their text out in window coordinates, so the source
    // caret's left edge is the target's horizontal position as it stands.
    void MoveCaretToLastLine(QSAVTextField& from, QSAVTextField& to);
    void MoveCaretToFirstLine(QSAVTextField& from, QSAVTextField& to);
    QSAVField* GetFirstSelectedField() const;
    // What Copy, Cut and a drag take from the selection; none when no range holds text.
    virtual std::unique_ptr<QSAVScrapText> CreateScrap() const;
    // A drag that began in a field: its start and its end go to the focus
    // object, which follows them in the field's text.
    void BeginTracking(QSMouseEvent& event) override;
    void EndTracking(QSMouseEvent& event) override;
    // The focus manager of the container's window and its focus object; none without a window.
    QSAVFocusMgr* GetFocusMgr() const;
    QSAVFocusable* GetFocusObject() const;
    // No range, or one range that is a caret.
    bool IsCaretOnly() const;
    QSAVField* FindField(std::int32_t selectableID) const;
    QSAVDocumentContainer& GetDocumentContainer() const { return mContainer; }

protected:
    // Counts the changes of the selection: what a caller noted about it at one count may be stale at another.
    std::uint64_t GetSelectionChanges() const { return mChanges; }
    // A selection of whole paragraphs that grows or shrinks at one end, its anchor and its other
    // ranges kept: the last (first, when not atBack) `drop` ranges of fields leave it and stop
    // showing, then the whole fields added, in chain order, are shown and put at that end, their
    // paragraphs with them. Costs what changes, not what stays. False, and nothing changed, when the
    // selection is not shown as it is held.
    bool ResizeAtEnd(bool atBack, std::int32_t drop, const std::vector<QSAVField*>& added);

private:
    // Every change of what is held comes through here: the list is read again and shown.
    void Changed();
    // The list read from the held selection and shown, unless it is still what was shown last.
    void Refresh() const;
    bool IsListCurrent() const;
    void ShowList(QSAVSelectionList next) const;
    void HideLeavingFields(const QSAVSelectionList& list) const;
    // Whether the fields of the ranges ask this context what they show (QSAVTextField::GetSelectedRange).
    bool FieldsFollowThisContext() const;
    void SortIntoChainOrder(QSAVSelectionList::Ranges& ranges) const;
    static bool IsInChainOrder(const std::vector<QSAVField*>& fields);
    // Where the paragraph's range stands among the held ones; none when it holds none.
    std::optional<std::size_t> FindParagraph(std::int32_t itemID) const;

    QSAVDocumentContainer& mContainer;
    QSAVParagraphSelection mHeld;
    std::uint64_t mChanges = 1;
    // Where each paragraph's range stands, for a long selection; built when asked after a change of which paragraphs are held.
    mutable std::unordered_map<std::int32_t, std::size_t> mParagraphIndex;
    mutable bool mParagraphIndexValid = false;
    // The list last read from the held selection, which the fields show while mListShown: read at the
    // change count mListAt and the container's piece count mListPieces.
    mutable QSAVSelectionList mList;
    mutable std::uint64_t mListAt = 0;
    mutable std::uint64_t mListPieces = 0;
    // Every field of the list shows its range as the list has it: no ClearHighlight since it was set.
    mutable bool mListShown = true;
};

// Shows the selection on the pieces that show it once a repagination that
// may make pieces anew is over; the places themselves need no carrying.
class QSAVSelectionPreserver {
public:
    explicit QSAVSelectionPreserver(QSAVTextFieldSelectionContext& context) : mContext(context) {}
    QSAVSelectionPreserver(const QSAVSelectionPreserver&) = delete;
    QSAVSelectionPreserver& operator=(const QSAVSelectionPreserver&) = delete;
    ~QSAVSelectionPreserver() { mContext.ShowOnPieces(); }

    // Whether the context holds a selection to show again.
    static bool IsNeeded(const QSAVTextFieldSelectionContext& context) { return !context.GetParagraphSelection().IsEmpty(); }

private:
    QSAVTextFieldSelectionContext& mContext;
};
