// The editing window's layout commands: switching and rebuilding the layout, and the page break before a paragraph.
#include "QSAVWindow.h"

#include "QSAVDataItemHandle.h"
#include "QSAVDocument.h"
#include "QSAVDocumentContainer.h"
#include "QSAVField.h"
#include "QSAVParagraphFormatApplier.h"
#include "QSAVParagraphFormatQuery.h"
#include "QSAVSingleTextFieldSelectionContext.h"
#include "QSAVUndoGroupScope.h"
#include "QSAVUndoObject.h"
#include "QSParagraphDesc.h"
#include "QSRangeSpec.h"

void QSAVWindow::SetFormatByName(const std::string& name)
{
    if (name == GetCurrentFormatName())
        return;
    BeginUpdate();
    mContainer->SetFormatName(name);
    ResetAfterFormatSwitch();
    EndUpdate();
}

void QSAVWindow::ResetAfterFormatSwitch()
{
    mFocusMgr.DiscardFocus();
    mContainer->RebuildAfterFormatSwitch();
    if (!mContainer->GetFirstField()) {
        mContainer->AddFirstBodyItem();
        SelectStartOfFirstField();
    }
    ActivateSelectionContext(*mBodyContext, true);
    if (!mFocusMgr.GetFocusObject() && mContainer->GetFirstField()) {
        SelectStartOfFirstField();
        mContainer->GetFirstField()->TakeFocus(mFocusMgr, true);
    }
    InvalidateFont();
}

// The caret goes back to the paragraph it was in, at the old end of the
// selection; a paragraph the new layout hides leaves it at the start.
QSAVWindow::HeldCaret QSAVWindow::CaretToKeep() const
{
    QSAVField* last = mBodyContext->GetLastSelectedField();
    if (!last)
        return {};
    return {last->GetHandle(), last->ResolveRange(QSSelectionRangeSpec()).end};
}

void QSAVWindow::ReleaseFields()
{
    if (!mHeldCaret)
        mHeldCaret = CaretToKeep();
    mFocusMgr.ClearFocus();
    mContainer->DeleteAllPages();
}

void QSAVWindow::RebuildFields()
{
    BeginUpdate();
    const HeldCaret caret = mHeldCaret ? *mHeldCaret : CaretToKeep();
    mHeldCaret.reset();
    const QSAVDataItemHandle& handle = caret.paragraph;
    const std::int32_t offset = caret.offset;
    mFocusMgr.DiscardFocus();
    BeginUpdate();
    mContainer->RebuildFields();
    if (QSAVField* first = mContainer->GetFirstField()) {
        SelectStartOfFirstField();
        first->TakeFocus(mFocusMgr, true);
    }
    EndUpdate();
    QSAVField* again = handle.IsValid() ? mContainer->FindFieldForItem(handle) : nullptr;
    if (again)
        mBodyContext->SelectRangeInField(again, QSRangeSpec(offset, offset));
    ActivateSelectionContext(*mBodyContext, true);
    if (!mFocusMgr.GetFocusObject() && mContainer->GetFirstField()) {
        SelectStartOfFirstField();
        mContainer->GetFirstField()->TakeFocus(mFocusMgr, true);
    }
    InvalidateFont();
    EndUpdate();
}

// A page break belongs to one paragraph: a selection of several is first
// collapsed to the start of its first paragraph.
void QSAVWindow::TogglePageBreak()
{
    QSAVField* field = FocusedField();
    if (!field || FocusedContext() != mBodyContext.get())
        return;
    const bool breakBefore = !EffectiveParagraphDesc(*field).GetNewPage();
    if (mBodyContext->HasSeveralRanges()) {
        if (QSAVField* first = mBodyContext->GetFirstSelectedField()) {
            const std::int32_t start = first->GetRangeOf(kAVRangeTextStart).start;
            mBodyContext->SelectRangeInField(first, QSRangeSpec(start, start));
            first->TakeFocus(mFocusMgr, false);
        }
    }
    QSAVUndoGroupScope group(*this, kAVUndoPageBreak);
    QSAVParagraphFormatApplier(*mBodyContext, &mFocusMgr).Apply(QSParagraphDesc::MakeWithNewPage(breakBefore));
    InvalidateFont();
}
