// The small interfaces through which input and change notices reach a text and leave it: keys, mouse and text events.
#pragma once

#include <cstdint>

class QSKeyEvent;
class QSMouseEvent;
class QSTextEvent;

// Takes the key events of the text that has the focus.
class QSKeyListener {
public:
    virtual ~QSKeyListener();
    virtual void HandleKeyEvent(QSKeyEvent& event) = 0;
};

// The mouse as a text tracks it: a press, the drags while the button is held, the release.
class QSTextMouseListener {
public:
    virtual ~QSTextMouseListener();
    virtual void HandleMouseDown(QSMouseEvent& event) = 0;
    virtual void HandleMouseDrag(QSMouseEvent& event) = 0;
    virtual void HandleMouseUp(QSMouseEvent& event) = 0;
};

// Told about a text's changes as one event carrying their flags: 1 text or
// format changed, 64 added when the change was at the selection, 2 selection
// moved by a key, 4 scale or typing display changed, 8 scroll position changed.
class QSTextEventListener {
public:
    virtual ~QSTextEventListener();
    virtual void HandleTextEvent(QSTextEvent& event) = 0;
};
