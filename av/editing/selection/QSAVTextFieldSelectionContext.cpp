// The selection of the text fields of one area of an editing window, held as ranges of its paragraphs, shown by the fields as a list of ranges in document order.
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
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

const QSGenericRange<int> kNothingShown(0, 0);

constexpr std::int32_t kFewRanges = 16;
// More fields than are ever on screen at once.
constexpr std::int32_t kManyRanges = 256;

QSAVParagraphRange MovedByEdit(const QSAVParagraphRange& range, std::int32_t start, std::int32_t end,
                               std::int32_t length)
{
    return {MovedByEdit(range.anchor, start, end, length), MovedByEdit(range.moving, start, end, length)};
}

} // namespace

QSAVTextFieldSelectionContext::~QSAVTextFieldSelectionContext() = default;

std::unique_ptr<QSAVScrapText> QSAVTextFieldSelectionContext::CreateScrap() const { return CreateSelectionScrap(*this); }

QSAVField* QSAVTextFieldSelectionContext::FindField(std::int32_t selectableID) const
{
    return mContainer.FindFieldBySelectableId(selectableID);
}

// ---- the held selection

std::optional<QSAVParagraphRange> QSAVTextFieldSelectionContext::GetParagraphRange() const
{
    if (mHeld.ranges.size() != 1)
        return std::nullopt;
    return mHeld.ranges.front();
}

void QSAVTextFieldSelectionContext::SetParagraphSelection(QSAVParagraphSelection selection)
{
    mHeld = std::move(selection);
    mParagraphIndexValid = false;
    mListShown = true;
    Changed();
}

void QSAVTextFieldSelectionContext::Changed()
{
    ++mChanges;
    Refresh();
}

std::optional<std::size_t> QSAVTextFieldSelectionContext::FindParagraph(std::int32_t itemID) const
{
    const auto& ranges = mHeld.ranges;
    if (ranges.empty())
        return std::nullopt;
    // A whole script cut or put back goes paragraph by paragraph from one end.
    if (ranges.front().GetItemID() == itemID)
        return 0;
    if (ranges.back().GetItemID() == itemID)
        return ranges.size() - 1;
    if (ranges.size() <= static_cast<std::size_t>(kFewRanges)) {
        for (std::size_t i = 0; i < ranges.size(); ++i) {
            if (ranges[i].GetItemID() == itemID)
                return i;
        }
        return std::nullopt;
    }
    if (!mParagraphIndexValid) {
        mParagraphIndex.clear();
        for (std::size_t i = 0; i < ranges.size(); ++i)
            mParagraphIndex.emplace(ranges[i].GetItemID(), i);
        mParagraphIndexValid = true;
    }
    const auto found = mParagraphIndex.find(itemID);
    return found == mParagraphIndex.end() ? std::nullopt : std::optional<std::size_t>(found->second);
}

// The fields still show what they showed: the edit that moved the places is
// not done with the pieces yet. They are shown again when next asked.
void QSAVTextFieldSelectionContext::MovePlaces(std::int32_t itemID, std::int32_t start, std::int32_t end,
                                               std::int32_t length)
{
    bool moved = false;
    if (mHeld.anchor.GetItemID() == itemID) {
        mHeld.anchor = MovedByEdit(mHeld.anchor, start, end, length);
        moved = true;
    }
    if (const std::optional<std::size_t> at = FindParagraph(itemID)) {
        mHeld.ranges[*at] = MovedByEdit(mHeld.ranges[*at], start, end, length);
        moved = true;
    }
    if (moved)
        ++mChanges;
}

// A caret is one place: where the ends meet (Shift with an arrow brought the
// moving end back to the anchor) it stands where the moving end does, anchor
// and all, also at a page break, where the anchor may be on the other piece.
QSAVField* QSAVTextFieldSelectionContext::SelectParagraphRange(const QSAVParagraphRange& ends)
{
    const QSAVParagraphRange held = ends.IsCaret() ? QSAVParagraphRange{ends.moving, ends.moving} : ends;
    QSAVField* moving = held.moving.FindField(mContainer);
    if (!moving || !held.anchor.FindField(mContainer))
        return nullptr;
    QSAVParagraphSelection selection;
    selection.anchor = {held.anchor, held.anchor};
    selection.ranges.push_back(held);
    SetParagraphSelection(std::move(selection));
    return held.moving.FindField(mContainer);
}

QSAVField* QSAVTextFieldSelectionContext::SelectParagraphRange(QSAVField& first, std::int32_t anchorAt,
                                                               std::int32_t moving)
{
    return SelectParagraphRange(QSAVParagraphRange::Between(first, anchorAt, moving));
}

