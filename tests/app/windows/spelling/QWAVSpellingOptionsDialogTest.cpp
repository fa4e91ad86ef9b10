// Tests of the Spelling Options dialog: the options and the language to and from the engine.
#include "MfcConstants.h"
#include "ModalDriver.h"
#include "QWAVSpellingOptionsDialog.h"
#include "SpellingDialogTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

using namespace spellingdialogtest;
using D = QWAVSpellingOptionsDialog;

namespace {

// Runs the Spelling Options dialog modally and compares its boxes and language list with the
// engine's settings before and after. RunOptions arms a handler, opens the dialog, and hands back
// what it showed as a Shown, with the modal result in an out parameter. The tests set up the
// engine first, then read it again to see what OK stored or Cancel left alone.
struct Shown {
    bool capitalization = false;
    bool repeated = false;
    bool automatic = false;
    QStringList languages;
    QString language;
};

// Runs the dialog: records what it shows, lets the test change it, then presses the button.
Shown RunOptions(const std::function<void(QWidget&)>& change, const QString& button, int& result)
{
    Shown shown;
    // Armed before DoModal, which blocks until the handler's button click ends the dialog; the
    // locals captured by reference are therefore still alive when it runs.
    testsupport::OnNextModal([&](QWidget& window) {
        shown.capitalization = testsupport::FindByText<QCheckBox>(window, "&Check capitalization")->isChecked();
        shown.repeated = testsupport::FindByText<QCheckBox>(window, "Check &repeated words")->isChecked();
        shown.automatic = testsupport::FindByText<QCheckBox>(window, "A&utomatic spell checking")->isChecked();
        auto* language = window.findChild<QComboBox*>();
        for (int i = 0; i < language->count(); ++i)
            shown.languages << language->itemText(i);
        // Everything is recorded before change runs, so Shown holds the state the dialog opened
        // with, not the edited one.
        shown.language = language->currentText();
        change(window);
        testsupport::FindByText<QPushButton>(window, button)->click();
    });
    D dialog;
    result = dialog.DoModal();
    return shown;
}

void Toggle(QWidget& window, const char* text) { testsupport::FindByText<QCheckBox>(window, text)->toggle(); }

// An index of -1 leaves the combo box with no language chosen.
void ChooseLanguage(QWidget& window, int index) { window.findChild<QComboBox*>()->setCurrentIndex(index); }

} // namespace

TEST_F(InstalledSpellingTest, OptionsShowTheEngineAndOKStoresThem)
{
    // One option is turned off beforehand, so the boxes cannot match by all being checked. The
    // toggles then take capitalization from off to on and automatic checking from on to off, while
    // repeated words stays on untouched.
    Engine().SetCheckCapitalization(false);
    // The ignored word serves as a marker: it is reported as misspelled again only once the engine
    // has been reopened.
    ASSERT_TRUE(Engine().IgnoreWord("recieve"));
    int result = 0;
    const Shown shown = RunOptions(
        [](QWidget& window) {
            Toggle(window, "&Check capitalization");
            Toggle(window, "A&utomatic spell checking");
        },
        "OK", result);
    EXPECT_EQ(result, mfc::IDOK);
    EXPECT_FALSE(shown.capitalization);
    EXPECT_TRUE(shown.repeated);
    EXPECT_TRUE(shown.automatic);
    EXPECT_TRUE(shown.languages.contains(QString::fromLatin1(kDefaultLanguage)));
    EXPECT_EQ(shown.language, QString::fromLatin1(kDefaultLanguage));

    EXPECT_TRUE(Engine().IsCheckCapitalizationOn());
    EXPECT_TRUE(Engine().IsCheckRepeatedWordsOn());
    EXPECT_FALSE(Engine().IsAutomaticSpellCheckingOn());
    EXPECT_EQ(Engine().GetSpellingLanguage(), kDefaultLanguage);
    // The unchanged language still reopened the engine: Skip All's words are forgotten.
    EXPECT_EQ(Engine().CheckWord("recieve", kMid), kSpellMisspelled);

    // A second run shows that a new dialog reads the stored values back from the engine; Cancel
    // keeps this look from changing them.
    const Shown again = RunOptions([](QWidget&) {}, "Cancel", result);
    EXPECT_TRUE(again.capitalization);
    EXPECT_FALSE(again.automatic);
}

TEST_F(InstalledSpellingTest, OptionsCancelChangesNothing)
{
    ASSERT_TRUE(Engine().IgnoreWord("recieve"));
    int result = 0;
    RunOptions(
        [](QWidget& window) {
            // Both an option and the language are changed, so Cancel has something of each kind to
            // discard.
            Toggle(window, "Check &repeated words");
            ChooseLanguage(window, -1);
        },
        "Cancel", result);
    EXPECT_EQ(result, mfc::IDCANCEL);
    EXPECT_TRUE(Engine().IsCheckRepeatedWordsOn());
    // The word is still ignored, so Cancel did not reopen the engine either.
    EXPECT_NE(Engine().CheckWord("recieve", kMid), kSpellMisspelled) << "still ignored";
}

// With no language chosen the engine keeps its language (and stays usable)
// while the options are still stored.
TEST_F(InstalledSpellingTest, OptionsWithoutALanguageKeepTheCurrentOne)
{
    int result = 0;
    RunOptions(
        [](QWidget& window) {
            // Clearing the language and toggling an option in the same run shows that the missing
            // language does not stop the option from being stored.
            ChooseLanguage(window, -1);
            Toggle(window, "Check &repeated words");
        },
        "OK", result);
    EXPECT_EQ(result, mfc::IDOK);
    EXPECT_FALSE(Engine().IsCheckRepeatedWordsOn());
    EXPECT_EQ(Engine().GetSpellingLanguage(), kDefaultLanguage);
    EXPECT_TRUE(Engine().IsSpellingAvailable());
}

// The fixture's two languages: the list is sorted and OK switches the dictionary.
TEST_F(SpellingTest, OptionsSwitchTheSpellingLanguage)
{
    ASSERT_TRUE(Engine().IsSpellingAvailable());
    int result = 0;
    // Index 1 is the second language only because the list is sorted with the default one first,
    // which the next check confirms.
    const Shown shown = RunOptions([](QWidget& window) { ChooseLanguage(window, 1); }, "OK", result);
    EXPECT_EQ(shown.languages, (QStringList{kDefaultLanguage, kSecondLanguage}));
    EXPECT_EQ(Engine().GetSpellingLanguage(), kSecondLanguage);
    // The name alone could change without a working dictionary, so the engine must also still be
    // able to check words.
    EXPECT_TRUE(Engine().IsSpellingAvailable());
}
