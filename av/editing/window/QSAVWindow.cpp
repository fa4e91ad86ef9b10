// The editing window over one view of a document: the layout tree's root, its focus and selections, key, mouse and idle work.
#include "QSAVWindow.h"

#include "QSAVApp.h"
#include "QSAVArrowKeyHandler.h"
#include "QSAVComplexAVHeaderContainerSpec.h"
#include "QSAVComplexHeaderSelectionContext.h"
#include "QSAVContainerSpecMediator.h"
#include "QSAVDataItemSplit.h"
#include "QSAVDataItemHandle.h"
#include "QSAVDeleteKeyHandler.h"
#include "QSAVDocument.h"
#include "QSAVDocumentContainer.h"
#include "QSAVBlankBesideRow.h"
#include "QSAVDocumentMessenger.h"
#include "QSAVDragAndDropCommandImp.h"
#include "QSAVEditTarget.h"
#include "QSAVField.h"
#include "QSAVFieldRules.h"
#include "QSAVFieldRulesMgr.h"
#include "QSAVFocusable.h"
#include "QSAVFormat.h"
#include "QSAVHeaderFooterContainerSpec.h"
#include "QSAVHeaderFooterSelectionContext.h"
#include "QSAVIdlePaginationNextFieldMessage.h"
#include "QSAVMultiColumnContainerSpec.h"
#include "QSAVNavKeyHandler.h"
#include "QSAVPageContainerSpec.h"
#include "QSAVPaginationContextContainerSpec.h"
#include "QSAVPlatformWindow.h"
#include "QSAVSceneMessage.h"
#include "QSAVScrapFlavors.h"
#include "QSAVSetSelectionThenFocusMessage.h"
#include "QSAVSingleTextField.h"
#include "QSAVSingleTextFieldSelectionContext.h"
#include "QSAVStyledTextMeasurer.h"
#include "QSAVSuspendedUpdates.h"
#include "QSAVTabEnterKeyHandler.h"
#include "QSAVTextField.h"
#include "QSAVTextFocus.h"
#include "QSAVTextFieldMouseEvent.h"
#include "QSAVTextFieldSelectionContext.h"
#include "QSAVTextRanges.h"
#include "QSAVTextPlace.h"
#include "QSAVUndoObject.h"
#include "QSAVUndoGroupScope.h"
#include "QSAVUndoRecordMgr.h"
#include "QSAVWindowDragAndDrop.h"
#include "QSDialogFactory.h"
#include "QSDragAndDrop.h"
#include "QSEvent.h"
#include "QSKey.h"
#include "QSKeyMap.h"
#include "QSMessage.h"
#include "QSRangeSpec.h"
#include "QSRectOperations.h"
#include "QSUserLiason.h"
#include "QWCursors.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace {

// The most an idle turn spends placing fields, give or take one batch of the cursor.
constexpr std::int64_t kIdlePaginationBudgetMilliseconds = 3;

// A selection of more ranges than this is not carried over the pieces an idle
// turn makes anew on every turn: the fields ahead are all placed at once.
constexpr std::int32_t kLongSelectionRanges = 256;

std::int64_t SteadyMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::int32_t TypingUndoKind(std::int32_t code)
{
    if (code == kKeyDelete)
        return kAVUndoBackspace;
    if (code == kKeyFwdDelete)
        return kAVUndoDelete;
    return kAVUndoTyping;
}

bool IsTabOrEnter(std::int32_t code) { return code == kKeyTab || code == kKeyEnter; }

bool IsDeletion(std::int32_t code) { return code == kKeyDelete || code == kKeyFwdDelete; }

// Keys that put text or a paragraph where the caret is.
bool Types(const QSKey& key) { return key.GetCode() == kKeyPrintable || IsTabOrEnter(key.GetCode()); }

// Keys that never type over a multi-field selection: they move or step between fields.
bool KeepsSelection(const QSKey& key)
{
    return key.IsArrowKey() || key.IsPagingKey() || key.IsFunctionKey() || IsTabOrEnter(key.GetCode());
}

// A character key held with Control or Alt is a shortcut that no command
// took (none has it, or its command is disabled): it is no typing, and the
// text would not type it either.
bool IsUnclaimedShortcut(const QSKeyEvent& event)
{
    return event.GetKey().GetCode() == kKeyPrintable && (event.IsControlDown() || event.IsAltDown());
}

QSAVTextField* AsTextField(QSAVField* field) { return dynamic_cast<QSAVTextField*>(field); }

std::int32_t TextStart(QSAVField& field) { return field.GetRangeOf(kAVRangeTextStart).start; }

} // namespace

QSAVWindow::QSAVWindow(QSAVDocument* document, QSAVPlatformWindow* platform, Clock clock, QSAVTextMeasurer* measurer)
    : QSAVScrollerContainer(platform), mDocument(document), mPlatform(platform), mClock(std::move(clock))
{
    if (QSAVDocumentMessenger* messenger = QSAVDocumentMessenger::GetInstance())
        messenger->SetNotificationCenter(&mCenter);
    mDragAndDrop = std::make_unique<QSAVWindowDragAndDrop>(*this);
    mDragAndDrop->SetDropCommand(MakeDropCommandRunner(*this));
    mMediator = std::make_unique<QSAVContainerSpecMediator>(this);
    mContainer = MakeContainer(measurer).release();
    RegisterSpecColleagues();
    mBodyContext = std::make_unique<QSAVSingleTextFieldSelectionContext>(*mContainer, *this);
    mDetailedHeaderContext = std::make_unique<QSAVComplexHeaderSelectionContext>(*mContainer);
    mHeaderFooterContext = std::make_unique<QSAVHeaderFooterSelectionContext>(*mContainer);
    if (mDocument && mDocument->GetMessageDispatcher())
        SetDispatcher(mDocument->GetMessageDispatcher());
    mCenter.AddObserver(&mFocusMgr, kAVSetSelectionThenFocusName, nullptr);
    mCenter.AddObserver(&mFocusMgr, kAVTextFieldMouseEventName, nullptr);
    if (mDocument) {
        // The model cannot make the editing layer's record manager itself; the
        // first window over the document gives it one, or no edit would be
        // recorded for undo nor mark the document modified.
        if (!mDocument->GetUndoRecordMgr())
            mDocument->SetUndoRecordMgr(std::make_unique<QSAVUndoRecordMgr>(*mDocument));
        if (auto* undo = dynamic_cast<QSAVUndoRecordMgr*>(mDocument->GetUndoRecordMgr()))
            undo->SetWindow(this);
    }
}

std::unique_ptr<QSAVDocumentContainer> QSAVWindow::MakeContainer(QSAVTextMeasurer* measurer)
{
    auto container = std::make_unique<QSAVDocumentContainer>(
        mDocument, this, measurer ? measurer : &QSAVStyledTextMeasurer::Get());
    AddChild(container.get());
    return container;
}

QSAVWindow::~QSAVWindow()
{
    // A gesture still under way ends now, while its fields exist: its listener
    // may own itself. The release is a synthesised one, so it asks nothing
    // (no paragraph inserted) of a window that is going.
    if (QSMouseListener* tracking = mTracking) {
        mTracking = nullptr;
        QSMouseEvent release(false, false, false, 0, 1, mLastMoved, 1);
        tracking->EndTracking(release);
    }
    // The focus object points into fields and contexts: it goes first, without
    // handing text back to fields that are about to go too.
    mFocusMgr.DiscardFocus();
    mCenter.RemoveObserver(&mFocusMgr, kAVSetSelectionThenFocusName);
    mCenter.RemoveObserver(&mFocusMgr, kAVTextFieldMouseEventName);
    if (mDocument) {
        if (auto* undo = dynamic_cast<QSAVUndoRecordMgr*>(mDocument->GetUndoRecordMgr()))
            undo->ForgetWindow(this);
    }
    mCursor.Clear();
    mDragAndDrop.reset();
    if (mMediator)
        mMediator->DetachAllColleagues();
    DeleteChildren();
    mContainer = nullptr;
    mBodyContext.reset();
    mDetailedHeaderContext.reset();
    mHeaderFooterContext.reset();
    if (QSAVDocumentMessenger* messenger = QSAVDocumentMessenger::GetInstance())
        messenger->ClearNotificationCenter(&mCenter);
    // Scraps name their window by this identity; a later window at the same address is another one.
    ForgetWindowIdentity(static_cast<QSAVDragWindowInterface*>(this));
}

