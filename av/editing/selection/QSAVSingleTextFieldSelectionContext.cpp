// The selection of the script body: a caret or text in one paragraph, or whole paragraphs across fields, made by dragging, shift-clicking, a rubber band, Select All and Select Scene.
#include "QSAVSingleTextFieldSelectionContext.h"

#include "QSAVDocumentContainer.h"
#include "QSAVDocumentMessenger.h"
#include "QSAVEditingWindowInterface.h"
#include "QSAVField.h"
#include "QSAVFieldChain.h"
#include "QSAVFocusMgr.h"
#include "QSAVFocusable.h"
#include "QSAVPage.h"
#include "QSAVSetSelectionByRectMessage.h"
#include "QSAVTextField.h"
#include "QSEvent.h"
#include "QSRectOperations.h"

#include <algorithm>
#include <deque>
#include <utility>

namespace {

QSGenericRange<int> Whole(QSAVField& field) { return {0, field.GetTextLength()}; }

// The field the point is on; none in the blank between fields, where the
// container's nearest field may stand in another column.
QSAVField* FieldUnder(const QSAVDocumentContainer& container, const QSPoint& point)
{
    QSAVField* field = container.FindFieldAt(point);
    return field && ContainsPoint(field->GetDocumentBounds(), point) ? field : nullptr;
}

} // namespace

std::vector<QSAVField*> CollectFieldsBetween(QSAVField* a, QSAVField* b)
{
    if (!a || !b)
        return {};
    if (a == b)
        return {a};
    if (IsBefore(b, a))
        std::swap(a, b);
    std::vector<QSAVField*> fields;
    QSAVField* last = b->GetLastPiece();
    for (QSAVField* field = a->GetFirstPiece(); field; field = field->GetNextField()) {
        fields.push_back(field);
        if (field == last)
            break;
    }
    return fields;
}

QSAVSingleTextFieldSelectionContext::QSAVSingleTextFieldSelectionContext(QSAVDocumentContainer& container,
                                                                         QSAVEditingWindowInterface& window)
    : QSAVTextFieldSelectionContext(container), mWindow(window), mCenter(&QSAVDocumentMessenger::CurrentNotificationCenter())
{
    mCenter->AddObserver(this, kAVSetSelectionByRectName, nullptr);
}

QSAVSingleTextFieldSelectionContext::~QSAVSingleTextFieldSelectionContext() { mCenter->RemoveObserver(this, ""); }

QSAVField* QSAVSingleTextFieldSelectionContext::GetAnchorField() const
{
    return FindField(GetSelectionList().GetAnchor().selectableID);
}

void QSAVSingleTextFieldSelectionContext::ExtendSelectionTo(QSAVField* field)
{
    SelectWholeFields(GetAnchorField(), field);
}

namespace {

// Each paragraph of the fields whole, in their order.
std::deque<QSAVParagraphRange> WholeParagraphsOf(const std::vector<QSAVField*>& fields)
{
    std::deque<QSAVParagraphRange> ranges;
    for (QSAVField* field : fields) {
        const std::int32_t item = field->GetHandle().GetUniqueID();
        if (!ranges.empty() && ranges.back().GetItemID() == item)
            continue;
        ranges.push_back({QSAVTextPlace::InParagraph(*field, 0, QSAVPlaceCause::Moved),
                          QSAVTextPlace::InParagraph(*field, field->GetHandle().GetTextLength(), QSAVPlaceCause::Moved)});
    }
    return ranges;
}

// The piece's own text whole, as the anchor of whole fields.
QSAVParagraphRange WholePiece(QSAVField& piece)
{
    return {QSAVTextPlace::At(piece, 0), QSAVTextPlace::At(piece, piece.GetTextLength())};
}

} // namespace

void QSAVSingleTextFieldSelectionContext::SelectWholeFields(QSAVField* anchor, QSAVField* field)
{
    if (!anchor || !field)
        return;
    // The anchor's own field stands for its whole paragraph too, every piece of it.
    if (field == anchor)
        field = anchor->GetFirstPiece() == anchor ? anchor->GetLastPiece() : anchor->GetFirstPiece();
    if (MoveWholeFieldsEnd(*anchor, *field))
        return;
    QSAVParagraphSelection selection;
    selection.anchor = WholePiece(*anchor);
    selection.ranges = WholeParagraphsOf(CollectFieldsBetween(field, anchor));
    selection.wholeFields = true;
    SetParagraphSelection(std::move(selection));
    const QSAVSelectionList& made = GetSelectionList();
    if (made.IsEmpty())
        return;
    mWholeFields = WholeFields{anchor->GetSelectableID(),
                               made.GetFirstRange().selectableID == anchor->GetFirstPiece()->GetSelectableID(),
                               GetSelectionChanges(), GetDocumentContainer().GetFieldCount()};
}

