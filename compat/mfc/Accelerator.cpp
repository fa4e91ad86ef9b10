// Accelerators on Qt: one table of virtual keys and Qt keys, and shortcuts put on the actions of commands.
#include "Accelerator.h"

#include "CmdUI.h"
#include "CommandTarget.h"
#include "Cp1252.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <map>

namespace mfc {

namespace {

// Translates accelerators between virtual keys and Qt's combined key codes, and puts a table of
// them to work in a window. Install gathers the key sequences by command, gives them to the menu
// and window actions of that command, and adds one key action per command for the times when none
// of those items is enabled. A triggered key action goes through RunIfEnabled to the command
// router. SetEntries runs the whole installation again, so each Install first removes the key
// actions of the one before.
struct KeyPair {
    std::uint16_t virtualKey;
    Qt::Key key;
};

// Letters and digits share their codes and are added in code; these are the rest.
constexpr KeyPair kNamedKeys[] = {
    {0x08, Qt::Key_Backspace}, {0x09, Qt::Key_Tab},      {0x0D, Qt::Key_Return},    {0x13, Qt::Key_Pause},
    {0x1B, Qt::Key_Escape},    {0x20, Qt::Key_Space},    {0x21, Qt::Key_PageUp},    {0x22, Qt::Key_PageDown},
    {0x23, Qt::Key_End},       {0x24, Qt::Key_Home},     {0x25, Qt::Key_Left},      {0x26, Qt::Key_Up},
    {0x27, Qt::Key_Right},     {0x28, Qt::Key_Down},     {0x2D, Qt::Key_Insert},    {0x2E, Qt::Key_Delete},
    {0x6A, Qt::Key_Asterisk},  {0x6B, Qt::Key_Plus},     {0x6D, Qt::Key_Minus},     {0x6E, Qt::Key_Period},
    {0x6F, Qt::Key_Slash},     {0xBA, Qt::Key_Semicolon}, {0xBB, Qt::Key_Equal},    {0xBC, Qt::Key_Comma},
    {0xBD, Qt::Key_Minus},     {0xBE, Qt::Key_Period},   {0xBF, Qt::Key_Slash},     {0xC0, Qt::Key_QuoteLeft},
    {0xDB, Qt::Key_BracketLeft}, {0xDC, Qt::Key_Backslash}, {0xDD, Qt::Key_BracketRight}, {0xDE, Qt::Key_Apostrophe},
};

constexpr std::uint16_t kVkNumpad0 = 0x60;
constexpr std::uint16_t kVkF1 = 0x70;
constexpr int kFunctionKeys = 24;

// Tries the ranges first and the table last. 0x65 gives 0x65 - 0x60 = 5, so Key_5 with keypad set;
// 0x74 gives 0x74 - 0x70 = 4, so Key_F5. The keypad flag is needed because Qt uses one key code
// for both places.
Qt::Key QtKeyOfVirtualKey(std::uint16_t vk, bool& keypad)
{
    keypad = false;
    if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z'))
        return static_cast<Qt::Key>(vk);
    if (vk >= kVkNumpad0 && vk < kVkNumpad0 + 10) {
        keypad = true;
        return static_cast<Qt::Key>(Qt::Key_0 + (vk - kVkNumpad0));
    }
    if (vk >= kVkF1 && vk < kVkF1 + kFunctionKeys)
        return static_cast<Qt::Key>(Qt::Key_F1 + (vk - kVkF1));
    for (const KeyPair& pair : kNamedKeys) {
        if (pair.virtualKey == vk) {
            // 0x6A to 0x6F are the keypad's operators. The flag tells 0x6D from 0xBD, which both
            // map to Key_Minus.
            keypad = vk >= 0x6A && vk <= 0x6F;
            return pair.key;
        }
    }
    return Qt::Key_unknown;
}

std::uint16_t VirtualKeyOfQtKey(int key, bool keypad)
{
    // Must come before the plain digits, whose test would also match and lose the keypad.
    if (keypad && key >= Qt::Key_0 && key <= Qt::Key_9)
        return static_cast<std::uint16_t>(kVkNumpad0 + (key - Qt::Key_0));
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z))
        return static_cast<std::uint16_t>(key);
    if (key >= Qt::Key_F1 && key < Qt::Key_F1 + kFunctionKeys)
        return static_cast<std::uint16_t>(kVkF1 + (key - Qt::Key_F1));
    // Qt names the keypad's Enter apart from Return; both go back to one virtual key.
    if (key == Qt::Key_Enter)
        return 0x0D;
    // Shift+Tab arrives as a key of its own; the Shift is among the modifiers.
    if (key == Qt::Key_Backtab)
        return 0x09;
    for (const KeyPair& pair : kNamedKeys) {
        const bool pairIsKeypad = pair.virtualKey >= 0x6A && pair.virtualKey <= 0x6F;
        // Some Qt keys stand in the table twice, so the place must match too: Key_Slash gives 0x6F
        // with keypad and 0xBF without.
        if (pair.key == key && pairIsKeypad == keypad)
            return pair.virtualKey;
    }
    // Zero means no virtual key, and AccelFromQtKey turns it into false.
    return 0;
}