std::int64_t QSAVWindow::Now() const { return mClock ? mClock() : SteadyMilliseconds(); }

// ---- drawing, frame and scrolling

void QSAVWindow::Draw(QSGraphics& graphics, const QSRect& update)
{
    if (mUpdateSuspension > 0)
        return;
    QSAVScrollerContainer::Draw(graphics, update);
}

void QSAVWindow::DrawOver(QSGraphics& graphics)
{
    if (mDragAndDrop)
        mDragAndDrop->DrawFeedback(graphics);
}

QSDragDestination& QSAVWindow::GetDropDestination() { return *mDragAndDrop; }

QSAVField* QSAVWindow::FindFieldNearDocumentPoint(const QSPoint& point)
{
    return mContainer ? mContainer->FindFieldAt(point) : nullptr;
}

void QSAVWindow::EndUpdate()
{
    if (mUpdateSuspension <= 0)
        return;
    // The whole view: what it shows is content at the scroll offset, which the
    // held-back work may have moved (a cut of the whole script scrolls it back).
    if (--mUpdateSuspension == 0)
        InvalidateRect(GetVisibleContentRect(), false);
}

void QSAVWindow::Invalidate(const QSRect& rect, std::int32_t) { InvalidateRect(rect, false); }

void QSAVWindow::InvalidateRect(const QSRect& rect, bool repaintNow)
{
    if (!mPlatform)
        return;
    const QSPoint scroll = GetScrollPosition();
    mPlatform->InvalidateRect(QSRect(rect.left - scroll.x, rect.top - scroll.y, rect.width, rect.height), repaintNow);
}

void QSAVWindow::FrameChanged()
{
    QSAVScrollerContainer::FrameChanged();
    if (!mContainer)
        return;
    mContainer->CenterPages(GetFrame().width);
    mContainer->UpdateBounds();
    FocusFollowsField();
}

QSPoint QSAVWindow::Scroll(std::int32_t horizontalKind, std::int32_t verticalKind)
{
    const QSPoint change = QSAVScrollerContainer::Scroll(horizontalKind, verticalKind);
    PaginateAhead();
    FocusFollowsField();
    return change;
}

void QSAVWindow::ScrollTo(const QSPoint& point)
{
    QSAVScrollerContainer::ScrollTo(point);
    PaginateAhead();
    FocusFollowsField();
}

// A caret in a piece still to be cut loses that piece to every idle turn
// that cuts it, and the piece it is given back then holds the paragraph's
// whole rest: a long paragraph's text was loaded again on every turn of its
// layout. The caret goes back only to a piece laid out: the pieces up to it
// are placed first.
void QSAVWindow::RestoreLostFocus()
{
    if (auto* text = dynamic_cast<QSAVTextFocus*>(mFocusMgr.GetFocusObject()); text && text->GetField())
        PlaceThroughKeepingSelection(text->GetTextCaretPlace());
    if (QSAVFocusable* focus = mFocusMgr.GetFocusObject())
        focus->LetGoIfFieldMoved();
    const std::optional<QSAVTextPlace> lost = mFocusMgr.TakeLostCaret();
    if (!lost)
        return;
    mFocusMgr.DiscardFocus();
    PlaceThroughKeepingSelection(*lost);
    // The repagination carried the selection over to the pieces that show it
    // now; the caret's place is the fallback when it could not.
    if (mBodyContext->GetLastSelectedField()) {
        ActivateSelectionContext(*mBodyContext, false);
        return;
    }
    if (QSAVField* caretField = mBodyContext->PlaceCaret(*lost))
        caretField->TakeFocus(mFocusMgr, false);
}

void QSAVWindow::FocusThePieceOfTheCaret()
{
    QSAVTextFieldSelectionContext* context = FocusedContext();
    const QSAVField* focused = mFocusMgr.GetFocusedField();
    const std::optional<QSAVParagraphRange> caret = context ? context->GetParagraphRange() : std::nullopt;
    if (!focused || !caret || !caret->IsCaret() || caret->GetItemID() != focused->GetHandle().GetUniqueID())
        return;
    QSAVField* piece = caret->moving.FindField(context->GetDocumentContainer());
    if (!piece || piece == focused)
        return;
    mFocusMgr.ClearFocus();
    piece->TakeFocusAfterEdit(mFocusMgr, false);
}

void QSAVWindow::FocusFollowsField()
{
    if (QSAVFocusable* focus = mFocusMgr.GetFocusObject())
        focus->FollowField();
}

// A view scrolled past the field pagination has yet to place lays out the
// rest at once, with progress; a view that overlaps it lays it out as after
// an edit.
void QSAVWindow::PaginateAhead()
{
    QSAVPaginatedField* field = mCursor.GetNextField();
    if (!field)
        return;
    const QSRect visible = GetVisibleContentRect();
    const QSRect bounds = field->GetDocumentBounds();
    if (visible.top > bounds.top && visible.GetBottom() > bounds.GetBottom()) {
        namespace pm = QSProgressMessages;
        QSNotificationCenter& global = QSNotificationCenter::GetCenter();
        global.PostByName(pm::kStartStatusBarProgress, nullptr);
        // The progress goes by the items' places: to the last item's, each
        // shown by a body field (a walk of the chain to its last field cost
        // more than the progress bar it sets up).
        const std::int32_t items = mDocument ? mDocument->GetDataMgr().GetItemCount() : 0;
        const std::int32_t count = std::max(items - 1, 0);
        pm::QSStartProgressMessage start("Paginating", {0, count});
        QSNotification started{&start, nullptr};
        global.Post(started);
        field->RepaginateFrom(kAVRepaginateAhead);
        global.PostByName(pm::kStopProgress, nullptr);
        global.PostByName(pm::kStopStatusBarProgress, nullptr);
    } else if (Intersects(bounds, visible)) {
        field->RepaginateFrom(kAVRepaginateAfterEdit);
    }
}

// ---- idle

// Fields ahead are placed on every idle pass while any remain: the window asks
// for idle time meanwhile, so the loop runs its passes without pause, and a
// pause between placing turns only left the layout waiting while the other
// idle handlers ran again and again (a script's layout after an undo took
// sixteen times its work). Each pass places while it is short enough not to
// hold up a key pressed meanwhile. Auto-scrolling keeps its pace. A caret
// whose piece a layout made anew (a scroll laid out the pages in view) shows
// again on the next pass, whatever the pace.
void QSAVWindow::OnIdle()
{
    DropUntouchedClickParagraph();
    const std::int64_t now = Now();
    const bool placing = mCursor.GetNextField() != nullptr;
    if (placing)
        PlaceIdleFields(now);
    RestoreLostFocus();
    if (now - mLastIdleTime <= kIdleTurnMilliseconds)
        return;
    mLastIdleTime = now;
    if (IsTrackingMouse())
        AutoScroll();
    else if (IsDragOver())
        AutoScrollDrag();
    else
        mDragScrollArmed = false;
}

