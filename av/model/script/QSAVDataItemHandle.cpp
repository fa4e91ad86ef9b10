// A value that points at one item of the script data (or at the list's end) and announces every change it makes.
#include "QSAVDataItemHandle.h"

#include "QSAVDataMgr.h"
#include "QSAVUndoMessage.h"
#include "QSException.h"

#include <algorithm>
#include <iterator>
#include <utility>

// Reads, edits and walks the items of a list through a position paired with a weak pointer that
// tells whether the item still exists. An announced edit looks the item up, leaves if nothing
// would change, tells the manager, looks the item up again and only then writes. Changes that
// affect what the list measured are passed on through Changed. A range set on the handle matters
// only to the style-run methods.
bool StyleRunVectorsEqual(const QSAVStyleRunVector& a, const QSAVStyleRunVector& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const QSTextStyleRun& x, const QSTextStyleRun& y) {
        return x.IsEqual(y) && x.GetEmbeddedRef() == y.GetEmbeddedRef();
    });
}

namespace {

// Pieces cut from one run all get its font description and its embedded reference; only the range
// differs.
QSTextStyleRun WithRange(const QSTextStyleRun& run, std::int32_t start, std::int32_t end)
{
    return QSTextStyleRun(run.GetFontDesc(), QSGenericRange<int>(start, end), run.GetEmbeddedRef());
}

} // namespace

QSAVDataItemHandle::QSAVDataItemHandle() = default;

QSAVDataItemHandle::QSAVDataItemHandle(QSAVDataMgr& manager, Position position, bool atEnd, bool valid)
    : mManager(&manager), mPosition(position), mHasPosition(true), mAtEnd(atEnd), mValid(valid)
{
    // The end position has no element to read, so mItem stays empty there and mAtEnd alone keeps
    // the handle live.
    if (!atEnd)
        mItem = position->item;
}

// Live asks less than valid: a handle from InvalidAt is invalid but still has a usable position,
// which is enough for GetIndex, InsertBefore and InsertAfter.
bool QSAVDataItemHandle::IsLive() const { return mManager && mHasPosition && (mAtEnd || !mItem.expired()); }

bool QSAVDataItemHandle::IsValid() const { return mValid && IsLive(); }

// The lock is released on return, so the pointer is good only until the item is erased; fetch it
// again after anything that may run observers.
QSAVDataItem* QSAVDataItemHandle::Item() const
{
    if (!mValid || mAtEnd)
        return nullptr;
    // The list holds the only owning pointer: while this lock succeeds the item is linked.
    return mItem.lock().get();
}

// Uses mManager without a test, so callers check IsLive or IsValid first.
QSAVDataItemHandle::Position QSAVDataItemHandle::Where() const
{
    return mAtEnd ? mManager->mItems.end() : mPosition;
}

void QSAVDataItemHandle::Announce(std::int32_t changeCode) { mManager->Announce(changeCode, *this); }

void QSAVDataItemHandle::Changed()
{
    // Once the item is gone mPosition names no element and must not reach the list.
    if (Item())
        mManager->mItems.Changed(mPosition);
}

QSAVDataItemHandle QSAVDataItemHandle::InvalidAt(bool atEnd) const
{
    if (!mManager)
        return QSAVDataItemHandle();
    auto& items = mManager->mItems;
    // An empty list has no first item, so its start is treated as the end; otherwise the
    // constructor would read through the end position.
    return QSAVDataItemHandle(*mManager, atEnd ? items.end() : items.begin(), atEnd || items.empty(), false);
}

const QSAVDataItem& QSAVDataItemHandle::GetItem() const
{
    const QSAVDataItem* item = Item();
    if (!item)
        throw QSException("The paragraph is no longer part of the script.", 0);
    return *item;
}

// The -1 for a missing item differs from the 0 of an item that was never given a number.
std::int32_t QSAVDataItemHandle::GetUniqueID() const
{
    const QSAVDataItem* item = Item();
    return item ? item->GetUniqueID() : -1;
}

