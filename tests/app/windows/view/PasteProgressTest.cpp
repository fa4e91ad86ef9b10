// A long paste in the program as started: its progress dialog, and Cancel taking the paste back whole.
#include "CTavrinAVView.h"
#include "QSAVDocument.h"
#include "QSAVDocumentContainer.h"
#include "QSAVField.h"
#include "QSAVPage.h"
#include "QSAVTextFocus.h"
#include "QSAVWindow.h"
#include "QWAVMainFrame.h"
#include "QWAVPasteProgress.h"
#include "QWAVWindow.h"
#include "StartedProgramTest.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Lines of words, each a paragraph once pasted.
std::string Lines(int count)
{
    std::string text;
    for (int line = 0; line < count; ++line)
        text += "Line " + std::to_string(line) + " of the pasted text, long enough to wrap once in a column.\n";
    return text;
}

// One paragraph of words, many pages long.
std::string Words(int count)
{
    std::string text;
    for (int word = 0; word < count; ++word)
        text += "word" + std::to_string(word) + ' ';
    return text;
}

// Watches for the paste's dialog while the paste lets events in, and presses its Cancel when asked to,
// once the condition holds.
class DialogWatch {
public:
    explicit DialogWatch(bool cancel, std::function<bool()> when = {}) : mCancel(cancel), mWhen(std::move(when))
    {
        QObject::connect(&mTimer, &QTimer::timeout, [this] { Look(); });
        // Looks each time the paste lets events in.
        mTimer.start(0);
    }
    bool Seen() const { return mSeen; }
    bool Pressed() const { return mPressed; }

    static QWidget* ShownDialog()
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible() && widget->windowTitle() == QLatin1String("Pasting."))
                return widget;
        }
        return nullptr;
    }

private:
    void Look()
    {
        QWidget* dialog = ShownDialog();
        if (!dialog)
            return;
        mSeen = true;
        if (!mCancel || mPressed || (mWhen && !mWhen()))
            return;
        for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
            if (button->text() == QLatin1String("Cancel")) {
                mPressed = true;
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        }
    }

    bool mCancel;
    std::function<bool()> mWhen;
    bool mSeen = false;
    bool mPressed = false;
    QTimer mTimer;
};

class PasteProgressTest : public StartedProgramTest {
protected:
    void SetUp() override
    {
        StartedProgramTest::SetUp();
        Frame().show();
    }

    QSAVDocument& Document() const { return *Frame().GetActiveAVView()->GetAVDocument(); }
    bool Modified() const { return app->GetFirstDocTemplate()->GetDocuments().front()->IsModified(); }
};

