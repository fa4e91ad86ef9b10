// The dialog factory: alert result mapping, message boxes and the two-button form, text and three-button questions.
#include "MfcConstants.h"
#include "ModalDriver.h"
#include "QSInputSpec.h"
#include "QWDialogFactory.h"
#include "QWProgressUpdater.h"
#include "QWTwoButtonDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using testsupport::FindByText;
using testsupport::OnNextModal;

namespace {

// Opens alerts and questions for real, answers them with simulated clicks and keys, and compares
// the value that comes back with the expected one. The dialogs block, so a test first queues a
// callback with OnNextModal; it runs while the dialog is up and must bring it to a close, or the
// call under test would not return. Result mapping and progress depth are checked by direct calls,
// with no window.
TEST(QWDialogFactory, AlertTypesGiveButtonsAndButtonsGiveResults)
{
    EXPECT_EQ(QWDialogFactory::AlertTypeToButtons(0), mfc::MB_OK);
    EXPECT_EQ(QWDialogFactory::AlertTypeToButtons(1), mfc::MB_OKCANCEL);
    EXPECT_EQ(QWDialogFactory::AlertTypeToButtons(2), mfc::MB_YESNO);
    EXPECT_EQ(QWDialogFactory::AlertTypeToButtons(3), mfc::MB_YESNOCANCEL);
    EXPECT_EQ(QWDialogFactory::AlertTypeToButtons(7), mfc::MB_OK);
    EXPECT_EQ(QWDialogFactory::AlertTypeToButtons(-1), mfc::MB_OK);

    struct Row {
        int button;
        int alertType;
        int want;
    };
    // The type decides what a plain OK means: IDOK answers Yes for a Yes/No alert but OK for the
    // other two types tried. The values -1 and 0 are no button of these alerts and give OK, so 0
    // on a Yes/No alert is OK and not Yes.
    const Row rows[] = {
        {mfc::IDOK, kAlertOK, kAlertResultOK},         {mfc::IDOK, kAlertYesNo, kAlertResultYes},
        {mfc::IDOK, kAlertOKCancel, kAlertResultOK},   {mfc::IDCANCEL, kAlertYesNoCancel, kAlertResultCancel},
        {mfc::IDYES, kAlertYesNo, kAlertResultYes},    {mfc::IDNO, kAlertYesNo, kAlertResultNo},
        {-1, kAlertOKCancel, kAlertResultOK},          {0, kAlertYesNo, kAlertResultOK},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "button " << r.button << ", type " << r.alertType);
        EXPECT_EQ(QWDialogFactory::MapAlertResult(r.button, r.alertType), r.want);
    }
}

TEST(QWDialogFactory, ProgressUpdatersNestAndNeverGoBelowNoRun)
{
    QWDialogFactory factory;
    std::unique_ptr<QSProgressUpdaterImp> imp(factory.NewProgressUpdater());
    // The depth is read through the concrete class, so a failed cast must stop the test before the
    // loop uses the pointer.
    auto* updater = dynamic_cast<QWProgressUpdater*>(imp.get());
    ASSERT_NE(updater, nullptr);
    // Two begins reach depth 2 and two ends return to 0. The third end has no begin to match and
    // must leave 0, not -1, so that the last begin gives 1 again.
    const std::pair<char, int> steps[] = {{'b', 1}, {'b', 2}, {'e', 1}, {'e', 0}, {'e', 0}, {'b', 1}};
    for (const auto& [step, depth] : steps) {
        if (step == 'b')
            updater->Begin("Paginating", 0, 100, true);
        else
            updater->End();
        EXPECT_EQ(updater->GetDepth(), depth);
    }
}

