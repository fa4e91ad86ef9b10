// The selection of the text fields of one area of an editing window as a list of ranges in document order, shown by the fields, and kept across repagination.
#include "QSAVTextFieldSelectionContext.h"

#include "QSAVContainerWindowInterface.h"
#include "QSAVDocumentContainer.h"
#include "QSAVField.h"
#include "QSAVFocusMgr.h"
#include "QSAVFocusable.h"
#include "QSAVScrapText.h"
#include "QSAVSelectionScrap.h"
#include "QSAVTextField.h"
#include "QSRangeSpec.h"
#include "Saturate.h"

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

const QSGenericRange<int> kNothingShown(0, 0);

constexpr std::int32_t kFewRanges = 16;
// More fields than are ever on screen at once.
constexpr std::int32_t kManyRanges = 256;

// The item range in the piece's field offsets.
QSGenericRange<int> FieldRangeOf(QSAVField& piece, const QSGenericRange<int>& itemRange)
{
    auto* text = dynamic_cast<QSAVTextField*>(&piece);
    if (!text)
        return itemRange;
    return {text->FromItemOffset(itemRange.start), text->FromItemOffset(itemRange.end)};
}

// The part of the item range the piece shows; empty when it shows none of it.
QSGenericRange<int> ShownPart(const QSAVField& piece, const QSGenericRange<int>& itemRange)
{
    if (!piece.IsPartial())
        return itemRange;
    const QSGenericRange<int> shown = piece.GetHandle().GetRange();
    const std::int32_t start = std::max(itemRange.start, shown.start);
    return {start, std::max(start, std::min(itemRange.end, shown.end))};
}

} // namespace

std::vector<QSAVSelectionRange> PutOnPieces(const QSAVParagraphRange& ends, const QSAVDocumentContainer& container)
{
    const QSAVPiecePlace moving = ends.moving.Resolve(container);
    if (!moving.piece)
        return {};
    if (ends.IsCaret())
        return {{moving.piece->GetSelectableID(), {moving.offset, moving.offset}}};
    const std::int32_t length = moving.piece->GetHandle().GetTextLength();
    const QSGenericRange<int> range(std::clamp(ends.GetStart().itemOffset, 0, length),
                                    std::clamp(ends.GetEnd().itemOffset, 0, length));
    std::vector<QSAVSelectionRange> placed;
    for (QSAVField* piece = moving.piece->GetFirstPiece(); piece; piece = piece->GetNextPiece()) {
        const QSGenericRange<int> part = ShownPart(*piece, range);
        if (part.start < part.end)
            placed.push_back({piece->GetSelectableID(), FieldRangeOf(*piece, part)});
    }
    const std::int32_t id = moving.piece->GetSelectableID();
    if (std::none_of(placed.begin(), placed.end(), [id](const QSAVSelectionRange& r) { return r.selectableID == id; })) {
        const QSAVSelectionRange end{id, {moving.offset, moving.offset}};
        if (&ends.moving == &ends.GetStart())
            placed.insert(placed.begin(), end);
        else
            placed.push_back(end);
    }
    return placed;
}

