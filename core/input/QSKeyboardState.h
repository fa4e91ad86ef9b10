// The live state of the keyboard, asked where no event is at hand.
#pragma once

// The window layer installs the platform's keyboard; tests install a double.
class QSKeyboardState {
public:
    virtual ~QSKeyboardState();
    // Whether the key with this virtual-key number is held now.
    virtual bool IsVirtualKeyDown(int virtualKey) const = 0;

    // The installed keyboard, or null. The caller keeps ownership.
    static QSKeyboardState* GetInstalled();
    static void Install(QSKeyboardState* keyboard);
};

// Selectors: 1 Alt, 2 or 4 Control, 8 Escape, 9 Shift. Any other selector,
// and any selector while no keyboard is installed, answers false.
bool IsModifierKeyDown(int selector);
