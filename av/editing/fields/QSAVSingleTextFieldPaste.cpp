// The single text field's paste of a scrap: its items go in as text at the caret or as whole paragraphs, and the caret or a selection ends up on what was pasted.
#include "QSAVSingleTextField.h"

#include "QSAVConstants.h"
#include "QSAVDocumentContainer.h"
#include "QSAVInserter.h"
#include "QSAVPasteSteps.h"
#include "QSAVRepaginationBatch.h"
#include "QSAVScrapElements.h"
#include "QSAVScrapText.h"
#include "QSAVSelectable.h"
#include "QSAVSelectionContext.h"
#include "QSAVTextFieldSelectionContext.h"
#include "QSRangeSpec.h"
#include "QSStringUtils.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// What a drop selects afterwards: the paragraph that received a pasted item,
// and the range of its stored text the item took there (pasted as text).
struct PastedItem {
    std::int32_t itemID = -1;
    QSGenericRange<int> range;
};

void SelectInField(QSAVField& field, const QSGenericRange<int>& range)
{
    if (QSAVSelectionContext* context = field.GetSelectionContext())
        context->SelectRangeInField(&field, QSRangeSpec(range));
    else
        field.SetSelectedRange(range);
}

// Found again by their items once the paragraphs are laid out: every pasted
// paragraph whole, with all its pieces, or the text the last item put into a
// paragraph, on whichever pieces show it now.
void SelectPastedMaterial(QSAVDocumentContainer& container, const std::vector<PastedItem>& pasted,
                          bool wholeParagraphs)
{
    if (pasted.empty())
        return;
    QSAVField* first = container.FindFirstPieceOfItem(pasted.front().itemID);
    auto* context = first ? dynamic_cast<QSAVTextFieldSelectionContext*>(first->GetSelectionContext()) : nullptr;
    if (wholeParagraphs) {
        if (!first)
            return;
        SelectInField(*first, {0, first->GetTextLength()});
        QSAVField* last = container.FindFirstPieceOfItem(pasted.back().itemID);
        if (context && last && (last != first || first->GetNextPiece()))
            context->ExtendSelectionTo(last->GetLastPiece());
        return;
    }
    QSAVField* into = container.FindFirstPieceOfItem(pasted.back().itemID);
    if (!into)
        return;
    const QSGenericRange<int> range = pasted.back().range;
    if (auto* intoContext = dynamic_cast<QSAVTextFieldSelectionContext*>(into->GetSelectionContext())) {
        intoContext->SelectParagraphText(*into, range);
        return;
    }
    const std::vector<QSAVSelectionRange> placed =
        PutOnPieces(QSAVParagraphRange::Between(*into, range.start, range.end), container);
    if (!placed.empty())
        SelectInField(*into, placed.front().range);
}

// The paragraph a pasted item becomes (its text given, blanked), made into one the format holds (it
// may come from a window in another layout): an element the format has no
// rules for (or none, for plain text) gives way to the reference paragraph's,
// and a Video paragraph then also takes its scene flag. Only a Video
// paragraph starts a scene: a scene heading that becomes another element
// (the Radio layout shows no Video) is that element's text, as a shot is,
// and a format without Video opens no scene for any paragraph.
QSAVDataItem PastedParagraph(const QSAVDataItemHandle& item, std::string text, const QSAVDataItemHandle& reference,
                             const QSAVDocumentContainer& container)
{
    std::string element = item.GetType();
    bool sceneStart = item.IsSceneSeparator();
    if (element.empty() || !container.HasRulesForElement(element)) {
        element = reference.GetType();
        sceneStart = element == kAVElementVideo && reference.IsSceneSeparator();
    }
    if (!container.HasRulesForElement(kAVElementVideo))
        sceneStart = false;
    return QSAVDataItem(std::move(element), std::move(text), sceneStart, item.GetAllStyleRuns(), item.GetUniqueID());
}

// An empty paragraph of the same element the caret stood in takes the item;
// otherwise the item goes in after the field (at the start of the script
// without one): a paragraph the paste put in is never taken, empty or not.
// The paragraph keeps the caret at its end; its context is not told.
QSAVField* InsertPastedParagraph(QSAVDocumentContainer& container, QSAVField* after, bool afterPasted,
                                 QSAVDataItem item)
{
    if (after && !afterPasted && after->GetText().empty() && after->GetElementId() == item.GetType()) {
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
    const std::int32_t newScene = item.IsSceneSeparator() ? 1 : 0;
    return inserter.InsertDataItem(std::move(item), newScene, after, false);
}

} // namespace