std::optional<QSAVParagraphRange> FindParagraphRange(const QSAVSelectionList& selection,
                                                     const QSAVDocumentContainer& container)
{
    QSAVTextField* first = nullptr;
    QSAVTextField* last = nullptr;
    QSGenericRange<int> firstRange;
    QSGenericRange<int> lastRange;
    std::int32_t end = 0;
    for (const QSAVSelectionRange& r : selection) {
        auto* piece = dynamic_cast<QSAVTextField*>(container.FindFieldBySelectableId(r.selectableID));
        if (!piece || (last && piece != last->GetNextPiece()))
            return std::nullopt;
        const QSGenericRange<int> shown(std::min(r.range.start, r.range.end), std::max(r.range.start, r.range.end));
        if (last && piece->ToItemOffset(shown.start) != end)
            return std::nullopt;
        if (!first) {
            first = piece;
            firstRange = shown;
        }
        last = piece;
        lastRange = shown;
        end = piece->ToItemOffset(shown.end);
    }
    if (!first)
        return std::nullopt;
    // A caret stands where its piece shows it; a range ends at the start of
    // a line, as the text's own selection ends (only the empty range on the
    // next piece that a drag or a key left there names that piece).
    const QSAVTextPlace start = QSAVTextPlace::At(*first, firstRange.start);
    QSAVTextPlace finish = QSAVTextPlace::At(*last, lastRange.end);
    if (lastRange.start < lastRange.end)
        finish.side = QSAVPlaceSide::LineStart;
    finish.itemOffset = end;
    // The anchor as the list holds it: a caret at one end of the range is
    // that end, on its own piece; a range on the last of several pieces (a
    // search upwards) is the end.
    const QSAVSelectionRange& anchor = selection.GetAnchor();
    auto* anchorPiece = dynamic_cast<QSAVTextField*>(container.FindFieldBySelectableId(anchor.selectableID));
    if (anchorPiece && anchorPiece->GetHandle().IsSameItem(first->GetHandle()) &&
        anchor.range.start == anchor.range.end) {
        const QSAVTextPlace at = QSAVTextPlace::At(*anchorPiece, anchor.range.start);
        if (at.itemOffset == end && start.itemOffset != end)
            return QSAVParagraphRange{at, start};
        if (at.itemOffset == start.itemOffset)
            return QSAVParagraphRange{at, finish};
    }
    if (anchor.selectableID == last->GetSelectableID() && last != first)
        return QSAVParagraphRange{finish, start};
    return QSAVParagraphRange{start, finish};
}

QSAVTextFieldSelectionContext::~QSAVTextFieldSelectionContext() = default;

std::unique_ptr<QSAVScrapText> QSAVTextFieldSelectionContext::CreateScrap() const { return CreateSelectionScrap(*this); }

QSAVField* QSAVTextFieldSelectionContext::FindField(std::int32_t selectableID) const
{
    return mContainer.FindFieldBySelectableId(selectableID);
}

std::optional<QSAVParagraphRange> QSAVTextFieldSelectionContext::GetParagraphRange() const
{
    if (std::optional<QSAVParagraphRange> ends = GetParagraphEnds())
        return ends;
    return FindParagraphRange(mList, mContainer);
}

std::optional<QSAVParagraphRange> QSAVTextFieldSelectionContext::GetParagraphEnds() const
{
    return mEndsAt == mChanges ? mEnds : std::nullopt;
}

void QSAVTextFieldSelectionContext::SelectRangeInField(QSAVField* field, const QSRangeSpec& range)
{
    if (!field)
        return;
    const QSGenericRange<int> resolved = field->ResolveRange(range);
    QSAVSelectionList list(field->GetSelectableID(), resolved);
    list.AddRange({field->GetSelectableID(), resolved});
    SetSelection(list);
}

void QSAVTextFieldSelectionContext::SetSelection(const QSAVSelectionList& list)
{
    QSAVSelectionList next(list.GetAnchor().selectableID, list.GetAnchor().range);
    HideLeavingFields(list);
    QSAVSelectionList::Ranges ranges;
    std::vector<QSAVField*> fields;
    for (const QSAVSelectionRange& range : list) {
        if (QSAVField* field = FindField(range.selectableID)) {
            field->SetSelectedRange(range.range);
            ranges.push_back(range);
            fields.push_back(field);
        }
    }
    if (!IsInChainOrder(fields))
        SortIntoChainOrder(ranges);
    for (const QSAVSelectionRange& range : ranges)
        next.AddRange(range);
    mList = std::move(next);
    mListShown = true;
    ++mChanges;
}

