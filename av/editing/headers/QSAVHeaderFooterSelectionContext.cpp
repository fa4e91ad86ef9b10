// The selection of the page header and footer fields of an editing window: one range in one field at a time.
#include "QSAVHeaderFooterSelectionContext.h"

#include "QSAVField.h"
#include "QSAVFocusable.h"
#include "QSAVScrapText.h"

#include <algorithm>

QSAVHeaderFooterSelectionContext::~QSAVHeaderFooterSelectionContext() = default;

std::unique_ptr<QSAVScrapText> QSAVHeaderFooterSelectionContext::CreateScrap() const
{
    std::unique_ptr<QSAVScrapText> scrap = QSAVTextFieldSelectionContext::CreateScrap();
    // The base class's scrap can be null; that null goes back to the caller as it is.
    if (scrap)
        scrap->SetPasteMode(false);
    return scrap;
}

void QSAVHeaderFooterSelectionContext::TrackMouse(QSMouseEvent& event)
{
    if (QSAVFocusable* focus = GetFocusObject())
        focus->TrackMouse(event);
}

void QSAVHeaderFooterSelectionContext::ExtendSelectionToOffset(QSAVField* field, std::int32_t offset)
{
    // Without a field the selection stays as it was.
    if (!field)
        return;
    const std::int32_t id = field->GetSelectableID();
    const QSAVSelectionList current = GetSelection();
    QSAVSelectionList list;
    if (current.GetAnchor().selectableID == id) {
        const std::int32_t anchor = current.GetAnchor().range.start;
        list = QSAVSelectionList(id, current.GetAnchor().range);
        // Only the start of the anchor's range counts, and min and max keep the range ascending
        // when the offset lies before it: start 8 with offset 3 gives 3 to 8, with offset 12 gives
        // 8 to 12.
        list.AddRange({id, QSGenericRange<int>(std::min(anchor, offset), std::max(anchor, offset))});
    } else {
        // SelectPastedText gets here after a drop into a field outside the selection, passing just
        // the range's end.
        list = QSAVSelectionList(id, QSGenericRange<int>(offset, offset));
        list.AddRange({id, QSGenericRange<int>(offset, offset)});
    }
    SetSelection(list);
}
