// Shift, Control and Alt in the program as started: in the keys the editing window receives and where rules ask the keyboard itself.
#include "CTavrinAVView.h"
#include "QSAVField.h"
#include "QSAVFocusMgr.h"
#include "QSAVWindow.h"
#include "QSDragAndDrop.h"
#include "QSKeyboardState.h"
#include "QWAVMainFrame.h"
#include "QWAVWindow.h"
#include "QWStatusBar.h"
#include "StartedProgramTest.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ModifierKeysTest : public StartedProgramTest {
protected:
    void SetUp() override
    {
        StartedProgramTest::SetUp();
        Frame().show();
    }


    std::vector<std::string> Paragraphs() const { return BodyParagraphs(*Frame().GetActiveAVView()->GetAVDocument()); }
    std::string FocusedElement() const
    {
        QSAVField* field = Window().GetFocusMgr()->GetFocusedField();
        return field ? field->GetElementId() : std::string();
    }
};

// The keys as a widget receives them: the modifiers travel in the event.
TEST_F(ModifierKeysTest, TheEditingWindowSeesTheModifiersOfTheKeys)
{
    QTest::keyClicks(&Host(), "INT. PARK");
    QTest::keyClick(&Host(), Qt::Key_Tab);
    QTest::keyClicks(&Host(), "JOHN");
    ASSERT_EQ(Paragraphs(), (std::vector<std::string>{"V:INT. PARK", "C:JOHN"}));

    // Shift+Left selects what typing then replaces.
    QTest::keyClick(&Host(), Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(&Host(), Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClicks(&Host(), "E");
    EXPECT_EQ(Paragraphs(), (std::vector<std::string>{"V:INT. PARK", "C:JOE"}));

    // Control+Home goes to the start of the script, Control+Left by words.
    QTest::keyClick(&Host(), Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(FocusedElement(), "V");
    QTest::keyClick(&Host(), Qt::Key_End);
    QTest::keyClick(&Host(), Qt::Key_Left, Qt::ControlModifier);
    QTest::keyClicks(&Host(), "CITY ");
    // Control+End goes to the end of the script.
    QTest::keyClick(&Host(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(&Host(), "Y");
    EXPECT_EQ(Paragraphs(), (std::vector<std::string>{"V:INT. CITY PARK", "C:JOEY"}));

    // Shift+Tab (a key of its own in the window system) goes back a paragraph.
    QTest::keyClick(&Host(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(FocusedElement(), "V");
}

// Alt with a letter belongs to the menus: where no menu has that letter it does nothing, and never
// types the letter into the script.
TEST_F(ModifierKeysTest, AltWithALetterTypesNothing)
{
    QTest::keyClicks(&Host(), "INT. PARK");
    for (const Qt::Key key : {Qt::Key_Q, Qt::Key_Z, Qt::Key_1})
        QTest::keyClick(&Host(), key, Qt::AltModifier);
    QTest::keyClick(&Host(), Qt::Key_J, Qt::AltModifier | Qt::ShiftModifier);
    QTest::keyClicks(&Host(), " - DAY");
    EXPECT_EQ(Paragraphs(), (std::vector<std::string>{"V:INT. PARK - DAY"}));
}

// Rules without an event at hand ask the keyboard the program installed at start-up.
TEST_F(ModifierKeysTest, RulesWithoutAnEventAskTheInstalledKeyboard)
{
    ASSERT_NE(QSKeyboardState::GetInstalled(), nullptr);
    QTest::keyClicks(&Host(), "INT. PARK");
    QWindow* window = Frame().windowHandle();
    ASSERT_NE(window, nullptr);
    QWStatusBar& bar = *Frame().GetStatusBarImp();

    // While Control is held the status bar names the elements Ctrl+1 to Ctrl+4 insert.
    // As X11 reports them, a modifier key's own events carry the state before them.
    QTest::keyPress(window, Qt::Key_Control, Qt::NoModifier);
    EXPECT_TRUE(IsModifierKeyDown(4));
    EXPECT_FALSE(IsModifierKeyDown(9));
    Frame().UpdateCommandUI();
    EXPECT_EQ(bar.GetPaneText(0).rfind("[1] Video", 0), 0u) << bar.GetPaneText(0);
    QTest::keyPress(window, Qt::Key_Shift, Qt::ControlModifier);
    EXPECT_TRUE(IsModifierKeyDown(9));
    Frame().UpdateCommandUI();
    EXPECT_EQ(bar.GetPaneText(0).rfind("New Scene: ", 0), 0u) << bar.GetPaneText(0);

    QTest::keyRelease(window, Qt::Key_Shift, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyRelease(window, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_FALSE(IsModifierKeyDown(4));
    EXPECT_FALSE(IsModifierKeyDown(9));
    Frame().UpdateCommandUI();
    EXPECT_EQ(bar.GetPaneText(0).rfind("[Tab] ", 0), 0u) << bar.GetPaneText(0);

    // A drag copies while Control is held over the page, and moves otherwise.
    QSDragAndDropSingleton* drag = QSDragAndDropSingleton::GetInstance();
    ASSERT_NE(drag, nullptr);
    QWidget* page = Host().viewport();
    QMouseEvent controlMove(QEvent::MouseMove, QPointF(50, 50), page->mapToGlobal(QPointF(50, 50)), Qt::LeftButton,
                            Qt::LeftButton, Qt::ControlModifier);
    QApplication::sendEvent(page, &controlMove);
    EXPECT_TRUE(drag->IsCopyDrag());
    QMouseEvent plainMove(QEvent::MouseMove, QPointF(60, 60), page->mapToGlobal(QPointF(60, 60)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(page, &plainMove);
    EXPECT_FALSE(drag->IsCopyDrag());
}

} // namespace
