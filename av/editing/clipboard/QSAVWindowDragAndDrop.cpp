// Dragging an editing window's selection and dropping text on it: the window's drag source and drag destination.
#include "QSAVWindowDragAndDrop.h"

#include "QSAVConstants.h"
#include "QSAVDocument.h"
#include "QSAVDocumentContainer.h"
#include "QSAVDropFeedback.h"
#include "QSAVField.h"
#include "QSAVPage.h"
#include "QSAVScrapFlavors.h"
#include "QSAVScrapText.h"
#include "QSAVScriptTooLarge.h"
#include "QSAVTextField.h"
#include "QSAVTextFieldSelectionContext.h"
#include "QSAVUndoGroupScope.h"
#include "QSAVUndoObject.h"
#include "QSAVWindow.h"
#include "QSDialogFactory.h"
#include "QSEvent.h"
#include "QSRangeSpec.h"
#include "QSRectOperations.h"
#include "QWCursors.h"

namespace {

QSDragAndDropSingleton* Singleton() { return QSDragAndDropSingleton::GetInstance(); }

// The offered string of the text flavour, or the scrap of the native one.
template <class T>
T* FlavorValue(QSDragFlavorData* data)
{
    auto* value = dynamic_cast<QSDragFlavorValue<T>*>(data);
    return value ? &value->Get() : nullptr;
}

} // namespace

std::string GetScrapDragFlavorName() { return kAVScrapDragFlavorName; }

QSAVWindowDragAndDrop::QSAVWindowDragAndDrop(QSAVWindow& window) : mWindow(window) {}

// A drag still naming this source or destination would point at a deleted object.
QSAVWindowDragAndDrop::~QSAVWindowDragAndDrop()
{
    QSDragAndDropSingleton* drag = Singleton();
    if (drag && &drag->GetSource() == this)
        drag->SetSource(QSDragNullSource::Get());
    if (drag)
        drag->LeaveDestination(*this);
}

bool QSAVWindowDragAndDrop::HandleMouseDown(const QSMouseEvent& event)
{
    if (event.GetClickCount() != 1 || !Singleton() || !mWindow.IsPointInSelection(event.GetPoint()))
        return false;
    BeginDrag(event.GetPoint());
    return true;
}

void QSAVWindowDragAndDrop::BeginDrag(const QSPoint& point)
{
    QSDragAndDropSingleton* drag = Singleton();
    if (drag->IsDragging()) {
        QSUndroppableDragDestination::Get().Drop(point);
        drag->RecordFirstMovePoint(drag->GetStartPoint());
        drag->EndDrag();
    }
    drag->BeginDrag(*this, point);
}

// A drop that fails still ends the drag: the failure's message, like the
// alert about a cut, is shown once the mouse is free again.
bool QSAVWindowDragAndDrop::HandleMouseUp(const QSPoint& point)
{
    if (!IsDragging())
        return false;
    QSAVPasteOutcome outcome;
    try {
        outcome = DropScrap(point);
    } catch (...) {
        EndDragAt(point);
        throw;
    }
    // Back inside the dead zone after the view scrolled under the pointer, a
    // drag may still have put the text elsewhere: only one that put nothing
    // in was a click, else the moved words would lose their selection.
    if (!EndDragAt(point) && outcome.taken == QSAVTaken::Nothing)
        FinishClick(point);
    ShowCutAlert(outcome);
    return true;
}

bool QSAVWindowDragAndDrop::EndDragAt(const QSPoint& point)
{
    QSDragAndDropSingleton* drag = Singleton();
    drag->RecordFirstMovePoint(point);
    const bool moved = drag->HasMovedPastThreshold(point);
    drag->EndDrag();
    return moved;
}

// A press and release inside the selection that never left the dead zone
// was a click: the caret goes where it was released.
void QSAVWindowDragAndDrop::FinishClick(const QSPoint& point)
{
    auto* field = dynamic_cast<QSAVTextField*>(mWindow.FindFieldAt(point));
    if (field) {
        const std::int32_t offset =
            field->GetOffsetAtPoint(field->PointToTextCoordinates(mWindow.ConvertFromWindow(point)));
        mWindow.GetFocusManager().ClearFocus();
        if (QSAVSelectionContext* context = field->GetSelectionContext())
            context->SelectRangeInField(field, QSRangeSpec(offset, offset));
        field->TakeFocus(mWindow.GetFocusManager(), true);
    }
    if (QSAVContainable* under = mWindow.FindContainableForCursorAt(point))
        SetCursorShape(under->GetCursorKind(QSMouseEvent(false, false, false, 0, 1, point, 0)));
}