TEST(QWDialogFactory, AlertShowsAMessageBoxAndAnswersThePlatformIndependentResult)
{
    QWDialogFactory factory;
    struct Row {
        const char* name;
        int alertType;
        const QSDialogType& type;
        QMessageBox::StandardButton press;
        int want;
        QMessageBox::Icon icon;
    };
    const Row rows[] = {
        {"Yes/No: Yes", kAlertYesNo, QSDialogType::Question, QMessageBox::Yes, kAlertResultYes, QMessageBox::Question},
        {"Yes/No: No", kAlertYesNo, QSDialogType::Warning, QMessageBox::No, kAlertResultNo, QMessageBox::Warning},
        {"OK", kAlertOK, QSDialogType::Stop, QMessageBox::Ok, kAlertResultOK, QMessageBox::Critical},
        {"OK/Cancel: Cancel", kAlertOKCancel, QSDialogType::Information, QMessageBox::Cancel, kAlertResultCancel,
         QMessageBox::Information},
        {"unknown type: OK only", 9, QSDialogType::Information, QMessageBox::Ok, kAlertResultOK,
         QMessageBox::Information},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        OnNextModal([&](QWidget& window) {
            // The cast is unchecked: it relies on an alert with empty labels opening a
            // QMessageBox, while one with labels opens the two-button dialog.
            auto& box = static_cast<QMessageBox&>(window);
            EXPECT_EQ(box.windowTitle(), "Tavrin AV");
            EXPECT_EQ(box.text(), "The file is missing.\nPlease look again.");
            EXPECT_EQ(box.icon(), r.icon);
            QTest::mouseClick(box.button(r.press), Qt::LeftButton);
        });
        EXPECT_EQ(ShowAlert("The file is missing.", "Please look again.", r.alertType, r.type, 0, "", ""), r.want);
    }
}

TEST(QWDialogFactory, AlertWithLabelsShowsTheTwoButtonDialog)
{
    QWDialogFactory factory;
    struct Row {
        const char* name;
        int alertType;
        const char* press;
        int want;
    };
    // The second button answers Cancel even for a Yes/No alert, where a message box would answer
    // No. Escape gives the same result as the second button.
    const Row rows[] = {
        {"Yes/No: first", kAlertYesNo, "&Replace", kAlertResultYes},
        {"Yes/No: second", kAlertYesNo, "Keep Both", kAlertResultCancel},
        {"OK: first", kAlertOK, "&Replace", kAlertResultOK},
        {"OK: second", kAlertOK, "Keep Both", kAlertResultCancel},
        {"OK: Escape", kAlertOK, nullptr, kAlertResultCancel},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        OnNextModal([&](QWidget& window) {
            EXPECT_EQ(window.windowTitle(), "Tavrin AV");
            EXPECT_NE(FindByText<QLabel>(window, "Replace it?  It was changed."), nullptr);
            if (r.press)
                QTest::mouseClick(FindByText<QPushButton>(window, r.press), Qt::LeftButton);
            else
                QTest::keyClick(&window, Qt::Key_Escape);
        });
        EXPECT_EQ(ShowAlert("Replace it?", "It was changed.", r.alertType, QSDialogType::Stop, 0, "&Replace",
                            "Keep Both"),
                  r.want);
    }
}

TEST(QWDialogFactory, TwoButtonDialogSizesItsButtonsByTheirLabels)
{
    QWTwoButtonDialog dialog("text", "&Save Anyway", "No");
    OnNextModal([&](QWidget& window) {
        window.resize(400, 200);
        // Lets the pending layout work of the resize finish before positions are measured.
        QApplication::processEvents();
        auto* first = dialog.GetItem<QPushButton>(mfc::IDOK);
        auto* second = dialog.GetItem<QPushButton>(mfc::IDCANCEL);
        const QFontMetrics metrics(first->font());
        // The ampersand marks the shortcut and takes no width, so the plain label is measured. A
        // label 80 pixels wide would give a button of 96.
        EXPECT_EQ(first->width(), metrics.horizontalAdvance("Save Anyway") + 16);
        EXPECT_EQ(second->width(), metrics.horizontalAdvance("No") + 16);
        EXPECT_EQ(first->height(), 25);
        // QRect's right and bottom lie on the last pixel inside, hence the + 1 to get the edge. If
        // the window is 400 by 200, the second button ends at 388 and 188, and the first ends 8
        // pixels left of where the second begins.
        EXPECT_EQ(second->geometry().right() + 1, window.width() - 12);
        EXPECT_EQ(second->geometry().bottom() + 1, window.height() - 12);
        EXPECT_EQ(second->x() - (first->geometry().right() + 1), 8);
        EXPECT_EQ(first->y(), second->y());
        dialog.EndDialog(mfc::IDCANCEL);
    });
    dialog.DoModal();
}

