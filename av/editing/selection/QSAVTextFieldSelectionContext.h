// The selection of the text fields of one area of an editing window as a list of ranges in document order, shown by the fields, and kept across repagination.
#pragma once

#include "QSAVSelectionContext.h"
#include "QSAVSelectionList.h"
#include "QSAVTextPlace.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QSAVDocumentContainer;
class QSAVFocusMgr;
class QSAVFocusable;
class QSAVScrapText;
class QSAVTextField;

// Ranges name their fields by selectable identifier; every operation looks
// the fields up in the document container and passes over those that are gone.
class QSAVTextFieldSelectionContext : public QSAVSelectionContext {
public:
    explicit QSAVTextFieldSelectionContext(QSAVDocumentContainer& container) : mContainer(container) {}
    ~QSAVTextFieldSelectionContext() override;

    // The selection becomes the one range the field resolves the specifier to.
    void SelectRangeInField(QSAVField* field, const QSRangeSpec& range) override;
    void ApplySelection() override;
    void ClearHighlight() override;
    bool HasSeveralRanges() const override { return mList.GetRangeCount() > 1; }
    bool ContainsField(const QSAVField& field) const override;
    void RemoveField(const QSAVField& field) override;
    QSAVField* GetLastSelectedField() const override;

    QSAVSelectionList GetSelection() const { return mList; }
    // The selection itself, not a copy, for a look that changes nothing: a whole script selected is
    // tens of thousands of ranges. Not to be held across a change of the selection.
    const QSAVSelectionList& GetSelectionList() const { return mList; }
    // The selection as one range of one paragraph, a caret among them: the ends SelectParagraphRange
    // gave it while the selection is still what that made, else as FindParagraphRange reads the
    // selection; none for any other selection.
    std::optional<QSAVParagraphRange> GetParagraphRange() const;
    // The ends SelectParagraphRange gave the selection, while it is still what that made; none otherwise.
    std::optional<QSAVParagraphRange> GetParagraphEnds() const;
    // Fields leaving the selection stop showing it, the new ranges are shown,
    // ranges of fields that are gone are dropped, and the ranges are put into
    // the order of the field chain.
    void SetSelection(const QSAVSelectionList& list);
    // After a key: the range replaces the field's range. The anchor, when it is the field's, becomes
    // the place given (the end of the range that Shift with an arrow keeps, as the text holds it), or
    // the range itself when none is given.
    void SetRangeOfField(const QSAVSelectionRange& range, std::optional<std::int32_t> anchorAt = std::nullopt);
    // The range in the field becomes the selection (SelectRangeInField); an anchor that is a place
    // in the field at one end of the range stays, so that the next Shift with an arrow moves the
    // other end, as before.
    void SelectRangeKeepingAnchor(QSAVField& field, const QSGenericRange<int>& range);
    // The place in the field that Shift with an arrow keeps, when the anchor is a place at one end
    // of the field's range that is not empty; none for any other selection.
    std::optional<std::int32_t> GetAnchorPlaceIn(const QSAVField& field) const;
    // The selection becomes the whole text of every field from the anchor's field through the given one.
    virtual void ExtendSelectionTo(QSAVField* field);
    // A selection inside one paragraph broken over pages stretched to the
    // field offset on another of its pieces (a Shift+click, a drag over the
    // break): exactly the text between the anchor and there, on the pieces
    // that show it, as within one page; the anchor stays. False, and nothing
    // changed, when the field shows another paragraph than the anchor.
    bool ExtendWithinParagraph(QSAVField* field, std::int32_t offset);
    // The selection becomes the range between the two places, on the pieces
    // that show it (PutOnPieces); the selection's anchor is a caret at the
    // anchor's place, so that the selection's direction outlives it, and the
    // ends, sides and all, are what GetParagraphRange answers until the
    // selection changes. Answers the piece that shows the moving end, for
    // the focus; none, and nothing changed, when no piece shows the range.
    QSAVField* SelectParagraphRange(const QSAVParagraphRange& ends);
    // The same from the item offset anchorAt to movingAt of the first piece's paragraph (QSAVParagraphRange::Between).
    QSAVField* SelectParagraphRange(QSAVField& first, std::int32_t anchorAt, std::int32_t moving);
    // The caret at the place, on the piece that shows it; answers that piece, none when it is gone.
    QSAVField* PlaceCaret(const QSAVTextPlace& place);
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
    // A selection that grows or shrinks at one end, its anchor and its other ranges kept: the last
    // (first, when not atBack) `drop` ranges leave it and stop showing, then the ranges added, in
    // chain order, are shown and put at that end. Costs what changes, not what stays.
    void ResizeAtEnd(bool atBack, std::int32_t drop, const std::vector<QSAVSelectionRange>& added);

private:
    void HideLeavingFields(const QSAVSelectionList& list);
    // Whether the fields of the ranges ask this context what they show (QSAVTextField::GetSelectedRange).
    bool FieldsFollowThisContext() const;
    void SortIntoChainOrder(QSAVSelectionList::Ranges& ranges) const;
    static bool IsInChainOrder(const std::vector<QSAVField*>& fields);

