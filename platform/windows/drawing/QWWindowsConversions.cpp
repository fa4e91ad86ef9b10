// Key events, logical fonts and window texts.
#include "QWWindowsConversions.h"

#include "Cp1252.h"
#include "DeviceContext.h"
#include "MulDiv.h"
#include "QSClockTicks.h"
#include "QSFontSpec.h"
#include "QSKey.h"
#include "QSKeyMap.h"
#include "QSKeyboardState.h"

#include <QKeyEvent>
#include <QVariant>
#include <QWidget>

namespace {

// Turns window-system input and font specs into the forms the core and the device layer take, and
// keeps no state of its own. A key goes through three steps in MakeKeyEventFromVirtualKey: a
// character as it is, then the codes KeyCodeOfVirtualKey knows, then the shortcut rule. Fonts are
// built in layers: StyledLogFont fills what does not depend on a device, and the callers above it
// add height and face.
struct NamedKey {
    int virtualKey;
    int code;
};

// Backspace gives kKeyDelete and the Delete key kKeyFwdDelete, so the two must not be matched up
// by name.
const NamedKey kNamedKeys[] = {
    {kVkUp, kKeyUpArrow},       {kVkDown, kKeyDownArrow}, {kVkLeft, kKeyLeftArrow},  {kVkRight, kKeyRightArrow},
    {kVkReturn, kKeyEnter},     {kVkBack, kKeyDelete},    {kVkDelete, kKeyFwdDelete}, {kVkTab, kKeyTab},
    {kVkEscape, kKeyEsc},       {kVkHome, kKeyHome},      {kVkEnd, kKeyEnd},          {kVkPrior, kKeyPageUp},
    {kVkNext, kKeyPageDown},
};

const int kModifierAlt = 1;
const int kModifierControl = 2;
const int kModifierShift = 9;
// A Windows logical font has 32 characters for the face name, the closing null included.
const std::size_t kMaxFaceName = 31;

} // namespace

int KeyCodeOfVirtualKey(int virtualKey)
{
    for (const NamedKey& key : kNamedKeys)
        if (key.virtualKey == virtualKey)
            return key.code;
    // The offset carries over, so the core's F-key codes must run on without gaps: virtual key 116
    // (F5) gives kKeyF1 + 4.
    if (virtualKey >= kVkF1 && virtualKey <= kVkF15)
        return kKeyF1 + (virtualKey - kVkF1);
    return -1;
}

QSKeyEvent MakeKeyEventFromVirtualKey(int value, bool isCharacter)
{
    // Reads the keyboard at the moment of this call, which may differ from the state when the key
    // was pressed.
    QWKeyModifiers held;
    held.alt = IsModifierKeyDown(kModifierAlt);
    held.shift = IsModifierKeyDown(kModifierShift);
    held.control = IsModifierKeyDown(kModifierControl);
    return MakeKeyEventFromVirtualKey(value, isCharacter, held);
}

QSKeyEvent MakeKeyEventFromVirtualKey(int value, bool isCharacter, const QWKeyModifiers& held)
{
    const bool alt = held.alt;
    const bool shift = held.shift;
    const bool control = held.control;
    const std::int64_t time = GetClockTicks();
    // Characters must be settled first because their numbers overlap the virtual keys: 46 is a
    // full stop as a character but kVkDelete as a virtual key.
    if (isCharacter)
        return QSKeyEvent(control, alt, shift, time, QSKey(static_cast<char>(value), value));
    const int code = KeyCodeOfVirtualKey(value);
    if (code != -1)
        return QSKeyEvent(control, alt, shift, time, QSKey(code));
    // Pressing Control alone already sets control; without this test its own number, 17, would
    // pass for a shortcut.
    const bool modifierItself = value == kVkShift || value == kVkControl || value == kVkMenu;
    // A letter's virtual key is its capital, so Control with S arrives as 83 and makes the key
    // 'S'.
    if ((control || alt) && !modifierItself)
        return QSKeyEvent(control, alt, shift, time, QSKey(static_cast<char>(value), value));
    return QSKeyEvent(control, alt, shift, time, QSKey(-1));
}

QWKeyModifiers KeyModifiersOf(const QKeyEvent& event)
{
    QWKeyModifiers held;
    held.control = event.modifiers().testFlag(Qt::ControlModifier);
    held.alt = event.modifiers().testFlag(Qt::AltModifier);
    held.shift = event.modifiers().testFlag(Qt::ShiftModifier);
    return held;
}

bool IsMenuKey(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers held = event.modifiers();
    return held.testFlag(Qt::AltModifier) && !held.testFlag(Qt::ControlModifier);
}

gdi::LogFont StyledLogFont(const QSFontSpec& spec)
{
    gdi::LogFont font;
    font.weight = spec.HasStyle(kStyleBold) ? gdi::FW_BOLD : gdi::FW_NORMAL;
    font.italic = spec.HasStyle(kStyleItalic);
    font.underline = spec.HasStyle(kStyleUnderline);
    font.strikeOut = spec.HasStyle(kStyleStrikeOut);
    font.charSet = gdi::DEFAULT_CHARSET;
    font.outPrecision = 7;
    font.clipPrecision = 0;
    font.quality = 1;
    font.pitchAndFamily = 0;
    return font;
}

gdi::LogFont MakeLogFontFromFontSpec(const QSFontSpec& spec, const gdi::DeviceContext& device)
{
    gdi::LogFont font = StyledLogFont(spec);
    // A negative height asks for the em height, not the cell height. 12 points at 96 dots per inch
    // give -(12 * 96 / 72) = -16.
    font.height = -MulDiv(spec.GetSize(), device.GetDeviceCaps(gdi::LOGPIXELSY), 72);
    font.faceName = spec.GetName().substr(0, kMaxFaceName);
    return font;
}

gdi::LogFont MakeDisplayLogFont(const QSFontSpec& spec)
{
    const std::unique_ptr<gdi::DeviceContext> display = gdi::DeviceContext::CreateDisplay();
    return MakeLogFontFromFontSpec(spec, *display);
}

std::string GetWindowTextString(const QWidget* window)
{
    if (!window)
        return std::string();
    // The property is invalid only where the widget has none, so a control with an empty text
    // gives the empty text and not its window title.
    const QVariant text = window->property("text");
    return cp1252::FromQString(text.isValid() ? text.toString() : window->windowTitle());
}