namespace {

// Steps from the field to the target along the chain, whichever way it lies, the fields passed noted
// (the target last); none when it is not within the steps given, either way.
std::optional<std::pair<bool, std::vector<QSAVField*>>> WalkTo(QSAVField& from, QSAVField& to, std::int32_t steps)
{
    std::vector<QSAVField*> forward;
    std::vector<QSAVField*> backward;
    QSAVField* ahead = &from;
    QSAVField* behind = &from;
    if (&from == &to)
        return std::make_pair(true, std::vector<QSAVField*>());
    for (std::int32_t i = 0; i < steps && (ahead || behind); ++i) {
        if (ahead && (ahead = ahead->GetNextField())) {
            forward.push_back(ahead);
            if (ahead == &to)
                return std::make_pair(true, std::move(forward));
        }
        if (behind && (behind = behind->GetPreviousField())) {
            backward.push_back(behind);
            if (behind == &to)
                return std::make_pair(false, std::move(backward));
        }
    }
    return std::nullopt;
}

// Farther than this from the selection's end, the selection is made anew.
constexpr std::int32_t kStepsToMove = 4096;

} // namespace

bool QSAVSingleTextFieldSelectionContext::MoveWholeFieldsEnd(QSAVField& anchor, QSAVField& field)
{
    const QSAVSelectionList& list = GetSelectionList();
    if (!mWholeFields || mWholeFields->anchorID != anchor.GetSelectableID() ||
        mWholeFields->changes != GetSelectionChanges() ||
        mWholeFields->fieldCount != GetDocumentContainer().GetFieldCount() || list.IsEmpty() ||
        !(list.GetAnchor().range == Whole(anchor)))
        return false;
    const bool forward = mWholeFields->forward;
    QSAVField* end = FindField((forward ? list.GetLastRange() : list.GetFirstRange()).selectableID);
    QSAVField* newEnd = forward ? field.GetLastPiece() : field.GetFirstPiece();
    if (!end || !newEnd)
        return false;
    auto walk = WalkTo(*end, *newEnd, kStepsToMove);
    if (!walk)
        return false;
    auto& [ahead, passed] = *walk;
    if (passed.empty())
        return true;
    // The end moving away from the anchor adds the fields passed; moving back towards it drops the
    // fields passed but the last (where the end stops), and must not pass the anchor's paragraph.
    const bool grows = ahead == forward;
    std::vector<QSAVField*> added;
    std::int32_t drop = 0;
    if (grows) {
        if (!forward)
            std::reverse(passed.begin(), passed.end());
        added = passed;
    } else {
        const QSAVField* anchorEdge = forward ? anchor.GetLastPiece() : anchor.GetFirstPiece();
        if (std::find(passed.begin(), passed.end() - 1, anchorEdge) != passed.end() - 1 || end == anchorEdge)
            return false;
        // The ranges dropped are those of the fields passed, the end's own first, in the list's order.
        const QSAVSelectionList::Ranges& ranges = list.GetRanges();
        drop = static_cast<std::int32_t>(passed.size());
        if (static_cast<std::size_t>(drop) >= ranges.size())
            return false;
        std::vector<const QSAVField*> leaving{end};
        leaving.insert(leaving.end(), passed.begin(), passed.end() - 1);
        for (std::size_t i = 0; i < leaving.size(); ++i) {
            const QSAVSelectionRange& r = forward ? ranges[ranges.size() - 1 - i] : ranges[i];
            if (r.selectableID != leaving[i]->GetSelectableID())
                return false;
        }
    }
    if (!ResizeAtEnd(forward, drop, added))
        return false;
    mWholeFields->changes = GetSelectionChanges();
    return true;
}