// A character accelerator: control characters stand for Control with a letter.
int CharacterToQtKey(std::uint16_t character)
{
    // Character 3 gives Key_A + 3 - 1, which is Key_C, with Control.
    if (character >= 1 && character <= 26)
        return QKeyCombination(Qt::ControlModifier, static_cast<Qt::Key>(Qt::Key_A + character - 1)).toCombined();
    // Qt's letter keys carry the upper-case codes, so small letters are shifted onto them.
    if (character >= 'a' && character <= 'z')
        return static_cast<int>(Qt::Key_A + (character - 'a'));
    if (character > 0x20 && character < 0x7F)
        return static_cast<int>(character);
    return 0;
}

QKeySequence SequenceOf(const Accel& accel)
{
    const int combined = AccelToQtKey(accel);
    // An accelerator without a Qt key becomes an empty sequence, which Install leaves out.
    return combined ? QKeySequence(combined) : QKeySequence();
}

std::vector<QAction*> CommandActions(QWidget& window)
{
    std::vector<QAction*> actions;
    auto take = [&actions](const QList<QAction*>& list) {
        for (QAction* action : list) {
            // Actions that only open a submenu, separators and actions without a command take no
            // key. A submenu's own items are gathered when findChildren reaches that menu.
            if (!action->menu() && !action->isSeparator() && GetCommandId(*action) != 0)
                actions.push_back(action);
        }
    };
    take(window.actions());
    for (QMenu* menu : window.findChildren<QMenu*>())
        take(menu->actions());
    return actions;
}

// The command's key runs it only when its update enables it at that moment:
// the items' state may be one idle pass old.
void RunIfEnabled(int command)
{
    CommandRouter* router = GetCommandRouter();
    if (router && router->IsEnabled(command))
        router->Execute(command);
}

// The table's action of a command holds the key while none of the command's
// items can take it (all disabled or hidden, or there are none). Never both
// at once: the toolkit does nothing with a key two enabled actions hold.
void HoldKeyWhileItemsCannot(QAction& keyAction, const std::vector<QPointer<QAction>>& items)
{
    // The items are captured by value because the function's argument is gone when the signal
    // comes. The reference to keyAction holds because it is also the connection's context object,
    // so Qt drops the connection when it is deleted.
    const auto follow = [&keyAction, items] {
        keyAction.setEnabled(std::none_of(items.begin(), items.end(), [](const QPointer<QAction>& item) {
            return item && item->isEnabled();
        }));
    };
    for (const QPointer<QAction>& item : items)
        QObject::connect(item.data(), &QAction::enabledChanged, &keyAction, follow);
    // Sets the starting state, as the signal reports only later changes. With no items none_of is
    // true and the key action stays enabled.
    follow();
}

} // namespace

int AccelToQtKey(const Accel& accel)
{
    // A character accelerator returns here, so its shift, control and alt flags are not read.
    if (!(accel.fVirt & FVIRTKEY))
        return CharacterToQtKey(accel.key);
    bool keypad = false;
    const Qt::Key key = QtKeyOfVirtualKey(accel.key, keypad);
    if (key == Qt::Key_unknown)
        return 0;
    Qt::KeyboardModifiers modifiers;
    if (accel.fVirt & FSHIFT)
        modifiers |= Qt::ShiftModifier;
    if (accel.fVirt & FCONTROL)
        modifiers |= Qt::ControlModifier;
    if (accel.fVirt & FALT)
        modifiers |= Qt::AltModifier;
    if (keypad)
        modifiers |= Qt::KeypadModifier;
    return QKeyCombination(modifiers, key).toCombined();
}

