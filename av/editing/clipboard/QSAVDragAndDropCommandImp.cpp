// The drop command: a drop of script text on an editing window, as one undo step.
#include "QSAVDragAndDropCommandImp.h"
#include "QSAVUndoGroupScope.h"

#include "QSAVConstants.h"
#include "QSAVDocumentContainer.h"
#include "QSAVDragWindowInterface.h"
#include "QSAVDropFeedback.h"
#include "QSAVField.h"
#include "QSAVFieldPaste.h"
#include "QSAVFocusMgr.h"
#include "QSAVFocusable.h"
#include "QSAVParagraphSelection.h"
#include "QSAVRepaginationBatch.h"
#include "QSAVScrapElements.h"
#include "QSAVScrapText.h"
#include "QSAVSelectionContext.h"
#include "QSAVSingleTextField.h"
#include "QSAVTextField.h"
#include "QSAVTextFieldSelectionContext.h"
#include "QSAVUndoObject.h"
#include "QSDragAndDrop.h"
#include "QSRangeSpec.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

constexpr std::int32_t kNoField = -1;

// One deleted range, in item offsets.
struct ItemRange {
    QSAVDataItemHandle item;
    std::int32_t start = 0;
    std::int32_t end = 0;
};

// Where the place lies once the ranges are deleted and a selection over
// several paragraphs has joined the last one's rest to the first one.
QSAVTextPlace MapThroughDeletion(QSAVTextPlace place, const std::vector<ItemRange>& deleted)
{
    if (deleted.empty())
        return place;
    const auto inPlace = [&place](const ItemRange& r) { return r.item.GetUniqueID() == place.itemID; };
    for (auto r = deleted.rbegin(); r != deleted.rend(); ++r) {
        if (!inPlace(*r) || r->start >= place.itemOffset)
            continue;
        place.itemOffset = r->end <= place.itemOffset ? place.itemOffset - (r->end - r->start) : r->start;
    }
    const ItemRange& first = deleted.front();
    const bool joined = !first.item.IsSameItem(deleted.back().item);
    if (!joined || inPlace(first))
        return place;
    for (const ItemRange& r : deleted) {
        if (inPlace(r)) {
            // A middle paragraph went whole; the last one's rest follows the first one's start.
            const bool last = &r == &deleted.back();
            return {first.item.GetUniqueID(), first.start + (last ? place.itemOffset : 0), place.side};
        }
    }
    return place;
}

// The item ranges the move's deletion takes, one a paragraph. A move of
// part of one paragraph takes the blank beside a whole word along, as
// deleting the selected word does, so that no double blank is left behind;
// the blank is found in the paragraph's text, whatever pieces show the range.
std::vector<ItemRange> DeletedItemRanges(const QSAVSelectionList& selection, QSAVDocumentContainer& container)
{
    const QSAVParagraphSelection held = QSAVParagraphSelection::Of(selection, container);
    std::vector<ItemRange> ranges;
    for (const QSAVParagraphRange& range : held.ranges) {
        QSAVTextField* first = range.FindFirstPiece(container);
        if (!first)
            continue;
        const bool smart = held.ranges.size() == 1;
        const QSGenericRange<int> taken = first->ParagraphDeletionRange(range.GetItemRange(), smart);
        if (taken.start < taken.end)
            ranges.push_back({first->GetHandle(), taken.start, taken.end});
    }
    return ranges;
}

void SelectRange(QSAVField& field, std::int32_t start, std::int32_t end)
{
    if (QSAVSelectionContext* context = field.GetSelectionContext())
        context->SelectRangeInField(&field, QSRangeSpec(start, end));
    else
        field.SetSelectedRange(field.ResolveRange(QSRangeSpec(start, end)));
}

void SelectCaret(QSAVField& field, std::int32_t offset) { SelectRange(field, offset, offset); }

QSAVSelectionContext* ContextOf(QSAVField* field) { return field ? field->GetSelectionContext() : nullptr; }

std::int32_t IdOf(QSAVField* field) { return field ? field->GetSelectableID() : kNoField; }

