// The modifier keys as the input being handled left them, asked where no event is at hand.
#pragma once

namespace user {

// Virtual-key numbers of the modifier keys.
constexpr int kVirtualKeyShift = 0x10;
constexpr int kVirtualKeyControl = 0x11;
constexpr int kVirtualKeyAlt = 0x12;

// Starts following the modifier keys through every input event the GUI
// application delivers; until then, and without a GUI application, no key is
// held. Calling it again does nothing more.
void FollowKeyboard();

// Whether the modifier key is held as of the input event being handled
// (between events: as of the last one), as the Windows key-state query
// answers: in a key handler it agrees with the event even when the key has
// been released since, and after a modifier's own press or release it tells
// the new state. Only Shift, Control and Alt are followed; any other key
// answers false.
bool IsVirtualKeyDown(int virtualKey);

} // namespace user
