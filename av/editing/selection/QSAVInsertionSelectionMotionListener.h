// The body's mouse gesture: dragging selects the fields a rubber-band rectangle touches, a click in empty space asks for a new paragraph there.
#pragma once

#include "QSAVSelectionList.h"
#include "QSGenericRect.h"
#include "QSMouseListener.h"

class QSAVDragWindowInterface;

// Made on the heap by the body for one gesture; it deletes itself at the end
// of EndTracking. It selects and inserts nothing itself: it posts "Set
// selection by rect" and "Insert field at point" to the current window's
// notification centre.
class QSAVInsertionSelectionMotionListener : public QSMouseListener {
public:
    explicit QSAVInsertionSelectionMotionListener(QSAVDragWindowInterface& window) : mWindow(window) {}
    ~QSAVInsertionSelectionMotionListener() override;

    // Keeps the focused selection aside, empties it and clears the focus.
    void BeginTracking(QSMouseEvent& event) override;
    void TrackMouse(QSMouseEvent& event) override;
    // Gives the kept selection back when the drag selected nothing.
    void EndTracking(QSMouseEvent& event) override;

    // The normalised rectangle between the press point and the current point.
    QSRect GetSelectionRect() const;

private:
    QSPoint mPress;
    QSPoint mCurrent;
    QSAVDragWindowInterface& mWindow;
    QSAVSelectionList mSaved;
};