void QSAVTextFieldSelectionContext::ResizeAtEnd(bool atBack, std::int32_t drop,
                                                const std::vector<QSAVSelectionRange>& added)
{
    QSAVSelectionList::Ranges& ranges = mList.MutableRanges();
    for (std::int32_t i = 0; i < drop && !ranges.empty(); ++i) {
        const QSAVSelectionRange leaving = atBack ? ranges.back() : ranges.front();
        if (atBack)
            ranges.pop_back();
        else
            ranges.pop_front();
        if (QSAVField* field = FindField(leaving.selectableID))
            field->SetSelectedRange(kNothingShown);
    }
    for (std::size_t i = 0; i < added.size(); ++i) {
        const QSAVSelectionRange& range = atBack ? added[i] : added[added.size() - 1 - i];
        if (QSAVField* field = FindField(range.selectableID)) {
            field->SetSelectedRange(range.range);
            if (atBack)
                ranges.push_back(range);
            else
                ranges.push_front(range);
        }
    }
    mListShown = true;
    ++mChanges;
}

bool QSAVTextFieldSelectionContext::FieldsFollowThisContext() const
{
    QSAVField* field = mList.IsEmpty() ? nullptr : FindField(mList.GetFirstRange().selectableID);
    return field && field->GetSelectionContext() == this;
}

// A field that stays in the selection takes its new range from it. Hidden first, it was drawn
// again for nothing: for every key typed, whose focused text shows the edit and caret itself.
void QSAVTextFieldSelectionContext::HideLeavingFields(const QSAVSelectionList& list)
{
    // A search of the new list for each of a few old ranges; a hashed set when both are long, so
    // that one selection of a whole script replacing another stays linear.
    // A long selection replaced by a short one (a whole script collapsed to a caret): every field is
    // hidden at once and the part on screen drawn again; the fields of the new list show theirs again
    // as they are given them. Hiding each would read and draw every field of the script.
    if (mList.GetRangeCount() > kManyRanges && list.GetRangeCount() <= kFewRanges && FieldsFollowThisContext()) {
        HideEveryField();
        mContainer.InvalidateAll(0);
        return;
    }
    const bool hashed = mList.GetRangeCount() > kFewRanges && list.GetRangeCount() > kFewRanges;
    std::unordered_set<std::int32_t> staying;
    if (hashed) {
        for (const QSAVSelectionRange& range : list)
            staying.insert(range.selectableID);
    }
    const auto stays = [&](std::int32_t id) {
        if (hashed)
            return staying.count(id) > 0;
        return std::any_of(list.begin(), list.end(), [id](const QSAVSelectionRange& r) { return r.selectableID == id; });
    };
    for (const QSAVSelectionRange& old : mList) {
        QSAVField* field = stays(old.selectableID) ? nullptr : FindField(old.selectableID);
        if (field)
            field->SetSelectedRange(kNothingShown);
    }
}

// Identifiers only say in which order the fields were made; the chain says
// where they stand, so a selection made upwards still runs downwards.
void QSAVTextFieldSelectionContext::SortIntoChainOrder(QSAVSelectionList::Ranges& ranges) const
{
    if (ranges.size() < 2)
        return;
    std::unordered_map<std::int32_t, std::int32_t> position;
    std::int32_t index = 0;
    for (QSAVField* field = mContainer.GetFirstField(); field; field = field->GetNextField())
        position.emplace(field->GetSelectableID(), index++);
    const auto at = [&](const QSAVSelectionRange& r) {
        const auto found = position.find(r.selectableID);
        return found == position.end() ? std::numeric_limits<std::int32_t>::max() : found->second;
    };
    std::stable_sort(ranges.begin(), ranges.end(),
                     [&](const QSAVSelectionRange& a, const QSAVSelectionRange& b) { return at(a) < at(b); });
}

