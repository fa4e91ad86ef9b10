// Tests of the Reformat dialog: label and buttons with and without a window, what each button does to the window, the arrows, and its stored place.
#include "AVDialogTestSupport.h"
#include "AVWindowSiteDouble.h"
#include "MfcConstants.h"
#include "PlatformTestEnvironment.h"
#include "QSAVAppPrefs.h"
#include "QSAVConstants.h"
#include "QWAVReformatControls.h"
#include "QWAVReformatDialog.h"
#include "QWPlatformServices.h"

#include <QDialog>
#include <QPushButton>

using namespace avdialogtest;
using C = QWAVReformatControls;
using Strings = std::vector<std::string>;

namespace {

// The tests drive the Reformat dialog against a window double that records the calls it gets as
// strings, so an expected log states both which calls are made and their order. The dialog reaches
// the double through a finder function, which yields null while the active flag is off. Tests set
// the double's fields, such as its rules, element name and neighbouring paragraphs, before the
// dialog is created or a command is sent, then compare the log, the label and the enabled buttons.
class ReformatDialog : public AVDialogWithServicesTest {
protected:
    void SetUp() override
    {
        AVDialogWithServicesTest::SetUp();
        // Two-column rules are the default; a test that needs another format replaces this pointer
        // before it creates its dialog.
        window.rules = &Format(kAVTwoColumnFormatName).GetFieldRulesMgr();
    }

    bool Enabled(QWAVReformatDialog& dialog, int id) { return dialog.GetDlgItem(id)->isEnabled(); }

    WindowSiteDouble window;
    bool active = true;
    // Reads the flag at each call, so a test can take the window away without making a new finder.
    QWAVActiveWindowFinder finder = [this]() -> QWAVDialogWindowSite* { return active ? &window : nullptr; };
};

} // namespace

TEST(ReformatControls, Label)
{
    EXPECT_EQ(C::Label("Dialogue", false), "Reformat Dialogue as");
    EXPECT_EQ(C::Label("Video Description", true), "Reformat Video Description (Scene) as");
    EXPECT_EQ(C::Label("100%s", false), "Reformat 100%s as") << "the name is text, not a format";
}

TEST_F(ReformatDialog, WithoutAWindowEverythingIsDisabledAndTheLabelEmpty)
{
    active = false;
    QWAVReformatDialog dialog(finder, nullptr);
    ASSERT_TRUE(dialog.Create());
    dialog.OnActivate();
    EXPECT_EQ(dialog.GetDlgItemText(C::kLabel), "");
    for (int id : {C::kScene, C::kShot, C::kCharacter, C::kDialogue, C::kParenthetical, C::kDelete, C::kPrevious,
                   C::kNext})
        EXPECT_FALSE(Enabled(dialog, id)) << id;
    // A disabled button ignores click(), so the commands are sent directly: even then nothing may
    // reach the window.
    dialog.SendCommand(C::kDelete);
    dialog.SendCommand(C::kScene);
    EXPECT_TRUE(window.log.empty());
}

TEST_F(ReformatDialog, TheFormatDecidesTheElementButtons)
{
    const struct {
        const char* format;
        bool video;
    } rows[] = {{kAVTwoColumnFormatName, true}, {kAVRadioFormatName, false}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.format);
        // Set before Create, because the label and buttons are checked straight after it with no
        // activation in between.
        window.rules = &Format(r.format).GetFieldRulesMgr();
        window.elementName = "Video Description";
        window.sceneStart = true;
        QWAVReformatDialog dialog(finder, nullptr);
        ASSERT_TRUE(dialog.Create());
        EXPECT_EQ(dialog.GetDlgItemText(C::kLabel), "Reformat Video Description (Scene) as");
        EXPECT_EQ(Enabled(dialog, C::kScene), r.video);
        EXPECT_EQ(Enabled(dialog, C::kShot), r.video);
        for (int id : {C::kCharacter, C::kDialogue, C::kParenthetical})
            EXPECT_TRUE(Enabled(dialog, id)) << id;
    }
}