// A field after an edit is mostly only moved (a few microseconds), so three a
// turn left a long script's last pages wrong for minutes; a turn goes on while
// it is short enough not to hold up a key pressed meanwhile.
//
// Carrying the selection over costs its length, while a turn places a few
// pages: a long selection (a whole script selected, or given back by an undo,
// with pages ahead still to lay out) carried over on every turn made the
// layout quadratic in the script's length (the undo of a whole script's cut
// made from its start took sixteen minutes). Under such a selection the rest
// is placed in this turn, and the selection carried over once.
void QSAVWindow::PlaceIdleFields(std::int64_t start)
{
    if (mBodyContext->GetParagraphCount() > kLongSelectionRanges) {
        PlaceRemainingFields();
        return;
    }
    // Idle pagination makes later pieces anew too: the selection goes over to the new ones.
    std::optional<QSAVSelectionPreserver> keep;
    if (QSAVSelectionPreserver::IsNeeded(*mBodyContext))
        keep.emplace(*mBodyContext);
    while (mCursor.PlaceSome() > 0 && Now() - start < kIdlePaginationBudgetMilliseconds) {
    }
}

void QSAVWindow::PlaceRemainingFields()
{
    std::optional<QSAVSelectionPreserver> keep;
    if (QSAVSelectionPreserver::IsNeeded(*mBodyContext))
        keep.emplace(*mBodyContext);
    while (mCursor.PlaceSome() > 0) {
    }
}

// Not paced by the idle clock: a paragraph a click added and the caret left
// goes before anything else sees it.
void QSAVWindow::DropUntouchedClickParagraph()
{
    QSAVFocusable* focus = mFocusMgr.GetFocusObject();
    if (!mContainer || !focus || !focus->GetField())
        return;
    if (mContainer->DropUntouchedClickParagraph(*focus->GetField()))
        RestoreLostFocus();
}

// Every window's idle turn asks during a drag, and each window keeps the last
// point it saw, left where the pointer left it: only the window the drag is
// over scrolls after the pointer.
bool QSAVWindow::IsDragOver() const
{
    const QSDragAndDropSingleton* drag = QSDragAndDropSingleton::GetInstance();
    return drag && drag->GetDestinationOver() == static_cast<const QSDragDestination*>(mDragAndDrop.get());
}

// The pages ahead are laid out without waiting for other events while the
// cursor still holds a field; a tracked pointer outside the view scrolls, and
// so does a drag's pointer held in the view's scroll margin.
bool QSAVWindow::WantsMoreIdleTime()
{
    if (mCursor.GetNextField())
        return true;
    if (const QSAVFocusable* focus = mFocusMgr.GetFocusObject(); focus && !focus->GetField())
        return true;
    if (IsTrackingMouse())
        return IsPointerOutside();
    return IsDragOver() && IsDragPointerInScrollMargin() && !(AutoScrollKinds() == QSPoint());
}

QSRect QSAVWindow::AutoScrollBounds() const
{
    const QSRect frame = GetFrame();
    return QSRect(frame.left + kAutoScrollInset, frame.top + kAutoScrollInset, frame.width - 2 * kAutoScrollInset,
                  frame.height - 2 * kAutoScrollInset);
}

bool QSAVWindow::IsPointerOutside() const { return !ContainsPoint(AutoScrollBounds(), mLastPointer); }

QSPoint QSAVWindow::AutoScrollKinds() const
{
    const QSRect r = AutoScrollBounds();
    const QSSize content = GetScaledContentSize();
    const QSRect frame = GetFrame();
    const QSPoint scroll = GetScrollPosition();
    // The far edges are outside, as for IsPointerOutside; no kind toward an
    // end the view already shows.
    auto kind = [](std::int32_t value, std::int32_t low, std::int32_t high, std::int32_t offset,
                   std::int64_t most) -> std::int32_t {
        if (value < low)
            return offset > 0 ? kLineBack : 0;
        if (value >= high)
            return offset < most ? kLineForward : 0;
        return 0;
    };
    return QSPoint(kind(mLastPointer.x, r.left, r.GetRight(), scroll.x,
                        std::int64_t{content.width} - frame.GetRight()),
                   kind(mLastPointer.y, r.top, r.GetBottom(), scroll.y,
                        std::int64_t{content.height} - frame.GetBottom()));
}

void QSAVWindow::AutoScroll()
{
    if (!IsPointerOutside())
        return;
    const QSPoint kinds = AutoScrollKinds();
    if (!(kinds == QSPoint()))
        ScrollBy(kinds.x, kinds.y);
}

// A drag scrolls the window under its pointer only while the pointer stands
// in the view's scroll margin, the band along its edges, and not on the
// turn it arrives there: a pointer that crosses the margin on its way to
// another window, or passes over the scroll bar, leaves the view where it was.
bool QSAVWindow::IsDragPointerInScrollMargin() const
{
    return ContainsPoint(GetFrame(), mLastPointer) && IsPointerOutside();
}

void QSAVWindow::SetLastDragPoint(const QSPoint& point)
{
    mLastPointer = point;
    if (!IsDragPointerInScrollMargin())
        mDragScrollArmed = false;
}

void QSAVWindow::AutoScrollDrag()
{
    if (!IsDragPointerInScrollMargin()) {
        mDragScrollArmed = false;
        return;
    }
    if (!std::exchange(mDragScrollArmed, true))
        return;
    AutoScroll();
}

// ---- messages and the document's requests

void QSAVWindow::SpecsChanged()
{
    InvalidateRect(GetVisibleContentRect(), false);
    if (mDocument)
        mDocument->SetModified(true);
}

std::vector<std::string> QSAVWindow::GetHandledMessageNames() const
{
    return {kAVSelectSceneMessageName, kAVIdlePaginationNextFieldName};
}

void QSAVWindow::HandleMessage(const QSMessage& message)
{
    const std::string name = message.GetName();
    if (name == kAVIdlePaginationNextFieldName) {
        if (const auto* next = dynamic_cast<const QSAVIdlePaginationNextFieldMessage*>(&message))
            mCursor.SetNextField(next->GetField());
    } else if (name == kAVSelectSceneMessageName) {
        if (const auto* select = dynamic_cast<const QSAVSelectSceneMessage*>(&message))
            SelectScene(dynamic_cast<QSAVField*>(select->GetField()));
    }
}

void QSAVWindow::SelectScene(QSAVField* field)
{
    if (!field)
        return;
    mBodyContext->SelectSceneOfField(field);
    InvalidateFont();
}

void QSAVWindow::OnSceneStartChanged(const QSAVDataItemHandle& item)
{
    if (mContainer) {
        if (QSAVField* field = mContainer->FindFieldForItem(item))
            OnSceneStartChanged(*field);
    }
    InvalidateFont();
}

void QSAVWindow::OnSceneStartChanged(QSAVField& field)
{
    field.InvalidateLayout(true);
    field.RepaginateFrom(kAVRepaginateAfterEdit);
    field.InvalidateAll(0);
    // Of all the markers and bodies registered for the message, only the
    // field's own marker and the body that holds its separator act on it. An
    // undo restores items one by one, each through here: handed to the
    // document's dispatcher, every restored item would ask every page.
    const QSAVSceneToggledMessage toggled(&field);
    if (auto* marker = dynamic_cast<QSMessageHandler*>(field.FindSceneMarker()))
        marker->HandleMessage(toggled);
    QSAVContainable* separator = field.FindSceneSeparator();
    if (auto* body = dynamic_cast<QSMessageHandler*>(separator ? separator->GetParent() : nullptr))
        body->HandleMessage(toggled);
}

