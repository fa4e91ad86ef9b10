// Every dialog of the started program, opened as the writer opens it: each control's mnemonic is its own, and Alt with a letter that is no mnemonic types nothing into a text box.
#include "CTavrinAVApp.h"
#include "CTavrinAVView.h"
#include "DialogFactoryDouble.h"
#include "MnemonicLabels.h"
#include "ModalDriver.h"
#include "PlatformTestEnvironment.h"
#include "QSAVAppPrefs.h"
#include "QWAVDocument.h"
#include "QWAVFindReplaceDialog.h"
#include "QWAVMainFrame.h"
#include "QWAVReformatDialog.h"
#include "QWAVShortcutsWindow.h"
#include "QWAVSpellCheckDialog.h"
#include "QWAVWindow.h"
#include "QSInputSpec.h"
#include "QSProxSpellCheckEngine.h"
#include "QWDialogFactory.h"
#include "StartedProgramTest.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// The mnemonics the window shows now, each with the texts that carry it: its
// buttons, check and radio boxes, labels that focus a control, group boxes
// and tabs. Controls on a page not shown do not count, as they do not answer.
std::map<QChar, std::vector<std::string>> ShownMnemonics(QWidget& window)
{
    std::map<QChar, std::vector<std::string>> found;
    const auto add = [&found](const QString& text) {
        if (const QChar letter = testsupport::MnemonicOf(text); !letter.isNull())
            found[letter].push_back(text.toStdString());
    };
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&window))
            continue;
        if (const auto* button = qobject_cast<QAbstractButton*>(widget))
            add(button->text());
        else if (const auto* label = qobject_cast<QLabel*>(widget); label && label->buddy())
            add(label->text());
        else if (const auto* group = qobject_cast<QGroupBox*>(widget))
            add(group->title());
        else if (const auto* tabs = qobject_cast<QTabBar*>(widget)) {
            for (int i = 0; i < tabs->count(); ++i)
                add(tabs->tabText(i));
        }
    }
    return found;
}

// The text boxes the writer can type into now.
std::vector<QWidget*> ShownTextBoxes(QWidget& window)
{
    std::vector<QWidget*> boxes;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&window) || !widget->isEnabled())
            continue;
        const auto* line = qobject_cast<QLineEdit*>(widget);
        const auto* text = qobject_cast<QTextEdit*>(widget);
        const auto* plain = qobject_cast<QPlainTextEdit*>(widget);
        if ((line && !line->isReadOnly()) || (text && !text->isReadOnly()) || (plain && !plain->isReadOnly()))
            boxes.push_back(widget);
    }
    return boxes;
}

QString TextOf(const QWidget& box)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(&box))
        return line->text();
    if (const auto* text = qobject_cast<const QTextEdit*>(&box))
        return text->toPlainText();
    return static_cast<const QPlainTextEdit&>(box).toPlainText();
}

// The checks on the page the window shows now.
void CheckShownPage(QWidget& window)
{
    const std::map<QChar, std::vector<std::string>> mnemonics = ShownMnemonics(window);
    for (const auto& [letter, texts] : mnemonics) {
        if (texts.size() > 1) {
            std::string all;
            for (const std::string& text : texts)
                all += " \"" + text + "\"";
            ADD_FAILURE() << "Alt+" << QString(letter).toStdString() << " is shared by" << all;
        }
    }
    EXPECT_EQ(testsupport::LabelsShowingAmpersands(window), std::vector<std::string>{});
    for (QWidget* box : ShownTextBoxes(window)) {
        SCOPED_TRACE(box->objectName().toStdString() + " " + box->metaObject()->className());
        box->setFocus();
        const QString before = TextOf(*box);
        for (char letter = 'a'; letter <= 'z'; ++letter) {
            if (mnemonics.count(QChar(letter)))
                continue;
            QTest::keyClick(box, letter, Qt::AltModifier);
        }
        EXPECT_EQ(TextOf(*box).toStdString(), before.toStdString()) << "Alt with a letter typed it";
    }
}

// Every page of the window's tabs in turn (a property sheet), or the window as it is.
void CheckWindow(QWidget& window)
{
    SCOPED_TRACE(window.windowTitle().toStdString());
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    const QList<QTabWidget*> tabs = window.findChildren<QTabWidget*>();
    if (tabs.isEmpty()) {
        CheckShownPage(window);
        return;
    }
    for (QTabWidget* sheet : tabs) {
        for (int page = 0; page < sheet->count(); ++page) {
            SCOPED_TRACE(sheet->tabText(page).toStdString());
            sheet->setCurrentIndex(page);
            CheckShownPage(window);
        }
    }
}

