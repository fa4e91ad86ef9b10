// What the undo records ask of an editing window: the selection of its focused area, kept before and after each action.
#pragma once

#include "QSAVSelectionList.h"

// Implemented by the editing window. The window registers itself with its
// document's undo-record manager and must unregister before it goes.
class QSAVFocusedSelectionInterface {
public:
    virtual ~QSAVFocusedSelectionInterface() = default;

    // A copy of the focused selection context's list; an empty list without focus.
    virtual QSAVSelectionList GetFocusedSelection() = 0;
};
