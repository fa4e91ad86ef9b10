// Whether a point on a body field's frame is the blank beside a paragraph of another column that the field's row goes on with.
#include "QSAVBlankBesideRow.h"

#include "QSAVField.h"

#include <cstdint>

// The row goes on with the fields after this one in the chain up to the next
// one in its own column (its own next piece, or the next shot).
bool IsInBlankBesideRow(QSAVField& field, const QSPoint& point)
{
    if (!field.IsBodyField())
        return false;
    const QSRect frame = field.GetDocumentBounds();
    const std::int64_t textBottom = std::int64_t{frame.top} + frame.height - field.GetSpaceAfter();
    if (point.y < textBottom || std::int64_t{point.y} >= std::int64_t{frame.top} + frame.height)
        return false;
    for (QSAVField* next = field.GetNextField(); next && next->IsBodyField(); next = next->GetNextField()) {
        if (field.IsInColumnOf(*next))
            return false;
        const QSRect beside = next->GetDocumentBounds();
        if (beside.top <= point.y && std::int64_t{point.y} < std::int64_t{beside.top} + beside.height)
            return true;
    }
    return false;
}
