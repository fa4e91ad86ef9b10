// A value that points at one item of the script data (or at the list's end) and announces every change it makes.
#pragma once

#include "QSAVDataItem.h"
#include "QSAVItemSequence.h"
#include "QSGenericRange.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class QSAVDataMgr;

// Equal by StyleRunVectorsEqual: as many runs, each pair equal with the same embedded reference.
bool StyleRunVectorsEqual(const QSAVStyleRunVector& a, const QSAVStyleRunVector& b);

// Copied freely. A handle whose item was deleted through another handle (or
// by clearing the list) is stale: it counts as invalid, reads the defaults of
// an invalid handle and changes nothing; it never touches the freed item.
// Operations that need an item refuse an invalid handle: GetItem throws, the
// others do nothing or give empty results. The list must outlive its handles.
class QSAVDataItemHandle {
public:
    // Invalid, without list, position or range.
    QSAVDataItemHandle();

    bool IsValid() const;

    // Throws a QSException for an invalid handle.
    const QSAVDataItem& GetItem() const;
    std::int32_t GetUniqueID() const;
    // No notice.
    void SetUniqueID(std::int32_t id);
    std::string GetType() const;
    void SetType(const std::string& type);
    // The whole text; the range plays no part.
    std::string GetText() const;
    // The text's length and a part of it (clipped to the text), without a
    // copy of the whole: a piece of a long paragraph reads only its own part.
    std::int32_t GetTextLength() const;
    std::string GetTextPart(const QSGenericRange<int>& range) const;
    // The part read in place, for a caller that only looks at it: valid until the item changes or
    // goes; empty without an item.
    std::string_view GetTextPartView(const QSGenericRange<int>& range) const;
    void SetText(const std::string& text);
    bool IsSceneSeparator() const;
    void SetSceneSeparator(bool separator);
    QSParagraphDesc GetParagraphDesc() const;
    void SetParagraphDesc(const QSParagraphDesc& desc);
    void SetLeadingWord(std::int32_t word);
    QSAVStyleRunVector GetAllStyleRuns() const;
    // The runs of the range, clipped and shifted to start at 0; all runs without a range.
    QSAVStyleRunVector GetStyleRuns() const;
    // The given runs are relative to the range. Answers whether anything changed.
    bool SetStyleRuns(const QSAVStyleRunVector& runs);
    // The item's run vector after storing runs relative to the range: the
    // item's runs outside the range (cut at its edges) in their order, then
    // the given runs moved to the range's start.
    QSAVStyleRunVector MergeStyleRuns(const QSAVStyleRunVector& runs) const;
    void ClearStyleRuns();
    // Assigns every member of the item, without notice (undo restores items so).
    void CopyItemFrom(const QSAVDataItem& item);

    QSAVDataItemHandle Next() const;
    QSAVDataItemHandle Previous() const;
    // Items before the position (the count at the end position); -1 without a usable position.
    std::int32_t GetIndex() const;
    // Items before this one of the same Type; -1 for an invalid handle.
    std::int32_t GetOrdinalOfType() const;
    // Both handles name one live item of one list. Asked for every field a walk over the pieces
    // passes, so it is told by the owner the handles share, without locking or reading the items.
    bool IsSameItem(const QSAVDataItemHandle& other) const;
    // Announces the deletion, then destroys the item; the handle becomes invalid.
    void DeleteItem();
    // The item with a fresh UniqueID before the position (appended at the end position): an item the
    // caller keeps is copied, one it gives up is moved into the list.
    QSAVDataItemHandle InsertBefore(QSAVDataItem item);
    // The item with a fresh UniqueID after the item (first, from the end position).
    QSAVDataItemHandle InsertAfter(QSAVDataItem item);

    void SetRange(std::int32_t start, std::int32_t end) { mRange = QSGenericRange<int>(start, end); }
    QSGenericRange<int> GetRange() const { return mRange; }
    void ClearRange() { mRange = QSGenericRange<int>(); }
    bool HasRange() const { return !(mRange == QSGenericRange<int>()); }
    void CopyFrom(const QSAVDataItemHandle& other) { *this = other; }
    // Invalid with no position and no range.
    void Invalidate();

private:
    friend class QSAVDataMgr;
    using Position = QSAVItemSequence::iterator;

    QSAVDataItemHandle(QSAVDataMgr& manager, Position position, bool atEnd, bool valid);

    // The position can be used: the handle has one and its item still exists.
    bool IsLive() const;
    // The item of a valid, live handle that is not at the end; null otherwise.
    QSAVDataItem* Item() const;
    Position Where() const;
    void Announce(std::int32_t changeCode);
    // The item was changed through the handle: the list measures it again.
    void Changed();
    QSAVDataItemHandle InvalidAt(bool atEnd) const;

    QSAVDataMgr* mManager = nullptr;
    // Meaningful only while the item it names is alive (mItem not expired) or mAtEnd.
    Position mPosition{};
    std::weak_ptr<QSAVDataItem> mItem;
    bool mHasPosition = false;
    bool mAtEnd = false;
    bool mValid = false;
    QSGenericRange<int> mRange;
};