void QSAVWindow::RemoveItemFields(const QSAVDataItemHandle& item)
{
    QSAVField* field = mContainer ? mContainer->FindFieldForItem(item) : nullptr;
    if (!field) {
        InvalidateFont();
        return;
    }
    field->InvalidateAll(0);
    if (dynamic_cast<QSAVSingleTextField*>(field)) {
        QSAVField* neighbour = field->GetPreviousParagraphField();
        if (!neighbour)
            neighbour = field->GetNextParagraphField();
        if (neighbour) {
            DeleteItemFields(field);
            neighbour->RepaginateFrom(kAVRepaginateAfterEdit);
        } else {
            field->RepaginateFrom(kAVRepaginateAfterEdit);
            DeleteItemFields(field);
        }
    }
    InvalidateFont();
}

void QSAVWindow::DeleteItemFields(QSAVField* field)
{
    auto sameItem = [field](QSAVField* other) {
        return other && other != field && other->GetHandle().GetUniqueID() == field->GetHandle().GetUniqueID();
    };
    while (sameItem(field->GetPreviousField())) {
        QSAVField* piece = field->GetPreviousField();
        piece->InvalidateAll(0);
        delete piece;
    }
    while (sameItem(field->GetNextField())) {
        QSAVField* piece = field->GetNextField();
        piece->InvalidateAll(0);
        delete piece;
    }
    field->InvalidateAll(0);
    delete field;
}

// Walks back from the item before the new one to the nearest item that has
// a body field here; the new field follows the last piece of that paragraph,
// or heads the chain when there is none.
void QSAVWindow::InsertItemField(const QSAVDataItemHandle& item)
{
    if (!mContainer || !mDocument)
        return;
    QSAVField* after = nullptr;
    QSAVDataMgr& data = mDocument->GetDataMgr();
    for (std::int32_t index = item.GetIndex() - 1; index >= 0 && !after; --index) {
        QSAVField* field = mContainer->FindFieldForItem(data.GetItemAt(index));
        if (field && field->IsBodyField())
            after = field->GetLastPiece();
    }
    QSAVFieldRulesMgr* rules = mContainer->GetFieldRulesMgr();
    QSAVFieldRules* maker = rules ? rules->FindRulesForElement(item.GetType()) : nullptr;
    if (!maker)
        return;
    QSAVField* oldFirst = mContainer->GetFirstField();
    QSAVField* made = maker->CreateField(item, after, *mContainer);
    if (!made)
        return;
    // Without a field before it the new one heads the chain, the old head
    // after it; in a chain left empty (the script's one paragraph
    // reformatted) it is the whole chain.
    if (!after && oldFirst != made) {
        if (oldFirst)
            made->LinkInFrontOf(oldFirst);
        mContainer->SetFirstField(made);
    }
    made->RepaginateFrom(kAVRepaginateAfterEdit);
}

void QSAVWindow::CreateItemFields(const QSAVDataItemHandle& item)
{
    if (!mContainer)
        return;
    if (!mContainer->FindFieldForItem(item))
        InsertItemField(item);
    if (mContainer->FindFieldForItem(item))
        mBroughtBack = item;
    InvalidateFont();
}

// The walk that ends here changed items under any focus object, so none is
// kept: the field that takes the focus now loads the items' final text. A
// range whose field the action deleted and the walk made again goes to the
// field that now shows its item; a selection that names nothing shown here
// (one taken in another window of the document) leaves the caret at the
// start of the item the walk brought back last, else of the script, so the
// writer's next key always has a field to go to.
void QSAVWindow::RestoreSelection(const QSAVSelectionList& selection)
{
    // A selection over several fields, or pages ahead still to lay out,
    // touches fields far outside the view, and each would send its area up
    // through its column, body and page (a twentieth of the undo of a whole
    // script's cut): drawing is held back and the view drawn once at the end.
    if (!mCursor.GetNextField() && selection.GetRangeCount() <= 1) {
        RestoreSelectionOnPieces(selection);
        return;
    }
    const QSAVSuspendedUpdates held(*this);
    RestoreSelectionOnPieces(selection);
}

void QSAVWindow::RestoreSelectionOnPieces(const QSAVSelectionList& selection)
{
    mFocusMgr.DiscardFocus();
    // The view's pages first, as its scroll would lay them out: the selection
    // placed after them need not be shown again on the pieces they make (for
    // a whole script restored and selected, a sixth of its undo).
    PaginateAhead();
    // A long selection names paragraphs on pages still to lay out (the undo
    // of a whole script's cut made from its start): it is shown once on the
    // pieces that show it when all are laid out, never turn by turn.
    if (selection.GetRangeCount() > kLongSelectionRanges)
        PlaceRemainingFields();
    QSAVParagraphSelection held;
    bool recorded = !selection.IsEmpty();
    if (recorded) {
        if (std::optional<QSAVParagraphRange> anchor = PlaceRecordedRange(selection.GetAnchor(), &held.wholeFields))
            held.anchor = *anchor;
        for (const QSAVSelectionRange& range : selection) {
            const std::optional<QSAVParagraphRange> placed = PlaceRecordedRange(range, nullptr);
            if (!placed) {
                recorded = false;
                break;
            }
            held.ranges.push_back(*placed);
        }
        if (!held.anchor.anchor.IsValid() && !held.ranges.empty())
            held.anchor = {held.ranges.front().anchor, held.ranges.front().anchor};
    }
    QSAVTextFieldSelectionContext* context = mBodyContext.get();
    QSAVField* back = mBroughtBack.IsValid() ? mContainer->FindFieldForItem(mBroughtBack) : nullptr;
    mBroughtBack = QSAVDataItemHandle();
    bool placed = false;
    if (recorded) {
        context = ContextOfField(held.ranges.front().moving.FindField(*mContainer));
        context->SetParagraphSelection(std::move(held));
        placed = true;
    } else {
        // A list of fields of this window handed in as it is.
        for (const QSAVSelectionRange& range : selection) {
            if (QSAVField* field = mContainer->FindFieldBySelectableId(range.selectableID)) {
                context = ContextOfField(field);
                context->SetSelection(selection);
                placed = true;
                break;
            }
        }
    }
    if (!placed || context->GetSelectionList().IsEmpty()) {
        if (QSAVField* caret = back ? back : mContainer->GetFirstField()) {
            context = ContextOfField(caret);
            context->SelectRangeInField(caret, QSRangeSpec(caret->GetRangeOf(kAVRangeTextStart)));
        } else {
            context->SetSelection(QSAVSelectionList());
        }
    }
    ActivateSelectionContext(*context, true);
    InvalidateFont();
}

void QSAVWindow::DiscardFocus() { mFocusMgr.DiscardFocus(); }

void QSAVWindow::UpdateDetailedHeaderLabels()
{
    if (mContainer)
        mContainer->ApplyHeaderEntries(mContainer->GetHeaderLabelTexts());
}

std::int32_t QSAVWindow::GetPageCount() { return mContainer ? mContainer->GetPageCount() : 0; }

// The stored scale factor is the zoom in percent as it stands: a whole-number
// scale (zoom / 100, truncated) would store 0 for 75%.
QSAVWindowData QSAVWindow::CaptureWindowData()
{
    QSAVWindowData record;
    if (mPlatform) {
        record.SetMode(mPlatform->GetShowState());
        record.SetLocation(mPlatform->GetFrameRect());
        record.SetPlatformData(mPlatform->GetPlatformData());
    }
    record.SetViewName(GetCurrentFormatName());
    record.SetScaleFactor(GetZoom());
    return record;
}

QSAVFormat* QSAVWindow::GetCurrentFormat() const { return mContainer ? mContainer->GetFormat() : nullptr; }

std::string QSAVWindow::GetCurrentFormatName() const { return mContainer ? mContainer->GetFormatName() : ""; }

