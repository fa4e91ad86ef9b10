// Keyboard accelerators: the accelerator records, virtual keys as Qt keys, and the main window's accelerator table.
#pragma once

#include <QAction>
#include <QPointer>

#include <cstdint>
#include <string>
#include <vector>

class QWidget;

namespace mfc {

constexpr std::uint8_t FVIRTKEY = 0x01;
constexpr std::uint8_t FNOINVERT = 0x02;
constexpr std::uint8_t FSHIFT = 0x04;
constexpr std::uint8_t FCONTROL = 0x08;
constexpr std::uint8_t FALT = 0x10;

// With FVIRTKEY the key is a virtual-key code, else a character code.
struct Accel {
    std::uint8_t fVirt = 0;
    std::uint16_t key = 0;
    std::uint16_t cmd = 0;
    friend bool operator==(const Accel&, const Accel&) = default;
};

// Qt's combined key code (key and modifiers) of the accelerator; 0 when the key has no Qt key.
int AccelToQtKey(const Accel& accel);
// The accelerator of a Qt combined key code: a virtual key (FVIRTKEY) with the
// modifier flags. False when the key has no virtual key.
bool AccelFromQtKey(int combinedKey, std::uint16_t command, Accel& accel);
// "Ctrl+Shift+1" and the like; empty for a key Qt does not know.
std::string GetAccelText(const Accel& accel);
// Whether two records stand for the same key (FVIRTKEY and FNOINVERT aside).
bool SameKey(const Accel& a, const Accel& b);

// The accelerators of the main window. The first table it is given (the
// program's own) is kept as the initial table. Installing puts each entry's key
// on the actions of its command: the window's own actions and those of its
// menus, which then show the key. Each command with a key also gets a hidden
// action of its own on the window, which holds the key whenever no enabled
// item of the command does: a key of the table is the table's whether or not
// its command is enabled, and never reaches the focused widget as typing (the
// toolkit hands a disabled item's key on to it). That action runs the command
// through the command router only when the command's update enables it then.
class AcceleratorTable {
public:
    AcceleratorTable(QWidget& window, std::vector<Accel> initial);
    AcceleratorTable(const AcceleratorTable&) = delete;
    AcceleratorTable& operator=(const AcceleratorTable&) = delete;
    ~AcceleratorTable();

    const std::vector<Accel>& GetInitial() const { return mInitial; }
    const std::vector<Accel>& GetEntries() const { return mEntries; }
    void SetEntries(std::vector<Accel> entries);
    // Installs the entries again, as after the menus were rebuilt.
    void Install();

private:
    QWidget& mWindow;
    std::vector<Accel> mInitial;
    std::vector<Accel> mEntries;
    std::vector<QPointer<QAction>> mKeyActions;
};

} // namespace mfc