// Cancel pressed as the dialog shows: while the lines go in, before any is
// laid out, or while one long paragraph is laid out. The script, its pages
// and its history are as before the paste.
TEST_F(PasteProgressTest, CancelTakesThePasteBackWhole)
{
    struct Row {
        const char* name;
        std::string typed;    // typed before the paste
        int selectedBack;     // characters then selected with Shift+Left, which the paste replaces
        std::string pasted;
    };
    const Row rows[] = {
        {"lines into an empty script", "", 0, Lines(400)},
        {"one long paragraph after typed words", "Before the paste", 0, Words(12000)},
        {"lines over a selection", "Keep this", 4, Lines(400)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (&row != rows) {
            // Each row in a program started afresh.
            TearDown();
            SetUp();
        }
        QTest::keyClicks(&Host(), QString::fromStdString(row.typed));
        for (int back = 0; back < row.selectedBack; ++back)
            QTest::keyClick(&Host(), Qt::Key_Left, Qt::ShiftModifier);
        RunIdle();
        const std::vector<std::string> before = BodyParagraphs(Document());
        const std::size_t undoCount = Document().GetUndoCount();
        const bool modified = Modified();
        const std::int32_t pages = Window().GetDocumentContainer()->GetPageCount();

        QApplication::clipboard()->setText(QString::fromStdString(row.pasted));
        std::vector<std::string> inWhenPressed;
        const DialogWatch watch(true, [this, &inWhenPressed] {
            inWhenPressed = BodyParagraphs(Document());
            return true;
        });
        QWAVPasteProgress::Paste(Window(), 0);
        EXPECT_TRUE(watch.Pressed()) << "the dialog never showed its Cancel";
        if (row.pasted.find('\n') != std::string::npos) {
            EXPECT_LT(inWhenPressed.size(), 400u) << "the dialog showed only once every line was in";
        } else {
            // Its copies and its reading take seconds on a loaded machine before any of it is laid out.
            EXPECT_EQ(inWhenPressed, before) << "the dialog showed only once the long paragraph was in";
        }
        EXPECT_EQ(DialogWatch::ShownDialog(), nullptr) << "the dialog stayed";

        EXPECT_EQ(BodyParagraphs(Document()), before);
        EXPECT_EQ(Document().GetUndoCount(), undoCount);
        EXPECT_FALSE(Document().CanRedo()) << "the cancelled paste can be redone";
        EXPECT_EQ(Modified(), modified);
        RunIdle();
        EXPECT_EQ(Window().GetDocumentContainer()->GetPageCount(), pages);
        // The window goes on as before: typing goes where the caret was.
        QTest::keyClicks(&Host(), "Z");
        const std::vector<std::string> typed = BodyParagraphs(Document());
        ASSERT_FALSE(typed.empty());
        EXPECT_NE(typed.back().find('Z'), std::string::npos) << typed.back();
    }
}

// A long paste not cancelled shows its dialog while it runs, takes it away and pastes everything.
TEST_F(PasteProgressTest, ALongPasteShowsItsDialogAndEnds)
{
    QApplication::clipboard()->setText(QString::fromStdString(Lines(400)));
    const DialogWatch watch(false);
    QWAVPasteProgress::Paste(Window(), 0);
    EXPECT_TRUE(watch.Seen());
    EXPECT_EQ(DialogWatch::ShownDialog(), nullptr);
    const std::vector<std::string> pasted = BodyParagraphs(Document());
    ASSERT_EQ(pasted.size(), 400u);
    EXPECT_EQ(pasted.front(), "V:Line 0 of the pasted text, long enough to wrap once in a column.");
    EXPECT_EQ(pasted.back(), "V:Line 399 of the pasted text, long enough to wrap once in a column.");
    EXPECT_TRUE(Document().CanUndo());
    RunIdle();
    EXPECT_GT(Window().GetDocumentContainer()->GetPageCount(), 20);
}

// One paragraph of dozens of pages pasted after typed words: at once the view shows the caret after the
// pasted text on the page that holds it, the paragraph's last; the layout then ends in a few idle turns.
TEST_F(PasteProgressTest, ALongParagraphPastedShowsItsCaretAtOnce)
{
    QTest::keyClicks(&Host(), "Before ");
    RunIdle();
    QApplication::clipboard()->setText(QString::fromStdString(Words(12000)));
    QWAVPasteProgress::Paste(Window());

    auto* focus = dynamic_cast<QSAVTextFocus*>(Window().GetFocusManager().GetFocusObject());
    ASSERT_TRUE(focus && focus->GetField());
    QSAVField* caretPiece = focus->GetField();
    EXPECT_EQ(caretPiece->GetNextPiece(), nullptr) << "the caret is not in the paragraph's last piece";
    const QSAVPage* page = caretPiece->FindEnclosingPage();
    ASSERT_NE(page, nullptr);
    EXPECT_GT(page->GetPageNumber(), 20);
    const QSRect piece = caretPiece->GetDocumentBounds();
    const QSRect visible = Window().GetVisibleContentRect();
    EXPECT_TRUE(piece.top < visible.GetBottom() && piece.GetBottom() > visible.top)
        << "the view at " << visible.top << ", the caret's piece at " << piece.top;
    const std::vector<std::string> pasted = BodyParagraphs(Document());
    ASSERT_EQ(pasted.size(), 1u);
    EXPECT_EQ(pasted.front(), "V:Before " + Words(12000));

    RunIdle();
    EXPECT_FALSE(Window().WantsMoreIdleTime());
    EXPECT_EQ(Window().GetDocumentContainer()->GetPageCount(), page->GetPageNumber() + 1);
}

} // namespace
