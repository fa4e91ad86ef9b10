// A place in the stored text of a paragraph, with the side of a line's end it stands on, which outlives the pieces that show it; and the one resolver that finds the piece showing it now.
#include "QSAVTextPlace.h"

#include "QSAVDocumentContainer.h"
#include "QSAVField.h"
#include "QSAVTextField.h"

#include <algorithm>

namespace {

bool Holds(const QSAVField& piece, std::int32_t itemOffset)
{
    if (!piece.IsPartial())
        return true;
    const QSGenericRange<int> range = piece.GetHandle().GetRange();
    return range.start <= itemOffset && itemOffset <= range.end;
}

std::int32_t OffsetIn(QSAVField& field, std::int32_t itemOffset)
{
    auto* text = dynamic_cast<QSAVTextField*>(&field);
    return text ? text->FromItemOffset(itemOffset) : 0;
}

} // namespace

QSAVTextPlace QSAVTextPlace::At(QSAVField& field, std::int32_t fieldOffset)
{
    auto* text = dynamic_cast<QSAVTextField*>(&field);
    if (!text)
        return {};
    QSAVTextPlace place = At(field, fieldOffset, QSAVPlaceSide::LineStart);
    if (field.GetNextPiece() && place.itemOffset >= text->GetPieceRange().end)
        place.side = QSAVPlaceSide::LineEnd;
    return place;
}

// An offset past the piece's end (a piece that a repagination or an edit cut
// shorter) keeps its item offset, so that it goes to the piece that shows it now.
QSAVTextPlace QSAVTextPlace::At(QSAVField& field, std::int32_t fieldOffset, QSAVPlaceSide side)
{
    auto* text = dynamic_cast<QSAVTextField*>(&field);
    if (!text)
        return {};
    const std::int32_t own = std::max(fieldOffset - text->GetSearchTextStart(), 0);
    const std::int32_t at = std::clamp(text->GetPieceRange().start + own, 0, field.GetHandle().GetTextLength());
    return {field.GetHandle().GetUniqueID(), at, side, field.GetSelectableID()};
}

QSAVTextPlace QSAVTextPlace::InParagraph(const QSAVField& field, std::int32_t itemOffset, QSAVPlaceSide side)
{
    return {field.GetHandle().GetUniqueID(), itemOffset, side, -1};
}

QSAVTextPlace QSAVTextPlace::AtParagraphEnd(QSAVField& field)
{
    return {field.GetHandle().GetUniqueID(), field.GetHandle().GetTextLength(), QSAVPlaceSide::LineStart,
            field.GetLastPiece()->GetSelectableID()};
}

// The pieces that hold an offset follow one another: several only at a page
// break (or where an edit left empty pieces before the next layout). The
// end of a line is the first of them, the start of the next the last.
QSAVPiecePlace QSAVTextPlace::Resolve(const QSAVDocumentContainer& container) const
{
    if (!IsValid())
        return {};
    QSAVField* taken = container.FindFieldBySelectableId(selectableID);
    if (taken && !taken->IsPartial() && taken->GetHandle().GetUniqueID() == itemID)
        return {taken, OffsetIn(*taken, itemOffset)};
    QSAVField* first = container.FindFirstPieceOfItem(itemID);
    if (!first)
        return {};
    const std::int32_t at = std::clamp(itemOffset, 0, first->GetHandle().GetTextLength());
    QSAVField* found = nullptr;
    for (QSAVField* piece = first; piece; piece = piece->GetNextPiece()) {
        if (!Holds(*piece, at)) {
            if (found)
                break;
            continue;
        }
        found = piece;
        if (side == QSAVPlaceSide::LineEnd)
            break;
    }
    if (!found)
        found = first;
    return {found, OffsetIn(*found, at)};
}

QSAVParagraphRange QSAVParagraphRange::Between(const QSAVField& field, std::int32_t anchorAt, std::int32_t movingAt)
{
    const QSAVPlaceSide side = anchorAt == movingAt ? QSAVPlaceSide::LineEnd : QSAVPlaceSide::LineStart;
    return {QSAVTextPlace::InParagraph(field, anchorAt, side), QSAVTextPlace::InParagraph(field, movingAt, side)};
}

QSGenericRange<int> QSAVParagraphRange::GetItemRange() const
{
    return {GetStart().itemOffset, GetEnd().itemOffset};
}

QSAVTextField* QSAVParagraphRange::FindFirstPiece(const QSAVDocumentContainer& container) const
{
    return dynamic_cast<QSAVTextField*>(container.FindFirstPieceOfItem(GetItemID()));
}
