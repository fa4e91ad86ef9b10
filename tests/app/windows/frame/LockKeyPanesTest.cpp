// The status bar's Caps Lock, Num Lock and Scroll Lock panes: they follow the lock keys where the windowing system tells them (X11, run under Xvfb by tests/app/RunUnderXvfb.sh), and stay greyed where it cannot.
#include "LockKeys.h"
#include "MDIFrame.h"
#include "QWAVMainFrame.h"
#include "QWStatusBar.h"
#include "StartedProgramTest.h"

#include <QGuiApplication>
#include <QProcess>
#include <QTest>

#include <map>

namespace {

class LockKeyPanes : public StartedProgramTest {
protected:
    // The panes as the frame's idle update leaves them.
    bool PaneEnabled(int id)
    {
        app->GetMainFrame()->UpdateCommandUI();
        return app->GetMainFrame()->GetStatusBarImp()->IsPaneEnabled(id);
    }
    // The key as the writer presses it, through the X server; then the
    // pane's state the key should give, as soon as the pane shows it (the
    // guard only ends a wait for a pane that never follows).
    void Press(const char* key, int pane, bool enabled)
    {
        ASSERT_EQ(QProcess::execute("xdotool", {"key", key}), 0) << "xdotool is needed";
        EXPECT_TRUE(QTest::qWaitFor([&] { return PaneEnabled(pane) == enabled; }, 30000)) << "the pane follows";
    }
};

TEST_F(LockKeyPanes, AreGreyedWhereTheLockKeysCannotBeRead)
{
    if (user::CanReadLockKeys())
        GTEST_SKIP() << "the lock keys can be read on " << QGuiApplication::platformName().toStdString();
    for (int id : {mfc::ID_INDICATOR_CAPS, mfc::ID_INDICATOR_NUM, mfc::ID_INDICATOR_SCRL}) {
        EXPECT_FALSE(PaneEnabled(id)) << id;
        EXPECT_EQ(app->GetMainFrame()->GetStatusBarImp()->GetPaneText(id).empty(), false) << id;
    }
}

TEST_F(LockKeyPanes, FollowTheLockKeysOnX11)
{
    if (QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "runs under Xvfb (RunUnderXvfb.sh)";
    ASSERT_TRUE(user::CanReadLockKeys()) << "X11 without its keyboard extension";
    const struct Row {
        const char* key;
        int pane;
    } rows[] = {
        {"Caps_Lock", mfc::ID_INDICATOR_CAPS},
        {"Num_Lock", mfc::ID_INDICATOR_NUM},
    };
    const int panes[] = {mfc::ID_INDICATOR_CAPS, mfc::ID_INDICATOR_NUM, mfc::ID_INDICATOR_SCRL};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.key);
        std::map<int, bool> before;
        for (int pane : panes)
            before[pane] = PaneEnabled(pane);
        Press(r.key, r.pane, !before[r.pane]);
        for (int pane : panes)
            EXPECT_EQ(PaneEnabled(pane), pane == r.pane ? !before[pane] : before[pane]) << pane;
        Press(r.key, r.pane, before[r.pane]);
        EXPECT_EQ(PaneEnabled(r.pane), before[r.pane]) << "back as it was";
    }
}

} // namespace