void QSAVWindow::RegisterSpecColleagues()
{
    if (QSAVComplexAVHeaderContainerSpec* detailed = JoinSpecColleagues())
        detailed->LocationChanged();
}

QSAVComplexAVHeaderContainerSpec* QSAVWindow::JoinSpecColleagues()
{
    if (!mMediator)
        return nullptr;
    mMediator->DetachAllColleagues();
    QSAVFormat* format = GetCurrentFormat();
    if (!format)
        return nullptr;
    QSAVPageContainerSpec& page = format->GetPageContainerSpec();
    auto join = [this](QSTypedColleague* colleague, std::int32_t type) {
        if (!colleague)
            return;
        colleague->SetType(type);
        colleague->SetMediator(mMediator.get());
    };
    join(page.GetPaginationContextSpec(), kAVPaginationContextColleague);
    join(page.FindSpec<QSAVHeaderFooterContainerSpec>(0), kAVPageHeaderColleague);
    join(page.FindSpec<QSAVHeaderFooterContainerSpec>(1), kAVPageFooterColleague);
    QSAVComplexAVHeaderContainerSpec* detailed = page.GetDetailedHeaderSpec();
    join(detailed, kAVDetailedHeaderColleague);
    join(&page, kAVPageSpecColleague);
    join(page.GetMultiColumnSpec(), kAVBodyColleague);
    return detailed;
}

// ---- focus and selection

// The records of the document's edits keep the selection of the window the
// writer works in, whichever of the document's windows that is.
void QSAVWindow::MakeCurrent()
{
    if (QSAVDocumentMessenger* messenger = QSAVDocumentMessenger::GetInstance())
        messenger->SetNotificationCenter(&mCenter);
    if (auto* undo = mDocument ? dynamic_cast<QSAVUndoRecordMgr*>(mDocument->GetUndoRecordMgr()) : nullptr)
        undo->SetWindow(this);
}

QSAVTextFieldSelectionContext* QSAVWindow::ContextOfField(QSAVField* field)
{
    auto* context = field ? dynamic_cast<QSAVTextFieldSelectionContext*>(field->GetSelectionContext()) : nullptr;
    return context ? context : mBodyContext.get();
}

QSAVTextFieldSelectionContext* QSAVWindow::FocusedContext() const
{
    QSAVFocusable* focus = mFocusMgr.GetFocusObject();
    if (!focus || !focus->GetField())
        return nullptr;
    return dynamic_cast<QSAVTextFieldSelectionContext*>(focus->GetField()->GetSelectionContext());
}

QSAVSelectionContext* QSAVWindow::GetFocusedSelectionContext() { return FocusedContext(); }

QSAVSelectionList QSAVWindow::GetFocusedSelection()
{
    QSAVTextFieldSelectionContext* context = FocusedContext();
    return context ? context->GetSelection() : QSAVSelectionList();
}

// Commands and dialogs that clear the focus while they work (Find and
// Replace, a click into an empty column) still have the writer's selection
// in a context; an empty record would leave the window without focus after
// Undo or Redo.
QSAVTextFieldSelectionContext* QSAVWindow::ContextToRecord() const
{
    if (QSAVTextFieldSelectionContext* focused = FocusedContext())
        return focused;
    QSAVTextFieldSelectionContext* const contexts[] = {mBodyContext.get(), mDetailedHeaderContext.get(),
                                                       mHeaderFooterContext.get()};
    for (QSAVTextFieldSelectionContext* context : contexts) {
        if (context && !context->GetParagraphSelection().IsEmpty())
            return context;
    }
    return nullptr;
}

namespace {

constexpr std::int32_t kRecordedFlags = 8;
constexpr std::int32_t kAnchorAtLineEnd = 1;
constexpr std::int32_t kMovingAtLineEnd = 2;
constexpr std::int32_t kWholeFields = 4;

std::int64_t RecordedKey(std::int32_t itemID, std::int32_t selectableID)
{
    return (static_cast<std::int64_t>(itemID) << 32) | static_cast<std::uint32_t>(selectableID);
}

} // namespace

// The held selection as it stands, paragraph by paragraph: nothing is joined
// or taken apart on the way.
QSAVSelectionList QSAVWindow::GetSelectionToRecord()
{
    QSAVTextFieldSelectionContext* context = ContextToRecord();
    if (!context)
        return QSAVSelectionList();
    const QSAVParagraphSelection& held = context->GetParagraphSelection();
    if (held.IsEmpty())
        return QSAVSelectionList();
    const QSAVParagraphRange& anchor = held.anchor.anchor.IsValid() ? held.anchor : held.ranges.front();
    const QSAVSelectionRange recordedAnchor = RecordRange(anchor, held.wholeFields);
    QSAVSelectionList recorded(recordedAnchor.selectableID, recordedAnchor.range);
    for (const QSAVParagraphRange& range : held.ranges)
        recorded.AddRange(RecordRange(range, held.wholeFields));
    return recorded;
}

QSAVSelectionRange QSAVWindow::RecordRange(const QSAVParagraphRange& range, bool wholeFields)
{
    const QSAVField* field = mContainer ? mContainer->FindFieldBySelectableId(range.anchor.selectableID) : nullptr;
    const std::int32_t own = field && !field->IsBodyField() ? range.anchor.selectableID : -1;
    const auto [at, added] = mRecordedParagraphOf.emplace(RecordedKey(range.GetItemID(), own), mRecordedParagraphs.size());
    if (added)
        mRecordedParagraphs.push_back({range.GetItemID(), own});
    const std::int32_t flags = (range.anchor.side == QSAVPlaceSide::LineEnd ? kAnchorAtLineEnd : 0) |
                               (range.moving.side == QSAVPlaceSide::LineEnd ? kMovingAtLineEnd : 0) |
                               (wholeFields ? kWholeFields : 0);
    const auto id = static_cast<std::int32_t>(-(static_cast<std::int64_t>(at->second) + 1) * kRecordedFlags - flags);
    return QSAVSelectionRange(id, {range.anchor.itemOffset, range.moving.itemOffset});
}

std::optional<QSAVParagraphRange> QSAVWindow::PlaceRecordedRange(const QSAVSelectionRange& range, bool* wholeFields) const
{
    if (range.selectableID > -kRecordedFlags)
        return std::nullopt;
    const std::int64_t named = -static_cast<std::int64_t>(range.selectableID);
    const std::int64_t index = named / kRecordedFlags - 1;
    const auto flags = static_cast<std::int32_t>(named % kRecordedFlags);
    if (index < 0 || index >= static_cast<std::int64_t>(mRecordedParagraphs.size()))
        return std::nullopt;
    const RecordedParagraph& paragraph = mRecordedParagraphs[static_cast<std::size_t>(index)];
    if (wholeFields)
        *wholeFields = (flags & kWholeFields) != 0;
    const auto side = [flags](std::int32_t bit) {
        return (flags & bit) ? QSAVPlaceSide::LineEnd : QSAVPlaceSide::LineStart;
    };
    return QSAVParagraphRange{
        {paragraph.itemID, range.range.start, side(kAnchorAtLineEnd), paragraph.selectableID},
        {paragraph.itemID, range.range.end, side(kMovingAtLineEnd), paragraph.selectableID}};
}

void QSAVWindow::SetFocusedSelection(const QSAVSelectionList& selection)
{
    if (QSAVTextFieldSelectionContext* context = FocusedContext())
        context->SetSelection(selection);
}

bool QSAVWindow::IsSelectionCollapsed() const
{
    QSAVTextFieldSelectionContext* context = FocusedContext();
    return !context || context->IsCaretOnly();
}