TEST_F(ReformatDialog, ButtonsChangeTheSelectionWithTheDialogKeptClear)
{
    // Both arrows must be enabled, or their click() in the rows below would do nothing.
    window.previous = window.next = true;
    QWAVReformatDialog dialog(finder, nullptr);
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(window.log, (Strings{"clear area", "select paragraph", "reset area"})) << "opening selects the paragraph";
    // Each action sits between "clear area" and "reset area". Scene and Shot both reformat to V
    // and differ only in the scene mark. Delete makes two such rounds: it selects and clears the
    // paragraph, then moves to the next one.
    const struct {
        int id;
        Strings log;
    } rows[] = {
        {C::kScene, {"clear area", "reformat V next scene", "reset area"}},
        {C::kShot, {"clear area", "reformat V next", "reset area"}},
        {C::kCharacter, {"clear area", "reformat C next", "reset area"}},
        {C::kDialogue, {"clear area", "reformat D next", "reset area"}},
        {C::kParenthetical, {"clear area", "reformat P next", "reset area"}},
        {C::kDelete,
         {"clear area", "select paragraph", "clear", "reset area", "clear area", "next paragraph", "reset area"}},
        {C::kNext, {"clear area", "next paragraph", "reset area"}},
        {C::kPrevious, {"clear area", "previous paragraph", "reset area"}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.id);
        // The log keeps growing, so the entries from opening or from the previous row are dropped
        // first.
        window.log.clear();
        dialog.GetItem<QPushButton>(r.id)->click();
        EXPECT_EQ(window.log, r.log);
    }
}

TEST_F(ReformatDialog, ArrowsFollowTheLastSelectedParagraph)
{
    window.previous = false;
    window.next = true;
    QWAVReformatDialog dialog(finder, nullptr);
    ASSERT_TRUE(dialog.Create());
    EXPECT_FALSE(Enabled(dialog, C::kPrevious));
    EXPECT_TRUE(Enabled(dialog, C::kNext));

    // Changing the double does not touch the dialog; the arrows take the new values only when the
    // command below has moved the selection.
    window.previous = true;
    window.next = false;
    dialog.SendCommand(C::kNext);
    EXPECT_TRUE(Enabled(dialog, C::kPrevious));
    EXPECT_FALSE(Enabled(dialog, C::kNext));

    // The double now offers a next paragraph, but with no field selected that is not read:
    // Previous stays enabled and Next disabled, as the last command left them.
    window.selected = false;
    window.next = true;
    dialog.SendCommand(C::kPrevious);
    EXPECT_TRUE(Enabled(dialog, C::kPrevious)) << "no selected field: the arrows keep their state";
    EXPECT_FALSE(Enabled(dialog, C::kNext));
}

TEST_F(ReformatDialog, ActivationSelectsTheParagraphOnlyForASingleRange)
{
    QWAVReformatDialog dialog(finder, nullptr);
    ASSERT_TRUE(dialog.Create());
    for (const auto& [ranges, selects] : {std::pair{1, true}, std::pair{2, false}}) {
        SCOPED_TRACE(ranges);
        // Opening has already logged a "select paragraph", which would spoil the count.
        window.log.clear();
        window.ranges = ranges;
        dialog.OnActivate();
        // Only this entry is counted, since activation may log others around it: one for a single
        // range, none for two.
        EXPECT_EQ(std::count(window.log.begin(), window.log.end(), "select paragraph"), selects ? 1 : 0);
    }
}

TEST_F(ReformatDialog, CloseHidesAndTheNextCommandShowsItAtItsStoredPlace)
{
    QSAVAppPrefs prefs(false);
    std::unique_ptr<QWAVReformatDialog> dialog;
    ShowReformatDialog(dialog, finder, &prefs);
    ASSERT_TRUE(dialog && dialog->HasWindow());
    // Kept to prove later that the same window comes back, not a new one.
    QDialog* shown = dialog->GetWindow();
    shown->move(123, 145);
    shown->resize(300, 200);
    const QSRect stored = prefs.GetReformatWindowLocation();
    EXPECT_EQ(stored, QSRect(123, 145, 300, 200));
    // A second preferences object finds the same rectangle while the dialog is still open, so
    // storing does not wait for Close.
    EXPECT_EQ(QSAVAppPrefs(true).GetReformatWindowLocation(), stored) << "written to the store at once";

    dialog->GetItem<QPushButton>(mfc::IDOK)->click();
    EXPECT_FALSE(shown->isVisible()) << "Close only hides";
    ShowReformatDialog(dialog, finder, &prefs);
    EXPECT_EQ(dialog->GetWindow(), shown);
    EXPECT_TRUE(shown->isVisible());

    // The next run puts it back where it was.
    dialog.reset();
    // The pointer is empty after the reset, so this call builds a new dialog, whose place and size
    // can come only from the preferences.
    ShowReformatDialog(dialog, finder, &prefs);
    EXPECT_EQ(dialog->GetWindow()->pos(), QPoint(123, 145));
    EXPECT_EQ(dialog->GetWindow()->size(), QSize(300, 200));
}
