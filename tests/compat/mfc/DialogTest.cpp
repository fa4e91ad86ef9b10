// The dialog base driven through its window: data exchange, Enter and Escape, refused values, notifications.
#include "CommandFailure.h"
#include "DataExchange.h"
#include "Dialog.h"
#include "MfcConstants.h"
#include "ModalDriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using testsupport::OnNextModal;

namespace {

// The radio buttons have neighbouring ids, but the group is given to the exchange as an explicit
// list, whose order sets the index.
enum : int { kName = 100, kFlag = 101, kRadioA = 102, kRadioB = 103, kRadioC = 104, kList = 105, kCombo = 106, kExtra = 107 };

// A dialog with one control of each kind the application uses.
class SampleDialog : public mfc::Dialog {
public:
    // The start values differ from what fresh controls would show, so a load that did nothing
    // would be noticed.
    std::string name = "first";
    int flag = mfc::kIndeterminate;
    // Counts from zero within the group, so 1 means button B and 2 means button C.
    int radio = 1;
    std::string listChoice = "beta";
    int comboIndex = 2;
    // Makes saving refuse an empty name, for the test of a dialog that has to stay open.
    bool refuseEmptyName = false;
    int extraDoubleClicks = 0;
    // Set by OnDestroy, so a test can see that the hook ran even after the window is gone.
    bool destroyed = false;
    bool endAtInit = false;

protected:
    void BuildWindow(QDialog& window) override
    {
        // The controls are children of the window and are deleted with it, so nothing here keeps
        // them.
        auto* layout = new QVBoxLayout(&window);
        // Both steps are needed for each control: the layout makes it visible, and AddControl lets
        // data exchange, notifications and GetDlgItem find it by id.
        auto add = [&](int id, QWidget* control) {
            layout->addWidget(control);
            AddControl(id, control);
        };
        add(kName, new QLineEdit(&window));
        add(kFlag, new QCheckBox("&Flag", &window));
        add(kRadioA, new QRadioButton("A", &window));
        add(kRadioB, new QRadioButton("B", &window));
        add(kRadioC, new QRadioButton("C", &window));
        auto* list = new QListWidget(&window);
        list->addItems({"alpha", "beta", "gamma"});
        add(kList, list);
        auto* combo = new QComboBox(&window);
        combo->addItems({"one", "two", "three"});
        add(kCombo, combo);
        add(kExtra, new QPushButton("Extra", &window));
        add(mfc::IDOK, new QPushButton("OK", &window));
        add(mfc::IDCANCEL, new QPushButton("Cancel", &window));
        MapNotify(kExtra, mfc::Notify::DoubleClicked, [this] { ++extraDoubleClicks; });
        // A handler that throws on purpose, to see that the failure is reported and does not leave
        // through the button's signal.
        MapNotify(kExtra, mfc::Notify::Clicked, [] { throw std::runtime_error("Corrupted file"); });
    }

    bool OnInitDialog() override
    {
        // The base class does its own initialisation first, so a dialog ended here is ended after
        // that work and not in place of it.
        Dialog::OnInitDialog();
        if (endAtInit)
            EndDialog(42);
        return true;
    }

    // One function serves both directions: the same calls fill the controls from the members and,
    // when saving, the members from the controls.
    void DoDataExchange(mfc::DataExchange& dx) override
    {
        mfc::DDX_Text(dx, kName, name);
        // The test comes after DDX_Text because only then does name hold what was typed. It
        // applies to saving alone, since an empty name is fine while loading.
        if (dx.IsSaving() && refuseEmptyName && name.empty())
            dx.Fail(kName);
        mfc::DDX_Check(dx, kFlag, flag);
        mfc::DDX_Radio(dx, {kRadioA, kRadioB, kRadioC}, radio);
        mfc::DDX_LBString(dx, kList, listChoice);
        mfc::DDX_CBIndex(dx, kCombo, comboIndex);
    }

