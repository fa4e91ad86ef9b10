// What a field answers so that selections can name it, resolve, show and extend ranges in it, and give it the focus.
#pragma once

#include "QSGenericRange.h"
#include "QSGenericRect.h"

#include <cstdint>
#include <memory>

class QSAVFocusMgr;
class QSAVFocusable;
class QSAVSelectionContext;
class QSRangeSpec;

// What GetRangeOf gives.
inline constexpr std::int32_t kAVRangeTextStart = 0;
inline constexpr std::int32_t kAVRangeTextEnd = 1;
inline constexpr std::int32_t kAVRangeWholeText = 2;

// Every selectable draws an identifier from one counter of the process,
// starting at 0, so identifiers follow the order the fields were made in and
// are never reused while the program runs: a selection that names a field
// that is gone finds nothing instead of another field.
class QSAVSelectable {
public:
    QSAVSelectable();
    QSAVSelectable(const QSAVSelectable&) = delete;
    QSAVSelectable& operator=(const QSAVSelectable&) = delete;
    virtual ~QSAVSelectable();

    // The selectable of the next (previous) text field in display order, or none.
    virtual QSAVSelectable* GetNextSelectable() = 0;
    virtual QSAVSelectable* GetPreviousSelectable() = 0;
    // With the prefix and suffix of a body paragraph.
    virtual std::int32_t GetTextLength() = 0;
    virtual QSGenericRange<int> ResolveRange(const QSRangeSpec& range) = 0;
    // The part of the selection the field shows; (0, 0) shows nothing.
    virtual void SetSelectedRange(const QSGenericRange<int>& range) = 0;
    virtual QSAVSelectionContext* GetSelectionContext() = 0;
    // kAVRangeTextStart, kAVRangeTextEnd or kAVRangeWholeText.
    virtual QSGenericRange<int> GetRangeOf(std::int32_t kind) = 0;
    virtual bool IsPointInSelection(const QSPoint& point) = 0;
    // A new focus object for the field, or none.
    virtual std::unique_ptr<QSAVFocusable> CreateFocus(QSAVFocusMgr& focusMgr) = 0;

    std::int32_t GetSelectableID() const { return mSelectableID; }
    // Nothing when the manager's focus object already wraps this field;
    // otherwise a new focus object, when the field makes one, replaces it.
    void TakeFocus(QSAVFocusMgr& focusMgr, bool scroll);

private:
    std::int32_t mSelectableID;
};