bool QSAVWindow::IsFocusInBody() const
{
    QSAVTextFieldSelectionContext* context = FocusedContext();
    return context && context == mBodyContext.get();
}

QSAVSelectionContext* QSAVWindow::GetBodySelectionContext() { return mBodyContext.get(); }

QSAVSelectionContext* QSAVWindow::GetDetailedHeaderSelectionContext() { return mDetailedHeaderContext.get(); }

QSAVField* QSAVWindow::GetFirstFieldOfContext(const QSAVSelectionContext& context) const
{
    if (&context == mBodyContext.get())
        return mContainer ? mContainer->GetFirstField() : nullptr;
    return nullptr;
}

void QSAVWindow::ActivateSelectionContext(QSAVSelectionContext& context, bool scroll)
{
    auto* textContext = dynamic_cast<QSAVTextFieldSelectionContext*>(&context);
    if (QSAVField* first = scroll && textContext ? textContext->GetFirstSelectedField() : nullptr)
        PlaceForScroll(*first, *textContext);
    // The pieces may have changed since the selection was last shown (a paste
    // that ran on past the page's foot): the focus loads the text of the
    // piece that shows the caret now.
    if (textContext)
        textContext->ShowOnPieces();
    FocusSelection(context, scroll);
}

// The ranges stand on the pieces that show them.
void QSAVWindow::FocusSelection(QSAVSelectionContext& context, bool scroll)
{
    auto* textContext = dynamic_cast<QSAVTextFieldSelectionContext*>(&context);
    if (QSAVField* field = context.GetLastSelectedField()) {
        QSAVField* first = textContext ? textContext->GetFirstSelectedField() : field;
        if (first)
            first->TakeFocus(mFocusMgr, scroll);
        // The scroll may have laid out the pages ahead and made the focused
        // piece anew: the focus goes to the piece that shows the caret now.
        if (scroll)
            RestoreLostFocus();
    }
    QSAVTextFieldSelectionContext* const contexts[] = {mBodyContext.get(), mDetailedHeaderContext.get(),
                                                       mHeaderFooterContext.get()};
    for (QSAVTextFieldSelectionContext* other : contexts) {
        if (other != &context && !other->GetParagraphSelection().IsEmpty())
            other->SetSelection(QSAVSelectionList());
    }
}

// A field pagination has yet to place keeps the frame of its old place, so a
// scroll to it would go there (a long paste leaves its caret far below the
// pages laid out at once).
//
// The pass stops past the pages in view, and a paragraph broken over pages
// is cut there too: a caret further on in it (the end of a long paste into
// one paragraph) stands in the piece still to be cut, whose frame is the
// old one. The paragraph is placed on up to the caret's piece.
void QSAVWindow::PlaceForScroll(QSAVField& field, QSAVSelectionContext& context)
{
    const QSAVPaginatedField* unplaced = mCursor.GetNextField();
    if (!unplaced || field.GetHandle().GetIndex() < unplaced->GetHandle().GetIndex())
        return;
    std::optional<QSAVSelectionPreserver> keep;
    if (auto* text = dynamic_cast<QSAVTextFieldSelectionContext*>(&context))
        keep.emplace(*text);
    // The pass makes the field's later pieces anew: its place is kept instead.
    const QSAVTextPlace shown = QSAVTextPlace::At(field, field.ResolveRange(QSSelectionRangeSpec()).end);
    field.RepaginateFrom(kAVRepaginateAfterEdit);
    PlaceThrough(shown);
}

// The piece that shows the place is the one the place resolves to; it is
// still to be cut when it is the cursor's piece or one linked after it.
bool QSAVWindow::IsAheadOfLayout(const QSAVTextPlace& place) const
{
    const QSAVPaginatedField* unplaced = mCursor.GetNextField();
    if (!place.IsValid() || !unplaced || !mContainer || unplaced->GetHandle().GetUniqueID() != place.itemID)
        return false;
    const QSAVField* shown = place.FindField(*mContainer);
    for (const QSAVPaginatedField* piece = unplaced; piece; piece = piece->GetNextPiece()) {
        if (piece == shown)
            return true;
    }
    return false;
}

void QSAVWindow::PlaceThrough(const QSAVTextPlace& place)
{
    while (IsAheadOfLayout(place) && mCursor.PlaceSome() > 0) {
    }
}

void QSAVWindow::PlaceThroughKeepingSelection(const QSAVTextPlace& place)
{
    if (!IsAheadOfLayout(place))
        return;
    std::optional<QSAVSelectionPreserver> keep;
    if (QSAVSelectionPreserver::IsNeeded(*mBodyContext))
        keep.emplace(*mBodyContext);
    PlaceThrough(place);
}

void QSAVWindow::Beep()
{
    if (QSUserLiason* liaison = QSUserLiason::GetUserLiason())
        liaison->Beep();
}

bool QSAVWindow::GetNavKeysMimicWord()
{
    QSAVApp* app = GetAVApp();
    return app ? app->GetNavKeysMimicWord() : true;
}

QSAVField* QSAVWindow::FindFieldAt(const QSPoint& windowPoint)
{
    QSAVContainable* found = FindContainableAt(windowPoint);
    if (auto* focus = dynamic_cast<QSAVFocusable*>(found))
        return focus->GetField();
    return dynamic_cast<QSAVField*>(found);
}

QSAVField* QSAVWindow::FindFieldForCursorAt(const QSPoint& windowPoint)
{
    QSAVContainable* found = FindContainableForCursorAt(windowPoint);
    QSAVField* field = nullptr;
    if (auto* focus = dynamic_cast<QSAVFocusable*>(found))
        field = focus->GetField();
    else
        field = dynamic_cast<QSAVField*>(found);
    // The blank beside a paragraph of the field's row, below the field's text, is no field's.
    return field && IsInBlankBesideRow(*field, ConvertFromWindow(windowPoint)) ? nullptr : field;
}

bool QSAVWindow::IsPointInSelection(const QSPoint& windowPoint)
{
    auto* field = AsTextField(FindFieldAt(windowPoint));
    return field && field->IsPointInSelection(ConvertFromWindow(windowPoint));
}

// ---- find and replace over the body context

QSAVField* QSAVWindow::GetFirstSelectedField() { return mBodyContext->GetFirstSelectedField(); }

QSAVField* QSAVWindow::GetLastSelectedField() { return mBodyContext->GetLastSelectedField(); }

QSGenericRange<int> QSAVWindow::GetSelectedRange(QSAVField& field) { return field.ResolveRange(QSSelectionRangeSpec()); }

void QSAVWindow::SelectRange(QSAVField& field, const QSGenericRange<int>& range)
{
    mBodyContext->SelectRangeInField(&field, QSRangeSpec(range));
}

QSGenericRange<int> QSAVWindow::GetSelectedRangeInParagraph(QSAVField& field)
{
    const QSAVParagraphSelection& held = mBodyContext->GetParagraphSelection();
    const std::int32_t item = field.GetHandle().GetUniqueID();
    const std::int32_t length = field.GetHandle().GetTextLength();
    const auto in = std::find_if(held.ranges.begin(), held.ranges.end(),
                                 [item](const QSAVParagraphRange& range) { return range.GetItemID() == item; });
    if (in == held.ranges.end())
        return {0, 0};
    return ClipRange(in->GetItemRange(), length);
}

void QSAVWindow::SelectInParagraph(QSAVField& field, const QSGenericRange<int>& range)
{
    if (QSAVField* first = field.GetFirstPiece())
        mBodyContext->SelectParagraphText(*first, range);
}

void QSAVWindow::CollapseSelectionToItsEnd()
{
    const QSAVParagraphSelection& held = mBodyContext->GetParagraphSelection();
    if (held.IsEmpty())
        return;
    const QSAVTextPlace end = held.ranges.front().GetEnd();
    mBodyContext->PlaceCaret(end);
}

