// Modifier queries over the installed keyboard.
#include "QSKeyboardState.h"

#include <array>
#include <utility>

namespace {

// Answers modifier queries by translating a selector to a virtual key and asking the one installed
// keyboard, held here as a pointer that is not owned.
QSKeyboardState* gKeyboard = nullptr;

constexpr int kVirtualKeyShift = 0x10;
constexpr int kVirtualKeyControl = 0x11;
constexpr int kVirtualKeyAlt = 0x12;
constexpr int kVirtualKeyEscape = 0x1B;

// Selector 4, for example, leads to virtual key 0x11, as does 2.
constexpr std::array<std::pair<int, int>, 5> kVirtualKeyBySelector{{
    {1, kVirtualKeyAlt},
    {2, kVirtualKeyControl},
    {4, kVirtualKeyControl},
    {8, kVirtualKeyEscape},
    {9, kVirtualKeyShift},
}};

} // namespace

QSKeyboardState::~QSKeyboardState()
{
    // Only the installed keyboard clears the pointer; one replaced earlier through Install leaves
    // its successor in place.
    if (gKeyboard == this)
        gKeyboard = nullptr;
}

QSKeyboardState* QSKeyboardState::GetInstalled() { return gKeyboard; }

void QSKeyboardState::Install(QSKeyboardState* keyboard) { gKeyboard = keyboard; }

bool IsModifierKeyDown(int selector)
{
    if (!gKeyboard)
        return false;
    for (const auto& [s, virtualKey] : kVirtualKeyBySelector)
        if (s == selector)
            return gKeyboard->IsVirtualKeyDown(virtualKey);
    // Unknown selectors ask for virtual key 0, which is never down.
    return false;
}