// The source's ranges once the inserted text went into the field: a range
// of that field at or after the insertion moves by its length. The drop never
// lands inside the selection it moves, so no range holds the insertion point.
QSAVSelectionList MovedPastInsertion(const QSAVSelectionList& source, std::int32_t fieldID,
                                     const QSGenericRange<int>& inserted)
{
    QSAVSelectionList moved = source;
    const std::int32_t length = inserted.end - inserted.start;
    for (QSAVSelectionRange& r : moved.MutableRanges()) {
        if (r.selectableID == fieldID && r.range.start >= inserted.start)
            r.range = {r.range.start + length, r.range.end + length};
    }
    return moved;
}

bool IsCopyDrag()
{
    const QSDragAndDropSingleton* drag = QSDragAndDropSingleton::GetInstance();
    return drag && drag->IsCopyDrag();
}

bool HasMovedPastThreshold(const QSPoint& point)
{
    const QSDragAndDropSingleton* drag = QSDragAndDropSingleton::GetInstance();
    return drag && drag->HasMovedPastThreshold(point);
}

} // namespace

QSAVSimpleDragAndDropCommandImp::QSAVSimpleDragAndDropCommandImp(QSAVScrapText& scrap, const QSPoint& dropPoint,
                                                                 QSAVDragWindowInterface& window)
    : mScrap(scrap), mDropPoint(dropPoint), mWindow(window)
{
}

QSAVSimpleDragAndDropCommandImp::~QSAVSimpleDragAndDropCommandImp() = default;

std::unique_ptr<QSAVFieldPaste> QSAVSimpleDragAndDropCommandImp::CreatePaste(QSAVField* field, QSAVScrapText& scrap)
{
    scrap.SetPasteMode(false);
    return std::make_unique<QSAVTextPaste>(field, &scrap);
}

QSAVField* QSAVSimpleDragAndDropCommandImp::FindDropField()
{
    QSAVField* field = mWindow.FindFieldAtPoint(mDropPoint);
    if (!field) {
        // Empty space: a new paragraph there, the writer's selection kept
        // meanwhile. Of an element this layout does not show (a scene heading
        // dragged from the AV layout into the Radio one) it is the column's
        // own, and the paste converts the dropped paragraphs to it.
        const QSAVSelectionList saved = mWindow.GetFocusedSelection();
        const QSAVDocumentContainer& container = mWindow.GetEditingDocumentContainer();
        const QSAVDataItem* first = mScrap.GetFirstItem();
        const std::string element = first ? first->GetType() : std::string();
        mTextIntoColumnElement =
            !FindColumnElementForDroppedText(container, mScrap, mWindow.WindowToDocument(mDropPoint)).empty();
        if (!IsBodyElementId(element) || !container.HasRulesForElement(element) || mTextIntoColumnElement)
            field = mWindow.InsertColumnElementAtPoint(mDropPoint, false);
        else
            field = mWindow.InsertElementAtPoint(
                mDropPoint, element, first->IsSceneSeparator() && container.HasRulesForElement(kAVElementVideo),
                false);
        mWindow.SetFocusedSelection(saved);
    }
    return dynamic_cast<QSAVTextField*>(field) ? field : nullptr;
}

bool QSAVSimpleDragAndDropCommandImp::DropsOnSourceSelection(QSAVField&)
{
    return mScrap.IsFromWindow(&mWindow) && mWindow.IsPointInSelection(mDropPoint);
}

void QSAVSimpleDragAndDropCommandImp::PlaceCaretAtPoint(QSAVField& field)
{
    QSAVFocusMgr& focusMgr = mWindow.GetEditingFocusMgr();
    focusMgr.ClearFocus();
    SelectCaret(field, mWindow.GetOffsetAtPoint(field, mDropPoint));
    field.TakeFocus(focusMgr, true);
}