QSAVField* QSAVWindow::GetFirstFieldOfContext() { return GetFirstFieldOfContext(*mBodyContext); }

void QSAVWindow::BeginUndoGroup(std::int32_t kind)
{
    if (mDocument)
        mDocument->BeginUndoGroup(kind);
}

void QSAVWindow::EndUndoGroup()
{
    if (mDocument)
        mDocument->EndUndoGroup();
}

void QSAVWindow::ShowMessage(const std::string& message)
{
    ShowAlert(message, "", 0, QSDialogType::Information, 0, "", "");
}

// ---- mouse

QSMouseEvent QSAVWindow::TranslateFromWindow(const QSMouseEvent& event) const
{
    return TranslateMouseEventFromWindow(*this, event);
}

QSMouseListener* QSAVWindow::HandleMouseDown(QSMouseEvent& event)
{
    if (mDragAndDrop->HandleMouseDown(event))
        return mTracking;
    auto* listener = dynamic_cast<QSMouseListener*>(FindContainableAt(event.GetPoint()));
    if (!listener)
        return mTracking;
    QSMouseEvent translated = TranslateFromWindow(event);
    if (event.GetClickCount() > 2 && IsFocusInBody()) {
        SelectParagraph(false);
        return mTracking;
    }
    mTracking = listener->HandleMouseDown(translated);
    if (mTracking)
        mTracking->BeginTracking(translated);
    return mTracking;
}

void QSAVWindow::HandleMouseUp(QSMouseEvent& event)
{
    if (mDragAndDrop->HandleMouseUp(event.GetPoint()))
        return;
    if (!mTracking)
        return;
    QSMouseEvent translated = TranslateFromWindow(event);
    QSMouseListener* tracking = mTracking;
    mTracking = nullptr;
    tracking->EndTracking(translated);
    InvalidateFont();
}

void QSAVWindow::HandleMouseMove(QSMouseEvent& event)
{
    mLastPointer = event.GetPoint();
    QSMouseEvent translated = TranslateFromWindow(event);
    if (translated.GetPoint() == mLastMoved)
        return;
    mLastMoved = translated.GetPoint();
    if (mTracking) {
        mTracking->TrackMouse(translated);
        return;
    }
    if (QSAVContainable* under = FindContainableForCursorAt(event.GetPoint()))
        SetCursorShape(under->GetCursorKind(translated));
}

// ---- keys

void QSAVWindow::HandleKeyDown(QSKeyEvent& event)
{
    RestoreLostFocus();
    const QSKey key = event.GetKey();
    if (IsUnclaimedShortcut(event))
        return;
    FocusThePieceOfTheCaret();
    // A key acts where the caret is, and the text takes Up and Down as a click
    // on the neighbouring line, which it finds only in sight: a caret the view
    // was scrolled away from is brought back into it first, as the key would
    // bring it after. The paging keys scroll the view themselves.
    // The scroll may lay out the pages ahead and make the focused piece anew.
    if (!key.IsPagingKey() && !IsShiftOrControlKey(event)) {
        if (auto* text = dynamic_cast<QSAVTextFocus*>(mFocusMgr.GetFocusObject())) {
            text->ScrollCaretIntoView();
            RestoreLostFocus();
        }
    }
    // A key that types where the layout shows no paragraph goes into the
    // layout's first one, added in the key's own step: one Undo takes both
    // back. It starts a step of its own, as a key typed after a click does.
    const bool addsParagraph = !mFocusMgr.GetFocusObject() && Types(key) && ShowsNoParagraph();
    if (!mFocusMgr.GetFocusObject() && !addsParagraph)
        return;
    if (addsParagraph)
        CloseUndoMerging();
    // Closed on every way out: a group left open by a key that threw would
    // take every later edit into a record that is never filed.
    std::optional<QSAVUndoGroupScope<QSAVWindow>> group;
    if (!key.IsArrowKey())
        group.emplace(*this, TypingUndoKind(key.GetCode()));
    if (addsParagraph) {
        if (!AddFirstParagraphWhereNoneShown())
            return;
        // Enter and Tab ask for a new paragraph: the one just added is it,
        // as a letter goes into it.
        if (IsTabOrEnter(key.GetCode()))
            event.SetHandled();
    }
    QSAVTextFieldSelectionContext* context = FocusedContext();
    if (event.IsHandled()) {
        // Nothing more to do with the key.
    } else if (key.GetCode() == kKeyEsc) {
        CollapseToFirstSelected();
    } else if (!KeepsSelection(key) && context && context->HasSeveralRanges() && IsDeletion(key.GetCode()) &&
               QSAVDeleteKeyHandler(*this, event).DeleteInBrokenParagraph()) {
        // A range of one paragraph over a page break: the key takes from it
        // what it takes within one page (Control a word more).
        event.SetHandled();
    } else if (!KeepsSelection(key) && context && context->HasSeveralRanges()) {
        // A letter typed over several fields takes their place: they go
        // without joining, so the first selected paragraph stays (emptied
        // of what was selected) with the caret where the selection began,
        // and the letter is typed there. Backspace and Delete only remove them.
        const bool types = key.GetCode() == kKeyPrintable;
        DeleteSelection(!types);
        if (!types)
            event.SetHandled();
    } else if (DispatchToKeyHandler(event)) {
        event.SetHandled();
    }
    if (!event.IsHandled()) {
        if (QSAVFocusable* current = mFocusMgr.GetFocusObject()) {
            QSAVEditTarget target;
            current->HandleKeyEvent(target, event);
            target.Apply(mFocusMgr);
        }
    }
    // A scroll to the caret may have laid out the pages ahead and made the
    // focused piece anew: the caret shows again at once, and the step
    // records where it stands.
    RestoreLostFocus();
    group.reset();
    InvalidateFont();
}

bool QSAVWindow::DispatchToKeyHandler(QSKeyEvent& event)
{
    const QSKey key = event.GetKey();
    const std::int32_t code = key.GetCode();
    if (code == kKeyDelete)
        return QSAVDeleteKeyHandler(*this, event).HandleKey();
    if (code == kKeyFwdDelete)
        return QSAVDeleteKeyHandler(*this, event).DeleteInBrokenParagraph();
    if (IsTabOrEnter(code))
        return QSAVTabEnterKeyHandler(*this).HandleKey(code, event.IsShiftDown());
    if (key.IsPagingKey())
        return QSAVNavKeyHandler(*this).HandleKey(event);
    if (key.IsArrowKey())
        return QSAVArrowKeyHandler(*this).HandleKey(event);
    return false;
}

// Escape over a multi-field selection leaves a caret in the first selected
// field, at the start of the focused field's own selection.
void QSAVWindow::CollapseToFirstSelected()
{
    QSAVTextFieldSelectionContext* context = FocusedContext();
    QSAVField* first = context ? context->GetFirstSelectedField() : nullptr;
    QSAVFocusable* focus = mFocusMgr.GetFocusObject();
    if (!first || !focus || !focus->GetField())
        return;
    const std::int32_t start = focus->GetField()->ResolveRange(QSSelectionRangeSpec()).start;
    QSAVSelectionList caret(first->GetSelectableID(), {start, start});
    caret.AddRange(QSAVSelectionRange(first->GetSelectableID(), {start, start}));
    context->SetSelection(caret);
}

// ---- deleting across fields and paragraph selection

void QSAVWindow::DeleteSelection(bool join, bool firstVideoRule)
{
    if (QSAVTextFieldSelectionContext* context = FocusedContext())
        DeleteParagraphSelection(context->GetParagraphSelection(), join, join, firstVideoRule);
    else
        mFocusMgr.ClearFocus();
}