// Most selections of several fields are in chain order already (a drag downwards, Select All, a
// restored selection, which may miss the pieces not laid out yet): one walk of the chain from the
// first of them finds each in turn, and needs no table of every field's position.
bool QSAVTextFieldSelectionContext::IsInChainOrder(const std::vector<QSAVField*>& fields)
{
    if (fields.empty())
        return true;
    std::size_t found = 1;
    for (const QSAVField* field = fields.front(); field && found < fields.size(); field = field->GetNextField()) {
        while (found < fields.size() && fields[found] == field)
            ++found;
    }
    return found == fields.size();
}

void QSAVTextFieldSelectionContext::SetRangeOfField(const QSAVSelectionRange& range,
                                                    std::optional<std::int32_t> anchorAt)
{
    QSAVSelectionList copy = mList;
    QSAVSelectionList next(copy.GetAnchor().selectableID, copy.GetAnchor().range);
    if (copy.GetAnchor().selectableID == range.selectableID)
        next.SetAnchorRange(anchorAt ? QSGenericRange<int>(*anchorAt, *anchorAt) : range.range);
    bool replaced = false;
    for (const QSAVSelectionRange& r : copy) {
        if (!replaced && r.selectableID == range.selectableID) {
            replaced = true;
            next.AddRange(range);
            if (QSAVField* field = FindField(range.selectableID))
                field->SetSelectedRange(range.range);
        } else {
            next.AddRange(r);
        }
    }
    SetSelection(next);
}

void QSAVTextFieldSelectionContext::SelectRangeKeepingAnchor(QSAVField& field, const QSGenericRange<int>& range)
{
    const QSAVSelectionRange before = mList.GetAnchor();
    SelectRangeInField(&field, QSRangeSpec(range));
    // The range as the field resolved it.
    const QSGenericRange<int> held = mList.GetAnchor().range;
    const std::int32_t place = before.range.start;
    if (before.selectableID == field.GetSelectableID() && place == before.range.end && held.start != held.end &&
        (place == held.start || place == held.end))
        mList.SetAnchorRange(before.range);
}

std::optional<std::int32_t> QSAVTextFieldSelectionContext::GetAnchorPlaceIn(const QSAVField& field) const
{
    const QSAVSelectionRange& anchor = mList.GetAnchor();
    const std::int32_t id = field.GetSelectableID();
    if (anchor.selectableID != id || anchor.range.start != anchor.range.end)
        return std::nullopt;
    const auto held = std::find_if(mList.begin(), mList.end(), [id](const QSAVSelectionRange& r) { return r.selectableID == id; });
    if (held == mList.end() || held->range.start == held->range.end ||
        (anchor.range.start != held->range.start && anchor.range.start != held->range.end))
        return std::nullopt;
    return anchor.range.start;
}

void QSAVTextFieldSelectionContext::ExtendSelectionTo(QSAVField* field)
{
    QSAVField* anchor = FindField(mList.GetAnchor().selectableID);
    if (!field || !anchor)
        return;
    // Walk from the anchor towards the field, whichever way it lies.
    QSAVField* from = anchor;
    QSAVField* to = field;
    bool found = false;
    for (QSAVField* f = anchor; f; f = f->GetNextField()) {
        if (f == field) {
            found = true;
            break;
        }
    }
    if (!found)
        std::swap(from, to);
    QSAVSelectionList list(mList.GetAnchor().selectableID, mList.GetAnchor().range);
    for (QSAVField* f = from; f; f = f->GetNextField()) {
        list.AddRange({f->GetSelectableID(), f->ResolveRange(QSDocumentRangeSpec())});
        if (f == to)
            break;
    }
    SetSelection(list);
}

namespace {

QSAVSelectionList ListOf(const QSAVSelectionRange& anchor, const std::vector<QSAVSelectionRange>& ranges)
{
    QSAVSelectionList list(anchor.selectableID, anchor.range);
    for (const QSAVSelectionRange& r : ranges)
        list.AddRange(r);
    return list;
}

} // namespace