    void OnDestroy() override { destroyed = true; }
};

TEST(Dialog, LoadsMembersIntoControlsAndStoresThemBackOnOK)
{
    SampleDialog dialog;
    // Registered ahead of DoModal, which blocks; the steps run inside its loop and work on the
    // live controls.
    OnNextModal([&](QWidget&) {
        EXPECT_EQ(dialog.GetDlgItemText(kName), "first");
        EXPECT_EQ(dialog.GetItem<QCheckBox>(kFlag)->checkState(), Qt::PartiallyChecked);
        EXPECT_TRUE(dialog.GetItem<QRadioButton>(kRadioB)->isChecked());
        EXPECT_EQ(dialog.GetDlgItemText(kList), "beta");
        EXPECT_EQ(dialog.GetItem<QComboBox>(kCombo)->currentIndex(), 2);

        auto* edit = dialog.GetItem<QLineEdit>(kName);
        edit->clear();
        QTest::keyClicks(edit, "caf");
        // The accented letter is put in as text, because keyClicks imitates plain key strokes.
        edit->insert(QString::fromUtf8("\xc3\xa9"));
        dialog.GetItem<QCheckBox>(kFlag)->setCheckState(Qt::Checked);
        auto* radio = dialog.GetItem<QRadioButton>(kRadioC);
        // A radio button reacts on its mark and label, not across the whole width the layout gives
        // it, so the click goes six pixels from the left edge and not to the centre.
        QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
        dialog.GetItem<QListWidget>(kList)->setCurrentRow(0);
        dialog.GetItem<QComboBox>(kCombo)->setCurrentIndex(0);
        QTest::mouseClick(dialog.GetItem<QPushButton>(mfc::IDOK), Qt::LeftButton);
    });
    EXPECT_EQ(dialog.DoModal(), mfc::IDOK);
    // The letter went into the edit as Unicode and comes back as the one byte E9.
    EXPECT_EQ(dialog.name, "caf\xe9");  // Windows-1252 inside the system
    EXPECT_EQ(dialog.flag, mfc::kChecked);
    EXPECT_EQ(dialog.radio, 2);
    EXPECT_EQ(dialog.listChoice, "alpha");
    EXPECT_EQ(dialog.comboIndex, 0);
    EXPECT_TRUE(dialog.destroyed);
    // The window is gone when DoModal returns, so the results have to be read from the members and
    // not from the controls.
    EXPECT_FALSE(dialog.HasWindow());
}

TEST(Dialog, KeysAndCloseBoxEndTheDialogAsOnWindows)
{
    struct Row {
        const char* name;
        // Each row's steps get the dialog and its window; they must end the dialog, or DoModal
        // would not return.
        std::function<void(SampleDialog&, QWidget&)> act;
        int want;
        const char* wantName;
    };
    const Row rows[] = {
        {"Escape cancels and stores nothing",
         [](SampleDialog& d, QWidget& w) {
             // The typed letter separates the outcomes: "firstx" if the edit was stored, "first"
             // if it was dropped.
             QTest::keyClicks(d.GetItem<QLineEdit>(kName), "x");
             QTest::keyClick(&w, Qt::Key_Escape);
         },
         mfc::IDCANCEL, "first"},
        {"Enter in an edit presses OK",
         [](SampleDialog& d, QWidget&) {
             QTest::keyClicks(d.GetItem<QLineEdit>(kName), "x");
             QTest::keyClick(d.GetItem<QLineEdit>(kName), Qt::Key_Return);
         },
         mfc::IDOK, "firstx"},
        {"the close box cancels", [](SampleDialog&, QWidget& w) { w.close(); }, mfc::IDCANCEL, "first"},
        {"Enter on a focused push button presses it",
         [](SampleDialog& d, QWidget&) {
             auto* cancel = d.GetItem<QPushButton>(mfc::IDCANCEL);
             // With the focus on Cancel, Enter has to press that button and not OK, which is why
             // the row expects IDCANCEL.
             cancel->setFocus();
             QTest::keyClick(cancel, Qt::Key_Return);
         },
         mfc::IDCANCEL, "first"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        SampleDialog dialog;
        OnNextModal([&](QWidget& w) { r.act(dialog, w); });
        EXPECT_EQ(dialog.DoModal(), r.want);
        EXPECT_EQ(dialog.name, r.wantName);
    }
}

TEST(Dialog, RefusedValueKeepsTheDialogOpenWithTheFocusOnTheControl)
{
    SampleDialog dialog;
    dialog.refuseEmptyName = true;
    OnNextModal([&](QWidget& window) {
        auto* edit = dialog.GetItem<QLineEdit>(kName);
        edit->clear();
        // The focus is moved away from the edit first; otherwise finding it there after the
        // refusal would prove nothing.
        dialog.GetItem<QPushButton>(mfc::IDCANCEL)->setFocus();
        // The first OK fails in the data exchange, so control comes back here with the window
        // still open. The second one, after "ok" has been typed, ends the dialog.
        dialog.SendCommand(mfc::IDOK);
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.focusWidget(), edit);
        QTest::keyClicks(edit, "ok");
        dialog.SendCommand(mfc::IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), mfc::IDOK);
    EXPECT_EQ(dialog.name, "ok");
}

TEST(Dialog, MappedNotificationsRunTheirHandlers)
{
    SampleDialog dialog;
    OnNextModal([&](QWidget&) {
        QTest::mouseDClick(dialog.GetItem<QPushButton>(kExtra), Qt::LeftButton);
        // The code 7 belongs to no button, so DoModal returning 7 shows that the dialog ended here
        // and was not closed by the click.
        dialog.EndDialog(7);
    });
    EXPECT_EQ(dialog.DoModal(), 7);
    EXPECT_EQ(dialog.extraDoubleClicks, 1);
}

TEST(Dialog, AButtonWhoseCommandFailsIsReportedAndTheDialogStaysOpen)
{
    std::vector<std::string> reported;
    // The reporter refers to a local list, so it is cleared again as soon as the dialog has
    // returned.
    mfc::SetCommandFailureReporter([&](const std::string& message) { reported.push_back(message); });
    SampleDialog dialog;
    bool stillOpen = false;
    OnNextModal([&](QWidget& window) {
        QTest::mouseClick(dialog.GetItem<QPushButton>(kExtra), Qt::LeftButton);
        // Read right after the click and checked later, because by then EndDialog has closed the
        // window in any case.
        stillOpen = window.isVisible();
        dialog.EndDialog(7);
    });
    EXPECT_EQ(dialog.DoModal(), 7);
    mfc::SetCommandFailureReporter({});
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(reported, std::vector<std::string>{"Corrupted file"});
}

TEST(Dialog, EndingDuringInitialisationNeverShowsTheWindow)
{
    SampleDialog dialog;
    // No steps are registered for a modal window, as none may appear. A dialog shown in spite of
    // EndDialog would keep DoModal waiting.
    dialog.endAtInit = true;
    EXPECT_EQ(dialog.DoModal(), 42);
    EXPECT_TRUE(dialog.destroyed);
}

TEST(Dialog, ModelessDialogHidesOnEndAndGoesOnDestroy)
{
    SampleDialog dialog;
    // Create returns at once and leaves the window open, so this test needs no modal steps.
    ASSERT_TRUE(dialog.Create());
    ASSERT_TRUE(dialog.HasWindow());
    EXPECT_TRUE(dialog.GetWindow()->isVisible());
    // Cancel on a modeless dialog keeps the end code and hides the window but does not delete it.
    // The object can still be asked for its window, and DestroyWindow remains a step of its own.
    dialog.SendCommand(mfc::IDCANCEL);
    EXPECT_EQ(dialog.GetEndCode(), mfc::IDCANCEL);
    EXPECT_FALSE(dialog.GetWindow()->isVisible());
    dialog.DestroyWindow();
    EXPECT_TRUE(dialog.destroyed);
    EXPECT_FALSE(dialog.HasWindow());
}

TEST(Dialog, WindowDestroyedWithItsOwnerIsForgotten)
{
    // The owner is on the heap so that it can be deleted while the dialog object is still alive.
    auto* owner = new QWidget;
    SampleDialog dialog;
    ASSERT_TRUE(dialog.Create(owner));
    delete owner;
    // Qt deletes the dialog's window along with its owner. The dialog has to notice, or HasWindow
    // and GetDlgItem would work with pointers to deleted widgets.
    EXPECT_FALSE(dialog.HasWindow());
    EXPECT_EQ(dialog.GetDlgItem(kName), nullptr);
}

} // namespace
