// Keys typed while the program waits for another program's data: kept, and handed back in the order they were typed once the wait is over.
#pragma once

namespace user {

// While one lives, the keys typed (pressed and let go) are kept from every window, except Escape,
// which cancels the wait, and handed back to the window that had the keys when the first one
// began, in the order they were typed, once the last one has gone: a paste that waits for a slow
// program loses none of the keys typed meanwhile, and they act after it, a second Ctrl+V too.
// Keys typed after the wait, before those handed back have been acted on, follow them. Nothing
// where the program does not run on X11: there the wait takes no input until it is over.
class HeldKeys {
public:
    HeldKeys();
    HeldKeys(const HeldKeys&) = delete;
    HeldKeys& operator=(const HeldKeys&) = delete;
    ~HeldKeys();
};

// While one lives, a modal window shown meanwhile (an alert that a paste, run in its wait's scope,
// shows once it is done) takes the keys typed into it: they answer it, and are not kept for the
// window that had the keys before the wait.
class KeysToModalWindow {
public:
    KeysToModalWindow();
    KeysToModalWindow(const KeysToModalWindow&) = delete;
    KeysToModalWindow& operator=(const KeysToModalWindow&) = delete;
    ~KeysToModalWindow();
};

} // namespace user
