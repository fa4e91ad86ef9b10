// The base of every field of an editing window: one piece of one data item on one page, linked into the window's field chain.
#include "QSAVField.h"

#include "QSAVClosableUndoInterface.h"
#include "QSAVConstants.h"
#include "QSAVContainerWindowInterface.h"
#include "QSAVDocumentContainer.h"
#include "QSAVFieldMessage.h"
#include "QSAVFieldRules.h"
#include "QSAVScrapClipboard.h"
#include "QSAVScrapText.h"
#include "QSAVSelectionContext.h"
#include "QSAVTextRanges.h"
#include "QSAVDocument.h"
#include "QSException.h"
#include "QSUndoObject.h"

#include <algorithm>
#include <limits>

// Keeps each field linked into the chain of its neighbours and answers questions by walking that
// chain. The constructor and LinkInFrontOf join a field to it, and the destructor joins the
// neighbours again and hands the container a new head. FirstAlong drives the element and paragraph
// searches, while the piece walks go link by link as long as ShowsSameItem holds. Text, element
// and scene state are read through the data item handle, and the document, its dispatcher and its
// undo manager are reached through the container, so a field without a container has none of them.
QSAVField::QSAVField(const QSAVDataItemHandle& handle, QSAVField* previous, QSAVDocumentContainer* container)
    : QSAVPaginatedField(handle), mContainer(container)
{
    if (previous) {
        // The old successor is read before the previous field's link is overwritten. Putting B
        // after A in a chain A, C first gives B its link to C, then turns A to B and C back to B;
        // in another order C would be lost.
        mNext = previous->GetNextField();
        previous->mNext = this;
        if (mNext)
            mNext->mPrevious = this;
        mPrevious = previous;
    }
    if (mContainer)
        mContainer->AddField(this);
}

QSAVField::~QSAVField()
{
    DeleteSceneParts();
    // While the frame is still here, so the parent redraws the area the field really had.
    LeaveParent();
    // Only the neighbours' links change. This field's own mNext stays valid, because the container
    // may need it below as the new head.
    if (mPrevious)
        mPrevious->mNext = mNext;
    if (mNext)
        mNext->mPrevious = mPrevious;
    if (mContainer) {
        // When the head goes, its successor takes over; for the only field that is null, which
        // leaves the container with no first field.
        if (mContainer->GetFirstField() == this)
            mContainer->SetFirstField(mNext);
        mContainer->RemoveField(this);
    }
    // Out of the chain and the container by now: an observer that holds the
    // field can only let go of it, and no walk reaches it any more.
    QSAVFieldMessage message(this, kAVFieldWillGoAwayName);
    // The message is a local and the derived parts of the field are already destroyed, so an
    // observer may use neither the message after Post nor the field as its derived type.
    QSNotification notification{&message, nullptr};
    QSNotificationCenter::GetCenter().Post(notification);
}

void QSAVField::SetRange(const QSGenericRange<int>& range)
{
    // The range is set first, so that the container hears of the change when the new range is
    // already in place.
    QSAVPaginatedField::SetRange(range);
    if (mContainer)
        mContainer->NotePiecesChanged();
}

QSPoint QSAVField::GetSceneSeparatorPosition(const QSAVContainable* ancestor) const
{
    const QSPoint origin = ConvertPointToAncestor(QSPoint(), ancestor);
    return QSPoint(origin.x, origin.y - 1);
}

bool QSAVField::CanStartScene() const
{
    return GetElementId() == kAVElementVideo && IsFirstPiece();
}

bool QSAVField::IsSceneStart() const { return Handle().IsSceneSeparator(); }

void QSAVField::SetSceneStart(bool sceneStart) { Handle().SetSceneSeparator(sceneStart); }

QSAVDocument* QSAVField::GetDocument() const { return mContainer ? mContainer->GetDocument() : nullptr; }

QSMessageDispatcher* QSAVField::GetMessageDispatcher() const
{
    const QSAVDocument* document = GetDocument();
    return document ? document->GetMessageDispatcher() : nullptr;
}

QSAVUndoRecordMgrInterface* QSAVField::GetUndoRecordMgr() const
{
    const QSAVDocument* document = GetDocument();
    return document ? document->GetUndoRecordMgr() : nullptr;
}

QSAVField* QSAVField::GetPreviousField() const { return mPrevious; }

QSAVField* QSAVField::GetNextField() const { return mNext; }

// Does nothing for a null field or when this one already has a neighbour, since relinking would
// leave the old neighbours pointing here. It does not tell the container of a new head; that is
// left to the caller.
void QSAVField::LinkInFrontOf(QSAVField* next)
{
    if (!next || mPrevious || mNext)
        return;
    mPrevious = next->mPrevious;
    if (mPrevious)
        mPrevious->mNext = this;
    mNext = next;
    next->mPrevious = this;
}

