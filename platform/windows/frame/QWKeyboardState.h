// The platform's keyboard behind IsModifierKeyDown: Shift, Control and Alt as the input being handled left them.
#pragma once

#include "QSKeyboardState.h"

// Made and installed with the platform services, so that every key rule of
// the editing window, the text controls and drag and drop sees the modifiers.
// Escape is not followed: the toolkit keeps the state of modifier keys only,
// and no part of the program asks for it.
class QWKeyboardState : public QSKeyboardState {
public:
    // Starts following the keys; needs the GUI application.
    QWKeyboardState();
    ~QWKeyboardState() override;

    bool IsVirtualKeyDown(int virtualKey) const override;
};
