// What the started program shows while the pointer rests on a toolbar control: its tooltip and its prompt in the status bar.
#include "CTavrinAVApp.h"
#include "QWAVMainFrame.h"
#include "QWStatusBar.h"
#include "QWToolbar.h"
#include "QWToolbarMgr.h"
#include "StartedProgramTest.h"
#include "ToolBarCtrl.h"

#include <QApplication>
#include <QComboBox>
#include <QHelpEvent>
#include <QLineEdit>
#include <QStatusBar>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kElementBox = 1035;

struct Control {
    int command;
    QPoint centre; // in the toolbar control's window
};

class ToolbarHelpTexts : public StartedProgramTest {
protected:
    void SetUp() override
    {
        StartedProgramTest::SetUp();
        frame = app->GetMainFrame();
        ASSERT_NE(frame, nullptr);
        frame->resize(1000, 700);
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
        QWToolbarMgr* manager = frame->GetToolbarMgr();
        ASSERT_NE(manager, nullptr);
        ASSERT_FALSE(manager->GetToolbars().empty());
        toolbar = manager->GetToolbars().front().get();
        // Tips are shown wherever the pointer rests, not only in the active
        // window: another program's window has the focus.
        elsewhere.resize(200, 100);
        elsewhere.show();
        elsewhere.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([this] { return !frame->isActiveWindow(); }, 10000));
    }
    void TearDown() override
    {
        QToolTip::hideText();
        StartedProgramTest::TearDown();
    }

    // The toolbar's buttons and boxes, left to right.
    std::vector<Control> Controls() const
    {
        std::vector<Control> controls;
        mfc::ToolBarCtrl& ctrl = toolbar->GetCtrl();
        for (int i = 0; i < ctrl.GetButtonCount(); ++i) {
            mfc::TBButton button;
            if (!ctrl.GetButton(i, button) || button.command == 0)
                continue;
            const gdi::Rect r = ctrl.GetItemRect(i);
            controls.push_back({button.command, QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2)});
        }
        return controls;
    }
    // The pointer comes to rest on the control; its own widget is where the
    // platform sends the moves (the box's edit for the element box).
    void RestOn(const Control& control)
    {
        QWidget* area = toolbar->GetCtrl().GetWidget();
        QWidget* under = area->childAt(control.centre);
        QWidget* target = under ? under : area;
        QTest::mouseMove(target, target->mapFrom(area, control.centre));
        QApplication::processEvents();
    }
    std::string Prompt() const
    {
        return frame->GetStatusBarImp()->GetBar()->currentMessage().toStdString();
    }
    // Waits for the tooltip with the text; a generous guard, not a measure.
    static bool TooltipShows(const QString& text)
    {
        for (int n = 0; n < 100; ++n) {
            if (QToolTip::isVisible() && QToolTip::text() == text)
                return true;
            QTest::qWait(30);
        }
        return false;
    }
    void MoveAway()
    {
        QTest::mouseMove(frame->centralWidget(), frame->centralWidget()->rect().center());
        QToolTip::hideText();
        QApplication::processEvents();
    }

    QWAVMainFrame* frame = nullptr;
    QWToolbar* toolbar = nullptr;
    QWidget elsewhere;
};

// Every control of the toolbar the program starts with has both texts, and
// resting on it shows them; leaving it takes the prompt away.
TEST_F(ToolbarHelpTexts, EveryControlShowsItsTooltipAndPromptOnHover)
{
    struct Known {
        int command;
        const char* prompt;
        const char* tooltip;
    };
    const Known known[] = {
        {57600, "Create a new document", "New"},
        {kElementBox, "Change the element of the selected paragraphs", "Element"},
    };
    const std::vector<Control> controls = Controls();
    EXPECT_EQ(controls.size(), 14u);
    std::set<int> seen;
    for (const Control& control : controls) {
        SCOPED_TRACE(control.command);
        RestOn(control);
        const std::string prompt = Prompt();
        EXPECT_FALSE(prompt.empty()) << "the status bar shows the control's prompt";
        QWidget* under = toolbar->GetCtrl().GetWidget()->childAt(control.centre);
        ASSERT_NE(under, nullptr);
        const QString tip = control.command == kElementBox ? under->parentWidget()->toolTip() : under->toolTip();
        EXPECT_FALSE(tip.isEmpty());
        EXPECT_TRUE(TooltipShows(tip)) << "the tooltip shows";
        for (const Known& k : known) {
            if (k.command == control.command) {
                EXPECT_EQ(prompt, k.prompt);
                EXPECT_EQ(tip.toStdString(), k.tooltip);
                seen.insert(k.command);
            }
        }
        MoveAway();
        EXPECT_EQ(Prompt(), "") << "the prompt goes with the pointer";
    }
    EXPECT_EQ(seen.size(), std::size(known));
}

// With "Show tooltips" off no tooltip comes up, neither on a button nor on
// the element box, but the prompts still do; turned on again, the tips are back.
TEST_F(ToolbarHelpTexts, ShowTooltipsOffKeepsThePromptsOnly)
{
    const std::vector<Control> controls = Controls();
    ASSERT_GE(controls.size(), 2u);
    const Control& button = controls.front();
    const Control* box = nullptr;
    for (const Control& c : controls)
        box = c.command == kElementBox ? &c : box;
    ASSERT_NE(box, nullptr);
    frame->GetToolbarMgr()->SetShowTooltips(false);
    for (const Control* control : {&button, box}) {
        SCOPED_TRACE(control->command);
        RestOn(*control);
        EXPECT_FALSE(Prompt().empty());
        // The request the platform makes once the pointer has rested, made at once.
        QWidget* area = toolbar->GetCtrl().GetWidget();
        QWidget* under = area->childAt(control->centre);
        ASSERT_NE(under, nullptr);
        QHelpEvent request(QEvent::ToolTip, under->mapFrom(area, control->centre), area->mapToGlobal(control->centre));
        QApplication::sendEvent(under, &request);
        EXPECT_FALSE(QToolTip::isVisible());
        MoveAway();
    }
    frame->GetToolbarMgr()->SetShowTooltips(true);
    RestOn(*box);
    EXPECT_TRUE(TooltipShows(QStringLiteral("Element")));
}

} // namespace