std::vector<std::string> QSAVWindowDragAndDrop::GetFlavors() { return {GetScrapDragFlavorName(), GetTextFlavorName()}; }

// One undo step of the source's own, as the drop is one of the destination's.
// The paragraphs stay as they are, but a word moved out takes the blank
// beside it along, as a move within one window does, so that no double blank
// is left behind.
void QSAVWindowDragAndDrop::RemoveDraggedData()
{
    QSAVUndoGroupScope group(mWindow, kAVUndoDrop);
    mWindow.DeleteRanges(mWindow.GetFocusedSelection(), false, true);
}

std::unique_ptr<QSDragFlavorData> QSAVWindowDragAndDrop::GetFlavorData(const std::string& flavor)
{
    if (flavor == GetScrapDragFlavorName())
        return std::make_unique<QSDragFlavorValue<std::unique_ptr<QSAVScrapText>>>(mWindow.CreateScrapOfSelection());
    if (flavor == GetTextFlavorName()) {
        std::unique_ptr<QSAVScrapText> scrap = mWindow.CreateScrapOfSelection();
        return std::make_unique<QSDragFlavorValue<std::string>>(scrap ? scrap->GetPlainText() : std::string());
    }
    return nullptr;
}

bool QSAVWindowDragAndDrop::IsOverPage(const QSPoint& point) const
{
    const QSPoint document = mWindow.ConvertToDocument(mWindow.ConvertFromWindow(point));
    QSAVDocumentContainer* container = mWindow.GetDocumentContainer();
    const QSAVPage* page = container ? container->GetPageAtY(document.y) : nullptr;
    return page && ContainsPoint(page->GetDocumentBounds(), document);
}

bool QSAVWindowDragAndDrop::CanAcceptDrop(const QSPoint& point)
{
    if (!IsOverPage(point))
        return false;
    QSDragAndDropSingleton* drag = Singleton();
    if (!drag)
        return false;
    if (&drag->GetSource() == this && IsPointInDraggedSelection(point))
        return false;
    return drag->HasFlavor(GetTextFlavorName()) || drag->HasFlavor(GetScrapDragFlavorName());
}

// With ranges on several paragraphs the selection holds whole fields: a
// point over one of them, or in the gap after one, lies in it.
bool QSAVWindowDragAndDrop::IsPointInDraggedSelection(const QSPoint& point)
{
    if (mWindow.IsSelectionCollapsed())
        return false;
    QSAVTextFieldSelectionContext* context = mWindow.FocusedContext();
    // A range of one paragraph over a page break holds its pieces' text only as far as it goes.
    if (!context || !context->HasSeveralRanges() || context->GetParagraphRange())
        return mWindow.IsPointInSelection(point);
    QSAVField* field = mWindow.FindFieldAt(point);
    if (field)
        return context->ContainsField(*field);
    QSAVField* before = mWindow.FindFieldNearDocumentPoint(ContentPoint(point));
    QSAVField* after = before ? before->GetNextField() : nullptr;
    return (before && context->ContainsField(*before)) || (after && context->ContainsField(*after));
}

bool QSAVWindowDragAndDrop::IsTextOnlyLayout() const { return mWindow.GetCurrentFormatName() != kAVTwoColumnFormatName; }

bool QSAVWindowDragAndDrop::WouldTakeDropAt(const QSPoint& point)
{
    if (!CanAcceptDrop(point))
        return false;
    if (dynamic_cast<QSAVTextField*>(mWindow.FindFieldAtPoint(point)))
        return true;
    const QSAVDocumentContainer* container = mWindow.GetDocumentContainer();
    return container && !container->GetElementsInColumnAt(ContentPoint(point)).empty();
}

bool QSAVWindowDragAndDrop::MayKeepOnlyPartAt(const QSPoint& point)
{
    auto* field = dynamic_cast<QSAVTextField*>(mWindow.FindFieldAtPoint(point));
    return field && !field->IsBodyField();
}

