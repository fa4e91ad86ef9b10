// The Find and Replace dialog of the started program on its script: what a search text the script cannot hold finds, and what a replacement puts into a Parenthetical.
#include "CTavrinAVView.h"
#include "FileBytes.h"
#include "PathText.h"
#include "QSAVDocument.h"
#include "QSAVDocumentContainer.h"
#include "QSAVField.h"
#include "QSAVPasteOutcome.h"
#include "QSAVTextField.h"
#include "QSAVWindow.h"
#include "QWAVDocument.h"
#include "QWAVFindReplaceDialog.h"
#include "QWAVMainFrame.h"
#include "StartedProgramTest.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int kFindAndReplace = 57636;
constexpr int kPaste = 57637;
constexpr int kSelectAll = 57642;
constexpr int kInsertParenthetical = 160;

using D = QWAVFindReplaceDialog;

class FindReplaceOnTheScript : public StartedProgramTest {
protected:
    void SetUp() override
    {
        StartedProgramTest::SetUp();
        Frame().show();
    }

    mfc::CommandRouter& Router() const { return Frame().GetRouter(); }
    QWAVWindow& Host() const { return *Frame().GetActiveAVView()->GetHost(); }
    QSAVDocument& Document() const { return *Window().GetDocument(); }
    std::vector<std::string> Paragraphs() const { return BodyParagraphs(Document()); }

    // Fills the dialog as the writer types and presses the button.
    void Press(const QString& find, const QString& replace, int button) const
    {
        ASSERT_TRUE(Router().Execute(kFindAndReplace));
        D* dialog = Frame().GetFindReplaceDialog();
        ASSERT_NE(dialog, nullptr);
        dialog->GetItem<QLineEdit>(D::kFindText)->setText(find);
        dialog->GetItem<QLineEdit>(D::kReplaceText)->setText(replace);
        dialog->SendCommand(button);
    }

    // The texts of the alerts, as the writer reads them on the screen.
    std::vector<QString> AlertsShown() const
    {
        std::vector<QString> shown;
        for (const auto& alert : dialogs->alerts)
            shown.push_back(kernel::TextToQString(alert.message));
        return shown;
    }

    QSGenericRange<int> SelectedInFirstParagraph() const
    {
        QSAVField* first = Window().GetDocumentContainer()->GetFirstField();
        return first ? Window().GetSelectedRangeInParagraph(*first) : QSGenericRange<int>();
    }
};

// A text with a letter the script cannot hold is in none of its paragraphs:
// each button says it was not found, as for any text not in the script, and
// changes nothing; its letters were searched as the script's own question
// marks ("1 instance of "???" was replaced with "X"").
TEST_F(FindReplaceOnTheScript, ATextTheScriptCannotHoldIsFoundNowhere)
{
    const QString world = QString::fromUtf8("\xD0\x9C\xD0\xB8\xD1\x80");
    const struct {
        const char* name;
        QString find;
        int button;
    } rows[] = {
        {"Find", world, D::kFind},
        {"Replace over a selection of the question marks it would be", world, D::kReplace},
        {"Replace All", world, D::kReplaceAll},
        {"a held word with one letter the script cannot hold", QStringLiteral("What") + QChar(char16_t{0x0416}),
         D::kReplaceAll},
        {"an emoji", QString::fromUcs4(U"\U0001F600"), D::kReplaceAll},
    };
    QTest::keyClicks(&Host(), "What??? Really? Yes?");
    const std::vector<std::string> typed = Paragraphs();
    ASSERT_EQ(typed, (std::vector<std::string>{"V:What??? Really? Yes?"}));
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // The question marks selected, as a Find of them leaves them.
        Press(QStringLiteral("???"), QString(), D::kFind);
        const QSGenericRange<int> found = SelectedInFirstParagraph();
        ASSERT_EQ(found.end - found.start, 3);
        dialogs->alerts.clear();
        Press(r.find, QStringLiteral("X"), r.button);
        EXPECT_EQ(Paragraphs(), typed);
        EXPECT_EQ(AlertsShown(), (std::vector<QString>{QStringLiteral("No instances of \"") + r.find +
                                                       QStringLiteral("\" were found.")}));
        EXPECT_EQ(SelectedInFirstParagraph(), found) << "the selection stays";
    }
    // The same texts the script holds are found and replaced as before.
    dialogs->alerts.clear();
    Press(QStringLiteral("?"), QStringLiteral("!"), D::kReplaceAll);
    EXPECT_EQ(Paragraphs(), (std::vector<std::string>{"V:What!!! Really! Yes!"}));
    ASSERT_EQ(dialogs->alerts.size(), 1u);
    EXPECT_EQ(dialogs->alerts[0].message, "5 instances of \"?\" were replaced with \"!\".");
}

