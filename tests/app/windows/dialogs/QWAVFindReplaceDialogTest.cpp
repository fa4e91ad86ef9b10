// Tests of the Find and Replace dialog: the frame each button runs on the active window, the options it passes, and a fresh dialog's values.
#include "AVWindowSiteDouble.h"
#include "MfcConstants.h"
#include "QWAVFindReplaceDialog.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace avdialogtest;
using D = QWAVFindReplaceDialog;
using Strings = std::vector<std::string>;

TEST(FindReplaceDialog, ButtonsDoNothingWithoutAWindow)
{
    WindowSiteDouble window;
    // The first round never calls Create, so the commands and DestroyWindow also run on a dialog
    // that has no window yet; the second has the window but still gets no site.
    for (bool open : {false, true}) {
        D dialog([&]() -> QWAVDialogWindowSite* { return nullptr; });
        if (open) {
            ASSERT_TRUE(dialog.Create());
        }
        for (int id : {D::kFind, D::kReplace, D::kReplaceAll})
            dialog.SendCommand(id);
        dialog.DestroyWindow();
    }
    EXPECT_TRUE(window.log.empty());
}

TEST(FindReplaceDialog, EachButtonRunsOnTheActiveWindowKeepingTheDialogClear)
{
    WindowSiteDouble window;
    D dialog([&] { return &window; });
    ASSERT_TRUE(dialog.Create());
    dialog.GetWindow()->setGeometry(400, 300, 200, 100);
    dialog.GetItem<QLineEdit>(D::kFindText)->setText("cat");
    for (int id : {D::kFind, D::kReplace, D::kReplaceAll}) {
        SCOPED_TRACE(id);
        // One double serves all three rounds, so its log and count start afresh; otherwise the
        // second round would compare eight entries with four. The searchedOutsideArea flag is not
        // reset, so one search outside the area fails the later rounds too.
        window.log.clear();
        window.searches = 0;
        dialog.GetItem<QPushButton>(id)->click();
        // Equality pins the order as well as the calls. Searches are counted apart from this log,
        // and at least one is asked for, whichever button ran.
        EXPECT_EQ(window.log, (Strings{"clear focus", "clear area", "reset area", "focus first"}));
        EXPECT_GT(window.searches, 0);
        EXPECT_FALSE(window.searchedOutsideArea);
        const QRect frame = dialog.GetWindow()->frameGeometry();
        // The area is the dialog's outer frame, title bar included, moved by the double's offset
        // of 100 and 50: a frame at 400, 300 gives an area starting at 300, 250 with its size
        // unchanged.
        EXPECT_EQ(window.clearArea, QSRect(frame.left() - 100, frame.top() - 50, frame.width(), frame.height()));
    }
    EXPECT_EQ(dialog.GetFindText(), "cat") << "the values are saved from the controls first";
    dialog.DestroyWindow();
}

TEST(FindReplaceDialog, OptionsPassedToTheSearch)
{
    using Op = D::Operation;
    // Direction 1 is down and 0 is up. With 0, Replace searches backward but Replace All still
    // goes forward.
    const struct {
        const char* name;
        Op operation;
        int direction;
        bool forward;
    } rows[] = {
        {"find down", Op::kFind, 1, true},
        {"find up", Op::kFind, 0, false},
        {"replace up", Op::kReplace, 0, false},
        {"replace all ignores up", Op::kReplaceAll, 0, true},
        {"replace all down", Op::kReplaceAll, 1, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // Match case and whole word get opposite values, so swapping the two arguments would fail
        // the checks below.
        const QSAVFindOptions options = D::OptionsFor(r.operation, true, false, r.direction);
        EXPECT_EQ(options.forward, r.forward);
        EXPECT_TRUE(options.matchCase);
        EXPECT_FALSE(options.wholeWord);
    }
}

TEST(FindReplaceDialog, AFreshDialogStartsEmptyDownwardWithBothOptionsOff)
{
    WindowSiteDouble window;
    // The second round builds a new dialog after the first has changed every value, so anything
    // kept between dialogs would show up here.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        D dialog([&] { return &window; });
        ASSERT_TRUE(dialog.Create());
        EXPECT_EQ(dialog.GetWindowText(), "Find and Replace");
        EXPECT_TRUE(dialog.GetItem<QLineEdit>(D::kFindText)->text().isEmpty());
        EXPECT_TRUE(dialog.GetItem<QLineEdit>(D::kReplaceText)->text().isEmpty());
        EXPECT_FALSE(dialog.GetItem<QCheckBox>(D::kWholeWord)->isChecked());
        EXPECT_FALSE(dialog.GetItem<QCheckBox>(D::kMatchCase)->isChecked());
        EXPECT_TRUE(dialog.GetItem<QRadioButton>(D::kDown)->isChecked());
        // The writer changes everything before closing.
        dialog.GetItem<QLineEdit>(D::kFindText)->setText("a");
        dialog.GetItem<QLineEdit>(D::kReplaceText)->setText("b");
        dialog.GetItem<QCheckBox>(D::kWholeWord)->setChecked(true);
        dialog.GetItem<QCheckBox>(D::kMatchCase)->setChecked(true);
        dialog.GetItem<QRadioButton>(D::kUp)->setChecked(true);
        // Running a command saves the controls into the values that the getters below return.
        dialog.SendCommand(D::kFind);
        EXPECT_TRUE(dialog.GetWholeWord());
        EXPECT_TRUE(dialog.GetMatchCase());
        EXPECT_EQ(dialog.GetDirection(), 0);
        EXPECT_EQ(dialog.GetReplaceText(), "b");
        dialog.GetItem<QPushButton>(mfc::IDCANCEL)->click();
        // A window already destroyed and one merely hidden both count as closed.
        EXPECT_FALSE(dialog.GetWindow() && dialog.GetWindow()->isVisible());
    }
}