void QSAVDataItemHandle::SetUniqueID(std::int32_t id)
{
    // An open numbers every item anew: the item's measure counts its number at its widest, so
    // what was measured of it is kept.
    if (QSAVDataItem* item = Item())
        item->SetUniqueID(id);
}

std::string QSAVDataItemHandle::GetType() const
{
    const QSAVDataItem* item = Item();
    return item ? item->GetType() : std::string();
}

// Each setter announces before it changes, and looks the item up again
// afterwards: an observer may have deleted it meanwhile.
void QSAVDataItemHandle::SetType(const std::string& type)
{
    const QSAVDataItem* item = Item();
    if (!item || item->GetType() == type)
        return;
    Announce(kAVItemTypeChanged);
    if (QSAVDataItem* changed = Item()) {
        changed->SetType(type);
        Changed();
        mManager->ForgetFirstOfType();
    }
}

std::string QSAVDataItemHandle::GetText() const
{
    const QSAVDataItem* item = Item();
    return item ? item->GetData() : std::string();
}

std::int32_t QSAVDataItemHandle::GetTextLength() const
{
    const QSAVDataItem* item = Item();
    return item ? static_cast<std::int32_t>(item->GetData().size()) : 0;
}

std::string QSAVDataItemHandle::GetTextPart(const QSGenericRange<int>& range) const
{
    // The copy stays usable after the item changes, which the view does not.
    return std::string(GetTextPartView(range));
}

std::string_view QSAVDataItemHandle::GetTextPartView(const QSGenericRange<int>& range) const
{
    const QSAVDataItem* item = Item();
    if (!item)
        return {};
    const std::string_view text = item->GetData();
    // Start is held inside the text and end between start and the text's length, so an odd range
    // gives a shorter or empty part and substr cannot throw. In a text of 5 bytes, 3 to 10 gives
    // offset 3 and length 2, and 4 to 2 gives length 0.
    const auto start = std::clamp<std::int64_t>(range.start, 0, static_cast<std::int64_t>(text.size()));
    const auto end = std::clamp<std::int64_t>(range.end, start, static_cast<std::int64_t>(text.size()));
    return text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
}

void QSAVDataItemHandle::SetText(const std::string& text)
{
    const QSAVDataItem* item = Item();
    if (!item || item->GetData() == text)
        return;
    Announce(kAVItemModified);
    if (QSAVDataItem* changed = Item()) {
        changed->SetData(text);
        Changed();
    }
}

bool QSAVDataItemHandle::IsSceneSeparator() const
{
    const QSAVDataItem* item = Item();
    return item && item->IsSceneSeparator();
}

void QSAVDataItemHandle::SetSceneSeparator(bool separator)
{
    const QSAVDataItem* item = Item();
    if (!item || item->IsSceneSeparator() == separator)
        return;
    Announce(kAVItemModified);
    if (QSAVDataItem* changed = Item()) {
        changed->SetSceneSeparator(separator);
        Changed();
    }
}

QSParagraphDesc QSAVDataItemHandle::GetParagraphDesc() const
{
    const QSAVDataItem* item = Item();
    return item ? item->GetParagraphDesc() : QSParagraphDesc();
}

void QSAVDataItemHandle::SetParagraphDesc(const QSParagraphDesc& desc)
{
    const QSAVDataItem* item = Item();
    // The comparison ignores validity flags, so a description that differs only in them is dropped
    // without a notice.
    if (!item || ParagraphDescsEqual(item->GetParagraphDesc(), desc))
        return;
    Announce(kAVItemModified);
    if (QSAVDataItem* changed = Item()) {
        changed->SetParagraphDesc(desc);
        Changed();
    }
}