bool QSAVTextFieldSelectionContext::ExtendWithinParagraph(QSAVField* field, std::int32_t offset)
{
    const QSAVSelectionRange anchorRange = mList.GetAnchor();
    QSAVField* anchor = FindField(anchorRange.selectableID);
    if (!anchor || !field || !dynamic_cast<QSAVTextField*>(field) || anchor->GetFirstPiece() != field->GetFirstPiece())
        return false;
    const QSGenericRange<int> held = anchorRange.range;
    const QSAVTextPlace from = QSAVTextPlace::At(*anchor, std::min(held.start, held.end));
    const QSAVTextPlace to = QSAVTextPlace::At(*anchor, std::max(held.start, held.end));
    const QSAVTextPlace at = QSAVTextPlace::At(*field, offset);
    if (!from.IsValid() || !at.IsValid())
        return false;
    // As within one field: a place after the anchor's start keeps that start, one before it the anchor's end.
    const QSAVTextPlace& kept = at.itemOffset > from.itemOffset ? from : to;
    return PutParagraphRange({kept, at}, anchorRange) != nullptr;
}

// A caret is one place: where the ends meet (Shift with an arrow brought the
// moving end back to the anchor) it stands where the moving end does, anchor
// and all, also at a page break, where the anchor may be on the other piece.
QSAVField* QSAVTextFieldSelectionContext::SelectParagraphRange(const QSAVParagraphRange& ends)
{
    const QSAVParagraphRange held = ends.IsCaret() ? QSAVParagraphRange{ends.moving, ends.moving} : ends;
    const QSAVPiecePlace anchor = held.anchor.Resolve(mContainer);
    if (!anchor.piece)
        return nullptr;
    return PutParagraphRange(held, {anchor.piece->GetSelectableID(), {anchor.offset, anchor.offset}});
}

QSAVField* QSAVTextFieldSelectionContext::SelectParagraphRange(QSAVField& first, std::int32_t anchorAt,
                                                               std::int32_t moving)
{
    return SelectParagraphRange(QSAVParagraphRange::Between(first, anchorAt, moving));
}

QSAVField* QSAVTextFieldSelectionContext::PlaceCaret(const QSAVTextPlace& place)
{
    return SelectParagraphRange({place, place});
}

QSAVField* QSAVTextFieldSelectionContext::PutParagraphRange(const QSAVParagraphRange& ends,
                                                            const QSAVSelectionRange& listAnchor)
{
    const std::vector<QSAVSelectionRange> placed = PutOnPieces(ends, mContainer);
    QSAVField* moving = ends.moving.FindField(mContainer);
    if (placed.empty() || !moving)
        return nullptr;
    SetSelection(ListOf(listAnchor, placed));
    mEnds = ends;
    mEndsAt = mChanges;
    return moving;
}

void QSAVTextFieldSelectionContext::ApplySelection()
{
    // The focus taken again by a selection of a whole script its fields already show (Select All
    // again) reads no field.
    if (mListShown && mList.GetRangeCount() > kManyRanges)
        return;
    mListShown = true;
    for (const QSAVSelectionRange& range : mList) {
        if (QSAVField* field = FindField(range.selectableID))
            field->SetSelectedRange(range.range);
    }
}

void QSAVTextFieldSelectionContext::ClearHighlight()
{
    mListShown = false;
    if (mList.GetRangeCount() > kManyRanges && FieldsFollowThisContext()) {
        HideEveryField();
        mContainer.InvalidateAll(0);
        return;
    }
    for (const QSAVSelectionRange& range : mList) {
        if (QSAVField* field = FindField(range.selectableID))
            field->SetSelectedRange(kNothingShown);
    }
}

bool QSAVTextFieldSelectionContext::ContainsField(const QSAVField& field) const { return mList.ContainsField(field); }

void QSAVTextFieldSelectionContext::RemoveField(const QSAVField& field)
{
    mList.RemoveField(field);
    ++mChanges;
}

