// The editing window's command queries and updates, and the layout, alignment, case and embed commands the view routes to it.
#include "QSAVWindow.h"

#include "QSAVBodyTextFieldRules.h"
#include "QSAVConstants.h"
#include "QSAVDocument.h"
#include "QSAVDocumentContainer.h"
#include "QSAVElementList.h"
#include "QSAVField.h"
#include "QSAVFieldRulesMgr.h"
#include "QSAVFocusable.h"
#include "QSAVFormat.h"
#include "QSAVHeaderFooterField.h"
#include "QSAVInserter.h"
#include "QSAVPage.h"
#include "QSAVParagraphFormatApplier.h"
#include "QSAVParagraphFormatQuery.h"
#include "QSAVSceneShotToggleCommandImp.h"
#include "QSAVScrapClipboard.h"
#include "QSAVSingleTextField.h"
#include "QSAVSingleTextFieldSelectionContext.h"
#include "QSAVTextField.h"
#include "QSAVUndoGroupScope.h"
#include "QSAVUndoObject.h"
#include "QSCommand.h"
#include "QSParagraphDesc.h"
#include "QSRangeSpec.h"
#include "QSWaitCursor.h"

namespace {

// The layouts' places in the document's list of formats.
constexpr std::size_t kAVLayoutIndex = 0;
constexpr std::size_t kRadioLayoutIndex = 1;
// Index 2 is passed over, so no layout command here reaches the format at that place. These
// numbers depend on the order in which the document lists its formats.
constexpr std::size_t kLinearLayoutIndex = 3;

// A null document and an index past the end both give an empty name, which the callers read as "no
// such layout". With three formats, index 3 fails the test 3 < 3, so the linear layout has no
// name.
std::string FormatNameAt(QSAVDocument* document, std::size_t index)
{
    if (!document)
        return "";
    const std::vector<QSAVFormat*> formats = document->GetFormats();
    return index < formats.size() ? formats[index]->GetName() : "";
}

} // namespace

// ---- element and scene queries

void QSAVWindow::UpdateInsertElementCommand(const QSCommandUIObject& command, const std::string& element,
                                            bool newScene) const
{
    // A new scene needs the video element shown as well as the element asked for, so hiding video
    // turns off only the variants that start a scene.
    command.Enable(IsElementEnabled(element) && (!newScene || IsElementEnabled(kAVElementVideo)));
}

void QSAVWindow::UpdateReformatCommand(const QSCommandUIObject& command, const std::string& element) const
{
    command.Enable(IsElementEnabled(element));
}

void QSAVWindow::UpdateSceneCommand(const QSCommandUIObject& command) const
{
    QSAVField* field = FocusedField();
    // InsertScene starts a scene with a paragraph of the video element, so the command stays off
    // while that element has no body rules or hidden ones.
    command.Enable(field && field->IsBodyField() && HasShownBodyRules(kAVElementVideo));
}

void QSAVWindow::UpdateJoinScenesCommand(const QSCommandUIObject& command) const
{
    QSAVField* field = FocusedField();
    command.Enable(field && field->CanJoinWithPreviousScene() && HasShownBodyRules(kAVElementVideo));
}

bool QSAVWindow::CanToggleSceneShot() const
{
    QSAVField* field = FocusedField();
    return field && field->CanStartScene();
}

bool QSAVWindow::IsFocusedSceneStart() const
{
    QSAVField* field = FocusedField();
    return field && field->IsSceneStart();
}

void QSAVWindow::ToggleSceneShot()
{
    QSAVField* field = FocusedField();
    if (!field)
        return;
    QSCommand(new QSAVSceneShotToggleCommandImp(field)).Execute();
    // RefreshCurrentFont answers from its stored font while mFontValid is set, so each edit here
    // ends by invalidating it.
    InvalidateFont();
}

std::string QSAVWindow::GetPageStatusText() const
{
    QSAVField* field = FocusedField();
    const QSAVPage* page = field ? field->FindEnclosingPage() : nullptr;
    // "0" stands for no page: either no field has the focus or the focused field lies on none.
    return page ? page->GetPageNumberText() : "0";
}

QSAVElementList QSAVWindow::GetVisibleElements() const
{
    QSAVElementList visible;
    if (!mDocument)
        return visible;
    const QSAVElementList all = mDocument->GetElementList();
    const auto& elements = all.GetElements();
    // The walk runs from the end, so elements are added in the reverse of the document's order.
    // From A, B, C with B hidden, C is added first and then A.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        if (HasShownBodyRules(it->GetElementID()))
            visible.AddElement(*it);
    }
    return visible;
}

// ---- clipboard updates

void QSAVWindow::UpdatePasteCommand(const QSCommandUIObject& command) const { command.Enable(ClipboardHasScrap()); }

