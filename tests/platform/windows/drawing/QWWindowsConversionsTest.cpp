// Key events from virtual keys and logical fonts from font specs.
#include "DeviceContext.h"
#include "QSFontSpec.h"
#include "QSKeyMap.h"
#include "QSKeyboardState.h"
#include "QWWindowsConversions.h"

#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>

#include <set>

namespace {

// Stands in for the real keyboard while it lives. Keep only one alive at a time: the destructor
// installs null, not the state that was there before.
class HeldKeys : public QSKeyboardState {
public:
    explicit HeldKeys(std::set<int> keys) : mKeys(std::move(keys)) { Install(this); }
    ~HeldKeys() override { Install(nullptr); }
    bool IsVirtualKeyDown(int virtualKey) const override { return mKeys.count(virtualKey) > 0; }

private:
    std::set<int> mKeys;
};

} // namespace

TEST(MakeKeyEventFromVirtualKey, NamedKeys)
{
    struct Row {
        int virtualKey;
        int code;
    };
    // Function keys map in sequence from 112: 120 is 8 further on, so 0x2000D + 8 = 0x20015, and
    // 126 gives 0x2000D + 14 = 0x2001B.
    const Row rows[] = {
        {38, 0x20000}, {40, 0x20001}, {37, 0x20002}, {39, 0x20003}, {13, 0x20004}, {8, 0x20005},
        {46, 0x20006}, {9, 0x20007},  {27, 0x20008}, {36, 0x20009}, {35, 0x2000A}, {33, 0x2000B},
        {34, 0x2000C}, {112, 0x2000D}, {120, 0x20015}, {126, 0x2001B},
    };
    // With no key held, the named keys must convert without a modifier, whatever is pressed on the
    // real keyboard.
    HeldKeys none({});
    for (const Row& r : rows) {
        SCOPED_TRACE(r.virtualKey);
        EXPECT_EQ(MakeKeyEventFromVirtualKey(r.virtualKey, false).GetKey().GetCode(), r.code);
    }
}

TEST(MakeKeyEventFromVirtualKey, OtherKeysNeedControlOrAlt)
{
    struct Row {
        const char* name;
        std::set<int> held;
        // A virtual key or a typed character, as the next field tells; 65 and 'A' are the same
        // number, so only that flag separates the two Shift rows.
        int value;
        bool character;
        bool meaningful;
        bool control, alt, shift;
    };
    const Row rows[] = {
        {"A alone means nothing", {}, 65, false, false, false, false, false},
        {"Control+A is a key", {kVkControl}, 65, false, true, true, false, false},
        {"Alt+A is a key", {kVkMenu}, 65, false, true, false, true, false},
        {"Control itself is no key", {kVkControl}, kVkControl, false, false, true, false, false},
        {"Shift+A alone means nothing", {kVkShift}, 65, false, false, false, false, true},
        {"a typed character is a key", {kVkShift}, 'A', true, true, false, false, true},
        {"F16 means nothing", {}, 127, false, false, false, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Made inside the loop, so each row's keys are uninstalled before the next row installs
        // its own.
        HeldKeys held(r.held);
        const QSKeyEvent event = MakeKeyEventFromVirtualKey(r.value, r.character);
        // A code of -1 marks an event without a key; its modifier flags are still filled in, as
        // the Control row shows.
        EXPECT_EQ(event.GetKey().GetCode() != -1, r.meaningful);
        EXPECT_EQ(event.IsControlDown(), r.control);
        EXPECT_EQ(event.IsAltDown(), r.alt);
        EXPECT_EQ(event.IsShiftDown(), r.shift);
        if (r.meaningful && !r.character) {
            EXPECT_EQ(event.GetKey().GetPlatformKey(), r.value);
        }
    }
}

TEST(MakeLogFontFromFontSpec, SizeStylesAndName)
{
    const QSFontSpec spec("A face name longer than thirty-one characters", 12, 0x1 | 0x2 | 0x4 | 0x800,
                          QSColor::Black(), QSColor::White(), 0, 0);
    const gdi::LogFont font = MakeDisplayLogFont(spec);
    // 12 * 96 / 72 = 16; in a Windows logical font a negative height asks for character height,
    // not cell height.
    EXPECT_EQ(font.height, -16) << "12 points at 96 dots per inch";
    EXPECT_EQ(font.weight, 700);
    EXPECT_TRUE(font.italic);
    EXPECT_TRUE(font.underline);
    EXPECT_TRUE(font.strikeOut);
    EXPECT_EQ(font.charSet, 1);
    EXPECT_EQ(font.outPrecision, 7);
    EXPECT_EQ(font.quality, 1);
    // The name is cut to 31 characters, since the Windows structure has room for 32 with the
    // ending null.
    EXPECT_EQ(font.faceName, "A face name longer than thirty-");

    const gdi::LogFont plain =
        MakeDisplayLogFont(QSFontSpec("Courier New", 11, 0, QSColor::Black(), QSColor::White(), 0, 0));
    // 11 * 96 / 72 = 14.67, which cutting off the fraction would turn into 14.
    EXPECT_EQ(plain.height, -15) << "14.67 pixels round as MulDiv rounds";
    EXPECT_EQ(plain.weight, 400);
    EXPECT_FALSE(plain.italic);
}

TEST(GetWindowTextString, ControlTextOrWindowTitle)
{
    QLabel label(QString::fromUtf8("Caf\xc3\xa9"));
    // The two UTF-8 bytes of the accented letter come back as the single byte e9, so the result is
    // not UTF-8.
    EXPECT_EQ(GetWindowTextString(&label), "Caf\xe9");
    // A plain QWidget has no text of its own, so its window title is returned.
    QWidget window;
    window.setWindowTitle("Script.qvx");
    EXPECT_EQ(GetWindowTextString(&window), "Script.qvx");
    EXPECT_EQ(GetWindowTextString(nullptr), "");
}