void QSAVDataItemHandle::SetLeadingWord(std::int32_t word)
{
    const QSAVDataItem* item = Item();
    if (!item || item->GetLeadingWord() == word)
        return;
    Announce(kAVItemModified);
    if (QSAVDataItem* changed = Item())
        changed->SetLeadingWord(word);
}

QSAVStyleRunVector QSAVDataItemHandle::GetAllStyleRuns() const
{
    const QSAVDataItem* item = Item();
    return item ? item->GetStyleRuns() : QSAVStyleRunVector();
}

QSAVStyleRunVector QSAVDataItemHandle::GetStyleRuns() const
{
    const QSAVDataItem* item = Item();
    if (!item)
        return {};
    QSAVStyleRunVector runs = item->GetStyleRuns();
    if (!HasRange())
        return runs;
    const std::int32_t s = mRange.start;
    const std::int32_t e = mRange.end;
    QSAVStyleRunVector clipped;
    for (const QSTextStyleRun& run : runs) {
        const QSGenericRange<int> r = run.GetRange();
        // Touching runs count: they give an empty run at either edge.
        if (r.start > e || r.end < s)
            continue;
        // With the range 10 to 20, a run from 5 to 12 becomes 0 to 2, and one from 20 to 25, which
        // only touches the edge, becomes the empty run 10 to 10.
        clipped.push_back(WithRange(run, std::max(s, r.start) - s, std::min(r.end, e) - s));
    }
    return clipped;
}

QSAVStyleRunVector QSAVDataItemHandle::MergeStyleRuns(const QSAVStyleRunVector& runs) const
{
    // Without a range the given runs replace the whole vector.
    if (!HasRange())
        return runs;
    const std::int32_t s = mRange.start;
    const std::int32_t e = mRange.end;
    QSAVStyleRunVector merged;
    for (const QSTextStyleRun& run : GetAllStyleRuns()) {
        const QSGenericRange<int> r = run.GetRange();
        // A run wholly inside the range is dropped, since the given runs take its place.
        if (r.start >= s && r.end <= e)
            continue;
        // The cut points are the run's overlap with the range. With the range 10 to 20, a run from
        // 5 to 25 gives 10 and 20, so 5 to 10 and 20 to 25 remain.
        std::int32_t c = std::max(s, r.start);
        std::int32_t d = std::min(r.end, e);
        // A run that misses the range altogether: its cut points swap, so it is kept whole.
        if (QSGenericRange<int>(c, d) != QSGenericRange<int>() && d < c)
            std::swap(c, d);
        // After a swap just one of the two tests holds for a run that has text: for the range 10
        // to 20, a run from 0 to 5 has cut points 5 and 10 and passes only the first, so it is not
        // stored twice.
        if (r.start < c)
            merged.push_back(WithRange(run, r.start, c));
        if (d < r.end)
            merged.push_back(WithRange(run, d, r.end));
    }
    for (const QSTextStyleRun& run : runs) {
        const QSGenericRange<int> r = run.GetRange();
        // Undoes the shift made by GetStyleRuns: for a range starting at 10, 0 to 2 goes back to
        // 10 to 12. These runs come last, so the result need not be sorted by start.
        merged.push_back(WithRange(run, r.start + s, r.end + s));
    }
    return merged;
}

bool QSAVDataItemHandle::SetStyleRuns(const QSAVStyleRunVector& runs)
{
    const QSAVDataItem* item = Item();
    if (!item || StyleRunVectorsEqual(runs, item->GetStyleRuns()))
        return false;
    Announce(kAVItemModified);
    QSAVDataItem* changed = Item();
    if (!changed)
        return false;
    // Merging after the notice builds on the runs the item has once the observers are done.
    changed->SetStyleRuns(MergeStyleRuns(runs));
    Changed();
    return true;
}

void QSAVDataItemHandle::ClearStyleRuns()
{
    const QSAVDataItem* item = Item();
    if (!item || item->GetStyleRuns().empty())
        return;
    Announce(kAVItemModified);
    if (QSAVDataItem* changed = Item()) {
        changed->ClearStyleRuns();
        Changed();
    }
}

