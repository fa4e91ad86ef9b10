// The Keyboard Shortcuts window: a picture of the program's shortcuts, stretched over the window, that remembers its place.
#pragma once

#include "Accelerator.h"

#include <QDialog>
#include <QImage>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QSAVAppPrefs;

// One line of the picture: a command and every key that runs it.
struct QWAVShortcutLine {
    std::string name;
    std::vector<std::string> keys;
};

// The commands in the order of their first shortcut, each with all its keys. A
// command is named by its menu text (without "&" and the key text), else by its
// tooltip, else by its id; a key Qt cannot name is left out.
std::vector<QWAVShortcutLine> ListShortcuts(const std::vector<mfc::Accel>& accelerators,
                                            const std::map<std::int32_t, std::string>& menuNames,
                                            const std::map<std::int32_t, std::string>& commandStrings);

// The picture of the program's own shortcuts, drawn once; null when it cannot be made.
const QImage& GetShortcutsPicture();

// Closing hides the window (its close button, or the Keyboard Shortcuts
// command while it is shown); the next command shows it again. While it is
// shown, ShortcutsVisible is true; every move and resize stores its place
// (frame position and inside size) in ShortcutsWindowLocation. The window is
// a picture to look at and never takes the keys: they stay in the script,
// Ctrl+S and the other shortcuts with them.
class QWAVShortcutsWindow : public QDialog {
public:
    static constexpr int kTemplateId = 192;

    QWAVShortcutsWindow(const QImage& picture, QSAVAppPrefs* prefs, QWidget* parent = nullptr);
    ~QWAVShortcutsWindow() override;

protected:
    void showEvent(QShowEvent* event) override;
    // Every way the writer closes the window ends here: the close button
    // rejects the dialog, and so does Escape, which sends no close event.
    void done(int result) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void StoreLocation();

    QImage mPicture;
    QSAVAppPrefs* mPrefs;
};

// Makes the one window (at its stored place, when there is one) or shows and
// raises it again, beside the window that has the keys. Nothing is made when
// the picture cannot be.
void ShowShortcutsWindow(std::unique_ptr<QWAVShortcutsWindow>& window, QSAVAppPrefs* prefs, QWidget* parent = nullptr);
