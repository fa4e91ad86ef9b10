// The editing window's element and scene commands: inserting elements and scenes, joining scenes, turning a shot into a scene, reformatting paragraphs, and inserting into a page header or footer.
#include "QSAVWindow.h"

#include "QSAVBodyTextFieldRules.h"
#include "QSAVConstants.h"
#include "QSAVDataItemHandle.h"
#include "QSAVDocument.h"
#include "QSAVDocumentContainer.h"
#include "QSAVElementList.h"
#include "QSAVField.h"
#include "QSAVFieldChain.h"
#include "QSAVFieldRulesMgr.h"
#include "QSAVFocusable.h"
#include "QSAVHeaderFooterField.h"
#include "QSAVInserter.h"
#include "QSAVSceneShotToggleCommandImp.h"
#include "QSAVSingleTextField.h"
#include "QSAVSingleTextFieldSelectionContext.h"
#include "QSAVUndoGroupScope.h"
#include "QSAVUndoObject.h"
#include "QSCommand.h"
#include "QSRangeSpec.h"

#include <algorithm>
#include <vector>

QSAVField* QSAVWindow::FocusedField() const { return mFocusMgr.GetFocusedField(); }

bool QSAVWindow::HasShownBodyRules(const std::string& element) const
{
    QSAVFieldRulesMgr* rules = mContainer ? mContainer->GetFieldRulesMgr() : nullptr;
    auto* body = rules ? dynamic_cast<QSAVBodyTextFieldRules*>(rules->FindRulesForElement(element)) : nullptr;
    return body && !body->IsHidden();
}

bool QSAVWindow::IsElementEnabled(const std::string& element) const
{
    return dynamic_cast<QSAVSingleTextField*>(FocusedField()) && HasShownBodyRules(element);
}

void QSAVWindow::InsertElement(const std::string& element, bool newScene)
{
    QSAVField* made = nullptr;
    {
        QSAVUndoGroupScope group(*this, kAVUndoInsert);
        QSAVField* after = mBodyContext->GetFirstSelectedField();
        made = QSAVInserter(*mContainer).InsertParagraph(element, after, newScene ? 1 : 0, "");
        if (made)
            made->TakeFocus(mFocusMgr, true);
    }
    if (made && newScene && element == kAVElementVideo)
        made->RepaginateFrom(kAVRepaginateAfterEdit);
    InvalidateFont();
}

void QSAVWindow::InsertScene()
{
    auto* field = dynamic_cast<QSAVSingleTextField*>(FocusedField());
    if (!field)
        return;
    // Where the caret stands in the paragraph's stored text: at its start the
    // scene goes before the paragraph, elsewhere between its two halves. The
    // split lays the script out again, which makes the later pieces of a
    // paragraph anew (the focused one among them): only the paragraph's
    // first piece, which stays, is used after it.
    const std::int32_t shownCaret = field->ResolveRange(QSSelectionRangeSpec()).end;
    const std::int32_t caret = field->ToItemOffset(shownCaret);
    QSAVUndoGroupScope group(*this, kAVUndoInsert);
    mFocusMgr.ClearFocus();
    QSAVField* first = field->GetFirstPiece();
    if (caret > 0)
        field->SplitAt(shownCaret);
    QSAVField* after = caret > 0 ? first : first->GetPreviousField();
    if (QSAVField* made = QSAVInserter(*mContainer).InsertParagraph(kAVElementVideo, after, 1, ""))
        made->TakeFocus(mFocusMgr, false);
    InvalidateFont();
}

void QSAVWindow::JoinScenes()
{
    QSAVField* start = FocusedField();
    while (start && !start->IsSceneStart())
        start = start->GetPreviousParagraphField();
    QSAVField* previous = start ? start->FindPreviousSameElement() : nullptr;
    if (!previous)
        return;
    QSAVUndoGroupScope group(*this, kAVUndoJoinScenes);
    mFocusMgr.ClearFocus();
    // The previous scene's paragraph may run over a page break: its later
    // pieces are made anew by the repagination, its first piece stays.
    QSAVField* first = previous->GetFirstPiece();
    if (previous->AppendParagraph(start)) {
        start->DeleteWithItem();
        first->RepaginateFrom(kAVRepaginateAfterEdit);
        const std::vector<QSAVField*> pieces = CollectParagraphPieces(first);
        QSAVField* last = pieces.empty() ? first : pieces.back();
        const std::int32_t end = last->GetRangeOf(kAVRangeTextEnd).end;
        if (QSAVSelectionContext* context = last->GetSelectionContext())
            context->SelectRangeInField(last, QSRangeSpec(end, end));
        last->TakeFocus(mFocusMgr, false);
    }
    InvalidateFont();
}

void QSAVWindow::SelectScene()
{
    if (QSAVField* field = FocusedField())
        mBodyContext->SelectSceneOfField(field);
    InvalidateFont();
}

