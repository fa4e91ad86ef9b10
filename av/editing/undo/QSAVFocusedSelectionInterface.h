// What the undo records ask of an editing window: the writer's selection, kept before and after each action.
#pragma once

#include "QSAVSelectionList.h"

// Implemented by the editing window. The window registers itself with its
// document's undo-record manager and must unregister before it goes.
class QSAVFocusedSelectionInterface {
public:
    virtual ~QSAVFocusedSelectionInterface() = default;

    // A copy of the focused selection context's list; without focus, the list
    // of the context that holds a selection; an empty list when none does.
    virtual QSAVSelectionList GetSelectionToRecord() = 0;
};
