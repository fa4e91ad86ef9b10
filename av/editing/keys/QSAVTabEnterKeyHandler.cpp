// Tab and Enter in the editing window: moving the caret to the next or previous paragraph, or making a new paragraph of the element the rules name, and the status-bar hints for both keys.
#include "QSAVTabEnterKeyHandler.h"

#include "QSAVBodyTextFieldRules.h"
#include "QSAVConstants.h"
#include "QSAVDocument.h"
#include "QSAVDocumentContainer.h"
#include "QSAVEditingWindowInterface.h"
#include "QSAVField.h"
#include "QSAVFieldRulesMgr.h"
#include "QSAVFocusMgr.h"
#include "QSAVFocusable.h"
#include "QSAVInserter.h"
#include "QSAVSelectionContext.h"
#include "QSKeyMap.h"
#include "QSKeyboardState.h"
#include "QSRangeSpec.h"

namespace {

constexpr int kControl = 4;
constexpr int kShift = 9;

bool IsHeaderOrFooter(const QSAVField& field)
{
    return field.GetFieldId() == kAVFieldHeader || field.GetFieldId() == kAVFieldFooter;
}

} // namespace

bool IsDetailedHeaderElement(const QSAVElement& element)
{
    const std::string id = element.GetElementID();
    return id == kAVElementHeaderValue || id == kAVElementHeaderLabel;
}

QSAVTabEnterKeyHandler::QSAVTabEnterKeyHandler(QSAVEditingWindowInterface& window, ModifierTest isModifierDown)
    : mWindow(window), mIsModifierDown(isModifierDown ? std::move(isModifierDown) : ModifierTest(IsModifierKeyDown))
{
}

QSAVTabEnterKeyHandler::~QSAVTabEnterKeyHandler() = default;

QSAVDocumentContainer& QSAVTabEnterKeyHandler::Container() const { return mWindow.GetEditingDocumentContainer(); }

QSAVElementList QSAVTabEnterKeyHandler::Elements() const
{
    const QSAVDocument* document = Container().GetDocument();
    return document ? document->GetElementList() : QSAVElementList();
}

QSAVField* QSAVTabEnterKeyHandler::GetTargetField() const
{
    const QSAVFocusable* focus = mWindow.GetEditingFocusMgr().GetFocusObject();
    QSAVField* field = focus ? focus->GetField() : nullptr;
    if (!field)
        return nullptr;
    const QSAVSelectionContext* context = field->GetSelectionContext();
    if (context && context->HasSeveralRanges()) {
        if (QSAVField* last = context->GetLastSelectedField()) {
            // The selection ends in its paragraph's last piece it reaches, not where the list happens to end.
            for (QSAVField* next = last->GetNextPiece(); next && context->ContainsField(*next); next = next->GetNextPiece())
                last = next;
            return last;
        }
    }
    return field;
}

QSAVTabEnterSituation QSAVTabEnterKeyHandler::DescribeField(QSAVField& field)
{
    QSAVTabEnterSituation situation;
    situation.fieldID = field.GetFieldId();
    situation.sceneStart = field.GetFirstPiece()->IsSceneStart();
    situation.caretInsideText = IsCaretInsideText(field);
    if (const QSAVField* previous = field.GetPreviousParagraphField())
        situation.previousElement = previous->GetElementId();
    if (const QSAVField* next = field.GetNextParagraphField()) {
        situation.nextElement = next->GetElementId();
        situation.nextFieldID = next->GetFieldId();
    }
    for (std::int32_t id = kAVFieldVideo; id <= kAVFieldDialogue; ++id)
        situation.shown[static_cast<std::size_t>(id)] = IsElementShown(id);
    return situation;
}

// The first body rules of the FieldID in the format's order decide.
bool QSAVTabEnterKeyHandler::IsElementShown(std::int32_t fieldID) const
{
    const QSAVFieldRulesMgr* rulesMgr = Container().GetFieldRulesMgr();
    if (!rulesMgr)
        return false;
    for (const auto& rules : rulesMgr->GetRulesList()) {
        const auto* body = dynamic_cast<const QSAVBodyTextFieldRules*>(rules.get());
        if (body && body->GetFieldID() == fieldID)
            return !body->IsHidden();
    }
    return false;
}

// Field offsets count the prefix in front, so the end of the paragraph's own
// text is where the caret stops before the suffix, not the length less both.
// The end of a piece that a page break cuts off is inside the paragraph: the
// caret at the break stands there.
bool QSAVTabEnterKeyHandler::IsCaretInsideText(QSAVField& field) const
{
    const std::int32_t id = field.GetFieldId();
    if (id != kAVFieldVideo && id != kAVFieldDialogue)
        return false;
    const QSGenericRange<int> selected = field.ResolveRange(QSSelectionRangeSpec());
    const std::int32_t end = field.GetRangeOf(kAVRangeTextEnd).end;
    return selected.start != end || selected.end != end || field.GetNextPiece() != nullptr;
}

bool QSAVTabEnterKeyHandler::HandleKey(std::int32_t key, bool shift)
{
    QSAVField* field = GetTargetField();
    if (!field)
        return false;
    mControl = mIsModifierDown(kControl);
    const std::int32_t selectable = field->GetSelectableID();
    mWindow.GetEditingFocusMgr().ClearFocus();
    bool consumed = false;
    if (key == kKeyEnter)
        consumed = HandleEnter(*field);
    else if (key == kKeyTab)
        consumed = HandleTab(*field, shift);
    // The key may have laid the pages out again and replaced the field.
    Refocus(selectable, consumed);
    return consumed;
}

void QSAVTabEnterKeyHandler::SetResult(QSAVField* field)
{
    mResultItem = field ? std::optional<std::int32_t>(field->GetHandle().GetUniqueID()) : std::nullopt;
}

