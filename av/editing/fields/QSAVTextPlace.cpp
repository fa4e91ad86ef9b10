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

QSAVPlaceSide QSAVTextPlace::SideOf(QSAVPlaceCause cause, bool endsPieceThatGoesOn)
{
    switch (cause) {
    case QSAVPlaceCause::Caret:
    case QSAVPlaceCause::PastLineEnd:
        return QSAVPlaceSide::LineEnd;
    case QSAVPlaceCause::OnPiece:
        return endsPieceThatGoesOn ? QSAVPlaceSide::LineEnd : QSAVPlaceSide::LineStart;
    default:
        return QSAVPlaceSide::LineStart;
    }
}

// An offset past the piece's end (a piece that a repagination or an edit cut
// shorter) keeps its item offset, so that it goes to the piece that shows it now.
QSAVTextPlace QSAVTextPlace::At(QSAVField& field, std::int32_t fieldOffset, QSAVPlaceCause cause)
{
    auto* text = dynamic_cast<QSAVTextField*>(&field);
    if (!text)
        return {};
    const QSGenericRange<int> piece = text->GetPieceRange();
    const std::int32_t own = std::max(fieldOffset - text->GetSearchTextStart(), 0);
    const std::int32_t at = std::clamp(piece.start + own, 0, field.GetHandle().GetTextLength());
    return {field.GetHandle().GetUniqueID(), at, SideOf(cause, field.GetNextPiece() && at >= piece.end),
            field.GetSelectableID()};
}

QSAVTextPlace QSAVTextPlace::InParagraph(const QSAVField& field, std::int32_t itemOffset, QSAVPlaceCause cause)
{
    return {field.GetHandle().GetUniqueID(), itemOffset, SideOf(cause), -1};
}

QSAVTextPlace QSAVTextPlace::AtParagraphEnd(QSAVField& field)
{
    return {field.GetHandle().GetUniqueID(), field.GetHandle().GetTextLength(), SideOf(QSAVPlaceCause::Moved),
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
    const QSAVPlaceCause cause = anchorAt == movingAt ? QSAVPlaceCause::Caret : QSAVPlaceCause::Moved;
    return {QSAVTextPlace::InParagraph(field, anchorAt, cause), QSAVTextPlace::InParagraph(field, movingAt, cause)};
}

QSGenericRange<int> QSAVParagraphRange::GetItemRange() const
{
    return {GetStart().itemOffset, GetEnd().itemOffset};
}

QSAVTextField* QSAVParagraphRange::FindFirstPiece(const QSAVDocumentContainer& container) const
{
    return dynamic_cast<QSAVTextField*>(container.FindFirstPieceOfItem(GetItemID()));
}
