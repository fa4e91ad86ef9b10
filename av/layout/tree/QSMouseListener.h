// The mouse interface of layout nodes, fields, focus objects and selection contexts.
#pragma once

#include "QSContextMenu.h"
#include "QSEvent.h"

// Every operation does nothing here; a listener overrides what it takes.
// The editing window calls the tracking operations on the listener that
// HandleMouseDown returned, for as long as the button is held.
class QSMouseListener {
public:
    QSMouseListener() = default;
    QSMouseListener(const QSMouseListener&) = delete;
    QSMouseListener& operator=(const QSMouseListener&) = delete;
    virtual ~QSMouseListener();

    // The listener that tracks the rest of the gesture, or none.
    virtual QSMouseListener* HandleMouseDown(QSMouseEvent& event);
    virtual void HandleMouseUp(QSMouseEvent& event);
    // A right click offered to the node under the mouse: it shows its own menu
    // and may fill the choice.
    virtual void HandleContextMenu(QSMouseEvent& event, const QSPoint& screenPoint, QSContextMenuItem& choice);
    virtual void BeginTracking(QSMouseEvent& event);
    virtual void TrackMouse(QSMouseEvent& event);
    virtual void EndTracking(QSMouseEvent& event);
};
