// Inserts new script paragraphs into the document and the window at once: the data item, its field in the chain, pagination and the caret.
#include "QSAVInserter.h"

#include "QSAVBodyTextFieldRules.h"
#include "QSAVDocumentContainer.h"
#include "QSAVConstants.h"
#include "QSAVField.h"
#include "QSAVContainerWindowInterface.h"
#include "QSAVFieldRulesMgr.h"
#include "QSAVFieldTextAccess.h"
#include "QSAVFocusMgr.h"
#include "QSAVFocusable.h"
#include "QSAVPlainTextField.h"
#include "QSAVTextField.h"
#include "QSAVTextFieldSelectionContext.h"
#include "QSAVTextFocusLocator.h"
#include "QSCoreEmbeddedRef.h"
#include "QSAVSelectionContext.h"
#include "QSException.h"
#include "QSPositionSpec.h"
#include "QSRangeSpec.h"
#include "QSStringUtils.h"
#include "QSTextCalculate.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace {

// The end of the selection the writer sees: the live text's while the field
// has the focus (it may be ahead of the field), else the field's own.
std::int32_t SelectionEnd(QSAVFieldTextAccess& access, const QSAVTextField& field)
{
    if (access.IsFocusedField())
        return access.GetTextObject()->GetSelectionRange().end;
    return field.GetSelectedRange().end;
}

// The text goes into the item at the offset (clamped to the text); the runs
// after it move along and a run around it grows, so an embed in a header
// keeps its place.
void InsertPlainText(QSAVPlainTextField& field, std::int32_t offset, const std::string& inserted)
{
    QSAVDataItemHandle item = field.GetHandle();
    std::string text = item.GetText();
    const auto at = std::clamp(offset, 0, static_cast<std::int32_t>(text.size()));
    const auto length = static_cast<std::int32_t>(inserted.size());
    text.insert(static_cast<std::size_t>(at), inserted);
    QSAVStyleRunVector runs = item.GetStyleRuns();
    for (QSTextStyleRun& run : runs) {
        QSGenericRange<int> range = run.GetRange();
        if (range.start >= at)
            range.start += length;
        if (range.end > at)
            range.end += length;
        run.SetRange(range);
    }
    item.SetText(text);
    item.SetStyleRuns(runs);
    field.SetSelectedRange(QSGenericRange<int>(at + length, at + length));
}

} // namespace

QSAVField* QSAVInserter::InsertParagraph(const std::string& element, QSAVField* after, std::int32_t newScene,
                                         const std::string& text)
{
    const bool sceneStart = element == kAVElementVideo && newScene == 1;
    return InsertDataItem(QSAVDataItem(element, text, sceneStart), newScene, after);
}

QSAVField* QSAVInserter::InsertDataItem(QSAVDataItem item, std::int32_t newScene, QSAVField* after,
                                        bool selectCaret)
{
    QSAVFieldRulesMgr* rulesMgr = mContainer.GetFieldRulesMgr();
    auto* rules = rulesMgr ? dynamic_cast<QSAVBodyTextFieldRules*>(rulesMgr->FindRulesForElement(item.GetType()))
                           : nullptr;
    if (!rules)
        throw QSException("The format has no body rules for the element \"" + item.GetType() + "\".", 0);
    if (newScene == 1 && item.GetType() != kAVElementVideo) {
        if (QSAVField* scene = InsertParagraph(kAVElementVideo, after, 1, std::string()))
            after = scene;
    }
    QSAVField* place = after ? after : mContainer.GetFirstField();
    if (!place)
        return nullptr;
    // A new paragraph follows the whole paragraph, not the piece.
    if (after)
        place = place->GetLastPiece();
    QSAVDataItemHandle handle = place->GetHandle();
    handle.ClearRange();
    QSAVDataItemHandle inserted = after ? handle.InsertAfter(std::move(item)) : handle.InsertBefore(std::move(item));
    QSAVField* field = rules->CreateField(inserted, after ? place : nullptr, mContainer);
    if (!after) {
        field->LinkInFrontOf(place);
        mContainer.SetFirstField(field);
    }
    field->RepaginateFrom(kAVRepaginateAfterEdit);
    const QSGenericRange<int> end = field->GetRangeOf(kAVRangeTextEnd);
    QSAVSelectionContext* context = selectCaret ? field->GetSelectionContext() : nullptr;
    if (context)
        context->SelectRangeInField(field, QSRangeSpec(end));
    else
        field->SetSelectedRange(end);
    return field;
}

void QSAVInserter::InsertEmbed(const std::string& kind)
{
    QSAVContainerWindowInterface* window = mContainer.GetWindow();
    QSAVFocusMgr* focusMgr = window ? window->GetFocusMgr() : nullptr;
    auto* field = focusMgr ? dynamic_cast<QSAVTextField*>(focusMgr->GetFocusedField()) : nullptr;
    if (!field)
        return;
    const std::string text = kind == kCorePageEmbed ? field->GetPageNumberText() : GetCurrentDateString();
    {
        QSAVTextFocusLocator locator(*focusMgr);
        QSAVFieldTextAccess access(field, &locator);
        const std::int32_t at = SelectionEnd(access, *field);
        QSTextCalculate* object = access.GetTextObject();
        // The engine puts an embed in place of the selection: a caret keeps the selected text.
        object->SetSelection(QSRangeSpec(at, at), false);
        object->InsertEmbeddedRef(std::make_shared<QSCoreStringEmbeddedRef>(text, kind), QSPositionSpec(at));
    }
    field->Paginate();
    field->InvalidateLayout(true);
    // The text changed outside a key's edit, which is what redraws a field:
    // without this the insertion shows only at the next paint of the window.
    field->InvalidateAll(0);
}

void QSAVInserter::InsertStaticDate(QSAVTextFieldSelectionContext& headerFooterContext)
{
    QSAVField* selected = headerFooterContext.GetFirstSelectedField();
    if (auto* field = dynamic_cast<QSAVTextField*>(selected)) {
        QSAVContainerWindowInterface* window = mContainer.GetWindow();
        QSAVFocusMgr* focusMgr = window ? window->GetFocusMgr() : nullptr;
        // Through the focus's own text when the field has it, so the focus
        // neither loses what was typed nor overwrites the date later.
        std::unique_ptr<QSAVTextFocusLocator> locator;
        if (focusMgr)
            locator = std::make_unique<QSAVTextFocusLocator>(*focusMgr);
        QSAVFieldTextAccess access(field, locator.get());
        const std::int32_t at = SelectionEnd(access, *field);
        access.GetTextObject()->InsertText(GetCurrentDateString(), QSRangeSpec(at, at));
    } else if (auto* plain = dynamic_cast<QSAVPlainTextField*>(selected)) {
        InsertPlainText(*plain, plain->GetSelectedRange().end, GetCurrentDateString());
    } else {
        return;
    }
    selected->InvalidateLayout(true);
    selected->InvalidateAll(0);
}
