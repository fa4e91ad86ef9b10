// The drop rule of toolbar buttons.
#include "QWToolbarButtonDrop.h"

#include <algorithm>

// Works out where a dropped button goes in a button list and then adjusts the separator next to
// its old place. The mark is first turned into an index among the remaining buttons, then a list
// without real buttons is emptied, the button inserted and, for a drag within the same list, the
// separator rule applied.
QWToolbarButtonList::~QWToolbarButtonList() = default;

bool HasRealButtons(const QWToolbarButtonList& list)
{
    for (int i = 0; i < list.GetButtonCount(); ++i) {
        if (list.GetButtonAt(i).IsReal())
            return true;
    }
    return false;
}

namespace {

bool IsSeparatorAt(const QWToolbarButtonList& list, int index)
{
    return index >= 0 && index < list.GetButtonCount() && list.GetButtonAt(index).kind == QWToolbarButton::kSeparator;
}

// The mark names a place in the buttons as they were before the dragged one
// left; the insert index is that place among the buttons left.
int InsertIndex(const mfc::TBInsertMark& mark, int dragIndex, int count)
{
    if (mark.index < 0)
        return dragIndex >= 0 ? dragIndex : count;
    int at = mark.index;
    if (dragIndex >= 0) {
        // With A B C D and B (1) taken out, a mark after 3 stays 3 and gives A C D B, a mark after
        // 0 becomes 1, and a mark before 3 becomes 2.
        if (mark.after && at < dragIndex)
            ++at;
        else if (!mark.after && dragIndex < at)
            --at;
    } else if (mark.after) {
        ++at;
    }
    return at;
}

void ApplySeparatorRule(QWToolbarButtonList& list, const mfc::TBInsertMark& mark, int dragIndex, int insertedAt)
{
    const int m = mark.index;
    const int s = dragIndex;
    // The button is already back in, so index s now holds the neighbour it jumped over. With A,
    // separator, B and B dragged before 1, the list is A, B, separator and the separator at 2
    // goes.
    if (IsSeparatorAt(list, s) && (insertedAt == s - 1 || insertedAt == s + 1)) {
        list.DeleteButtonAt(s);
        return;
    }
    if ((m == s && mark.after) || (m == s + 1 && !mark.after)) {
        if (!IsSeparatorAt(list, s - 1))
            list.InsertButtonAt(s, QWToolbarButton::Separator());
    } else if ((m == s && !mark.after) || (s == m + 1 && mark.after)) {
        if (!IsSeparatorAt(list, s + 1))
            list.InsertButtonAt(s + 1, QWToolbarButton::Separator());
    }
}

} // namespace

int DropButtonInto(QWToolbarButtonList& list, const mfc::TBInsertMark& mark, int dragIndex,
                   const QWToolbarButton& button)
{
    int at = InsertIndex(mark, dragIndex, list.GetButtonCount());
    int inserted = -1;
    if (at >= 0 && at <= list.GetButtonCount()) {
        if (!HasRealButtons(list)) {
            while (list.GetButtonCount() > 0 && list.DeleteButtonAt(0)) {
            }
            // Emptying the list can leave the index past the end: a drop after a lone placeholder
            // gives 1, which becomes 0.
            at = std::min(at, list.GetButtonCount());
        }
        if (list.InsertButtonAt(at, button))
            inserted = at;
    }
    if (dragIndex >= 0)
        ApplySeparatorRule(list, mark, dragIndex, at);
    return inserted;
}
