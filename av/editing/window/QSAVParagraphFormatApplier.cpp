// Applies a paragraph-format command (an alignment, the page break) to every selected paragraph.
#include "QSAVParagraphFormatApplier.h"

#include "QSAVDocumentContainer.h"
#include "QSAVField.h"
#include "QSAVFocusMgr.h"
#include "QSAVFocusable.h"
#include "QSAVTextFieldSelectionContext.h"

QSParagraphDesc MergeValidAttributes(const QSParagraphDesc& probe, QSParagraphDesc target)
{
    if (probe.IsStyleSheetIDValid())
        target.SetStyleSheetID(probe.GetStyleSheetID());
    if (probe.IsFirstIndentValid())
        target.SetFirstIndent(probe.GetFirstIndent());
    if (probe.IsLeftIndentValid())
        target.SetLeftIndent(probe.GetLeftIndent());
    if (probe.IsRightIndentValid())
        target.SetRightIndent(probe.GetRightIndent());
    if (probe.IsSpaceBeforeValid())
        target.SetSpaceBefore(probe.GetSpaceBefore());
    if (probe.IsSpacingValid())
        target.SetSpacing(probe.GetSpacing());
    if (probe.IsPageBreakValid())
        target.SetNewPage(probe.GetNewPage());
    if (probe.IsAlignmentValid())
        target.SetAlignment(probe.GetAlignment());
    return target;
}

void QSAVParagraphFormatApplier::Apply(const QSParagraphDesc& probe)
{
    QSAVField* first = nullptr;
    for (const QSAVSelectionRange& range : mContext.GetSelection()) {
        QSAVField* field = mContext.FindField(range.selectableID);
        if (!field)
            continue;
        if (!first)
            first = field;
        QSAVDataItemHandle item = field->GetHandle();
        item.SetParagraphDesc(MergeValidAttributes(probe, item.GetParagraphDesc()));
        field->InvalidateLayout(true);
    }
    if (!first)
        return;
    // Repagination may rebuild pieces: the last field is looked up afterwards.
    first->RepaginateFrom(kAVRepaginateFormatApplied);
    // A focused paragraph's text was loaded before the change: it is loaded again, or the next
    // key (or the focus leaving) would store the old settings back into the item.
    QSAVFocusable* focus = mFocusMgr ? mFocusMgr->GetFocusObject() : nullptr;
    if (focus && focus->GetField() && mContext.ContainsField(*focus->GetField()))
        focus->GainFocus(false);
    QSAVField* last = mContext.GetLastSelectedField();
    if (last && mFocusMgr)
        last->TakeFocus(*mFocusMgr, true);
}