// The UniqueID is copied too, so the item takes the number of the one given, where an insert would
// give it a fresh one.
void QSAVDataItemHandle::CopyItemFrom(const QSAVDataItem& item)
{
    if (QSAVDataItem* target = Item()) {
        target->CopyFrom(item);
        Changed();
        mManager->ForgetFirstOfType();
    }
}

QSAVDataItemHandle QSAVDataItemHandle::Next() const
{
    if (!IsValid() || mAtEnd)
        return InvalidAt(true);
    // From the last item this passes on the end position; a further step from there is caught
    // above, as nothing may be advanced past the end.
    return mManager->HandleAt(std::next(mPosition), std::next(mPosition) != mManager->mItems.end());
}

QSAVDataItemHandle QSAVDataItemHandle::Previous() const
{
    // Nothing precedes the first item. In an empty list the end equals the start, so this test
    // covers that as well.
    if (!IsValid() || Where() == mManager->mItems.begin())
        return InvalidAt(false);
    return mManager->HandleAt(std::prev(Where()), true);
}

std::int32_t QSAVDataItemHandle::GetIndex() const
{
    if (!IsLive())
        return -1;
    return mManager->mItems.PositionOf(Where());
}

std::int32_t QSAVDataItemHandle::GetOrdinalOfType() const
{
    const QSAVDataItem* item = Item();
    if (!item)
        return -1;
    const std::string type = item->GetType();
    // Walks from the start up to this item, itself not counted: for the types A, B, A the third
    // item gives 1. The cost grows with the position.
    return static_cast<std::int32_t>(std::count_if(mManager->mItems.begin(), mPosition,
                                                    [&](const auto& other) { return other.item->GetType() == type; }));
}

bool QSAVDataItemHandle::IsSameItem(const QSAVDataItemHandle& other) const
{
    // Every item of a list has an id of its own (a linked item takes a fresh one), so the same id
    // is the same item, and the handles of one item share its owner.
    if (!mValid || mAtEnd || !other.mValid || other.mAtEnd || mManager != other.mManager)
        return false;
    // Two weak pointers share an owner when neither orders before the other. Handles of a deleted
    // item still do, so the expiry test is needed to turn them away.
    const bool sameOwner = !mItem.owner_before(other.mItem) && !other.mItem.owner_before(mItem);
    return sameOwner && !mItem.expired();
}

void QSAVDataItemHandle::DeleteItem()
{
    if (!Item())
        return;
    Announce(kAVItemDeleted);
    // An observer may have deleted the item during the notice, and erasing its position a second
    // time would be undefined.
    if (Item()) {
        mManager->mItems.erase(mPosition);
        mManager->ForgetFirstOfType();
    }
    Invalidate();
}

QSAVDataItemHandle QSAVDataItemHandle::InsertBefore(QSAVDataItem item)
{
    if (!IsLive())
        return QSAVDataItemHandle();
    return mManager->Inserted(mManager->Link(Where(), std::move(item)));
}

QSAVDataItemHandle QSAVDataItemHandle::InsertAfter(QSAVDataItem item)
{
    if (!IsLive())
        return QSAVDataItemHandle();
    auto& items = mManager->mItems;
    // Nothing can follow the end, so from there the insert goes round to the front of the list.
    return mManager->Inserted(mManager->Link(mAtEnd ? items.begin() : std::next(mPosition), std::move(item)));
}

// The manager is kept: the handle itself can no longer insert, but its Next and Previous still
// give handles placed at the list's end and start.
void QSAVDataItemHandle::Invalidate()
{
    mPosition = Position();
    mItem.reset();
    mHasPosition = false;
    mAtEnd = false;
    mValid = false;
    mRange = QSGenericRange<int>();
}