// In the anchor's field the range takes in the anchor and the offset. Beyond
// it the paragraph of the field is taken from the offset on the side away
// from the anchor, so exactly the text between the anchor's paragraph and
// the place clicked is selected, whichever piece of its paragraph the
// field is; the paragraphs between, the anchor's among them, are whole.
void QSAVSingleTextFieldSelectionContext::ExtendSelectionToOffset(QSAVField* field, std::int32_t offset)
{
    const QSAVParagraphRange anchorRange = GetParagraphSelection().anchor;
    QSAVField* anchor = GetAnchorField();
    const QSAVTextPlace at = field ? QSAVTextPlace::At(*field, offset) : QSAVTextPlace();
    if (!anchor || !at.IsValid())
        return;
    QSAVParagraphSelection selection;
    selection.anchor = anchorRange;
    if (field == anchor) {
        selection.wholeFields = GetParagraphSelection().wholeFields;
        if (at.itemOffset < anchorRange.GetStart().itemOffset)
            selection.ranges.push_back({anchorRange.GetEnd(), at});
        else if (at.itemOffset > anchorRange.GetEnd().itemOffset)
            selection.ranges.push_back({anchorRange.GetStart(), at});
        else
            selection.ranges.push_back({anchorRange.GetStart(), anchorRange.GetEnd()});
        SetParagraphSelection(std::move(selection));
        return;
    }
    const bool fieldFirst = IsBefore(field, anchor);
    selection.wholeFields = true;
    selection.ranges = WholeParagraphsOf(CollectFieldsBetween(field, anchor));
    QSAVParagraphRange& cut = fieldFirst ? selection.ranges.front() : selection.ranges.back();
    if (fieldFirst)
        cut = {cut.GetEnd(), at};
    else
        cut = {cut.GetStart(), at};
    SetParagraphSelection(std::move(selection));
}

void QSAVSingleTextFieldSelectionContext::ExtendSelectionToField(QSAVField* field)
{
    if (!field)
        return;
    QSAVFocusMgr& focusMgr = mWindow.GetEditingFocusMgr();
    const QSAVFocusable* focus = focusMgr.GetFocusObject();
    QSAVField* anchor = GetAnchorField();
    // The anchor's piece becomes whole with the rest (SelectWholeFields).
    if (focus && anchor && focus->GetField() == anchor)
        focusMgr.ClearFocus();
    ExtendSelectionTo(field);
    field->TakeFocus(focusMgr, false);
}

void QSAVSingleTextFieldSelectionContext::BeginTracking(QSMouseEvent& event)
{
    mDragged = false;
    mTextTracked = false;
    QSAVTextFieldSelectionContext::BeginTracking(event);
}

void QSAVSingleTextFieldSelectionContext::TrackMouse(QSMouseEvent& event)
{
    mDragged = true;
    mDragPoint = event.GetPoint();
    Track(event);
}

// Back inside the anchor's paragraph the drag selects text again only while
// the selection has not yet grown to whole fields. Only a field the pointer is
// on counts: in the blank below a page's last line the nearest field of the
// chain may stand in the other column (a shot beside the speech dragged in),
// and the selection would turn into whole paragraphs on the way.
void QSAVSingleTextFieldSelectionContext::Track(QSMouseEvent& event)
{
    mTextTracked = false;
    QSAVFocusable* focus = mWindow.GetEditingFocusMgr().GetFocusObject();
    if (!focus || TrackWithinParagraph(*focus, event))
        return;
    if (focus->ContainsPoint(event))
        return;
    QSAVField* under = FieldUnder(GetDocumentContainer(), event.GetPoint());
    if (!under || !under->IsBodyField())
        return;
    focus->EndTracking(event);
    ExtendSelectionToField(under);
}

bool QSAVSingleTextFieldSelectionContext::IsOnlyIn(const QSAVField& field) const
{
    const QSAVSelectionList& list = GetSelectionList();
    const std::int32_t id = field.GetSelectableID();
    return std::all_of(list.begin(), list.end(), [id](const QSAVSelectionRange& r) { return r.selectableID == id; });
}

namespace {

// The piece of the paragraph the point is on, or beside, right of its lines
// in blank space: a drag there reaches the end of the line beside it. None
// elsewhere.
QSAVTextField* PieceAtPoint(const QSAVDocumentContainer& container, QSAVField& first, const QSPoint& point)
{
    if (QSAVField* under = FieldUnder(container, point))
        return under->GetFirstPiece() == &first ? dynamic_cast<QSAVTextField*>(under) : nullptr;
    for (QSAVField* piece = &first; piece; piece = piece->GetNextPiece()) {
        const QSRect bounds = piece->GetDocumentBounds();
        if (point.y >= bounds.top && point.y < bounds.GetBottom() && point.x >= bounds.left &&
            container.GetPageAtY(point.y) == piece->GetPage())
            return dynamic_cast<QSAVTextField*>(piece);
    }
    return nullptr;
}

} // namespace

