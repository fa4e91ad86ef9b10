// Tests of the text-object control's widget: its scroll bar, wheel, keys, clicks and focus order.
#include "AVDialogTestSupport.h"
#include "QSAVTextObjectLease.h"
#include "QSGlobalRangeSpecs.h"
#include "QWTextObjectControl.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <memory>
#include <string>
#include <vector>

namespace {

// Each line ends with a carriage return, the last one too. A count of 0 gives an empty text.
std::string Lines(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "line " + std::to_string(i) + "\r";
    return text;
}

class TextObjectControlWidget : public avdialogtest::AVDialogWithServicesTest {
protected:
    void TearDown() override
    {
        // The controls go first, then the pools of text objects, and the services of the base
        // class last, so that nothing is released while a control still exists.
        controls.clear();
        ReleaseTextObjectPools();
        AVDialogWithServicesTest::TearDown();
    }

    // Shown, attached and holding the text; painted once so the bar has caught up.
    QWTextObjectControl& MakeControl(const std::string& text)
    {
        // The controls are held by pointer, so a reference returned earlier stays valid when a
        // later call makes the vector grow. Tests that compare two controls depend on this.
        controls.push_back(std::make_unique<QWTextObjectControl>());
        QWTextObjectControl& control = *controls.back();
        control.resize(200, 80);
        control.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&control, 30000));
        control.Attach();
        control.SetText(text, QSGlobalRangeSpecs::Document());
        // repaint paints before it returns, whereas update would only queue the painting and leave
        // the bar behind the text.
        control.viewport()->repaint();
        return control;
    }

    // delta is the angle of the turn: 120 is one notch, and negative values scroll down. The pixel
    // delta is left empty, so only the angle can move the text.
    static void Wheel(QWTextObjectControl& control, int delta)
    {
        const QPointF at(20, 20);
        QWheelEvent event(at, control.viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        // The event goes to the viewport, the widget under the mouse in a scroll area.
        QApplication::sendEvent(control.viewport(), &event);
    }

    std::vector<std::unique_ptr<QWTextObjectControl>> controls;
};

TEST_F(TextObjectControlWidget, TheBarFollowsTheLengthOfTheText)
{
    QWTextObjectControl& shortText = MakeControl("One line");
    // Short text leaves the bar in place but disabled; it is not hidden.
    EXPECT_TRUE(shortText.verticalScrollBar()->isVisible());
    EXPECT_FALSE(shortText.verticalScrollBar()->isEnabled()) << "text shorter than the control" << shortText.GetScrollMaximum().y << " " << shortText.verticalScrollBar()->maximum();
    EXPECT_FALSE(shortText.IsScrollBarUpdatePending());
    // Scrolled past its end by the wheel, the bar stays usable to come back.
    Wheel(shortText, -120);
    shortText.viewport()->repaint();
    // The wheel can move even a text that fits, which is why the bar has to become usable at the
    // next paint.
    EXPECT_GT(shortText.GetScrollPosition().y, 0);
    EXPECT_TRUE(shortText.verticalScrollBar()->isEnabled());

    QWTextObjectControl& longText = MakeControl(Lines(40));
    EXPECT_TRUE(longText.verticalScrollBar()->isEnabled());
    EXPECT_EQ(longText.verticalScrollBar()->maximum(), longText.GetScrollMaximum().y);

    // Shortening the text disables the bar again at the next paint.
    longText.SetText("Short", QSGlobalRangeSpecs::Document());
    // Setting the text only marks the bar as out of date. Its state changes when the control is
    // painted.
    EXPECT_TRUE(longText.IsScrollBarUpdatePending());
    longText.viewport()->repaint();
    EXPECT_FALSE(longText.verticalScrollBar()->isEnabled());
}

TEST_F(TextObjectControlWidget, TheTextSitsInsideAFrameThreePixelsIn)
{
    QWTextObjectControl& control = MakeControl("One line");
    const int width = control.viewport()->width();
    const int height = control.viewport()->height();
    // Three pixels go on each side, so width and height both shrink by 6. A viewport 180 wide
    // would leave 174 for the text.
    EXPECT_EQ(control.GetControlRect(), QSRect(3, 3, width - 6, height - 6));
    EXPECT_EQ(control.GetPaintSurfaceRect(), control.GetControlRect());
}