// The step closes once the selection is where the command leaves it: that
// is the selection its Redo restores. A group closed while the focus was
// cleared would record none, and Redo would leave no field to type in.
void QSAVWindow::ReformatSelection(const std::string& element, bool selectNext, bool sceneStart)
{
    // The paragraphs are noted first: each new field is laid out at once,
    // which may make the later pieces of the paragraphs after it anew.
    std::vector<std::int32_t> paragraphs;
    for (const QSAVSelectionRange& range : mBodyContext->GetSelection()) {
        if (QSAVField* field = mBodyContext->FindField(range.selectableID)) {
            const std::int32_t id = field->GetHandle().GetUniqueID();
            if (std::find(paragraphs.begin(), paragraphs.end(), id) == paragraphs.end())
                paragraphs.push_back(id);
        }
    }
    QSAVDataItemHandle first;
    QSAVDataItemHandle last;
    QSAVUndoGroupScope group(*this, kAVUndoChangeElement);
    mFocusMgr.ClearFocus();
    for (const std::int32_t id : paragraphs) {
        QSAVField* field = mContainer->FindFirstPieceOfItem(id);
        if (!field)
            continue;
        QSAVDataItemHandle handle = field->GetHandle();
        field->InvalidateAll(0);
        handle.ClearRange();
        handle.SetType(element);
        // The flag first: the new field's scene marker takes its picture,
        // scene or shot, from it when the field is made.
        if (element == kAVElementVideo)
            handle.SetSceneSeparator(sceneStart);
        else if (handle.IsSceneSeparator())
            handle.SetSceneSeparator(false);
        DeleteItemFields(field);
        InsertItemField(handle);
        last = handle;
        if (!first.IsValid())
            first = handle;
    }
    QSAVField* firstField = first.IsValid() ? mContainer->FindFieldForItem(first) : nullptr;
    QSAVField* lastField = last.IsValid() ? mContainer->FindFieldForItem(last) : nullptr;
    if (firstField && lastField) {
        mBodyContext->SelectRangeInField(firstField, QSRangeSpec(0, 0));
        if (lastField != firstField)
            mBodyContext->ExtendSelectionTo(lastField);
    }
    if (selectNext && last.IsValid())
        SelectAfterReformat(last);
    ActivateSelectionContext(*mBodyContext, true);
    if (QSAVField* focused = FocusedField()) {
        focused->GetFirstPiece()->RepaginateFrom(kAVRepaginateAfterEdit);
        if (QSAVField* shown = FocusedField())
            shown->InvalidateAll(0);
    }
    if (selectNext)
        SelectParagraph(true);
    InvalidateFont();
}

// The paragraph after the last one reformatted; when that one has no field
// now (its element is hidden here), the nearest paragraph that has one
// stands in for it.
void QSAVWindow::SelectAfterReformat(const QSAVDataItemHandle& last)
{
    if (mContainer->FindFieldForItem(last)) {
        mBodyContext->SelectRangeInField(mContainer->FindFieldForItem(last), QSRangeSpec(0, 0));
        SelectNextParagraph();
        return;
    }
    QSAVDataMgr& data = mDocument->GetDataMgr();
    auto textFieldAt = [&](std::int32_t index) {
        return dynamic_cast<QSAVSingleTextField*>(mContainer->FindFieldForItem(data.GetItemAt(index)));
    };
    for (std::int32_t index = last.GetIndex() - 1; index >= 0; --index) {
        if (QSAVSingleTextField* field = textFieldAt(index)) {
            mBodyContext->SelectRangeInField(field, QSRangeSpec(field->GetRangeOf(kAVRangeWholeText)));
            SelectNextParagraph();
            return;
        }
    }
    for (std::int32_t index = last.GetIndex() + 1; index < data.GetItemCount(); ++index) {
        if (QSAVSingleTextField* field = textFieldAt(index)) {
            mBodyContext->SelectRangeInField(field, QSRangeSpec(field->GetRangeOf(kAVRangeWholeText)));
            return;
        }
    }
    if (!mContainer->GetFirstField())
        mContainer->AddFirstBodyItem();
    SelectStartOfFirstField();
}

std::string QSAVWindow::GetSelectionElementName()
{
    QSAVTextFieldSelectionContext* context = FocusedContext();
    if (!context)
        return "";
    std::string name;
    for (const QSAVSelectionRange& range : context->GetSelectionList()) {
        QSAVField* field = context->FindField(range.selectableID);
        if (!field)
            continue;
        const std::string label = field->GetStatusBarLabel();
        if (name.empty())
            name = label;
        else if (label != name)
            return "";
    }
    return name;
}

void QSAVWindow::UpdateInsertElementCommand(const QSCommandUIObject& command, const std::string& element,
                                            bool newScene) const
{
    command.Enable(IsElementEnabled(element) && (!newScene || IsElementEnabled(kAVElementVideo)));
}

void QSAVWindow::UpdateReformatCommand(const QSCommandUIObject& command, const std::string& element) const
{
    command.Enable(IsElementEnabled(element));
}

void QSAVWindow::UpdateSceneCommand(const QSCommandUIObject& command) const
{
    QSAVField* field = FocusedField();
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
    InvalidateFont();
}

QSAVElementList QSAVWindow::GetVisibleElements() const
{
    QSAVElementList visible;
    if (!mDocument)
        return visible;
    const QSAVElementList all = mDocument->GetElementList();
    const auto& elements = all.GetElements();
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        if (HasShownBodyRules(it->GetElementID()))
            visible.AddElement(*it);
    }
    return visible;
}

void QSAVWindow::UpdateHeaderFooterInsertCommand(const QSCommandUIObject& command) const
{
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
    QSAVInserter(*mContainer).InsertStaticDate(*mHeaderFooterContext);
    InvalidateFont();
}