// As the drop would place it: paragraphs go in at the start of the word under the point.
bool QSAVWindowDragAndDrop::WouldTakeAllAt(const QSPoint& point)
{
    if (!WouldTakeDropAt(point))
        return false;
    const std::unique_ptr<QSAVScrapText> scrap = GetDraggedScrap();
    if (!scrap)
        return false;
    auto* field = dynamic_cast<QSAVTextField*>(mWindow.FindFieldAtPoint(point));
    if (!field || field->IsBodyField())
        return ScriptHolds(*scrap);
    std::int32_t offset = mWindow.GetOffsetAtPoint(*field, point);
    if (scrap->IsWholeParagraphs())
        offset = FindDropWordStart(*field, offset);
    return field->WouldTakeWhole(*scrap, offset);
}

std::unique_ptr<QSAVScrapText> QSAVWindowDragAndDrop::GetDraggedScrap() const
{
    QSDragAndDropSingleton* drag = Singleton();
    if (!drag)
        return nullptr;
    QSDragSource& source = drag->GetSource();
    if (drag->HasFlavor(GetScrapDragFlavorName())) {
        std::unique_ptr<QSDragFlavorData> data = source.GetFlavorData(GetScrapDragFlavorName());
        auto* scrap = FlavorValue<std::unique_ptr<QSAVScrapText>>(data.get());
        return scrap ? std::move(*scrap) : nullptr;
    }
    if (drag->HasFlavor(GetTextFlavorName())) {
        std::unique_ptr<QSDragFlavorData> data = source.GetFlavorData(GetTextFlavorName());
        const std::string* text = FlavorValue<std::string>(data.get());
        return text ? std::make_unique<QSAVScrapText>(*text) : nullptr;
    }
    return nullptr;
}

bool QSAVWindowDragAndDrop::Drop(const QSPoint& point)
{
    const QSAVPasteOutcome outcome = DropScrap(point);
    ShowCutAlert(outcome);
    return outcome.taken != QSAVTaken::Nothing;
}

QSAVPasteOutcome QSAVWindowDragAndDrop::DropScrap(const QSPoint& point)
{
    ClearFeedback();
    if (!CanAcceptDrop(point))
        return {};
    std::unique_ptr<QSAVScrapText> scrap = GetDraggedScrap();
    if (!scrap || !mDropCommand)
        return {};
    // A move from another editing window: the source removes its selection
    // once all of the data has gone in here (a move within one window is the
    // drop command's own). Where only part of it went in, it stays a copy.
    QSDragAndDropSingleton* drag = Singleton();
    auto* from = drag ? dynamic_cast<QSAVWindowDragAndDrop*>(&drag->GetSource()) : nullptr;
    const bool moveFromAnother = from && from != this && !drag->IsCopyDrag();
    if (!ScriptHolds(*scrap)) {
        ShowAlert(QSAVScriptTooLarge::MessageOf(QSAVScriptTooLarge::Refusal::Drop), "", kAlertOK, QSDialogType::Stop, 0, "", "");
        return {};
    }
    const QSAVPasteOutcome outcome = mDropCommand(*scrap, point, !IsTextOnlyLayout());
    if (outcome.IsWhole() && moveFromAnother)
        from->RemoveDraggedData();
    return outcome;
}

// The script must still save into a file that opens again; a move inside it adds nothing.
bool QSAVWindowDragAndDrop::ScriptHolds(const QSAVScrapText& scrap) const
{
    QSDragAndDropSingleton* drag = Singleton();
    const bool moveWithin = drag && &drag->GetSource() == this && !drag->IsCopyDrag();
    QSAVDocument* document = mWindow.GetDocument();
    return moveWithin || !document || QSAVScriptTooLarge::HoldsMore(*document, scrap.GetDataMgr());
}

bool QSAVWindowDragAndDrop::IsDragging()
{
    const QSDragAndDropSingleton* drag = Singleton();
    return drag && drag->IsDragging();
}

// The space the fields' window bounds convert to and the container's hit tests take.
QSPoint QSAVWindowDragAndDrop::ContentPoint(const QSPoint& point) const { return mWindow.ConvertFromWindow(point); }

void QSAVWindowDragAndDrop::SetDragPoint(const QSPoint& point) { mWindow.SetLastDragPoint(point); }
