// A place in the stored text of a paragraph, which outlives the pieces that show it.
#include "QSAVTextPlace.h"

#include "QSAVDocumentContainer.h"
#include "QSAVField.h"
#include "QSAVTextField.h"

#include <algorithm>

namespace {

bool Shows(const QSAVField& field, std::int32_t itemOffset)
{
    if (!field.IsPartial())
        return true;
    const QSGenericRange<int> range = field.GetHandle().GetRange();
    return range.start <= itemOffset && itemOffset <= range.end;
}

} // namespace

QSAVTextPlace QSAVTextPlace::At(QSAVField& field, std::int32_t fieldOffset)
{
    auto* text = dynamic_cast<QSAVTextField*>(&field);
    if (!text)
        return {};
    return {field.GetHandle().GetUniqueID(), text->ToItemOffset(fieldOffset), field.GetSelectableID()};
}

QSAVTextPlace QSAVTextPlace::AtParagraphEnd(QSAVField& field)
{
    return {field.GetHandle().GetUniqueID(), field.GetHandle().GetTextLength(), field.GetLastPiece()->GetSelectableID()};
}

QSAVField* QSAVTextPlace::FindField(const QSAVDocumentContainer& container) const
{
    if (!IsValid())
        return nullptr;
    QSAVField* taken = container.FindFieldBySelectableId(selectableID);
    if (taken && taken->GetHandle().GetUniqueID() == itemID &&
        Shows(*taken, std::clamp(itemOffset, 0, taken->GetHandle().GetTextLength())))
        return taken;
    QSAVField* first = container.FindFirstPieceOfItem(itemID);
    if (!first)
        return nullptr;
    return first->GetPieceAtOffset(std::clamp(itemOffset, 0, first->GetHandle().GetTextLength()));
}

std::int32_t QSAVTextPlace::FieldOffsetIn(QSAVField& field) const
{
    auto* text = dynamic_cast<QSAVTextField*>(&field);
    return text ? text->FromItemOffset(itemOffset) : 0;
}
