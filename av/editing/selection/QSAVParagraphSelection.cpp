// A selection of text fields held as places in its paragraphs' stored text: where it started and one range a paragraph, put on whichever pieces show them.
#include "QSAVParagraphSelection.h"

#include "QSAVDocumentContainer.h"
#include "QSAVField.h"
#include "QSAVSelectionList.h"
#include "QSAVTextField.h"

#include <algorithm>

namespace {

// A null field gives null, so the result of a lookup can be passed in unchecked.
QSAVTextField* AsText(QSAVField* field) { return dynamic_cast<QSAVTextField*>(field); }

// A range may run backwards: 9 to 4 becomes 4 to 9.
QSGenericRange<int> Ordered(const QSGenericRange<int>& range)
{
    return {std::min(range.start, range.end), std::max(range.start, range.end)};
}

// The item range in the piece's field offsets.
QSGenericRange<int> FieldRangeOf(QSAVField& piece, const QSGenericRange<int>& itemRange)
{
    QSAVTextField* text = AsText(&piece);
    if (!text)
        return itemRange;
    return {text->FromItemOffset(itemRange.start), text->FromItemOffset(itemRange.end)};
}

// The part of the item range the piece shows; empty when it shows none of it.
QSGenericRange<int> ShownPart(const QSAVField& piece, const QSGenericRange<int>& itemRange)
{
    if (!piece.IsPartial())
        return itemRange;
    // For a piece showing 40 to 90, the range 20 to 60 gives 40 to 60, and 0 to 30 gives the empty
    // 40 to 40. The outer max keeps the end from falling before the start.
    const QSGenericRange<int> shown = piece.GetHandle().GetRange();
    const std::int32_t start = std::max(itemRange.start, shown.start);
    return {start, std::max(start, std::min(itemRange.end, shown.end))};
}

// The item range on the piece in its field offsets, as whole fields take it
// when asked: an end at the piece's edge (or beyond it) is the field's edge,
// decoration included.
QSGenericRange<int> WholeFieldRangeOf(QSAVTextField& piece, const QSGenericRange<int>& itemRange)
{
    const QSGenericRange<int> own = piece.GetPieceRange();
    return {itemRange.start <= own.start ? 0 : piece.FromItemOffset(itemRange.start),
            itemRange.end >= own.end ? piece.GetTextLength() : piece.FromItemOffset(itemRange.end)};
}

// Whether the range of the field reaches into the decoration the field shows around its own text.
bool TakesInDecoration(QSAVTextField& field, const QSGenericRange<int>& range)
{
    // The piece range counts in the item's text, so only its length is used here. With the own
    // text starting at 1 and ten characters long, 1 to 11 stays inside it, while 0 to 11 takes in
    // decoration.
    const std::int32_t ownStart = field.GetSearchTextStart();
    const QSGenericRange<int> own = field.GetPieceRange();
    return range.start < ownStart || range.end > ownStart + (own.end - own.start);
}

QSAVParagraphRange PlacesOf(const QSAVSelectionRange& range, const QSAVDocumentContainer& container)
{
    QSAVField* field = container.FindFieldBySelectableId(range.selectableID);
    // A range whose field is gone gives default places instead of failing.
    if (!field)
        return {};
    const QSGenericRange<int> ordered = Ordered(range.range);
    return {QSAVTextPlace::At(*field, ordered.start), QSAVTextPlace::At(*field, ordered.end)};
}

// The ranges a list gives one paragraph: from its first piece's range to its last one's.
struct PiecesOfParagraph {
    QSAVTextField* first = nullptr;
    QSAVTextField* last = nullptr;
    QSGenericRange<int> firstRange;
    QSGenericRange<int> lastRange;
};

// Joins a paragraph's pieces into one range and finds its direction. The first place of the
// returned pair is the end the list's anchor sits at, so a selection made backwards stays
// backwards.
QSAVParagraphRange RangeOf(const PiecesOfParagraph& pieces, const QSAVSelectionRange& listAnchor,
                           const QSAVDocumentContainer& container)
{
    const QSAVTextPlace start = QSAVTextPlace::At(*pieces.first, pieces.firstRange.start);
    QSAVTextPlace end = QSAVTextPlace::At(*pieces.last, pieces.lastRange.end);
    // Ranges that do not meet (a piece left out between) are held as one, from the first to the last.
    end.itemOffset = std::max(end.itemOffset, start.itemOffset);
    auto* anchorField = AsText(container.FindFieldBySelectableId(listAnchor.selectableID));
    if (anchorField && anchorField->GetFirstPiece() == pieces.first->GetFirstPiece() &&
        listAnchor.range.start == listAnchor.range.end) {
        const QSAVTextPlace at = QSAVTextPlace::At(*anchorField, listAnchor.range.start);
        // With 5 to 12 selected, an anchor at 12 gives 12 then 5, and an anchor at 5 gives 5 then
        // 12. An empty range passes on to the next test.
        if (at.itemOffset == end.itemOffset && start.itemOffset != end.itemOffset)
            return {at, start};
        if (at.itemOffset == start.itemOffset)
            return {at, end};
    }
    // When the anchor did not settle it above, an anchor in the last of several pieces still means
    // the selection runs backwards.
    if (anchorField == pieces.last && pieces.last != pieces.first)
        return {end, start};
    return {start, end};
}

} // namespace