class DialogMnemonicsTest : public StartedProgramTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        StartedProgramTest::SetUp();
        Frame().show();
        Frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
        // A word at the caret for the thesaurus, and a misspelt one before it,
        // which keeps the Spelling dialog open (a check that finds nothing
        // closes it); the Spelling dialog needs the program's spelling folder.
        QTest::keyClicks(Frame().GetActiveAVView()->GetHost(), "zorblat INT. PARK");
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(TestFolders().commonData + "Tavrin/Spelling and Thesaurus/1")));
        spelling = std::make_unique<QSProxSpellCheckEngine>();
        spelling->Open();
        ASSERT_TRUE(spelling->IsSpellingAvailable()) << "hunspell-en-us is needed";
    }
    void TearDown() override
    {
        // Before the services it leans on.
        spelling.reset();
        StartedProgramTest::TearDown();
    }

    QWAVDocument& Document() const { return dynamic_cast<QWAVDocument&>(*Frame().GetActiveDocument()); }
    std::string PathOf(const char* name) const { return (folder.path() + "/" + name).toStdString(); }

    // The modal dialog the action opens (or the window of that title, which
    // runs a loop of its own beside the toolbars), checked and closed.
    static void CheckModal(const std::function<void()>& open, const char* title = nullptr)
    {
        bool shown = false;
        const auto check = [&shown](QWidget& dialog) {
            shown = true;
            CheckWindow(dialog);
            if (auto* box = qobject_cast<QDialog*>(&dialog))
                box->reject();
            else
                dialog.close();
        };
        if (title) {
            testsupport::detail::WhenShown(
                [title]() -> QWidget* {
                    for (QWidget* window : QApplication::topLevelWidgets()) {
                        if (window->isVisible() && window->windowTitle() == QLatin1String(title))
                            return window;
                    }
                    return nullptr;
                },
                check, [] {}, 5000);
        } else {
            testsupport::OnNextModal(check);
        }
        open();
        EXPECT_TRUE(shown) << "no dialog";
    }
    std::function<void()> Command(int id) const
    {
        return [this, id] { ASSERT_TRUE(Frame().GetRouter().Execute(id)); };
    }

    QTemporaryDir folder;
    std::unique_ptr<QSProxSpellCheckEngine> spelling;
};

TEST_F(DialogMnemonicsTest, EveryModalDialogHasItsOwnMnemonicsAndAltTypesNothing)
{
    const std::string wideRtf = PathOf("Wide.rtf");
    {
        QFile file(QString::fromStdString(wideRtf));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{\\rtf1\\ansi\\trowd\\pard\\intbl a\\cell\\pard\\intbl b\\cell\\pard\\intbl c\\cell"
                   "\\pard\\intbl d\\cell\\pard\\intbl e\\cell\\row}");
    }
    // The program's own message boxes and small dialogs, not the recording double.
    const auto realDialogs = [this](const std::function<void(QWDialogFactory&)>& ask) {
        return [this, ask] {
            dialogs.reset();
            QWDialogFactory factory;
            ask(factory);
        };
    };
    const struct {
        const char* name;
        std::function<void()> open;
        const char* title = nullptr;
    } rows[] = {
        {"File > Save As", Command(QWAVDocument::kSaveAsCommand)},
        {"Format > Font", Command(57696)},
        {"Format > Change Case", Command(CTavrinAVView::kChangeCase)},
        {"Format > Elements", Command(34817)},
        {"Format > Layout", Command(CTavrinAVView::kLayout)},
        {"Tools > Thesaurus", Command(42838)},
        {"Tools > Customize", Command(50003), "Customize"},
        {"Help > About", Command(CTavrinAVApp::kAbout)},
        {"Help > Customer Support", Command(CTavrinAVApp::kCustomerSupport)},
        {"Save As RTF: its options", [this] { Document().SaveAsKindWithOptions(QWAVSaveKind::Rtf, PathOf("x.rtf")); }},
        {"Save As teleprompter text: its options",
         [this] { Document().SaveAsKindWithOptions(QWAVSaveKind::Teleprompter, PathOf("x.txt")); }},
        {"the RTF import's columns", [this, &wideRtf] { app->OpenDocumentFile(wideRtf); }},
        {"a question with Yes, No and Cancel",
         realDialogs([](QWDialogFactory& f) { f.Alert("Save changes?", "", kAlertYesNoCancel, QSDialogType::Warning, "", ""); })},
        {"a text asked for",
         realDialogs([](QWDialogFactory& f) { f.AskForText("Name:", "Rename", "", "OK", QSInputSpec()); })},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        CheckModal(r.open, r.title);
    }
}

TEST_F(DialogMnemonicsTest, EveryModelessDialogHasItsOwnMnemonicsAndAltTypesNothing)
{
    const auto windowOf = [this](int command, const std::function<QWidget*()>& window) {
        return [this, command, window]() -> QWidget* {
            EXPECT_TRUE(Frame().GetRouter().Execute(command));
            return window();
        };
    };
    const struct {
        const char* name;
        std::function<QWidget*()> open;
    } rows[] = {
        {"Edit > Find and Replace", windowOf(57636, [this] { return Frame().GetFindReplaceDialog()->GetWindow(); })},
        {"Format > Reformat", windowOf(34827, [this] { return Frame().GetReformatDialog()->GetWindow(); })},
        {"Tools > Spelling", windowOf(34785, [this] { return Frame().GetSpellingDialog()->GetWindow(); })},
        // Shown at the first start; the command would hide it.
        {"View > Keyboard Shortcuts", [this]() -> QWidget* { return Frame().GetShortcutsWindow(); }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        QWidget* window = r.open();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->isVisible());
        CheckWindow(*window);
        window->hide();
    }
    // The dialogs the Spelling dialog opens.
    for (const int button : {QWAVSpellCheckDialog::kOptions, QWAVSpellCheckDialog::kUserDictionary}) {
        SCOPED_TRACE(button);
        ASSERT_TRUE(Frame().GetRouter().Execute(34785));
        QWAVSpellCheckDialog* spelling = Frame().GetSpellingDialog();
        CheckModal([spelling, button] { spelling->GetItem<QPushButton>(button)->click(); });
        spelling->GetWindow()->hide();
    }
}

} // namespace