void QSAVWindow::UpdateSelectionCommand(const QSCommandUIObject& command) const
{
    // A bare caret has a focus object but selects nothing, so both tests are needed.
    command.Enable(mFocusMgr.GetFocusObject() && !IsSelectionCollapsed());
}

// ---- layouts

void QSAVWindow::SetAVLayout() { SetLayoutAt(kAVLayoutIndex); }

void QSAVWindow::SetRadioLayout() { SetLayoutAt(kRadioLayoutIndex); }

void QSAVWindow::SetLinearLayout() { SetLayoutAt(kLinearLayoutIndex); }

void QSAVWindow::SetLayoutAt(std::size_t index)
{
    const std::string name = FormatNameAt(mDocument, index);
    // A missing format leaves the present layout as it is.
    if (!name.empty())
        SetFormatByName(name);
}

void QSAVWindow::UpdateLayoutCommand(const QSCommandUIObject& command, std::size_t index) const
{
    const std::string name = FormatNameAt(mDocument, index);
    // The empty test keeps a missing layout from showing as chosen when the current format name is
    // empty too.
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

// ---- paragraph and character formatting

void QSAVWindow::SetAlignment(std::int32_t alignment)
{
    QSAVTextFieldSelectionContext* context = FocusedContext();
    if (!context || !dynamic_cast<QSAVTextField*>(FocusedField()))
        return;
    // Opened only after the checks, so a refused command starts no undo group.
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
    // Page breaks apply to body text only: a focus in another context, or none, turns the command
    // off and clears its check mark.
    if (!context || context != mBodyContext.get()) {
        command.Enable(false);
        command.SetCheck(false);
        return;
    }
    // Enabled before the query runs, so whatever the query sets on the command stands.
    command.Enable(true);
    QSAVParagraphFormatQuery(*context).UpdateCommand(command, QSParagraphDesc::MakeWithNewPage(true));
}

// Not const, because asking for the current font may first compute and store it. Without a focus
// object the command is left untouched.
void QSAVWindow::UpdateStyleCommand(std::uint32_t bits, const QSCommandUIObject& command)
{
    if (!mFocusMgr.GetFocusObject())
        return;
    const QSFontDesc& font = RefreshCurrentFont();
    // A style counts as valid only where the selected ranges agree on it. For bit 1, styles 1 and
    // 0 differ, so MergeInto clears the bit from the valid styles and a mixed selection shows no
    // check mark.
    command.SetCheck((font.GetValidStyles() & bits) == bits && (font.GetStyle() & bits) != 0);
}

void QSAVWindow::ChangeCase(std::int32_t mode)
{
    QSAVTextFieldSelectionContext* context = FocusedContext();
    if (!context)
        return;
    QSWaitCursor wait;
    // Taken before the focus is cleared, and the loop below walks this held list.
    const QSAVSelectionList selection = context->GetSelection();
    {
        QSAVUndoGroupScope group(*this, kAVUndoChangeCase);
        mFocusMgr.ClearFocus();
        QSAVField* first = nullptr;
        for (const QSAVSelectionRange& range : selection) {
            auto* field = dynamic_cast<QSAVTextField*>(context->FindField(range.selectableID));
            if (!field)
                continue;
            // The held list only says which fields to visit; the range to change is resolved by
            // the field itself from a default spec, as InsertScene does for its caret.
            field->ChangeCase(mode, field->ResolveRange(QSSelectionRangeSpec()));
            if (!first)
                first = field;
        }
        // Repagination runs once, from the first field changed, rather than after each one. A
        // selection without text fields skips it.
        if (first)
            first->RepaginateFrom(kAVRepaginateAfterEdit);
        // Done while the undo group is still open, so that the group closes with the selection
        // back in place for Redo to restore.
        ActivateSelectionContext(*context, true);
    }
    InvalidateRect(GetBounds(), false);
    InvalidateFont();
}

// ---- page header and footer

void QSAVWindow::UpdateHeaderFooterInsertCommand(const QSCommandUIObject& command) const
{
    // InsertStaticDate works on the header and footer context, so the command needs the focus in
    // one of those fields.
    command.Enable(dynamic_cast<QSAVHeaderFooterField*>(FocusedField()) != nullptr);
}

void QSAVWindow::InsertEmbed(const std::string& kind)
{
    QSAVUndoGroupScope group(*this, kAVUndoInsert);
    QSAVInserter(*mContainer).InsertEmbed(kind);
    InvalidateFont();
}

void QSAVWindow::InsertStaticDate()
{
    QSAVUndoGroupScope group(*this, kAVUndoInsert);
    // Both the container and the header and footer context must exist by now, as neither pointer
    // is tested here.
    QSAVInserter(*mContainer).InsertStaticDate(*mHeaderFooterContext);
    InvalidateFont();
}