QSAVField* QSAVTextFieldSelectionContext::SelectParagraphText(QSAVField& first, const QSGenericRange<int>& itemRange)
{
    const QSAVParagraphRange range = QSAVParagraphRange::Between(first, itemRange.start, itemRange.end);
    if (range.IsCaret())
        return SelectParagraphRange(range);
    QSAVField* moving = range.moving.FindField(mContainer);
    if (!moving || !range.anchor.FindField(mContainer))
        return nullptr;
    QSAVParagraphSelection selection;
    selection.anchor = range;
    selection.ranges.push_back(range);
    SetParagraphSelection(std::move(selection));
    return moving;
}

QSAVField* QSAVTextFieldSelectionContext::PlaceCaret(const QSAVTextPlace& place)
{
    return SelectParagraphRange({place, place});
}

// As within one field: a place after the anchor's start keeps that start, one
// before it the anchor's end; the anchor (a word double-clicked) stays what it was.
bool QSAVTextFieldSelectionContext::ExtendWithinParagraph(QSAVField* field, std::int32_t offset)
{
    const QSAVParagraphRange anchor = mHeld.anchor;
    if (!anchor.anchor.IsValid() || !field || !dynamic_cast<QSAVTextField*>(field) ||
        field->GetHandle().GetUniqueID() != anchor.GetItemID())
        return false;
    const QSAVTextPlace at = QSAVTextPlace::At(*field, offset);
    if (!at.IsValid())
        return false;
    const QSAVTextPlace& kept = at.itemOffset > anchor.GetStart().itemOffset ? anchor.GetStart() : anchor.GetEnd();
    const QSAVParagraphRange ends{kept, at};
    if (!at.FindField(mContainer) || !kept.FindField(mContainer))
        return false;
    QSAVParagraphSelection selection;
    selection.anchor = anchor;
    selection.ranges.push_back(ends.IsCaret() ? QSAVParagraphRange{at, at} : ends);
    SetParagraphSelection(std::move(selection));
    return true;
}

// ---- the list read from it

bool QSAVTextFieldSelectionContext::IsListCurrent() const
{
    return mListAt == mChanges && mListPieces == mContainer.GetPieceChanges();
}

void QSAVTextFieldSelectionContext::Refresh() const
{
    if (IsListCurrent())
        return;
    QSAVSelectionList next = mHeld.OnPieces(mContainer);
    mListAt = mChanges;
    mListPieces = mContainer.GetPieceChanges();
    // A context whose highlight is cleared (another area has the focus) shows nothing until applied again.
    if (mListShown)
        ShowList(std::move(next));
    else
        mList = std::move(next);
}

void QSAVTextFieldSelectionContext::ShowList(QSAVSelectionList next) const
{
    HideLeavingFields(next);
    for (const QSAVSelectionRange& range : next) {
        if (QSAVField* field = FindField(range.selectableID))
            field->SetSelectedRange(range.range);
    }
    mList = std::move(next);
    mListShown = true;
}

const QSAVSelectionList& QSAVTextFieldSelectionContext::GetSelectionList() const
{
    Refresh();
    return mList;
}

void QSAVTextFieldSelectionContext::SelectRangeInField(QSAVField* field, const QSRangeSpec& range)
{
    if (!field)
        return;
    const QSGenericRange<int> resolved = field->ResolveRange(range);
    if (auto* text = dynamic_cast<QSAVTextField*>(field)) {
        SetParagraphSelection(QSAVParagraphSelection::InField(*text, resolved));
        return;
    }
    QSAVSelectionList list(field->GetSelectableID(), resolved);
    list.AddRange({field->GetSelectableID(), resolved});
    SetSelection(list);
}

void QSAVTextFieldSelectionContext::SetSelection(const QSAVSelectionList& list)
{
    QSAVSelectionList given(list.GetAnchor().selectableID, list.GetAnchor().range);
    QSAVSelectionList::Ranges& ranges = given.MutableRanges();
    std::vector<QSAVField*> fields;
    for (const QSAVSelectionRange& range : list) {
        if (QSAVField* field = FindField(range.selectableID)) {
            ranges.push_back(range);
            fields.push_back(field);
        }
    }
    if (!IsInChainOrder(fields))
        SortIntoChainOrder(ranges);
    SetParagraphSelection(QSAVParagraphSelection::Of(given, mContainer));
}

