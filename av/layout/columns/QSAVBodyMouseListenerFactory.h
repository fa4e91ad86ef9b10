// What the page body asks of the editing side for a press it takes: the listener that tracks the gesture.
#pragma once

class QSMouseListener;

// The body knows nothing of selections or windows; the document container
// that owns its pages implements this for the window it works for.
class QSAVBodyMouseListenerFactory {
public:
    virtual ~QSAVBodyMouseListenerFactory() = default;

    // A listener made on the heap for one press, which deletes itself when
    // its tracking ends; none when there is no window to track for.
    virtual QSMouseListener* CreateBodyMouseListener() = 0;
    // Whether the layout shows none of the script's paragraphs: then a press
    // on a body that holds no field is taken too (a click there adds one).
    virtual bool ShowsNoParagraph() const = 0;
};