    // SelectParagraphRange with the list's anchor given: a drag or a Shift+click keeps the range it
    // stretches from (a word double-clicked) as the anchor.
    QSAVField* PutParagraphRange(const QSAVParagraphRange& ends, const QSAVSelectionRange& listAnchor);

    QSAVDocumentContainer& mContainer;
    QSAVSelectionList mList;
    // The ends SelectParagraphRange made the selection from, valid while mChanges is still mEndsAt:
    // a place's side is more than the list can tell (a caret at the end of a line, or of a page's
    // part, has the offset of the next line's start).
    std::optional<QSAVParagraphRange> mEnds;
    std::uint64_t mEndsAt = 0;
    std::uint64_t mChanges = 0;
    // Every field of the list shows its range as the list has it: no ClearHighlight since it was set.
    bool mListShown = true;
};

// The range between two places of a paragraph put on the pieces that show
// it: a range on every piece that shows some of its text, each end where it
// resolves; a moving end that resolves to a piece that shows none of the
// text (the start of the next page's part) has an empty range there too, so
// that the piece the focus goes to holds the selection. A caret is one empty
// range on the piece its place resolves to. Empty when no piece shows it.
std::vector<QSAVSelectionRange> PutOnPieces(const QSAVParagraphRange& ends, const QSAVDocumentContainer& container);

// One range in a text field, or ranges on consecutive pieces of one
// paragraph that meet (what a search selects over a page break), as a range
// of the paragraph: the start's side is the piece it is on (QSAVTextPlace::At),
// and so is a caret's; the end of a range stands at the start of a line. The
// anchor is the end where the list's anchor is a caret, or the end on the
// last piece when the list's anchor is a range there; else the start. None
// for any other selection.
std::optional<QSAVParagraphRange> FindParagraphRange(const QSAVSelectionList& selection,
                                                     const QSAVDocumentContainer& container);

// Carries a selection across a repagination that rebuilds the pieces of
// paragraphs: each range is kept as places in its paragraph's stored text,
// one range per paragraph, and put back on whichever pieces show them
// afterwards (PutOnPieces); a selection that SelectParagraphRange made is
// made again from its ends.
class QSAVSelectionPreserver {
public:
    explicit QSAVSelectionPreserver(QSAVTextFieldSelectionContext& context);
    QSAVSelectionPreserver(const QSAVSelectionPreserver&) = delete;
    QSAVSelectionPreserver& operator=(const QSAVSelectionPreserver&) = delete;
    ~QSAVSelectionPreserver();

    // Whether the selection names a piece of a paragraph broken over pages or
    // columns: only such a selection can lose a range to a repagination.
    static bool IsNeeded(const QSAVTextFieldSelectionContext& context);

private:
    QSAVTextFieldSelectionContext& mContext;
    // The anchor, then one range a paragraph in the selection's order.
    QSAVParagraphRange mAnchor;
    std::vector<QSAVParagraphRange> mRanges;
    std::optional<QSAVParagraphRange> mEnds;
};