// A replacement goes into the script as a paste does: letters the script
// cannot hold go in as question marks, and the writer is told so once, after
// the replacing, as after a paste; a replacement the script holds, or one
// that replaced nothing, tells nothing more.
TEST_F(FindReplaceOnTheScript, AReplacementTheScriptCannotHoldSaysSoOnce)
{
    const QString world = QString::fromUtf8("\xD0\xBC\xD0\xB8\xD1\x80");
    const struct {
        const char* name;
        QString find;
        QString replace;
        int button;
        std::string paragraph;
        bool told;
    } rows[] = {
        {"Replace All", QStringLiteral("world"), world, D::kReplaceAll, "V:Hello ???, ???", true},
        {"Replace", QStringLiteral("world"), world, D::kReplace, "V:Hello ???, world", true},
        {"Replace All of a text not in the script", QStringLiteral("moon"), world, D::kReplaceAll,
         "V:Hello world, world", false},
        {"Replace All with letters the script holds", QStringLiteral("world"), QString::fromUtf8("w\xC3\xB6rld"),
         D::kReplaceAll, "V:Hello w\xF6rld, w\xF6rld", false},
    };
    QTest::keyClicks(&Host(), "Hello world, world");
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        if (r.button == D::kReplace)
            Press(r.find, QString(), D::kFind);
        dialogs->alerts.clear();
        Press(r.find, r.replace, r.button);
        EXPECT_EQ(Paragraphs(), (std::vector<std::string>{r.paragraph}));
        const auto told = std::count_if(dialogs->alerts.begin(), dialogs->alerts.end(),
                                        [](const auto& alert) { return alert.message == kAVLettersReplacedMessage; });
        EXPECT_EQ(told, r.told ? 1 : 0);
        while (Paragraphs() != std::vector<std::string>{"V:Hello world, world"} && Document().CanUndo())
            Document().Undo();
    }
}

// A replacement goes into a Parenthetical as the same words typed or pasted
// there do: its brackets are the element's, and the line shows, saves and
// prints one pair. Replace All put them inside the element's ("((loudly))").
TEST_F(FindReplaceOnTheScript, AReplacementInAParentheticalShowsItsBracketsOnce)
{
    const struct {
        const char* name;
        const char* replacement;
        int button;
    } rows[] = {
        {"Replace All with both brackets", "(loudly)", D::kReplaceAll},
        {"Replace with both brackets", "(loudly)", D::kReplace},
        {"Replace All with the closing bracket", "loudly)", D::kReplaceAll},
        {"Replace All with the opening bracket", "(loudly", D::kReplaceAll},
        {"Replace All without brackets", "loudly", D::kReplaceAll},
    };
    QTest::keyClicks(&Host(), "INT. HALL");
    ASSERT_TRUE(Router().Execute(kInsertParenthetical));
    QTest::keyClicks(&Host(), "softly");
    ASSERT_EQ(Paragraphs(), (std::vector<std::string>{"V:INT. HALL", "P:softly"}));
    const auto shownLine = [this] {
        auto* field = dynamic_cast<QSAVTextField*>(Window().GetDocumentContainer()->GetFirstField()->GetNextField());
        return field ? field->GetFieldText() : std::string("no field");
    };
    ASSERT_EQ(shownLine(), "(softly)");
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    auto* document = dynamic_cast<QWAVDocument*>(Frame().GetActiveDocument());
    ASSERT_NE(document, nullptr);
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        if (r.button == D::kReplace)
            Press(QStringLiteral("softly"), QString(), D::kFind);
        Press(QStringLiteral("softly"), QString::fromLatin1(r.replacement), r.button);
        EXPECT_EQ(shownLine(), "(loudly)");
        const std::string printed = (folder.path() + "/replaced.txt").toStdString();
        ASSERT_TRUE(document->SaveAsKind(QWAVSaveKind::Teleprompter, printed));
        const std::string teleprompter = testsupport::ReadAll(printed);
        EXPECT_NE(teleprompter.find("(loudly)"), std::string::npos) << teleprompter;
        EXPECT_EQ(teleprompter.find("(("), std::string::npos) << teleprompter;
        EXPECT_EQ(teleprompter.find("))"), std::string::npos) << teleprompter;
        // Undo gives the words back as they were typed.
        while (Paragraphs().back() != "P:softly" && Document().CanUndo())
            Document().Undo();
        ASSERT_EQ(shownLine(), "(softly)");
    }
    // The same words pasted over the selected text show the same line.
    Press(QStringLiteral("softly"), QString(), D::kFind);
    QApplication::clipboard()->setText(QStringLiteral("(loudly)"));
    ASSERT_TRUE(Router().Execute(kPaste));
    EXPECT_EQ(shownLine(), "(loudly)");
}

} // namespace
