// Tests of the Keyboard Shortcuts window: its picture's lines, its place and its visible flag.
#include "AVDialogTestSupport.h"
#include "QSAVAppPrefs.h"
#include "QWAVMainFrame.h"
#include "QWAVShortcutsWindow.h"
#include "StartedProgramTest.h"

#include <QMenuBar>
#include <QTest>

#include <functional>
#include <memory>

using avdialogtest::AVDialogWithServicesTest;

namespace {

// These tests follow the shortcuts from accelerator table to window. ListShortcuts joins the
// accelerators with menu texts and tooltips into lines, GetShortcutsPicture draws the program's
// own lines, and ShowShortcutsWindow puts the picture into a window that the caller owns through a
// unique_ptr. The window records its place and its visible flag in the QSAVAppPrefs it was shown
// with. A second QSAVAppPrefs, built with true, reads those values back as the next start would.
mfc::Accel Key(std::uint8_t flags, std::uint16_t key, std::uint16_t command) { return {flags, key, command}; }

TEST(ShortcutsPicture, ListsEachCommandOnceWithAllItsKeysAndAName)
{
    using mfc::FCONTROL;
    using mfc::FSHIFT;
    using mfc::FVIRTKEY;
    // Command 100 appears twice with command 200 between, yet must give one line, at its first
    // place, with both keys in table order. Five entries thus become three lines: 100, 200 and
    // 300.
    const std::vector<mfc::Accel> accelerators = {
        Key(FVIRTKEY | FCONTROL, 'C', 100),
        Key(FVIRTKEY | FCONTROL, 'N', 200),
        Key(FVIRTKEY | FCONTROL, 0x2D, 100),  // Insert
        Key(FVIRTKEY | FSHIFT, 'Q', 300),
        Key(FVIRTKEY, 0x07, 400),  // no key Qt knows
    };
    const std::map<std::int32_t, std::string> menus = {{100, "&Copy"}, {200, ""}, {400, "Never"}};
    // The tooltip holds a description and a name with a line break between; the part after the
    // break is the one expected as the name.
    const std::map<std::int32_t, std::string> strings = {{200, "Create a new document\nNew"}};
    const std::vector<QWAVShortcutLine> lines = ListShortcuts(accelerators, menus, strings);
    ASSERT_EQ(lines.size(), 3u) << "a command whose only key has no name is left out";
    EXPECT_EQ(lines[0].name, "&Copy") << "names come as given: the menu reader strips the marks";
    EXPECT_EQ(lines[0].keys, (std::vector<std::string>{"Ctrl+C", "Ctrl+Ins"}));
    EXPECT_EQ(lines[1].name, "New") << "an empty menu text falls back on the tooltip";
    // Command 300 is in neither map, so its number has to serve as the name.
    EXPECT_EQ(lines[2].name, "Command 300");
    EXPECT_EQ(lines[2].keys, (std::vector<std::string>{"Shift+Q"}));
}

TEST(ShortcutsPicture, IsDrawnFromTheProgramsShortcuts)
{
    const QImage& picture = GetShortcutsPicture();
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(&picture, &GetShortcutsPicture()) << "drawn once";
    EXPECT_GT(picture.height(), picture.width() / 4) << "one line per command";
    EXPECT_NE(picture.pixel(picture.width() / 8, picture.height() / 2), picture.pixel(0, 0)) << "not blank";
}

class ShortcutsWindow : public AVDialogWithServicesTest {};

TEST_F(ShortcutsWindow, ReopensAtItsLastPlaceAndSizeAndClosingIsRemembered)
{
    // Declared before the window and so destroyed after it: the window goes on writing its place
    // and flag here long after ShowShortcutsWindow has returned.
    QSAVAppPrefs prefs(false);
    std::unique_ptr<QWAVShortcutsWindow> window;
    ShowShortcutsWindow(window, &prefs);
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Keyboard Shortcuts");
    // A separate object sees the flag only if it reached the store, not just the memory of prefs.
    EXPECT_TRUE(QSAVAppPrefs(true).GetShortcutsVisible());

    window->move(140, 120);
    window->resize(320, 260);
    EXPECT_EQ(prefs.GetShortcutsWindowLocation(), QSRect(140, 120, 320, 260));
    EXPECT_EQ(QSAVAppPrefs(true).GetShortcutsWindowLocation(), QSRect(140, 120, 320, 260)) << "stored at once";

    // Closing must leave the object alive. A window that deleted itself on close would leave the
    // unique_ptr owning freed memory.
    QWAVShortcutsWindow* shown = window.get();
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(window->isVisible()) << "closing only hides";
    EXPECT_FALSE(QSAVAppPrefs(true).GetShortcutsVisible()) << "the next start leaves it closed";

    ShowShortcutsWindow(window, &prefs);
    EXPECT_EQ(window.get(), shown) << "one window, shown again";
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(QSAVAppPrefs(true).GetShortcutsVisible()) << "shown again, open at the next start";

    // The next run puts it back where it was.
    window.reset();
    // With the pointer empty a new window is made, so its place can come only from the stored
    // values.
    QSAVAppPrefs nextRun(true);
    ShowShortcutsWindow(window, &nextRun);
    EXPECT_EQ(window->pos(), QPoint(140, 120));
    EXPECT_EQ(window->size(), QSize(320, 260));
}

TEST_F(ShortcutsWindow, EveryWayOfClosingItLeavesItClosedAtTheNextStart)
{
    struct Row {
        const char* name;
        std::function<void(QWAVShortcutsWindow&)> close;
    };
    const Row rows[] = {
        {"close button", [](QWAVShortcutsWindow& w) { w.close(); }},
        {"Escape", [](QWAVShortcutsWindow& w) { QTest::keyClick(&w, Qt::Key_Escape); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QSAVAppPrefs prefs(false);
        std::unique_ptr<QWAVShortcutsWindow> window;
        ShowShortcutsWindow(window, &prefs);
        ASSERT_TRUE(window);
        // Each pass first proves the flag is set, so the false below comes from this way of
        // closing and is not left over from the pass before.
        ASSERT_TRUE(QSAVAppPrefs(true).GetShortcutsVisible());
        r.close(*window);
        EXPECT_FALSE(window->isVisible());
        EXPECT_FALSE(QSAVAppPrefs(true).GetShortcutsVisible());
    }
    // The program ending with the window open brings it back next time.
    QSAVAppPrefs prefs(false);
    std::unique_ptr<QWAVShortcutsWindow> window;
    ShowShortcutsWindow(window, &prefs);
    // Destroying a visible window is not closing it: the destructor must leave the flag set.
    window.reset();
    EXPECT_TRUE(QSAVAppPrefs(true).GetShortcutsVisible());
}

TEST_F(ShortcutsWindow, ThePictureIsStretchedOverTheWholeWindow)
{
    // One black pixel at (3, 1) in a 4 by 2 picture. Stretched to 400 by 200 each pixel covers 100
    // by 100, so black fills x 300 to 399 and y 100 to 199, which holds (390, 190) but not (10,
    // 10).
    QImage picture(4, 2, QImage::Format_RGB32);
    picture.fill(Qt::white);
    picture.setPixel(3, 1, qRgb(0, 0, 0));
    QWAVShortcutsWindow window(picture, nullptr);
    window.resize(400, 200);
    const QImage grabbed = window.grab().toImage();
    EXPECT_EQ(grabbed.pixelColor(390, 190), QColor(Qt::black));
    EXPECT_EQ(grabbed.pixelColor(10, 10), QColor(Qt::white));
}

} // namespace

namespace {

class StartedShortcutsWindow : public StartedProgramTest {};

// Opened for the first time (no place stored), the window stands in the top
// right corner of the frame's inside, below the menu bar: not centred over
// the script's first lines.
TEST_F(StartedShortcutsWindow, FirstOpensInTheTopRightCornerOfTheFrame)
{
    QWAVMainFrame& frame = *app->GetMainFrame();
    frame.showNormal();
    frame.setGeometry(60, 40, 1000, 700);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    // As the frame shows it, without a place stored.
    QSAVAppPrefs prefs(false);
    // An empty rectangle counts as no place stored, which selects the corner.
    prefs.SetShortcutsWindowLocation(QSRect());
    std::unique_ptr<QWAVShortcutsWindow> window;
    ShowShortcutsWindow(window, &prefs, &frame);
    ASSERT_TRUE(window);
    ASSERT_TRUE(window->isVisible());
    // QRect::bottom() is the last row inside the menu bar, so one more is the first row below it.
    // The frame's width is likewise one past its last column, matching x() plus width() below.
    const QPoint corner = frame.mapToGlobal(QPoint(frame.width(), frame.menuBar()->geometry().bottom() + 1));
    // The window (its frame, where the window system draws one) is moved there.
    EXPECT_EQ(window->x() + window->width(), corner.x());
    EXPECT_EQ(window->y(), corner.y());
}

} // namespace