QSAVField* QSAVTabEnterKeyHandler::Result() const
{
    return mResultItem ? Container().FindFirstPieceOfItem(*mResultItem) : nullptr;
}

void QSAVTabEnterKeyHandler::Refocus(std::int32_t selectable, bool consumed)
{
    QSAVFocusMgr& focusMgr = mWindow.GetEditingFocusMgr();
    if (QSAVField* result = consumed ? Result() : nullptr) {
        if (QSAVSelectionContext* context = result->GetSelectionContext())
            context->PlaceCaretAtStart(result);
        result->TakeFocus(focusMgr, true);
        return;
    }
    QSAVField* found = Container().FindFieldBySelectableId(selectable);
    if (!found)
        return;
    QSAVField& field = *found;
    if (consumed) {
        const QSGenericRange<int> selected = field.ResolveRange(QSSelectionRangeSpec());
        if (QSAVSelectionContext* context = field.GetSelectionContext())
            context->SelectRangeInField(&field, QSRangeSpec(selected.start, selected.end));
    }
    field.TakeFocus(focusMgr, false);
}

bool QSAVTabEnterKeyHandler::HandleEnter(QSAVField& field)
{
    if (IsHeaderOrFooter(field))
        return false;
    SetResult(nullptr);
    const QSAVTabEnterChoice choice =
        ChooseEnterElement(DescribeField(field), Elements(), mControl, mIsModifierDown(kControl));
    if (!choice.create) {
        SetResult(field.GetNextParagraphField());
        return true;
    }
    if (IsCaretInsideText(field)) {
        const bool consumed = SplitAtCaret(field);
        // Control+Enter puts the new paragraph between the two halves.
        QSAVField* later = consumed && mControl ? Result() : nullptr;
        if (later)
            SetResult(InsertEmptyParagraph(choice.element, later->GetPreviousParagraphField()));
        return consumed;
    }
    if (IsAVBodyElement(choice.element.GetElementID())) {
        SetResult(InsertEmptyParagraph(choice.element, &field));
        return true;
    }
    if (IsDetailedHeaderElement(choice.element))
        return AddDetailedHeaderRow(field);
    return false;
}

bool QSAVTabEnterKeyHandler::SplitAtCaret(QSAVField& field)
{
    const QSGenericRange<int> selected = field.ResolveRange(QSSelectionRangeSpec());
    QSAVField* later = field.SplitAt(selected.end);
    SetResult(later);
    if (later == &field)
        InsertSameElementBefore(field);
    mWindow.GetEditingFocusMgr().DiscardFocus();
    return later != nullptr;
}

// Before the paragraph's first piece: the field before a later piece is an
// earlier piece of the same paragraph.
void QSAVTabEnterKeyHandler::InsertSameElementBefore(QSAVField& field)
{
    QSAVField* first = field.GetFirstPiece();
    InsertEmptyParagraph(QSAVElement(field.GetHandle().GetType(), first->IsSceneStart()), first->GetPreviousField());
}

// The inserter would put a scene-starting Video in front of any other
// element given a scene flag, so only Video paragraphs pass it on.
QSAVField* QSAVTabEnterKeyHandler::InsertEmptyParagraph(const QSAVElement& element, QSAVField* after)
{
    const bool sceneStart = element.SeparatesScene() && element.GetElementID() == kAVElementVideo;
    QSAVInserter inserter(Container());
    return inserter.InsertParagraph(element.GetElementID(), after, sceneStart ? 1 : 0, std::string());
}

// The cells of one row stand side by side with the same top; the new row
// goes in the data list after the row's last cell, and its first cell
// follows that cell in the chain. New cells have no frame until the header
// is laid out again, so the chain, not the frames, finds them.
bool QSAVTabEnterKeyHandler::AddDetailedHeaderRow(QSAVField& field)
{
    QSAVField* last = &field;
    for (QSAVField* next = last->GetNextField(); next && next->GetFrame().top == last->GetFrame().top;
         next = last->GetNextField())
        last = next;
    Container().InsertDetailedHeaderRow(last->GetHandle().GetIndex());
    SetResult(last->GetNextField() ? last->GetNextField() : last);
    Container().RequestIdleRepagination();
    return true;
}

bool QSAVTabEnterKeyHandler::HandleTab(QSAVField& field, bool shift)
{
    SetResult(nullptr);
    const QSAVTabEnterChoice choice = ChooseTabElement(DescribeField(field), Elements(), shift);
    if (choice.IsNone())
        return !IsHeaderOrFooter(field);
    if (choice.create) {
        SetResult(InsertEmptyParagraph(QSAVElement(choice.element.GetElementID(), false), &field));
        return true;
    }
    // The caret goes to the start of that paragraph, on whichever page its first piece is.
    SetResult(shift ? field.GetPreviousParagraphField() : field.GetNextParagraphField());
    return true;
}

std::string QSAVTabEnterKeyHandler::GetTabHint()
{
    QSAVField* field = GetTargetField();
    if (!field)
        return std::string();
    const bool shift = mIsModifierDown(kShift);
    const QSAVTabEnterChoice choice = ChooseTabElement(DescribeField(*field), Elements(), shift);
    return DescribeTabEnterChoice(choice, shift ? "Previous " : "Next ");
}

std::string QSAVTabEnterKeyHandler::GetEnterHint()
{
    QSAVField* field = GetTargetField();
    if (!field)
        return std::string();
    const QSAVTabEnterChoice choice = ChooseEnterElement(DescribeField(*field), Elements(), false, mIsModifierDown(kControl));
    return DescribeTabEnterChoice(choice, "Next ");
}
