// The editing window's layout and paragraph commands: switching and rebuilding the layout, alignment and the page break before a paragraph, and the page shown in the status bar.
#include "QSAVWindow.h"

#include "QSAVClosableUndoInterface.h"
#include "QSAVDataItemHandle.h"
#include "QSAVDocument.h"
#include "QSAVDocumentContainer.h"
#include "QSAVField.h"
#include "QSAVFormat.h"
#include "QSAVPage.h"
#include "QSAVParagraphFormatApplier.h"
#include "QSAVParagraphFormatQuery.h"
#include "QSAVSingleTextFieldSelectionContext.h"
#include "QSAVTextField.h"
#include "QSAVTextFieldSelectionContext.h"
#include "QSAVUndoGroupScope.h"
#include "QSAVUndoObject.h"
#include "QSCommand.h"
#include "QSParagraphDesc.h"
#include "QSRangeSpec.h"

namespace {

// The layouts' places in the document's list of formats.
constexpr std::size_t kAVLayoutIndex = 0;
constexpr std::size_t kRadioLayoutIndex = 1;
constexpr std::size_t kLinearLayoutIndex = 3;

std::string FormatNameAt(QSAVDocument* document, std::size_t index)
{
    if (!document)
        return "";
    const std::vector<QSAVFormat*> formats = document->GetFormats();
    return index < formats.size() ? formats[index]->GetName() : "";
}

} // namespace

void QSAVWindow::SetFormatByName(const std::string& name)
{
    if (name == GetCurrentFormatName())
        return;
    BeginUpdate();
    {
        // A layout that shows none of the script's paragraphs (Radio over a
        // script of scene headings) adds a first one of its own element: a
        // change of the script like any other, taken back by Undo. A switch
        // that adds nothing leaves no step.
        QSAVUndoGroupScope group(*this, kAVUndoInsert);
        mContainer->SetFormatName(name);
        ResetAfterFormatSwitch();
        AddFirstParagraphWhereNoneShown();
    }
    EndUpdate();
}

// Also how the view shows a document it opens: a script whose paragraphs
// the layout hides is shown without one (see AddFirstParagraphWhereNoneShown).
void QSAVWindow::ResetAfterFormatSwitch()
{
    mFocusMgr.DiscardFocus();
    mContainer->RebuildAfterFormatSwitch();
    ActivateSelectionContext(*mBodyContext, true);
    if (!mFocusMgr.GetFocusObject() && mContainer->GetFirstField()) {
        SelectStartOfFirstField();
        mContainer->GetFirstField()->TakeFocus(mFocusMgr, true);
    }
    InvalidateFont();
}

bool QSAVWindow::ShowsNoParagraph() const { return mContainer && mContainer->ShowsNoParagraph(); }

void QSAVWindow::CloseUndoMerging()
{
    if (auto* record = mDocument ? dynamic_cast<QSAVClosableUndoInterface*>(mDocument->GetTopUndoObject()) : nullptr)
        record->CloseMerging();
}

bool QSAVWindow::AddFirstParagraphWhereNoneShown()
{
    if (!ShowsNoParagraph())
        return false;
    // The pages and every field are made anew, those of a page header too.
    mFocusMgr.ClearFocus();
    BeginUpdate();
    const bool added = mContainer->AddFirstBodyItem() != nullptr;
    if (added) {
        SelectStartOfFirstField();
        ActivateSelectionContext(*mBodyContext, true);
    }
    InvalidateFont();
    EndUpdate();
    return added;
}

// The caret goes back to the paragraph it was in, at the old end of the
// selection; a paragraph the new layout hides leaves it at the start.
QSAVTextPlace QSAVWindow::CaretToKeep() const
{
    QSAVField* last = mBodyContext->GetLastSelectedField();
    if (!last)
        return {};
    return QSAVTextPlace::At(*last, last->ResolveRange(QSSelectionRangeSpec()).end);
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
    // A format change undone or redone reads the format's areas anew: the
    // new ones must keep each other stacked as the old ones did (their
    // sizes and columns are the stored ones, kept as they are).
    JoinSpecColleagues();
    BeginUpdate();
    const QSAVTextPlace caret = mHeldCaret ? *mHeldCaret : CaretToKeep();
    mHeldCaret.reset();
    mFocusMgr.DiscardFocus();
    BeginUpdate();
    mContainer->RebuildFields();
    if (QSAVField* first = mContainer->GetFirstField()) {
        SelectStartOfFirstField();
        first->TakeFocus(mFocusMgr, true);
    }
    EndUpdate();
    mBodyContext->PlaceCaret(caret);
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

void QSAVWindow::SetAVLayout() { SetLayoutAt(kAVLayoutIndex); }

void QSAVWindow::SetRadioLayout() { SetLayoutAt(kRadioLayoutIndex); }

void QSAVWindow::SetLinearLayout() { SetLayoutAt(kLinearLayoutIndex); }

void QSAVWindow::SetLayoutAt(std::size_t index)
{
    const std::string name = FormatNameAt(mDocument, index);
    if (!name.empty())
        SetFormatByName(name);
}

void QSAVWindow::UpdateLayoutCommand(const QSCommandUIObject& command, std::size_t index) const
{
    const std::string name = FormatNameAt(mDocument, index);
    command.SetRadio(!name.empty() && name == GetCurrentFormatName());
}

void QSAVWindow::UpdateAVLayoutCommand(const QSCommandUIObject& command) const
{
    UpdateLayoutCommand(command, kAVLayoutIndex);
}

void QSAVWindow::UpdateRadioLayoutCommand(const QSCommandUIObject& command) const
{
    UpdateLayoutCommand(command, kRadioLayoutIndex);
}

void QSAVWindow::UpdateLinearLayoutCommand(const QSCommandUIObject& command) const
{
    UpdateLayoutCommand(command, kLinearLayoutIndex);
}

void QSAVWindow::SetAlignment(std::int32_t alignment)
{
    QSAVTextFieldSelectionContext* context = FocusedContext();
    if (!context || !dynamic_cast<QSAVTextField*>(FocusedField()))
        return;
    QSAVUndoGroupScope group(*this, kAVUndoAlignment);
    QSAVParagraphFormatApplier(*context, &mFocusMgr).Apply(QSParagraphDesc::MakeWithAlignment(alignment));
    InvalidateFont();
}

void QSAVWindow::UpdateAlignmentCommand(const QSCommandUIObject& command, std::int32_t alignment) const
{
    if (QSAVTextFieldSelectionContext* context = FocusedContext())
        QSAVParagraphFormatQuery(*context).UpdateCommand(command, QSParagraphDesc::MakeWithAlignment(alignment));
}

void QSAVWindow::UpdatePageBreakCommand(const QSCommandUIObject& command) const
{
    QSAVTextFieldSelectionContext* context = FocusedContext();
    if (!context || context != mBodyContext.get()) {
        command.Enable(false);
        command.SetCheck(false);
        return;
    }
    command.Enable(true);
    QSAVParagraphFormatQuery(*context).UpdateCommand(command, QSParagraphDesc::MakeWithNewPage(true));
}

std::string QSAVWindow::GetPageStatusText() const
{
    QSAVField* field = FocusedField();
    const QSAVPage* page = field ? field->FindEnclosingPage() : nullptr;
    return page ? page->GetPageNumberText() : "0";
}