// Spreads one paragraph's range over the pieces that show it, in chain order. The result is empty
// when the moving end finds no piece, and a caret gives a single range of no length.
std::vector<QSAVSelectionRange> PutOnPieces(const QSAVParagraphRange& ends, const QSAVDocumentContainer& container)
{
    const QSAVPiecePlace moving = ends.moving.Resolve(container);
    if (!moving.piece)
        return {};
    if (ends.IsCaret())
        return {{moving.piece->GetSelectableID(), {moving.offset, moving.offset}}};
    // Offsets beyond the stored text are cut back to it: 8 to 15 in a text of ten characters
    // becomes 8 to 10.
    const std::int32_t length = moving.piece->GetHandle().GetTextLength();
    const QSGenericRange<int> range(std::clamp(ends.GetStart().itemOffset, 0, length),
                                    std::clamp(ends.GetEnd().itemOffset, 0, length));
    std::vector<QSAVSelectionRange> placed;
    for (QSAVField* piece = moving.piece->GetFirstPiece(); piece; piece = piece->GetNextPiece()) {
        const QSGenericRange<int> part = ShownPart(*piece, range);
        if (part.start < part.end)
            placed.push_back({piece->GetSelectableID(), FieldRangeOf(*piece, part)});
    }
    const std::int32_t id = moving.piece->GetSelectableID();
    // The moving end can resolve to a piece that shows none of the range, as when 20 to 40 ends at
    // a break and its end stands in the piece starting at 40. That piece gets an empty range, so
    // the list still holds the place where the caret is.
    if (std::none_of(placed.begin(), placed.end(), [id](const QSAVSelectionRange& r) { return r.selectableID == id; })) {
        const QSAVSelectionRange end{id, {moving.offset, moving.offset}};
        // Compares addresses, so it depends on GetStart giving back the member itself. A moving
        // end that is the earlier one goes in front, which keeps the ranges in text order.
        if (&ends.moving == &ends.GetStart())
            placed.insert(placed.begin(), end);
        else
            placed.push_back(end);
    }
    return placed;
}

// Follows a place through an edit that replaced start to end with length characters. Replacing 10
// to 14 by one character takes 20 to 17 and 14 to 11, and draws 12 back to 10. A place at 10
// stays, but for a pure insertion at 10 it moves behind the new text.
QSAVTextPlace MovedByEdit(QSAVTextPlace place, std::int32_t start, std::int32_t end, std::int32_t length)
{
    if (place.itemOffset >= end)
        place.itemOffset += length - (end - start);
    else if (place.itemOffset > start)
        place.itemOffset = start;
    return place;
}