template <class Test>
QSAVField* QSAVField::FirstAlong(QSAVField* from, Step step, Test test)
{
    for (QSAVField* field = from; field; field = (field->*step)()) {
        if (test(field))
            return field;
    }
    return nullptr;
}

// The start field itself is not tested, and a null start finds nothing rather than searching from
// this field.
QSAVField* QSAVField::FindPreviousFieldOfElement(const std::string& element, const QSAVField* start) const
{
    return FirstAlong(start ? start->GetPreviousField() : nullptr, &QSAVField::GetPreviousField,
                      [&](const QSAVField* field) { return field->GetElementId() == element; });
}

QSAVField* QSAVField::FindNextFieldOfElement(const std::string& element, const QSAVField* start) const
{
    return FirstAlong(start ? start->GetNextField() : nullptr, &QSAVField::GetNextField,
                      [&](const QSAVField* field) { return field->GetElementId() == element; });
}

// Stops at the nearest piece of the other paragraph: in a chain A1, A2, B1, B2 the answer from B2
// is A2, the last piece of A, not its first.
QSAVField* QSAVField::GetPreviousParagraphField() const
{
    return FirstAlong(GetPreviousField(), &QSAVField::GetPreviousField,
                      [this](const QSAVField* field) { return !ShowsSameItem(field); });
}

QSAVField* QSAVField::GetNextParagraphField() const
{
    return FirstAlong(GetNextField(), &QSAVField::GetNextField,
                      [this](const QSAVField* field) { return !ShowsSameItem(field); });
}

QSAVField* QSAVField::GetPreviousPiece() const
{
    QSAVField* previous = GetPreviousField();
    return ShowsSameItem(previous) ? previous : nullptr;
}

QSAVField* QSAVField::GetNextPiece() const
{
    QSAVField* next = GetNextField();
    return ShowsSameItem(next) ? next : nullptr;
}

QSAVField* QSAVField::GetLastPiece()
{
    QSAVField* last = this;
    while (QSAVField* next = last->GetNextPiece())
        last = next;
    return last;
}

void QSAVField::RemoveIfEmpty() {}

void QSAVField::PasteFromClipboard()
{
    const std::unique_ptr<QSAVScrapText> scrap = TakeScrapFromClipboard();
    if (!scrap)
        return;
    // The scrap stays owned here until the end, as it is asked about replaced letters after the
    // paste.
    const QSAVPasteOutcome outcome = PasteScrap(*scrap, false);
    ShowCutAlert(outcome);
    ShowLettersReplacedAlert(outcome, scrap->HasLettersReplaced());
}

std::int32_t QSAVField::GetColumnIndex() const
{
    const QSAVFieldRules* rules = GetRules();
    return rules ? rules->GetContainerID() : kAVNoContainerID;
}

bool QSAVField::IsInColumnOf(const QSAVField& other) const
{
    const std::int32_t column = GetColumnIndex();
    const std::int32_t otherColumn = other.GetColumnIndex();
    if (column != kAVNoContainerID && otherColumn != kAVNoContainerID)
        return column == otherColumn;
    // Without two column ids the test is by position and runs one way: with the other field
    // spanning 100 to 300, a left edge of 100 is inside and 300 is outside. Swapping the two
    // fields can change the answer.
    const QSRect bounds = other.GetDocumentBounds();
    const std::int32_t left = GetDocumentBounds().left;
    return bounds.left <= left && left < bounds.GetRight();
}

std::int32_t QSAVField::GetFieldId() const
{
    const QSAVFieldRules* rules = GetRules();
    return rules ? rules->GetFieldID() : kAVNoFieldID;
}

bool QSAVField::IsBodyField() const { return false; }

QSAVField* QSAVField::SplitAt(std::int32_t) { return nullptr; }

QSAVField* QSAVField::FindPreviousSameElement() { return nullptr; }

QSAVField* QSAVField::InsertItemTextAtCaret(const QSAVDataItemHandle&, bool, bool) { return this; }