bool QSAVSingleTextFieldSelectionContext::TrackWithinParagraph(QSAVFocusable& focus, QSMouseEvent& event)
{
    QSAVField* anchorField = GetAnchorField();
    if (!anchorField || GetParagraphSelection().wholeFields)
        return false;
    QSAVTextField* under = PieceAtPoint(GetDocumentContainer(), *anchorField->GetFirstPiece(), event.GetPoint());
    if (!under)
        return false;
    // A drag begun with a double click goes by words: the text of the piece
    // it began in knows them.
    if (event.GetClickCount() == 2 && under == focus.GetField() && IsOnlyIn(*under)) {
        focus.TrackMouse(event);
        mTextTracked = true;
        return true;
    }
    return ExtendWithinParagraph(under, under->GetOffsetAtPoint(under->PointToTextCoordinates(event.GetPoint())));
}

// The text of the focused piece follows the drag only when it took the last
// step itself; otherwise it is let go without its selection being read, and
// the piece the selection's moving end is on takes the focus, loaded with
// what the drag selected, so that the keys act where the selection shows.
void QSAVSingleTextFieldSelectionContext::EndTracking(QSMouseEvent& event)
{
    QSAVFocusMgr& focusMgr = mWindow.GetEditingFocusMgr();
    const bool dragged = std::exchange(mDragged, false);
    if (dragged && !(event.GetPoint() == mDragPoint))
        Track(event);
    if (!dragged || mTextTracked) {
        QSAVTextFieldSelectionContext::EndTracking(event);
        return;
    }
    // Over several paragraphs the text takes nothing of its own (SelectFromText).
    const std::optional<QSAVParagraphRange> within = GetParagraphRange();
    if (!within) {
        QSAVTextFieldSelectionContext::EndTracking(event);
        return;
    }
    const QSAVParagraphSelection held = GetParagraphSelection();
    QSAVTextFieldSelectionContext::EndTracking(event);
    SetParagraphSelection(held);
    focusMgr.ClearFocus();
    if (QSAVField* moving = within->moving.FindField(GetDocumentContainer()))
        moving->TakeFocus(focusMgr, false);
}

// The first field is the anchor, as a caret put at its start and extended would make it, without the
// caret between: that hid every field of a whole-script selection only to show it again.
void QSAVSingleTextFieldSelectionContext::SelectFromTo(QSAVField* first, QSAVField* last)
{
    SelectWholeFields(first, last);
    last->TakeFocus(mWindow.GetEditingFocusMgr(), false);
}

void QSAVSingleTextFieldSelectionContext::SelectAll()
{
    QSAVField* first = GetDocumentContainer().GetFirstField();
    if (!first)
        return;
    // The last field selected is usually the script's last already (Select All again): the walk to the
    // end starts there, not at the top.
    QSAVField* last = GetLastSelectedField();
    if (!last)
        last = first;
    while (last->GetNextField())
        last = last->GetNextField();
    SelectFromTo(first, last);
}

void QSAVSingleTextFieldSelectionContext::SelectSceneOfField(QSAVField* field)
{
    const std::vector<QSAVField*> scene = CollectSceneFields(field);
    if (scene.empty()) {
        mWindow.Beep();
        return;
    }
    mWindow.GetEditingFocusMgr().ClearFocus();
    SelectFromTo(scene.front(), scene.back());
}

void QSAVSingleTextFieldSelectionContext::SelectByRect(const QSRect& rect)
{
    const QSAVDocumentContainer& container = GetDocumentContainer();
    const QSAVPage* top = container.GetPageAtY(rect.top);
    const QSAVPage* bottom = container.GetPageAtY(rect.GetBottom());
    auto* first = top ? dynamic_cast<QSAVField*>(top->FindFirstFieldInRect(rect)) : nullptr;
    auto* last = bottom ? dynamic_cast<QSAVField*>(bottom->FindLastFieldInRect(rect)) : nullptr;
    if (first && last)
        SelectFromTo(first, last);
    else
        SetSelection(QSAVSelectionList());
}

void QSAVSingleTextFieldSelectionContext::Notify(QSNotification& notification)
{
    if (notification.message && notification.GetName() == kAVSetSelectionByRectName)
        SelectByRect(static_cast<const QSAVSetSelectionByRectMessage&>(*notification.message).GetRect());
}
