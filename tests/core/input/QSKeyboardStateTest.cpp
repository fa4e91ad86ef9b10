// Modifier queries ask the installed keyboard for the right virtual keys.
#include "QSKeyboardState.h"

#include <gtest/gtest.h>
#include <set>

namespace {

// Checks that a modifier selector is translated to a virtual key and asked of the installed
// keyboard. A fake keyboard holds a set of pressed keys and installs itself when constructed; its
// base withdraws it on destruction, so it answers queries only during its own lifetime.
class FakeKeyboard : public QSKeyboardState {
public:
    explicit FakeKeyboard(std::set<int> down) : mDown(std::move(down)) { Install(this); }
    bool IsVirtualKeyDown(int virtualKey) const override { return mDown.count(virtualKey) != 0; }

private:
    std::set<int> mDown;
};

} // namespace

TEST(IsModifierKeyDown, SelectorsAskTheirVirtualKeys)
{
    struct Row { const char* name; std::set<int> down; int selector; bool want; };
    // Selectors are plain numbers, not bits to combine: 2 and 4 both mean Control, and 3 is false
    // even with Alt and Control held. Selector 0 is false although virtual key 0 is down.
    const Row rows[] = {
        {"Alt",                   {0x12}, 1, true},
        {"Control by 2",          {0x11}, 2, true},
        {"Control by 4",          {0x11}, 4, true},
        {"Escape",                {0x1B}, 8, true},
        {"Shift",                 {0x10}, 9, true},
        {"Shift not held",        {0x11}, 9, false},
        {"unknown selector 3",    {0x10, 0x11, 0x12, 0x1B}, 3, false},
        {"unknown selector 0",    {0x00, 0x10}, 0, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const FakeKeyboard keyboard(r.down);
        EXPECT_EQ(IsModifierKeyDown(r.selector), r.want);
    }
}

TEST(IsModifierKeyDown, FalseWithoutKeyboard)
{
    {
        const FakeKeyboard keyboard({0x10});
        EXPECT_TRUE(IsModifierKeyDown(9));
    }
    // The keyboard withdrew itself when destroyed.
    EXPECT_EQ(QSKeyboardState::GetInstalled(), nullptr);
    EXPECT_FALSE(IsModifierKeyDown(9));
}