class NotAbcSpec : public QSInputSpec {
public:
    using QSInputSpec::QSInputSpec;
    // Refuses exactly one text, so one spec serves both the tests that need any other text
    // accepted and the one that needs a refusal.
    bool Validate(const std::string& text) const override { return text != "abc"; }
};

TEST(QWDialogFactory, AskForTextReturnsTheTextOnlyWhenConfirmed)
{
    QWDialogFactory factory;
    const NotAbcSpec anyText;
    struct Row {
        const char* name;
        const char* type;
        bool confirm;
        QSInputDialogResult want;
    };
    // Button 0 means confirmed and 1 means cancelled. Escape must drop what was typed and not
    // return it beside the 1.
    const Row rows[] = {
        {"OK", "Scene 2", true, {0, "Scene 2"}},
        {"Escape after typing", "Scene 2", false, {1, ""}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        OnNextModal([&](QWidget& window) {
            EXPECT_EQ(window.windowTitle(), "Rename");
            auto* edit = window.findChild<QLineEdit*>();
            EXPECT_EQ(edit->text(), "Scene 1");
            edit->clear();
            QTest::keyClicks(edit, r.type);
            if (r.confirm)
                QTest::mouseClick(FindByText<QPushButton>(window, "&Rename"), Qt::LeftButton);
            else
                QTest::keyClick(&window, Qt::Key_Escape);
        });
        const QSInputDialogResult result = factory.AskForText("New name:", "Rename", "Scene 1", "&Rename", anyText);
        EXPECT_EQ(result.button, r.want.button);
        EXPECT_EQ(result.text, r.want.text);
    }
}

TEST(QWDialogFactory, AskForTextHonoursTheSpec)
{
    QWDialogFactory factory;
    const NotAbcSpec digits(QSInputSpec::kNumbersOnly, 3);
    OnNextModal([&](QWidget& window) {
        auto* edit = window.findChild<QLineEdit*>();
        edit->clear();
        QTest::keyClicks(edit, "1x2y345");
        // The letters x and y are refused one by one, 1, 2 and 3 fill the limit of three, and 4
        // and 5 find no room.
        EXPECT_EQ(edit->text(), "123");
        QTest::keyClick(edit, Qt::Key_Return);
    });
    EXPECT_EQ(factory.AskForText("Count:", "Count", "", "", digits).text, "123");

    const NotAbcSpec refusing;
    OnNextModal([&](QWidget& window) {
        auto* edit = window.findChild<QLineEdit*>();
        QTest::keyClicks(edit, "abc");
        QTest::keyClick(edit, Qt::Key_Return);
        // Validation happens on confirming, not while typing. The box keeps both text and focus,
        // so one more key makes abcd, which the spec accepts and the next Return confirms.
        EXPECT_TRUE(window.isVisible()) << "a refused text keeps the question open";
        EXPECT_EQ(window.focusWidget(), edit);
        QTest::keyClick(edit, Qt::Key_D);
        QTest::keyClick(edit, Qt::Key_Return);
    });
    EXPECT_EQ(factory.AskForText("Name:", "Name", "", "", refusing).text, "abcd");
}

TEST(QWDialogFactory, AskThreeButtonsAnswersTheButtonNumber)
{
    QWDialogFactory factory;
    struct Row {
        const char* name;
        const char* caption;
        const char* press;  // null: Escape
        int want;
    };
    const Row rows[] = {
        {"first", "Save", "&Save", 1},
        {"second", "Save", "&Don't Save", 2},
        {"third", "Save", "Cancel", 3},
        {"Escape counts as the second; empty caption", "", nullptr, 2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        OnNextModal([&](QWidget& window) {
            // An empty caption falls back to the program's name.
            EXPECT_EQ(window.windowTitle(), *r.caption ? r.caption : "Tavrin AV");
            EXPECT_NE(FindByText<QLabel>(window, "Save the changes?"), nullptr);
            if (r.press)
                QTest::mouseClick(FindByText<QPushButton>(window, r.press), Qt::LeftButton);
            else
                QTest::keyClick(&window, Qt::Key_Escape);
        });
        // The answer is the label's place in this call, counted from 1, whatever the label says.
        EXPECT_EQ(factory.AskThreeButtons(r.caption, "Save the changes?", "&Save", "&Don't Save", "Cancel"), r.want);
    }
}

} // namespace
