// The single text field's paste of a scrap: its items go in as text at the caret or as whole paragraphs, and the caret or a selection ends up on what was pasted.
#include "QSAVSingleTextField.h"

#include "QSAVConstants.h"
#include "QSAVDocumentContainer.h"
#include "QSAVFieldRulesMgr.h"
#include "QSAVInserter.h"
#include "QSAVRepaginationBatch.h"
#include "QSAVScrapElements.h"
#include "QSAVScrapText.h"
#include "QSAVSelectable.h"
#include "QSAVSelectionContext.h"
#include "QSAVTextFieldSelectionContext.h"
#include "QSRangeSpec.h"

#include <algorithm>
#include <vector>

namespace {

// What a drop selects afterwards: the item that received a pasted item, and how much was pasted there.
struct PastedItem {
    QSAVDataItemHandle handle;
    std::int32_t length = 0;
};

void SelectInField(QSAVField& field, const QSGenericRange<int>& range)
{
    if (QSAVSelectionContext* context = field.GetSelectionContext())
        context->SelectRangeInField(&field, QSRangeSpec(range));
    else
        field.SetSelectedRange(range);
}

void SelectPastedMaterial(QSAVField& field, bool first, bool wholeParagraphs, std::int32_t length)
{
    if (wholeParagraphs) {
        if (first) {
            SelectInField(field, {0, field.GetTextLength()});
        } else if (auto* context = dynamic_cast<QSAVTextFieldSelectionContext*>(field.GetSelectionContext())) {
            context->ExtendSelectionTo(&field);
        }
        return;
    }
    const QSGenericRange<int> selected = field.ResolveRange(QSSelectionRangeSpec());
    SelectInField(field, {std::max(selected.end - length, 0), selected.end});
}

bool HasRules(const QSAVDocumentContainer& container, const std::string& element)
{
    const QSAVFieldRulesMgr* rules = container.GetFieldRulesMgr();
    return rules && rules->FindRulesForElement(element);
}

// The paragraph a pasted item becomes: an element the format does not know
// (or none, for plain text) gives way to the reference paragraph's, and a
// Video paragraph then also takes its scene flag.
QSAVDataItem PastedParagraph(const QSAVDataItemHandle& item, const QSAVDataItemHandle& reference,
                             const QSAVDocumentContainer& container)
{
    std::string element = item.GetType();
    bool sceneStart = item.IsSceneSeparator();
    if (element.empty() || !HasRules(container, element)) {
        element = reference.GetType();
        if (element == kAVElementVideo && HasRules(container, element))
            sceneStart = reference.IsSceneSeparator();
    }
    return QSAVDataItem(element, item.GetText(), sceneStart, item.GetAllStyleRuns(), item.GetUniqueID());
}

// An empty paragraph of the same element takes the item; otherwise the item
// goes in after the field (at the start of the script without one).
QSAVField* InsertPastedParagraph(QSAVDocumentContainer& container, QSAVField* after, const QSAVDataItem& item)
{
    if (after && after->GetText().empty() && after->GetElementId() == item.GetType()) {
        QSAVDataItemHandle handle = after->GetHandle();
        handle.SetText(item.GetData());
        handle.SetParagraphDesc(item.GetParagraphDesc());
        handle.SetLeadingWord(item.GetLeadingWord());
        handle.SetStyleRuns(item.GetStyleRuns());
        handle.SetSceneSeparator(item.IsSceneSeparator());
        after->InvalidateLayout(true);
        after->SetSelectedRange(after->GetRangeOf(kAVRangeTextEnd));
        return after;
    }
    QSAVInserter inserter(container);
    return inserter.InsertDataItem(item, item.IsSceneSeparator() ? 1 : 0, after);
}

} // namespace

QSAVField* QSAVSingleTextField::PrepareParagraphInsertion(QSAVField* field, bool split)
{
    if (!field)
        return nullptr;
    const QSGenericRange<int> selected = field->ResolveRange(QSSelectionRangeSpec());
    const std::int32_t length = field->GetTextLength();
    if (split && length != 0 && selected.start != 0 && selected.end != length)
        field->SplitAt(selected.start);
    if (field->IsEmpty())
        return field;
    auto* single = dynamic_cast<QSAVSingleTextField*>(field);
    const auto prefix = static_cast<std::int32_t>(single ? single->GetPrefix().size() : 0);
    if (selected.start == prefix && selected.start >= selected.end)
        return field->GetPreviousField();
    return field;
}

void QSAVSingleTextField::PasteScrap(QSAVScrap& scrap, bool selectPasted)
{
    auto* text = dynamic_cast<QSAVScrapText*>(&scrap);
    QSAVDocumentContainer* container = GetDocumentContainer();
    if (!text || !container)
        return;
    const bool wholeParagraphs = text->IsWholeParagraphs();
    const bool onWordBoundaries = text->IsOnWordBoundaries();
    QSAVDataMgr& items = text->GetDataMgr();
    QSAVField* field = this;
    QSAVDataItemHandle reference = GetHandle();
    bool textInserted = false;
    std::vector<PastedItem> pasted;
    std::int32_t caret = 0;
    QSAVDataItemHandle caretParagraph;
    {
        // Each paragraph that goes in asks for a pass; they run together once all are in.
        QSAVRepaginationBatch batch(*container);
        // The scrap's items walked in their order: asked for by position, each would walk the list again.
        bool first = true;
        for (QSAVDataItemHandle item = items.GetItemAt(0); item.IsValid(); item = item.Next(), first = false) {
            item.SetText(WithControlsBlanked(item.GetText()));
            if (!wholeParagraphs || IsHeaderElementId(item.GetType())) {
                if (!field)
                    continue;
                if (QSAVField* into = field->InsertItemTextAtCaret(item, false, onWordBoundaries)) {
                    if (QSAVSelectionContext* context = field->GetSelectionContext())
                        context->SelectRangeInField(into, QSRangeSpec(into->ResolveRange(QSSelectionRangeSpec())));
                }
                reference = field->GetHandle();
                textInserted = true;
            } else {
                const QSAVDataItem paragraph = PastedParagraph(item, reference, *container);
                // A paragraph that goes in at the very start is followed by the
                // next one, never put in front of it.
                field = InsertPastedParagraph(*container, PrepareParagraphInsertion(field, first), paragraph);
                if (field && !selectPasted) {
                    const QSGenericRange<int> end = field->GetRangeOf(kAVRangeTextEnd);
                    SelectInField(*field, end);
                    field->SetSelectedRange(end);
                }
            }
            if (selectPasted && field)
                pasted.push_back({field->GetHandle(), static_cast<std::int32_t>(item.GetText().size()) + (onWordBoundaries ? 1 : 0)});
        }
        // Repagination may replace this piece: everything it is asked afterwards is noted first.
        caret = ToItemOffset(GetSelectedRange().end);
        caretParagraph = GetHandle();
        caretParagraph.ClearRange();
        InvalidateLayout(true);
        RepaginateFrom(kAVRepaginateAfterEdit);
    }
    for (std::size_t k = 0; k < pasted.size(); ++k) {
        if (QSAVField* shown = container->FindFieldForItem(pasted[k].handle))
            SelectPastedMaterial(*shown, k == 0, wholeParagraphs, pasted[k].length);
    }
    if (!selectPasted && textInserted) {
        if (auto* shown = dynamic_cast<QSAVSingleTextField*>(container->FindFieldForItem(caretParagraph)))
            shown->SetCaretAtItemOffset(caret);
    }
}