QSAVField* QSAVSimpleDragAndDropCommandImp::MoveSourceAway(QSAVField* field, std::int32_t& offset)
{
    QSAVDocumentContainer& container = mWindow.GetEditingDocumentContainer();
    const QSAVSelectionList selection = mWindow.GetFocusedSelection();
    const std::vector<ItemRange> deleted = DeletedItemRanges(selection, container);
    // The drop point is kept as a place across the deletion: the fields and
    // their offsets may all be different afterwards. Mapped before deleting,
    // while every item named can still be compared.
    const QSAVTextPlace after = MapThroughDeletion(QSAVTextPlace::At(*field, offset), deleted);
    mWindow.DeleteRanges(selection, true);
    if (deleted.empty())
        return field;
    QSAVField* shown = after.FindField(container);
    auto* context = shown ? dynamic_cast<QSAVTextFieldSelectionContext*>(shown->GetSelectionContext()) : nullptr;
    if (!shown || !shown->IsBodyField() || !context)
        return shown ? shown : mWindow.GetEditingFocusMgr().GetFocusedField();
    mWindow.GetEditingFocusMgr().ClearFocus();
    QSAVField* piece = context->PlaceCaret(after);
    if (!piece)
        return shown;
    offset = piece->ResolveRange(QSSelectionRangeSpec()).end;
    return piece;
}

// The source goes once all of it went into a field with a size limit. The
// moved words stay selected where they went, also where the source lay
// before them in the same field or beside them in the same area.
void QSAVSimpleDragAndDropCommandImp::TakeSourceAfterPaste(QSAVField& field, const QSAVSelectionList& source)
{
    QSAVDocumentContainer& container = mWindow.GetEditingDocumentContainer();
    const std::int32_t id = field.GetSelectableID();
    const QSAVSelectionList moved = MovedPastInsertion(source, id, mOutcome.inserted);
    const QSGenericRange<int> words = field.ResolveRange(QSSelectionRangeSpec());
    auto* text = dynamic_cast<QSAVTextField*>(&field);
    std::int32_t before = 0;
    for (const ItemRange& r : DeletedItemRanges(moved, container)) {
        if (text && r.item.IsSameItem(text->GetHandle()) && r.end <= words.start)
            before += r.end - r.start;
    }
    mWindow.DeleteRanges(moved, true);
    if (QSAVField* shown = container.FindFieldBySelectableId(id))
        SelectRange(*shown, words.start - before, words.end - before);
}

void QSAVSimpleDragAndDropCommandImp::FocusAfterDrop(QSAVSelectionContext* context, std::int32_t nextID,
                                                     std::int32_t previousID)
{
    QSAVFocusMgr& focusMgr = mWindow.GetEditingFocusMgr();
    if (QSAVField* last = context ? context->GetLastSelectedField() : nullptr)
        mWindow.PlaceForScroll(*last, *context);
    if (QSAVField* selected = context ? context->GetLastSelectedField() : nullptr)
        selected->TakeFocus(focusMgr, true);
    if (focusMgr.GetFocusObject())
        return;
    QSAVDocumentContainer& container = mWindow.GetEditingDocumentContainer();
    QSAVField* found = nextID != kNoField ? container.FindFieldBySelectableId(nextID) : nullptr;
    if (!found && previousID != kNoField)
        found = container.FindFieldBySelectableId(previousID);
    focusMgr.DiscardFocus();
    if (!found)
        return;
    found->RepaginateFrom(kAVRepaginateAfterEdit);
    SelectCaret(*found, 0);
    found->TakeFocus(focusMgr, false);
}

