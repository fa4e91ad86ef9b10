// Context help: F1, "?" and right click on a control show its topic's text; controls without a topic get the no-help text.
#include "ContextHelp.h"
#include "Dialog.h"
#include "ModalDriver.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using testsupport::OnNextModal;

namespace {

// Three controls for three outcomes: a topic with a text, no topic at all, and a topic in the
// table for which no text was set. The last two have to end in the same no-help text.
constexpr int kWithTopic = 500;
constexpr int kWithoutTopic = 501;
constexpr int kTopicWithoutText = 502;

class HelpDialog : public mfc::Dialog {
protected:
    void BuildWindow(QDialog& window) override
    {
        auto* layout = new QVBoxLayout(&window);
        for (int id : {kWithTopic, kWithoutTopic, kTopicWithoutText}) {
            auto* button = new QPushButton(QString::number(id), &window);
            // The layout places the button, while AddControl files it under its id, by which the
            // test and the help lookup find it.
            layout->addWidget(button);
            AddControl(id, button);
        }
    }
    // Returning true says that the request was dealt with here.
    bool OnHelpRequest(const mfc::HelpRequest& request) override
    {
        // The pair of zeros closes the table, and lookup relies on it. The control kWithoutTopic
        // is left out on purpose.
        static const mfc::HelpTable table = {{kWithTopic, 0x807A004D}, {kTopicWithoutText, 0x807A0001}, {0, 0}};
        mfc::ShowContextHelp(table, request);
        return true;
    }
};

// One call of the popup function, kept so that the test can check text and place after the dialog
// has closed.
struct Shown {
    std::string text;
    int x = 0;
    int y = 0;
};

TEST(ContextHelp, EveryKindOfRequestShowsTheControlsTopicText)
{
    mfc::SetHelpText(0x807A004D, "Changes the selection to title case.");
    std::vector<Shown> shown;
    // The recorder refers to the local list, so it has to be taken off again before the test ends.
    mfc::SetHelpPopup([&](const std::string& text, int x, int y) { shown.push_back({text, x, y}); });

    HelpDialog dialog;
    // DoModal does not return until the dialog ends, so the steps have to be registered beforehand
    // and run while it is open.
    OnNextModal([&](QWidget& window) {
        auto* withTopic = dialog.GetItem<QPushButton>(kWithTopic);
        withTopic->setFocus();
        QTest::keyClick(withTopic, Qt::Key_F1);
        // The events go to the window and not to the button, so the point is given in window
        // coordinates and the dialog has to find the control under it.
        const QPoint inside = withTopic->mapTo(&window, QPoint(2, 2));
        // The second point is the screen position, which has to reach the popup unchanged: 300 and
        // 200 are checked below.
        QContextMenuEvent rightClick(QContextMenuEvent::Mouse, inside, QPoint(300, 200));
        QApplication::sendEvent(&window, &rightClick);
        QHelpEvent whatsThis(QEvent::WhatsThis, inside, QPoint(310, 210));
        QApplication::sendEvent(&window, &whatsThis);
        const QPoint other = dialog.GetDlgItem(kWithoutTopic)->mapTo(&window, QPoint(2, 2));
        QContextMenuEvent otherClick(QContextMenuEvent::Mouse, other, QPoint(5, 6));
        QApplication::sendEvent(&window, &otherClick);
        const QPoint noText = dialog.GetDlgItem(kTopicWithoutText)->mapTo(&window, QPoint(2, 2));
        QContextMenuEvent noTextClick(QContextMenuEvent::Mouse, noText, QPoint(7, 8));
        QApplication::sendEvent(&window, &noTextClick);
        // Ends the modal loop; without it DoModal would go on waiting.
        dialog.EndDialog(0);
    });
    dialog.DoModal();
    mfc::SetHelpPopup(nullptr);

    // Five requests were made, in the order F1, right click, "?", then right clicks on the other
    // two controls. The check also guards the indexing below.
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown[0].text, "Changes the selection to title case.");
    EXPECT_EQ(shown[1].text, "Changes the selection to title case.");
    EXPECT_EQ(shown[1].x, 300);
    EXPECT_EQ(shown[1].y, 200);
    EXPECT_EQ(shown[2].text, "Changes the selection to title case.");
    EXPECT_EQ(shown[2].x, 310);
    EXPECT_EQ(shown[3].text, mfc::kNoHelpTopicText);
    EXPECT_EQ(shown[4].text, mfc::kNoHelpTopicText);
}

TEST(ContextHelp, TableLookupStopsAtTheClosingPair)
{
    // Id 7 stands behind the closing pair, so it must not be found although it is in the vector.
    // An empty table without a closing pair has to be searched without harm as well.
    const mfc::HelpTable table = {{1, 0x807A0000}, {6525, 0x807A004C}, {0, 0}, {7, 0x99}};
    std::uint32_t topic = 0;
    EXPECT_TRUE(mfc::FindHelpTopic(table, 6525, topic));
    EXPECT_EQ(topic, 0x807A004Cu);
    EXPECT_FALSE(mfc::FindHelpTopic(table, 7, topic));
    EXPECT_FALSE(mfc::FindHelpTopic({}, 1, topic));
}

} // namespace