QSAVParagraphSelection QSAVParagraphSelection::Of(const QSAVSelectionList& list, const QSAVDocumentContainer& container)
{
    QSAVParagraphSelection held;
    held.anchor = PlacesOf(list.GetAnchor(), container);
    std::vector<PiecesOfParagraph> paragraphs;
    bool decorated = false;
    for (const QSAVSelectionRange& r : list) {
        QSAVTextField* field = AsText(container.FindFieldBySelectableId(r.selectableID));
        if (!field)
            continue;
        const QSGenericRange<int> range = Ordered(r.range);
        // One range that takes in decoration sets whole-field handling for the entire selection.
        decorated = decorated || TakesInDecoration(*field, range);
        // Pieces are joined only with the paragraph just before them in the list, so a paragraph's
        // ranges must stand together to become one.
        if (!paragraphs.empty() && paragraphs.back().first->GetFirstPiece() == field->GetFirstPiece()) {
            PiecesOfParagraph& same = paragraphs.back();
            // A second range on the same piece can only push the end out: 2 to 5 and then 4 to 9
            // is held as 2 to 9, the start coming from the first range.
            if (same.last == field)
                same.lastRange.end = std::max(same.lastRange.end, range.end);
            else
                same.lastRange = range;
            same.last = field;
            continue;
        }
        paragraphs.push_back({field, field, range, range});
    }
    held.wholeFields = decorated;
    for (const PiecesOfParagraph& pieces : paragraphs)
        held.ranges.push_back(RangeOf(pieces, list.GetAnchor(), container));
    return held;
}

// The order of the given range is dropped, so the result runs forwards, with the anchor equal to
// the one range.
QSAVParagraphSelection QSAVParagraphSelection::InField(QSAVTextField& field, const QSGenericRange<int>& range)
{
    const QSGenericRange<int> ordered = Ordered(range);
    const QSAVParagraphRange places{QSAVTextPlace::At(field, ordered.start), QSAVTextPlace::At(field, ordered.end)};
    QSAVParagraphSelection held;
    held.anchor = places;
    held.ranges.push_back(places);
    held.wholeFields = TakesInDecoration(field, ordered);
    return held;
}

std::vector<QSAVSelectionRange> QSAVParagraphSelection::OnPieces(const QSAVParagraphRange& range,
                                                                 const QSAVDocumentContainer& container) const
{
    if (!wholeFields)
        return PutOnPieces(range, container);
    const QSAVPiecePlace start = range.GetStart().Resolve(container);
    if (!start.piece)
        return {};
    QSAVField* first = start.piece->GetFirstPiece();
    const std::int32_t length = first->GetHandle().GetTextLength();
    const std::int32_t from = std::clamp(range.GetStart().itemOffset, 0, length);
    // The lower limit is the clamped start, so the end cannot come before it.
    const QSGenericRange<int> items(from, std::clamp(range.GetEnd().itemOffset, from, length));
    std::vector<QSAVSelectionRange> placed;
    for (QSAVField* piece = first; piece; piece = piece->GetNextPiece()) {
        QSAVTextField* text = AsText(piece);
        if (!text)
            continue;
        const QSGenericRange<int> own = text->GetPieceRange();
        // An empty piece meets no range, since 0 is not less than 0, but counts as covered.
        // Without this test an empty paragraph selected with its decoration would be lost.
        const bool covered = items.start <= own.start && own.end <= items.end;
        const bool meets = std::max(items.start, own.start) < std::min(items.end, own.end);
        if (covered || meets)
            placed.push_back({piece->GetSelectableID(), WholeFieldRangeOf(*text, items)});
    }
    // A caret inside the text, such as 5 to 5 in a piece holding 0 to 10, neither covers nor meets
    // it, and is placed here as an empty range.
    if (placed.empty()) {
        const QSAVPiecePlace moving = range.moving.Resolve(container);
        if (moving.piece)
            placed.push_back({moving.piece->GetSelectableID(), {moving.offset, moving.offset}});
    }
    return placed;
}

QSAVSelectionList QSAVParagraphSelection::OnPieces(const QSAVDocumentContainer& container) const
{
    QSAVSelectionList list;
    // The anchor goes onto the list first, on the piece where its earlier end resolves; the
    // paragraphs' ranges are added after it. If it finds no piece, the list starts out empty and
    // still receives them.
    const QSAVPiecePlace at = anchor.GetStart().Resolve(container);
    if (at.piece) {
        QSGenericRange<int> range(at.offset, at.offset);
        if (QSAVTextField* text = AsText(at.piece); text && !anchor.IsCaret()) {
            const QSGenericRange<int> items = anchor.GetItemRange();
            range = wholeFields ? WholeFieldRangeOf(*text, items) : FieldRangeOf(*text, items);
        }
        list = QSAVSelectionList(at.piece->GetSelectableID(), range);
    }
    for (const QSAVParagraphRange& range : ranges) {
        for (const QSAVSelectionRange& placed : OnPieces(range, container))
            list.AddRange(placed);
    }
    return list;
}
