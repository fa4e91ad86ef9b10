// The selection of one area of an editing window (body, detailed header, page header and footer), over several fields.
#include "QSAVSelectionContext.h"

#include "QSAVField.h"
#include "QSRangeSpec.h"

void QSAVSelectionContext::PlaceCaretAtStart(QSAVField* field)
{
    if (field)
        SelectRangeInField(field, QSRangeSpec(field->GetRangeOf(kAVRangeTextStart)));
}