void QSAVField::Invalidate(const QSRect& rect, std::int32_t flag)
{
    // A command that deletes or restores thousands of fields holds the window's
    // drawing back; each field's rectangle would go up through its column, body
    // and page for nothing.
    const QSAVContainerWindowInterface* window = mContainer ? mContainer->GetWindow() : nullptr;
    if (window && window->IsDrawingHeldBack())
        return;
    QSAVLayoutField::Invalidate(rect, flag);
    // Only a rectangle that starts at the field's top edge goes on to the marker and separator; a
    // change further down leaves them alone.
    if (rect.top != 0)
        return;
    // Shots have a marker as scenes do: it is repainted wherever the field is,
    // or a field that moves leaves its old marker painted in the margin.
    if (QSAVContainable* marker = FindSceneMarker(); marker && (IsSceneStart() || CanStartScene()))
        marker->InvalidateAll(flag);
    if (QSAVContainable* separator = FindSceneSeparator(); separator && CanStartScene())
        separator->InvalidateAll(flag);
}

std::string QSAVField::GetStatusBarLabel() const
{
    const QSAVDocument* document = GetDocument();
    return document ? document->GetElementList().FindElement(GetElementId()).GetDisplayName() : std::string();
}

std::string QSAVField::GetText() const { return Handle().GetText(); }

void QSAVField::SetText(const std::string& text) { Handle().SetText(text); }

QSAVField* QSAVField::GetFirstPiece()
{
    QSAVField* first = this;
    while (QSAVField* previous = first->GetPreviousPiece())
        first = previous;
    return first;
}

bool QSAVField::IsFirstInChain() { return GetFirstPiece() == this; }

bool QSAVField::IsLastPiece() { return GetLastPiece() == this; }

// The head of the chain is never removable, even when empty, because it has no previous field.
bool QSAVField::IsRemovableWhenEmpty() { return GetPreviousField() && IsEmpty() && CanRemoveWhenEmpty(); }

void QSAVField::DeleteDataItem()
{
    // Repainting and dropping the height come while the handle's item still exists; the scene
    // tests in Invalidate read that item.
    InvalidateAll(0);
    DropCachedHeight();
    Handle().DeleteItem();
}

QSAVMeasuredText QSAVField::GetMeasuredTextStart(std::int32_t atMost) const
{
    QSAVMeasuredText measured;
    const std::int32_t length = Handle().GetTextLength();
    // A piece's range is clipped to the current text length; an unbroken paragraph takes the whole
    // text.
    const QSGenericRange<int> range =
        IsPartial() ? ClipRange(Handle().GetRange(), length) : QSGenericRange<int>(0, length);
    // With 100 characters, a piece of 20 to 80 and atMost 25, the end is 45 and both flags are
    // set. With atMost 200 the end is 80: continues is set, startOnly is not. A negative atMost
    // gives empty text.
    const std::int32_t end = range.end - range.start > atMost ? range.start + std::max(atMost, 0) : range.end;
    measured.text = Handle().GetTextPart(QSGenericRange<int>(range.start, end));
    measured.continues = end < length;
    measured.startOnly = end < range.end;
    measured.runs = Handle().GetStyleRuns();
    return measured;
}

QSAVPaginatedScriptInterface* QSAVField::GetPaginatedScript() const { return mContainer; }

void QSAVField::CloseUndoMerging()
{
    const QSAVDocument* document = GetDocument();
    // During TakeFocusAfterEdit the flag turns this call into nothing, so the top undo record
    // stays open for the next keystroke.
    if (!document || mKeepsUndoMerging)
        return;
    if (auto* record = dynamic_cast<QSAVClosableUndoInterface*>(document->GetTopUndoObject()))
        record->CloseMerging();
}

// Scrolling to the caret may lay out the pages ahead and make this piece
// anew (a later piece of a paragraph broken over pages): the flag is reset
// only on a field that is still there.
void QSAVField::TakeFocusAfterEdit(QSAVFocusMgr& focusMgr, bool scroll)
{
    // Container and id are copied beforehand, since the members cannot be read once the field has
    // been deleted. The lambda touches this only after the container has found the id, or when
    // there is no container to ask.
    QSAVDocumentContainer* container = mContainer;
    const std::int32_t id = GetSelectableID();
    const auto done = [this, container, id] {
        if (!container || container->FindFieldBySelectableId(id))
            mKeepsUndoMerging = false;
    };
    mKeepsUndoMerging = true;
    try {
        TakeFocus(focusMgr, scroll);
    } catch (...) {
        // The flag is also reset when taking the focus throws; otherwise this field would go on
        // ignoring requests to close merging.
        done();
        throw;
    }
    done();
}

bool QSAVField::IsInSeveralFieldSelection()
{
    const QSAVSelectionContext* context = GetSelectionContext();
    return context && context->HasSeveralRanges() && context->ContainsField(*this);
}

// Null counts as a different item, which lets the piece walks pass in the end of the chain
// unchecked and stop there.
bool QSAVField::ShowsSameItem(const QSAVField* other) const
{
    return other && Handle().IsSameItem(other->Handle());
}