// The paragraph's own start and end decide, not the piece's: at a page break
// the caret stands inside the paragraph, and the paste goes between its halves.
QSAVField* QSAVSingleTextField::PrepareParagraphInsertion(QSAVField* field, bool split)
{
    if (!field)
        return nullptr;
    const QSGenericRange<int> selected = field->ResolveRange(QSSelectionRangeSpec());
    auto* text = dynamic_cast<QSAVTextField*>(field);
    const std::int32_t length = text ? field->GetHandle().GetTextLength() : field->GetTextLength();
    const std::int32_t start = text ? text->ToItemOffset(selected.start) : selected.start;
    const std::int32_t end = text ? text->ToItemOffset(selected.end) : selected.end;
    if (split && length != 0 && start != 0 && end != length)
        field->SplitAt(selected.start);
    if (field->IsEmpty())
        return field;
    if (start == 0 && selected.start >= selected.end)
        return field->GetFirstPiece()->GetPreviousField();
    return field;
}

// A paragraph has no size limit: every item goes in whole.
QSAVPasteOutcome QSAVSingleTextField::PasteScrap(QSAVScrap& scrap, bool selectPasted)
{
    auto* text = dynamic_cast<QSAVScrapText*>(&scrap);
    QSAVDocumentContainer* container = GetDocumentContainer();
    if (!text || !container)
        return {};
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
        // The caret goes after each pasted paragraph, where the next one goes in. The paragraph keeps it
        // itself; the selection context is told only before a text item reads it and after the last one:
        // told of every paragraph, a paste of tens of thousands of lines spent a quarter of its time there.
        QSAVField* caretAtEnd = nullptr;
        const auto selectCaretAtEnd = [&caretAtEnd] {
            if (caretAtEnd)
                SelectInField(*caretAtEnd, caretAtEnd->GetRangeOf(kAVRangeTextEnd));
            caretAtEnd = nullptr;
        };
        // The scrap's items walked in their order: asked for by position, each would walk the list again.
        bool first = true;
        QSAVPasteSteps steps;
        for (QSAVDataItemHandle item = items.GetItemAt(0); item.IsValid(); item = item.Next(), first = false) {
            steps.CountItem(static_cast<std::size_t>(item.GetTextLength()));
            if (!wholeParagraphs || IsHeaderElementId(item.GetType())) {
                item.SetText(WithControlsBlanked(item.GetText()));
                selectCaretAtEnd();
                if (!field)
                    continue;
                QSGenericRange<int> words;
                QSAVSingleTextField* single = field->AsSingleTextField();
                const QSAVBlankRule rule = selectPasted ? QSAVBlankRule::Dropped : QSAVBlankRule::Pasted;
                QSAVField* into = single ? single->InsertItemTextAtCaret(item, false, onWordBoundaries, words, rule)
                                         : field->InsertItemTextAtCaret(item, false, onWordBoundaries);
                if (into) {
                    if (QSAVSelectionContext* context = field->GetSelectionContext())
                        context->SelectRangeInField(into, QSRangeSpec(into->ResolveRange(QSSelectionRangeSpec())));
                    // What a drop selects: the dropped words, without the
                    // blanks that keep them from the words beside them, so
                    // that a key typed over them leaves those blanks standing.
                    if (single && selectPasted && !wholeParagraphs)
                        pasted.push_back({into->GetHandle().GetUniqueID(), words});
                }
                reference = field->GetHandle();
                textInserted = true;
            } else {
                // The next paragraph follows the one the paste put in last, the caret at its end. A paragraph
                // that goes in at the very start is followed by the next one, never put in front of it.
                const bool afterPasted = field && field == caretAtEnd;
                QSAVField* after = afterPasted ? field : PrepareParagraphInsertion(field, first);
                field = InsertPastedParagraph(*container, after, afterPasted,
                                              PastedParagraph(item, WithControlsBlanked(item.GetText()), reference,
                                                              *container));
                if (field)
                    caretAtEnd = field;
            }
            if (selectPasted && field && wholeParagraphs && !IsHeaderElementId(item.GetType()))
                pasted.push_back({field->GetHandle().GetUniqueID(), {}});
        }
        selectCaretAtEnd();
        // Repagination may replace this piece: everything it is asked afterwards is noted first.
        caret = ToItemOffset(GetSelectedRange().end);
        caretParagraph = GetHandle();
        caretParagraph.ClearRange();
        InvalidateLayout(true);
        RepaginateFrom(kAVRepaginateAfterEdit);
    }
    SelectPastedMaterial(*container, pasted, wholeParagraphs);
    if (!selectPasted && textInserted) {
        // After the text it follows, as a caret typing it stays.
        QSAVField* shown = container->FindFirstPieceOfItem(caretParagraph.GetUniqueID());
        auto* context = shown ? dynamic_cast<QSAVTextFieldSelectionContext*>(shown->GetSelectionContext()) : nullptr;
        if (context)
            context->PlaceCaret(QSAVTextPlace::InParagraph(*shown, caret, QSAVPlaceCause::Caret));
    }
    return {QSAVTaken::Whole, "", {0, 0}};
}