void QSAVTextFieldSelectionContext::MoveCaretIntoField(QSAVField* from, QSAVField* to, std::int32_t mode,
                                                       QSAVFocusMgr* focusMgr)
{
    if (!to || mode == 0)
        return;
    // The old focus hands its text back before the new selection is set.
    if (focusMgr)
        focusMgr->ClearFocus();
    auto* source = dynamic_cast<QSAVTextField*>(from);
    auto* target = dynamic_cast<QSAVTextField*>(to);
    if (mode == 3 && source && target)
        MoveCaretToLastLine(*source, *target);
    else if (mode == 4 && source && target)
        MoveCaretToFirstLine(*source, *target);
    else if (mode == 1 || mode == 4)
        PlaceCaretAtStart(to);
    else
        SelectEndOfField(to);
    if (focusMgr)
        to->TakeFocus(*focusMgr, true);
}

void QSAVTextFieldSelectionContext::SelectEndOfField(QSAVField* field)
{
    if (field)
        SelectRangeInField(field, QSRangeSpec(field->GetRangeOf(kAVRangeTextEnd)));
}

namespace {

// The offset under the point, kept inside the field's own text (never in a prefix or suffix).
std::int32_t OwnOffsetAt(QSAVTextField& field, const QSPoint& point)
{
    const QSGenericRange<int> own = field.GetRangeOf(kAVRangeWholeText);
    return std::clamp(field.GetOffsetAtPoint(point), own.start, std::max(own.start, own.end));
}

std::int32_t CaretLeft(QSAVTextField& field)
{
    return field.GetCaretRect(field.ResolveRange(QSSelectionRangeSpec()).start).left;
}

} // namespace

void QSAVTextFieldSelectionContext::MoveCaretToLastLine(QSAVTextField& from, QSAVTextField& to)
{
    const QSRect end = to.GetCaretRect(to.GetRangeOf(kAVRangeTextEnd).end);
    // One point above the bottom edge, which is already the next line's top.
    const std::int32_t offset =
        OwnOffsetAt(to, QSPoint(CaretLeft(from), std::max(end.top, SaturatingSub(end.GetBottom(), 1))));
    SelectRangeInField(&to, QSRangeSpec(offset, offset));
}

void QSAVTextFieldSelectionContext::MoveCaretToFirstLine(QSAVTextField& from, QSAVTextField& to)
{
    const QSRect start = to.GetCaretRect(0);
    const std::int32_t offset = OwnOffsetAt(to, QSPoint(CaretLeft(from), start.top));
    SelectRangeInField(&to, QSRangeSpec(offset, offset));
}

QSAVFocusMgr* QSAVTextFieldSelectionContext::GetFocusMgr() const
{
    QSAVContainerWindowInterface* window = mContainer.GetWindow();
    return window ? window->GetFocusMgr() : nullptr;
}

QSAVFocusable* QSAVTextFieldSelectionContext::GetFocusObject() const
{
    const QSAVFocusMgr* focusMgr = GetFocusMgr();
    return focusMgr ? focusMgr->GetFocusObject() : nullptr;
}

void QSAVTextFieldSelectionContext::BeginTracking(QSMouseEvent& event)
{
    if (QSAVFocusable* focus = GetFocusObject())
        focus->BeginTracking(event);
}

void QSAVTextFieldSelectionContext::EndTracking(QSMouseEvent& event)
{
    if (QSAVFocusable* focus = GetFocusObject())
        focus->EndTracking(event);
}

QSAVField* QSAVTextFieldSelectionContext::GetFirstSelectedField() const
{
    return mList.IsEmpty() ? nullptr : FindField(mList.GetFirstRange().selectableID);
}

QSAVField* QSAVTextFieldSelectionContext::GetLastSelectedField() const
{
    return mList.IsEmpty() ? nullptr : FindField(mList.GetLastRange().selectableID);
}

bool QSAVTextFieldSelectionContext::IsCaretOnly() const
{
    if (mList.IsEmpty())
        return true;
    return mList.GetRangeCount() == 1 && mList.GetFirstRange().range.start >= mList.GetFirstRange().range.end;
}

