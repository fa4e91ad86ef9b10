// Conversions at the edge of the window system: key events from virtual keys, logical fonts from font specs, a window's text.
#pragma once

#include "Font.h"
#include "QSEvent.h"

#include <string>

class QKeyEvent;
class QSFontSpec;
class QWidget;

namespace gdi {
class DeviceContext;
}

// Virtual-key numbers the conversion knows by name.
enum QWVirtualKey : int {
    kVkBack = 8,
    kVkTab = 9,
    kVkReturn = 13,
    kVkShift = 16,
    kVkControl = 17,
    kVkMenu = 18,
    kVkEscape = 27,
    kVkPrior = 33,
    kVkNext = 34,
    kVkEnd = 35,
    kVkHome = 36,
    kVkLeft = 37,
    kVkUp = 38,
    kVkRight = 39,
    kVkDown = 40,
    kVkDelete = 46,
    kVkF1 = 112,
    kVkF15 = 126,
};

// The modifier keys a key event was made with.
struct QWKeyModifiers {
    bool control = false;
    bool alt = false;
    bool shift = false;
};

// A key event with the modifier keys held now (IsModifierKeyDown) and the
// process clock's time. A character (from a character message) is a key of
// its own; a virtual key is a named key, or with Control or Alt held a key of
// its own (a shortcut); any other key has the code -1, which means nothing to
// the core.
QSKeyEvent MakeKeyEventFromVirtualKey(int value, bool isCharacter);
// The same with the modifiers the window system's key event carries.
QSKeyEvent MakeKeyEventFromVirtualKey(int value, bool isCharacter, const QWKeyModifiers& held);
// Control, Alt and Shift of the toolkit's key event.
QWKeyModifiers KeyModifiersOf(const QKeyEvent& event);
// A key pressed with Alt and without Control: it belongs to the menus (Alt and a
// menu's letter opens it), never to the text a window is typing into. Control
// with Alt stays a typing key, as it stands for AltGr on many keyboards.
bool IsMenuKey(const QKeyEvent& event);
// The key code of a virtual key by the named-key table; -1 when it has none.
int KeyCodeOfVirtualKey(int virtualKey);

// A logical font with the font's styles (bold, italic, underline, strike-out)
// and the fixed fields every font of the program has; no height, no face.
gdi::LogFont StyledLogFont(const QSFontSpec& spec);
// The logical font of a font on the device: the em height in the device's
// pixels for the font's points, its styles, and its name as the face
// (no substitution; at most 31 characters).
gdi::LogFont MakeLogFontFromFontSpec(const QSFontSpec& spec, const gdi::DeviceContext& device);
// The same on the display (96 dots per inch).
gdi::LogFont MakeDisplayLogFont(const QSFontSpec& spec);

// The text a window shows: a control's text, else a window's title.
std::string GetWindowTextString(const QWidget* window);
