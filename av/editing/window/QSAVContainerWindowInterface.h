// What the document container asks of the editing window that shows it.
#pragma once

#include "QSGenericRect.h"

class QSAVEditingWindowInterface;
class QSAVFocusMgr;

// Implemented by the editing window. The container asks nothing of a window
// it does not have: without one, pages are neither centred nor scrolled to.
class QSAVContainerWindowInterface {
public:
    virtual ~QSAVContainerWindowInterface() = default;

    virtual QSAVFocusMgr* GetFocusMgr() = 0;
    // The window's frame: its width centres the pages and both bound the scrollable extent.
    virtual QSRect GetWindowFrame() const = 0;
    // The visible part of the content, in content coordinates.
    virtual QSRect GetVisibleContentRect() const = 0;
    // The scroll bars show the container's new extent.
    virtual void UpdateScrollBars() = 0;
    // Joins the current format's specifications to the window's mediator again.
    virtual void RegisterSpecColleagues() = 0;
    // The same window as its fields edit through it; none for a window they cannot edit in. Asked
    // as each field goes, so a cut of a whole script asks it for every field.
    virtual QSAVEditingWindowInterface* GetEditingWindow() = 0;
    // While the window holds its drawing back it draws the whole view when it lets go: what
    // changes meanwhile need not be marked for drawing.
    virtual bool IsDrawingHeldBack() const { return false; }
};