bool AccelFromQtKey(int combinedKey, std::uint16_t command, Accel& accel)
{
    const QKeyCombination combination = QKeyCombination::fromCombined(combinedKey);
    const Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
    // The keypad modifier has no flag in an Accel; it is carried by the choice of virtual key
    // instead.
    const std::uint16_t vk = VirtualKeyOfQtKey(combination.key(), modifiers & Qt::KeypadModifier);
    if (vk == 0)
        return false;
    // The output is reset only once a key was found, so on false the caller's value is unchanged.
    accel = Accel{};
    accel.fVirt = FVIRTKEY;
    if (modifiers & Qt::ShiftModifier)
        accel.fVirt |= FSHIFT;
    if (modifiers & Qt::ControlModifier)
        accel.fVirt |= FCONTROL;
    if (modifiers & Qt::AltModifier)
        accel.fVirt |= FALT;
    accel.key = vk;
    accel.cmd = command;
    return true;
}

// The portable form, such as "Ctrl+S", does not change with the user's language. A key that Qt
// cannot express gives an empty text.
std::string GetAccelText(const Accel& accel)
{
    return cp1252::FromQString(SequenceOf(accel).toString(QKeySequence::PortableText));
}

// Compares the key code and the shift, control and alt flags; the command is not part of the test.
bool SameKey(const Accel& a, const Accel& b)
{
    constexpr std::uint8_t kIgnored = FVIRTKEY | FNOINVERT;
    return (a.fVirt & ~kIgnored) == (b.fVirt & ~kIgnored) && a.key == b.key;
}

// The initial entries are copied before they are moved. Members are initialised in the order the
// class declares them, so mInitial must stay declared ahead of mEntries.
AcceleratorTable::AcceleratorTable(QWidget& window, std::vector<Accel> initial)
    : mWindow(window), mInitial(initial), mEntries(std::move(initial))
{
    Install();
}

AcceleratorTable::~AcceleratorTable()
{
    // The window owns these actions as their parent and may have deleted them already; the
    // QPointer is then null and delete does nothing.
    for (const QPointer<QAction>& action : mKeyActions)
        delete action.data();
}

void AcceleratorTable::SetEntries(std::vector<Accel> entries)
{
    mEntries = std::move(entries);
    Install();
}

void AcceleratorTable::Install()
{
    // The old key actions must go before CommandActions runs. They carry command ids and sit among
    // the window's actions, so they would be taken for ordinary items.
    for (const QPointer<QAction>& action : mKeyActions)
        delete action.data();
    mKeyActions.clear();

    std::map<int, QList<QKeySequence>> keysOf;
    for (const Accel& accel : mEntries) {
        const QKeySequence sequence = SequenceOf(accel);
        // One command may have several entries, and their sequences collect in one list.
        if (!sequence.isEmpty() && accel.cmd != 0)
            keysOf[accel.cmd].append(sequence);
    }
    std::map<int, std::vector<QPointer<QAction>>> itemsOf;
    for (QAction* action : CommandActions(mWindow)) {
        const int command = GetCommandId(*action);
        // A menu text's own key text would hide the key the table gives.
        QString text = action->text();
        // "Save\tCtrl+S" becomes "Save".
        if (const qsizetype tab = text.indexOf(QLatin1Char('\t')); tab >= 0)
            action->setText(text.left(tab));
        const auto found = keysOf.find(command);
        // An item whose command has no entry gets an empty list, which also clears keys left from
        // an earlier table.
        action->setShortcuts(found == keysOf.end() ? QList<QKeySequence>{} : found->second);
        if (found != keysOf.end())
            itemsOf[command].emplace_back(action);
    }
    for (const auto& entry : keysOf) {
        // A named copy: lambdas cannot capture a structured binding everywhere.
        const int command = entry.first;
        auto* action = new QAction(&mWindow);
        SetCommandId(*action, command);
        action->setShortcuts(entry.second);
        // The key works wherever the focus is within the window.
        action->setShortcutContext(Qt::WindowShortcut);
        QObject::connect(action, &QAction::triggered, action, [command] { RunIfEnabled(command); });
        // The enabled state is settled before the action joins the window, so it does not compete
        // there with an enabled item for the same key.
        HoldKeyWhileItemsCannot(*action, itemsOf[command]);
        mWindow.addAction(action);
        mKeyActions.emplace_back(action);
    }
}

} // namespace mfc