TEST_F(TextObjectControlWidget, TheWheelScrollsALineForEveryFullNotch)
{
    // Parts of a notch are added up with their sign. Two of -60 make -120 and scroll one line,
    // while -60, +60, -60 leaves -60, which is less than a notch and scrolls nothing.
    const struct {
        const char* name;
        bool fromBottom;
        std::vector<int> deltas;
        int linesDown;  // negative: up
    } cases[] = {
        {"one notch of 240 is two lines", false, {-240}, 2},
        {"two deltas of 60 make one line", false, {-60, -60}, 1},
        {"a part notch waits", false, {-60}, 0},
        {"opposite parts cancel", false, {-60, 60, -60}, 0},
        {"upwards from the bottom", true, {240}, -2},
    };
    for (const auto& c : cases) {
        // The reference has the same text and size but is moved by line commands. Comparing the
        // two avoids writing down a line height in pixels, which would depend on the font.
        QWTextObjectControl& reference = MakeControl(Lines(40));
        QWTextObjectControl& control = MakeControl(Lines(40));
        if (c.fromBottom) {
            control.ScrollToBarValues(QSPoint(0, control.GetScrollMaximum().y));
            reference.ScrollToBarValues(QSPoint(0, reference.GetScrollMaximum().y));
        }
        // The second argument picks the direction: 1 moves a line down and 2 a line up.
        for (int i = 0; i < std::abs(c.linesDown); ++i)
            reference.ScrollByKind(0, c.linesDown > 0 ? 1 : 2);
        for (const int delta : c.deltas)
            Wheel(control, delta);
        EXPECT_EQ(control.GetScrollPosition().y, reference.GetScrollPosition().y) << c.name;
        // Equal positions alone would also pass if neither control had moved, so a case that
        // expects lines must have left its starting point.
        if (c.linesDown != 0) {
            EXPECT_NE(control.GetScrollPosition().y, c.fromBottom ? control.GetScrollMaximum().y : 0) << c.name;
        }
        // The bar takes over the new position when the control is painted, so its value is read
        // only after that.
        control.viewport()->repaint();
        EXPECT_EQ(control.verticalScrollBar()->value(), control.GetScrollPosition().y) << c.name;
    }
}

TEST_F(TextObjectControlWidget, TheBarScrollsTheText)
{
    QWTextObjectControl& control = MakeControl(Lines(40));
    QScrollBar& bar = *control.verticalScrollBar();
    bar.triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // The height of one line is measured here, and the page step is judged against it.
    const int oneLine = control.GetScrollPosition().y;
    EXPECT_GT(oneLine, 0);
    EXPECT_EQ(bar.value(), oneLine);
    bar.triggerAction(QAbstractSlider::SliderPageStepAdd);
    // The position now holds the first line plus the page, so more than two lines in total means
    // the page itself is longer than one.
    EXPECT_GT(control.GetScrollPosition().y, 2 * oneLine) << "a page is more than a line";
    bar.triggerAction(QAbstractSlider::SliderSingleStepSub);
    // Setting the slider position stands for dragging the thumb to the end of the bar.
    bar.setSliderPosition(bar.maximum());
    EXPECT_EQ(control.GetScrollPosition().y, control.GetScrollMaximum().y) << "the thumb";
    bar.triggerAction(QAbstractSlider::SliderPageStepSub);
    EXPECT_LT(control.GetScrollPosition().y, control.GetScrollMaximum().y);
}

TEST_F(TextObjectControlWidget, CharactersAndClicksGoToTheText)
{
    QWTextObjectControl& control = MakeControl("Alpha\rBeta");
    control.SetEditable(true);
    // Position 10 is the end of the text: five letters, one carriage return and four letters.
    // Typing therefore appends.
    control.SetSelection(QSRangeSpec(10, 10));
    QTest::keyClicks(&control, "xy");
    QTest::keyClick(&control, Qt::Key_Return);
    QTest::keyClick(&control, Qt::Key_Escape);
    EXPECT_EQ(control.GetText(QSGlobalRangeSpecs::Document()), "Alpha\rBetaxy") << "Enter and Escape stay the dialog's";
    // Alt and a letter is a mnemonic of the dialog, never typed (with or without Shift).
    QTest::keyClick(&control, Qt::Key_C, Qt::AltModifier);
    // Shift is tried as well because it turns the letter into a capital, which must be held back
    // just the same.
    QTest::keyClick(&control, Qt::Key_Q, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(control.GetText(QSGlobalRangeSpecs::Document()), "Alpha\rBetaxy") << "Alt and a letter stay the dialog's";

    // A click on the first line puts the caret there.
    QTest::mouseClick(control.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 8));
    // The first line covers positions 0 to 5, and the second starts at 6. Before the click the
    // caret stood behind the typed letters, at 12.
    EXPECT_LE(control.ResolveRange(QSGlobalRangeSpecs::Selection()).end, 5);
    // Qt reports no focus widget when none of the program's windows is active, as can happen on a
    // test machine. The focus is checked only when there is one.
    EXPECT_TRUE(control.hasFocus() || QApplication::focusWidget() == nullptr);
}

TEST_F(TextObjectControlWidget, TabInEitherDirectionGoesToTheNextControl)
{
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    // The dialog is the parent of the layout and the three widgets and deletes them with itself.
    // Creating them in this order also sets the tab order.
    auto* before = new QLineEdit(&dialog);
    auto* control = new QWTextObjectControl(&dialog);
    auto* after = new QLineEdit(&dialog);
    layout->addWidget(before);
    layout->addWidget(control);
    layout->addWidget(after);
    dialog.show();
    control->Attach();
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
        // Each round starts from the control again, since the key before has moved the focus away.
        control->setFocus();
        ASSERT_EQ(dialog.focusWidget(), control);
        QTest::keyClick(control, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        // Shift+Tab also lands on the field after the control, not on the one before it. The
        // dialog's own focus widget is asked because it is known even while the window is
        // inactive.
        EXPECT_EQ(dialog.focusWidget(), after) << (key == Qt::Key_Tab ? "Tab" : "Shift+Tab");
    }
}

} // namespace