bool QSAVSimpleDragAndDropCommandImp::Execute()
{
    QSAVUndoGroupScope group(mWindow, kAVUndoDrop);
    QSAVField* field = FindDropField();
    if (!field)
        return true;
    if (DropsOnSourceSelection(*field)) {
        if (!HasMovedPastThreshold(mDropPoint))
            PlaceCaretAtPoint(*field);
        return false;
    }
    std::int32_t offset = mWindow.GetOffsetAtPoint(*field, mDropPoint);
    QSAVScrapText copy(mScrap);
    // Another element than the field's always goes in as paragraphs, whatever the strategy says.
    const std::string first = copy.GetFirstElement();
    const bool forceParagraphs = IsBodyElementId(first) && first != field->GetElementId() && !mTextIntoColumnElement;
    auto strategyFor = [&](QSAVField* target) {
        std::unique_ptr<QSAVFieldPaste> made = mTextIntoColumnElement
                                                   ? QSAVSimpleDragAndDropCommandImp::CreatePaste(target, copy)
                                                   : CreatePaste(target, copy);
        if (forceParagraphs)
            copy.SetPasteMode(true);
        return made;
    };
    std::unique_ptr<QSAVFieldPaste> paste = strategyFor(field);

    QSAVFocusMgr& focusMgr = mWindow.GetEditingFocusMgr();
    QSAVField* focused = focusMgr.GetFocusedField();
    QSAVSelectionContext* focusedContext = ContextOf(focused);
    QSAVField* previous = focused ? focused->GetPreviousField() : nullptr;
    const std::int32_t previousID = IdOf(previous ? static_cast<QSAVField*>(previous->GetFirstPiece()) : nullptr);
    const std::int32_t nextID = IdOf(focused ? focused->GetNextField() : nullptr);

    if (copy.IsWholeParagraphs())
        offset = FindDropWordStart(*field, offset);
    QSAVSelectionContext* dropContext = nullptr;
    {
        QSAVRepaginationBatch batch(mWindow.GetEditingDocumentContainer());
        const bool moves = !IsCopyDrag() && mScrap.IsFromWindow(&mWindow);
        // A paragraph takes all it is given: the source goes first, so that
        // the drop lands where the pointer showed once it is gone. A field
        // with a size limit may keep only part: the source goes afterwards,
        // and only when all of it went in.
        const bool movesAfter = moves && !field->IsBodyField();
        if (moves && !movesAfter) {
            field = MoveSourceAway(field, offset);
            // The field under the point may be gone: the strategy is made again for the place found.
            paste = field ? strategyFor(field) : nullptr;
        }
        const QSAVSelectionList source = movesAfter ? mWindow.GetFocusedSelection() : QSAVSelectionList();
        if (field) {
            dropContext = field->GetSelectionContext();
            focusMgr.ClearFocus();
            SelectCaret(*field, offset);
            mOutcome = paste->Paste(copy);
            if (movesAfter && mOutcome.IsWhole())
                TakeSourceAfterPaste(*field, source);
        }
    }
    FocusAfterDrop(dropContext, nextID, previousID);
    // The focus was cleared on the way: where it went into another area of
    // the window (the body's selection dropped onto a header cell), the
    // selection it left is no longer shown, as when a click moves it there.
    QSAVSelectionContext* now = ContextOf(focusMgr.GetFocusedField());
    if (focusedContext && now && now != focusedContext)
        focusedContext->ClearHighlight();
    return true;
}

std::unique_ptr<QSAVFieldPaste> QSAVDragAndDropCommandImp::CreatePaste(QSAVField* field, QSAVScrapText& scrap)
{
    return CreateFieldPaste(field, scrap);
}

std::unique_ptr<QSAVSimpleDragAndDropCommandImp> MakeDropCommand(QSAVScrapText& scrap, const QSPoint& dropPoint,
                                                                 QSAVDragWindowInterface& window)
{
    if (window.GetCurrentFormatName() == kAVTwoColumnFormatName)
        return std::make_unique<QSAVDragAndDropCommandImp>(scrap, dropPoint, window);
    return std::make_unique<QSAVSimpleDragAndDropCommandImp>(scrap, dropPoint, window);
}

QSAVDropCommandRunner MakeDropCommandRunner(QSAVDragWindowInterface& window)
{
    return [&window](QSAVScrapText& scrap, const QSPoint& dropPoint, bool choosesStrategy) {
        auto* imp = choosesStrategy ? new QSAVDragAndDropCommandImp(scrap, dropPoint, window)
                                    : new QSAVSimpleDragAndDropCommandImp(scrap, dropPoint, window);
        const QSCommand command(imp);
        command.Execute();
        return imp->GetOutcome();
    };
}