// Nothing here holds a field across a step that may repaginate (removing an
// empty paragraph lays the script out again and may make the later pieces of
// a paragraph anew): the caret's place and the neighbours are kept as places
// in the paragraphs' stored text and found again at the end.
void QSAVWindow::DeleteRanges(const QSAVSelectionList& selection, bool join) { DeleteRanges(selection, join, join); }

void QSAVWindow::DeleteRanges(const QSAVSelectionList& selection, bool join, bool closeGap)
{
    if (!mContainer) {
        mFocusMgr.ClearFocus();
        return;
    }
    DeleteParagraphSelection(QSAVParagraphSelection::Of(selection, *mContainer), join, closeGap);
}

// The paragraphs the selection leaves standing beside it: the end of the one
// before its first paragraph and the start of the one after its last.
void QSAVWindow::DeleteParagraphSelection(const QSAVParagraphSelection& selection, bool join, bool closeGap,
                                          bool firstVideoRule)
{
    mFocusMgr.ClearFocus();
    if (selection.IsEmpty() || !mContainer)
        return;
    // A copy: deleting the text and the paragraphs changes the selection held.
    const QSAVParagraphSelection held = selection;
    const std::int32_t firstVideo = GetFirstVideoID();
    QSAVTextField* firstParagraph = held.ranges.front().FindFirstPiece(*mContainer);
    QSAVTextField* lastParagraph = held.ranges.back().FindFirstPiece(*mContainer);
    QSAVField* previous = firstParagraph ? firstParagraph->GetPreviousField() : nullptr;
    QSAVField* next = lastParagraph ? lastParagraph->GetLastPiece()->GetNextField() : nullptr;
    const QSAVTextPlace before = previous ? QSAVTextPlace::AtParagraphEnd(*previous) : QSAVTextPlace();
    const QSAVTextPlace after = next ? QSAVTextPlace::At(*next, TextStart(*next)) : QSAVTextPlace();
    QSAVTextPlace target;
    if (held.ranges.size() == 1 && firstParagraph)
        target = DeleteParagraphRange(*firstParagraph, held.ranges.front(), join, closeGap);
    else if (held.ranges.size() > 1)
        target = DeleteWholeFields(held, join);
    if (!target.IsValid())
        return;
    PlaceCaretAfterDeletion(target, before, after);
    if (firstVideoRule)
        KeepFirstVideoASceneStart(firstVideo);
    InvalidateFont();
}

// The caret stays where the range began, moved by the deletion as the text
// after it; a paragraph that a joining deletion empties goes, when there is
// one before it, and the caret goes to the end of that one.
QSAVTextPlace QSAVWindow::DeleteParagraphRange(QSAVTextField& first, const QSAVParagraphRange& within, bool join,
                                               bool closeGap)
{
    const QSGenericRange<int> deleted = first.DeleteParagraphText(within.GetItemRange(), closeGap);
    const QSAVTextPlace caret = MovedByEdit(within.GetStart(), deleted.start, deleted.end, 0);
    QSAVField* previous = first.GetPreviousField();
    if (!join || !first.IsEmpty() || !previous)
        return caret;
    const QSAVTextPlace end = QSAVTextPlace::AtParagraphEnd(*previous);
    // A body paragraph goes with all its pieces; another field only when it may.
    if (first.IsBodyField())
        first.DeleteWithItem();
    else
        first.RemoveIfEmpty();
    return end;
}

// Paragraphs selected together. The first one stays, losing what of it is
// selected, unless the deletion joins, it is selected from its start and a
// paragraph stands before it; every other paragraph selected whole goes
// whole, as it goes whole into a copy, and one selected in part (the end of
// a Shift+click) loses only that part.
QSAVTextPlace QSAVWindow::DeleteWholeFields(const QSAVParagraphSelection& selection, bool join)
{
    QSAVTextPlace target;
    bool first = true;
    for (const QSAVParagraphRange& range : selection.ranges) {
        QSAVTextField* paragraph = range.FindFirstPiece(*mContainer);
        if (!paragraph)
            continue;
        const bool isFirst = std::exchange(first, false);
        const QSGenericRange<int> items = range.GetItemRange();
        const bool whole = items.start <= 0 && items.end >= paragraph->GetHandle().GetTextLength();
        QSAVField* before = paragraph->GetPreviousParagraphField();
        if (isFirst && !(join && before && whole)) {
            const QSGenericRange<int> deleted = paragraph->DeleteParagraphText(items, false);
            target = MovedByEdit(range.GetStart(), deleted.start, deleted.end, 0);
            continue;
        }
        if (isFirst)
            target = QSAVTextPlace::AtParagraphEnd(*before);
        if (whole)
            paragraph->DeleteWithItem();
        else
            paragraph->DeleteParagraphText(items, false);
    }
    return target;
}

std::int32_t QSAVWindow::GetFirstVideoID()
{
    return mDocument ? mDocument->GetDataMgr().FindFirstItemOfType(kAVElementVideo).GetUniqueID() : -1;
}

void QSAVWindow::KeepFirstVideoASceneStart(std::int32_t firstBefore, std::int32_t madeFrom)
{
    if (!mDocument || !mContainer)
        return;
    QSAVDataItemHandle first = mDocument->GetDataMgr().FindFirstItemOfType(kAVElementVideo);
    if (!first.IsValid() || first.GetUniqueID() == firstBefore || first.GetUniqueID() >= madeFrom ||
        first.IsSceneSeparator())
        return;
    first.SetSceneSeparator(true);
    if (QSAVField* field = mContainer->FindFieldForItem(first))
        OnSceneStartChanged(*field);
}

// The caret goes to the target; when its paragraph is gone, to the end of
// the paragraph before the deletion, else to the start of the one after it,
// else to the start of the script.
void QSAVWindow::PlaceCaretAfterDeletion(const QSAVTextPlace& target, const QSAVTextPlace& before,
                                         const QSAVTextPlace& after)
{
    if (QSAVField* field = target.FindField(*mContainer))
        field->RepaginateFrom(kAVRepaginateAfterEdit);
    QSAVField* caretField = nullptr;
    std::int32_t offset = 0;
    for (const QSAVTextPlace* place : {&target, &before, &after}) {
        const QSAVPiecePlace at = place->Resolve(*mContainer);
        if ((caretField = at.piece) != nullptr) {
            offset = at.offset;
            break;
        }
    }
    if (!caretField && (caretField = mContainer->GetFirstField()) != nullptr)
        offset = TextStart(*caretField);
    if (!caretField)
        return;
    ContextOfField(caretField)->SelectRangeInField(caretField, QSRangeSpec(offset, offset));
    caretField->TakeFocus(mFocusMgr, false);
}

// ---- free functions

bool IsShiftOrControlKey(const QSKeyEvent& event)
{
    const std::int32_t platformKey = event.GetKey().GetPlatformKey();
    return platformKey == 16 || platformKey == 17;
}

QSMouseEvent TranslateMouseEventFromWindow(const QSAVContainable& container, const QSMouseEvent& event)
{
    QSMouseEvent copy = event;
    copy.SetPoint(container.ConvertFromWindow(event.GetPoint()));
    return copy;
}

QSMouseEvent TranslateMouseEventToWindow(const QSAVContainable& containable, const QSMouseEvent& event)
{
    QSMouseEvent copy = event;
    copy.SetPoint(containable.ConvertToWindow(containable.ConvertFromDocument(event.GetPoint())));
    return copy;
}

void SplitItemsAtLineBreaks(QSAVDocument& document) { SplitDataItemsAtLineBreaks(document.GetDataMgr()); }