bool QSAVTextFieldSelectionContext::ResizeAtEnd(bool atBack, std::int32_t drop, const std::vector<QSAVField*>& added)
{
    if (!IsListCurrent() || !mListShown)
        return false;
    QSAVSelectionList::Ranges& shown = mList.MutableRanges();
    auto& paragraphs = mHeld.ranges;
    const auto atEnd = [atBack](auto& ranges) -> auto& { return atBack ? ranges.back() : ranges.front(); };
    const auto popEnd = [atBack](auto& ranges) { atBack ? ranges.pop_back() : ranges.pop_front(); };
    for (std::int32_t i = 0; i < drop && !shown.empty(); ++i) {
        const QSAVSelectionRange leaving = atEnd(shown);
        popEnd(shown);
        QSAVField* field = FindField(leaving.selectableID);
        if (!field)
            continue;
        field->SetSelectedRange(kNothingShown);
        // A paragraph leaves with its last piece.
        const std::int32_t item = field->GetHandle().GetUniqueID();
        const QSAVField* neighbour = shown.empty() ? nullptr : FindField(atEnd(shown).selectableID);
        const bool goesOn = neighbour && neighbour->GetHandle().GetUniqueID() == item;
        if (!goesOn && !paragraphs.empty() && atEnd(paragraphs).GetItemID() == item)
            popEnd(paragraphs);
    }
    for (std::size_t i = 0; i < added.size(); ++i) {
        QSAVField* field = atBack ? added[i] : added[added.size() - 1 - i];
        const QSAVSelectionRange range{field->GetSelectableID(), {0, field->GetTextLength()}};
        field->SetSelectedRange(range.range);
        if (atBack)
            shown.push_back(range);
        else
            shown.push_front(range);
        if (!paragraphs.empty() && atEnd(paragraphs).GetItemID() == field->GetHandle().GetUniqueID())
            continue;
        const QSAVParagraphRange whole{
            QSAVTextPlace::InParagraph(*field, 0, QSAVPlaceCause::Moved),
            QSAVTextPlace::InParagraph(*field, field->GetHandle().GetTextLength(), QSAVPlaceCause::Moved)};
        if (atBack)
            paragraphs.push_back(whole);
        else
            paragraphs.push_front(whole);
    }
    mHeld.wholeFields = true;
    mParagraphIndexValid = false;
    ++mChanges;
    mListAt = mChanges;
    return true;
}

bool QSAVTextFieldSelectionContext::FieldsFollowThisContext() const
{
    QSAVField* field = mList.IsEmpty() ? nullptr : FindField(mList.GetFirstRange().selectableID);
    return field && field->GetSelectionContext() == this;
}

