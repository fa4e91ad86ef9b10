// Tests of the small AV dialogs: Change Case, the RTF export options and the teleprompter options.
#include "AVDialogTestSupport.h"
#include "ContextHelp.h"
#include "MfcConstants.h"
#include "ModalDriver.h"
#include "PlatformTestEnvironment.h"
#include "QSAVAppPrefs.h"
#include "QSAVBodyTextFieldRules.h"
#include "QSAVConstants.h"
#include "QWAVChangeCaseDialog.h"
#include "QWAVRTFExportOptionsDialog.h"
#include "QWAVTeleprompterExportDlog.h"
#include "QWPlatformServices.h"

#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>

using namespace avdialogtest;

TEST(ChangeCaseDialog, DoubleClickOnAChoiceIsOK)
{
    const struct {
        int id;
        int choice;
    } rows[] = {{QWAVChangeCaseDialog::kLowercase, 1}, {QWAVChangeCaseDialog::kToggleCase, 4}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.id);
        // A new dialog for each row, so that the check for the initial choice holds in both
        // rounds.
        QWAVChangeCaseDialog dialog;
        testsupport::OnNextModal([&](QWidget&) {
            EXPECT_TRUE(dialog.GetItem<QRadioButton>(QWAVChangeCaseDialog::kSentenceCase)->isChecked());
            // The first click of a double click chooses the radio.
            dialog.GetItem<QRadioButton>(r.id)->click();
            QTest::mouseDClick(dialog.GetDlgItem(r.id), Qt::LeftButton);
            QTest::mouseRelease(dialog.GetDlgItem(r.id), Qt::LeftButton);
        });
        // No button is pressed in the handler, so IDOK can only come from the double click.
        EXPECT_EQ(dialog.DoModal(), mfc::IDOK);
        EXPECT_EQ(dialog.GetChoice(), r.choice);
    }
    testsupport::OnNextModal([](QWidget& window) {
        testsupport::FindByText<QRadioButton>(window, "&UPPERCASE")->click();
        testsupport::FindByText<QPushButton>(window, "Cancel")->click();
    });
    // A choice was made before Cancel, yet the result is -1 and not the number of that choice.
    EXPECT_EQ(RunChangeCaseDialog(), -1);
}

TEST(ChangeCaseDialog, F1OnAChoiceShowsItsTopic)
{
    std::vector<std::string> shown;
    // The popup is replaced by a function that collects the texts, so the test can read what would
    // have been shown.
    mfc::SetHelpPopup([&](const std::string& text, int, int) { shown.push_back(text); });
    mfc::SetHelpText(0x807A004D, "Title case help");
    QWAVChangeCaseDialog dialog;
    // The request goes straight to the dialog object, which is never run modally here.
    dialog.SendHelpRequest({mfc::HelpKind::HelpKey, QWAVChangeCaseDialog::kTitleCase, 0, 0});
    // The collecting function refers to the local vector, so it must be taken out before the test
    // returns.
    mfc::SetHelpPopup(nullptr);
    EXPECT_EQ(shown, std::vector<std::string>{"Title case help"});
}

using ExportOptions = AVDialogWithServicesTest;

TEST_F(ExportOptions, RTFOptionsAreStoredOnOKAndCancelStopsTheExport)
{
    QSAVAppPrefs prefs(false);
    // Both options have to start switched on, or the changes checked below would prove nothing.
    ASSERT_TRUE(prefs.GetRTFExportCharacterAboveDialogue());
    ASSERT_TRUE(prefs.GetRTFExportDetailedHeader());
    // Cancel must come first: it leaves the header option on, so the OK round again finds the box
    // checked. In the other order the second round would find it already cleared.
    const struct {
        const char* button;
        bool exported;
        bool header;
    } rows[] = {{"Cancel", false, true}, {"OK", true, false}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.button);
        testsupport::OnNextModal([&](QWidget& window) {
            auto* header = testsupport::FindByText<QCheckBox>(window, "&Export Detailed Header");
            EXPECT_TRUE(header->isChecked());
            header->setChecked(false);
            testsupport::FindByText<QPushButton>(window, r.button)->click();
        });
        EXPECT_EQ(RunRTFExportOptionsDialog(prefs), r.exported);
        EXPECT_EQ(prefs.GetRTFExportDetailedHeader(), r.header);
        // A second preferences object reads the value back, which shows that it reached the store
        // and not just the object passed to the dialog.
        EXPECT_EQ(QSAVAppPrefs(true).GetRTFExportDetailedHeader(), r.header) << "stored at once";
        EXPECT_TRUE(prefs.GetRTFExportCharacterAboveDialogue());
    }
}

TEST_F(ExportOptions, TeleprompterLineBreaksAndWhatCanBeExported)
{
    using T = QWAVTeleprompterExportDlog;
    // Kinds 2 and 1 come back as given. Kind 0 leaves the Windows radio unchecked and comes back
    // as 1.
    const struct {
        std::int32_t kind;
        bool windows;
        std::int32_t readBack;
    } kinds[] = {{2, true, 2}, {1, false, 1}, {0, false, 1}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        // The second argument is the initial state of the parentheticals box. It is false here so
        // that checking the box in the handler shows up in the result.
        T dialog(true, false, true, k.kind, TwoColumn().GetFieldRulesMgr());
        testsupport::OnNextModal([&](QWidget&) {
            EXPECT_EQ(dialog.GetItem<QRadioButton>(T::kWindows)->isChecked(), k.windows);
            EXPECT_FALSE(dialog.GetItem<QCheckBox>(T::kParentheticals)->isChecked());
            EXPECT_TRUE(dialog.GetDlgItem(mfc::IDOK)->isEnabled());
            dialog.GetItem<QCheckBox>(T::kParentheticals)->setChecked(true);
            dialog.GetItem<QPushButton>(mfc::IDOK)->click();
        });
        ASSERT_EQ(dialog.DoModal(), mfc::IDOK);
        EXPECT_EQ(dialog.GetLineBreakKind(), k.readBack);
        EXPECT_TRUE(dialog.GetIncludeParentheticals());
        EXPECT_TRUE(dialog.GetLineFeedsAfterDialogues());
    }

    QSAVFieldRulesMgr& rules = TwoColumn().GetFieldRulesMgr();
    // Hides all three elements in the document's own rules, before the dialog below is built from
    // them. The cast to a reference throws if an element has rules of another type, so a wrong
    // setup cannot pass unnoticed.
    for (const char* element : {"C", "D", "P"})
        dynamic_cast<QSAVBodyTextFieldRules&>(*rules.FindRulesForElement(element)).SetHidden(true);
    T dialog(true, true, true, 2, rules);
    testsupport::OnNextModal([&](QWidget&) {
        // With nothing left to export, each option and OK are disabled although the options were
        // passed as true. The casts give the list a single element type, which the loop needs.
        for (int id : {int(T::kCharacters), int(T::kParentheticals), int(T::kLineFeedsAfterDialogues), mfc::IDOK,
                       int(T::kWindows), int(T::kMacintosh)})
            EXPECT_FALSE(dialog.GetDlgItem(id)->isEnabled()) << id;
        EXPECT_TRUE(dialog.GetDlgItem(mfc::IDCANCEL)->isEnabled());
        dialog.GetItem<QPushButton>(mfc::IDCANCEL)->click();
    });
    EXPECT_EQ(dialog.DoModal(), mfc::IDCANCEL);
}
