// Where a dropped button lands on a toolbar, and the group separators a drop next to a button's own place adds or removes.
#pragma once

#include "QWToolbarButton.h"
#include "ToolBarCtrl.h"

// The buttons of a toolbar as the drop changes them.
class QWToolbarButtonList {
public:
    virtual ~QWToolbarButtonList();
    virtual int GetButtonCount() const = 0;
    virtual QWToolbarButton GetButtonAt(int index) const = 0;
    virtual bool InsertButtonAt(int index, const QWToolbarButton& button) = 0;
    virtual bool DeleteButtonAt(int index) = 0;
};

bool HasRealButtons(const QWToolbarButtonList& list);

// Drops the button at the insert mark. dragIndex is where the button was
// dragged from on this toolbar (it has been taken out already), -1 when the
// drag started elsewhere. A drop just after or before the button's own place
// puts a separator before or after it; moving it one place over the separator
// next to it removes that separator. A toolbar without real buttons loses its
// placeholder first. Without a mark a button from elsewhere goes at the end.
// Answers where the button went, -1 when it was not inserted.
int DropButtonInto(QWToolbarButtonList& list, const mfc::TBInsertMark& mark, int dragIndex,
                   const QWToolbarButton& button);