// A field that stays in the selection takes its new range from it. Hidden first, it was drawn
// again for nothing: for every key typed, whose focused text shows the edit and caret itself.
void QSAVTextFieldSelectionContext::HideLeavingFields(const QSAVSelectionList& list) const
{
    // A search of the new list for each of a few old ranges; a hashed set when both are long, so
    // that one selection of a whole script replacing another stays linear.
    // A long selection replaced by a short one (a whole script collapsed to a caret): every field is
    // hidden at once and the part on screen drawn again; the fields of the new list show theirs again
    // as they are given them. Hiding each would read and draw every field of the script.
    if (mList.GetRangeCount() > kManyRanges && list.GetRangeCount() <= kFewRanges && FieldsFollowThisContext()) {
        const_cast<QSAVTextFieldSelectionContext*>(this)->HideEveryField();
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

void QSAVTextFieldSelectionContext::SelectFromText(QSAVField& piece, std::int32_t anchorAt, std::int32_t movingAt,
                                                   QSAVPlaceCause cause)
{
    const QSAVTextPlace moving = QSAVTextPlace::At(piece, movingAt, cause);
    if (!moving.IsValid())
        return;
    QSAVTextPlace anchor = anchorAt == movingAt ? moving : QSAVTextPlace::At(piece, anchorAt);
    const std::optional<QSAVParagraphRange> held = GetParagraphRange();
    const auto* text = dynamic_cast<const QSAVTextField*>(&piece);
    const QSGenericRange<int> shown = text ? text->GetPieceRange() : QSGenericRange<int>();
    const bool lies = held && held->GetItemID() == moving.itemID && held->GetStart().itemOffset >= shown.start &&
                      held->GetEnd().itemOffset <= shown.end;
    // The text shows only its own piece: a selection that reaches beyond it,
    // or over several paragraphs, is none of the text's to change, unless an
    // edit in it left its caret; what the text shows as held stays held, its
    // sides and all.
    if (cause != QSAVPlaceCause::Caret && !mHeld.IsEmpty() &&
        (!lies || (held->anchor.itemOffset == anchor.itemOffset && held->moving.itemOffset == moving.itemOffset)))
        return;
    QSAVParagraphSelection selection;
    const bool kept = held && anchorAt != movingAt && held->GetItemID() == anchor.itemID &&
                      held->anchor.itemOffset == anchor.itemOffset;
    if (kept)
        anchor = held->anchor;
    selection.anchor = kept && mHeld.anchor.GetItemID() == anchor.itemID ? mHeld.anchor
                                                                        : QSAVParagraphRange{anchor, anchor};
    selection.ranges.push_back({anchor, moving});
    SetParagraphSelection(std::move(selection));
}

std::optional<std::int32_t> QSAVTextFieldSelectionContext::GetAnchorPlaceIn(QSAVField& field) const
{
    const std::optional<QSAVParagraphRange> held = GetParagraphRange();
    auto* text = dynamic_cast<QSAVTextField*>(&field);
    if (!held || held->IsCaret() || !text || held->GetItemID() != field.GetHandle().GetUniqueID())
        return std::nullopt;
    const QSGenericRange<int> shown = text->GetPieceRange();
    const std::int32_t at = held->anchor.itemOffset;
    if (at < shown.start || at > shown.end)
        return std::nullopt;
    return text->FromItemOffset(at);
}

void QSAVTextFieldSelectionContext::ExtendSelectionTo(QSAVField* field)
{
    const QSAVSelectionList& current = GetSelectionList();
    QSAVField* anchor = FindField(current.GetAnchor().selectableID);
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
    // The anchor's field is whole too: Shift with an arrow goes on over whole fields from it.
    QSAVSelectionList list(anchor->GetSelectableID(), anchor->ResolveRange(QSDocumentRangeSpec()));
    for (QSAVField* f = from; f; f = f->GetNextField()) {
        list.AddRange({f->GetSelectableID(), f->ResolveRange(QSDocumentRangeSpec())});
        if (f == to)
            break;
    }
    SetSelection(list);
}

void QSAVTextFieldSelectionContext::ApplySelection()
{
    Refresh();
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

// What the fields show is hidden; the list is read again afterwards, for ApplySelection to show.
void QSAVTextFieldSelectionContext::ClearHighlight()
{
    if (mList.GetRangeCount() > kManyRanges && FieldsFollowThisContext()) {
        HideEveryField();
        mContainer.InvalidateAll(0);
    } else {
        for (const QSAVSelectionRange& range : mList) {
            if (QSAVField* field = FindField(range.selectableID))
                field->SetSelectedRange(kNothingShown);
        }
    }
    mListShown = false;
    Refresh();
}

bool QSAVTextFieldSelectionContext::ContainsField(const QSAVField& field) const
{
    return GetSelectionList().ContainsField(field);
}

void QSAVTextFieldSelectionContext::RemoveField(const QSAVField& field)
{
    const bool wasCurrent = IsListCurrent();
    mList.RemoveField(field);
    // The field is still linked: other pieces beside it show the paragraph on.
    if (!field.GetPreviousPiece() && !field.GetNextPiece()) {
        if (const std::optional<std::size_t> at = FindParagraph(field.GetHandle().GetUniqueID())) {
            if (*at == 0)
                mHeld.ranges.pop_front();
            else if (*at + 1 == mHeld.ranges.size())
                mHeld.ranges.pop_back();
            else
                mHeld.ranges.erase(mHeld.ranges.begin() + static_cast<std::ptrdiff_t>(*at));
            mParagraphIndexValid = false;
            if (mHeld.ranges.empty())
                mHeld.wholeFields = false;
        }
    }
    // What the list lost is what the held selection lost: it stays as current as it was.
    ++mChanges;
    if (wasCurrent)
        mListAt = mChanges;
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
    const QSAVSelectionList& list = GetSelectionList();
    return list.IsEmpty() ? nullptr : FindField(list.GetFirstRange().selectableID);
}

QSAVField* QSAVTextFieldSelectionContext::GetLastSelectedField() const
{
    const QSAVSelectionList& list = GetSelectionList();
    return list.IsEmpty() ? nullptr : FindField(list.GetLastRange().selectableID);
}

bool QSAVTextFieldSelectionContext::IsCaretOnly() const
{
    const QSAVSelectionList& list = GetSelectionList();
    if (list.IsEmpty())
        return true;
    return list.GetRangeCount() == 1 && list.GetFirstRange().range.start >= list.GetFirstRange().range.end;
}