namespace {

// A range of the list as places of its paragraph; an invalid anchor for a field that is gone or no text field.
QSAVParagraphRange PlacesOf(const QSAVSelectionRange& range, const QSAVDocumentContainer& container)
{
    QSAVField* field = container.FindFieldBySelectableId(range.selectableID);
    if (!field)
        return {};
    return {QSAVTextPlace::At(*field, std::min(range.range.start, range.range.end)),
            QSAVTextPlace::At(*field, std::max(range.range.start, range.range.end))};
}

// Both ranges of one paragraph as one, from the earlier start to the later end.
void Unite(QSAVParagraphRange& kept, const QSAVParagraphRange& other)
{
    if (other.GetStart().itemOffset < kept.GetStart().itemOffset)
        kept.anchor = other.GetStart();
    if (other.GetEnd().itemOffset > kept.GetEnd().itemOffset)
        kept.moving = other.GetEnd();
}

} // namespace

// The ranges are kept in the order of the selection, which is the chain's: kept
// in the order of their identifiers, a whole script selected had to be sorted
// back into the chain's order on each restore.
QSAVSelectionPreserver::QSAVSelectionPreserver(QSAVTextFieldSelectionContext& context) : mContext(context)
{
    const QSAVDocumentContainer& container = context.GetDocumentContainer();
    const QSAVSelectionList& selection = context.GetSelectionList();
    mEnds = context.GetParagraphEnds();
    mAnchor = PlacesOf(selection.GetAnchor(), container);
    // A caret alone is its own anchor.
    if (selection.GetRangeCount() == 1 && selection.GetFirstRange().range.start == selection.GetFirstRange().range.end)
        mAnchor = PlacesOf(selection.GetFirstRange(), container);
    mRanges.reserve(selection.GetRanges().size());
    std::unordered_map<std::int32_t, std::size_t> at;
    at.reserve(selection.GetRanges().size());
    for (const QSAVSelectionRange& r : selection) {
        const QSAVParagraphRange places = PlacesOf(r, container);
        if (!places.anchor.IsValid())
            continue;
        // One range a paragraph: its pieces' ranges united, and the anchor's when it lies in the
        // paragraph. The anchor alone adds no range: an empty selection stays empty.
        const auto [place, added] = at.emplace(places.GetItemID(), mRanges.size());
        if (added) {
            mRanges.push_back(places);
            if (mAnchor.anchor.IsValid() && mAnchor.GetItemID() == places.GetItemID())
                Unite(mRanges.back(), mAnchor);
        } else {
            Unite(mRanges[place->second], places);
        }
    }
}

bool QSAVSelectionPreserver::IsNeeded(const QSAVTextFieldSelectionContext& context)
{
    const QSAVSelectionList& selection = context.GetSelectionList();
    const auto partial = [&context](const QSAVSelectionRange& range) {
        const QSAVField* field = context.FindField(range.selectableID);
        return field && field->IsPartial();
    };
    return partial(selection.GetAnchor()) || std::any_of(selection.begin(), selection.end(), partial);
}

QSAVSelectionPreserver::~QSAVSelectionPreserver()
{
    if (mEnds && mContext.SelectParagraphRange(*mEnds))
        return;
    const QSAVDocumentContainer& container = mContext.GetDocumentContainer();
    QSAVSelectionList restored;
    if (mAnchor.anchor.IsValid()) {
        const std::vector<QSAVSelectionRange> placed = PutOnPieces(mAnchor, container);
        if (!placed.empty())
            restored = QSAVSelectionList(placed.front().selectableID, placed.front().range);
    }
    for (const QSAVParagraphRange& kept : mRanges) {
        for (const QSAVSelectionRange& r : PutOnPieces(kept, container))
            restored.AddRange(r);
    }
    mContext.SetSelection(restored);
}
