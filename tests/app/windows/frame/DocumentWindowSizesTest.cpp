// The sizes the script windows take inside the main frame as the writer opens, closes and arranges them.
#include "CTavrinAVApp.h"
#include "MDIChildFrame.h"
#include "MDIFrame.h"
#include "QWAVMainFrame.h"
#include "StartedProgramTest.h"
#include "WinApp.h"

#include <QApplication>
#include <QMdiArea>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

class DocumentWindowSizes : public StartedProgramTest {
protected:
    void SetUp() override
    {
        StartedProgramTest::SetUp();
        frame = app->GetMainFrame();
        frame->resize(1000, 800);
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    }
    QMdiArea& Area() const { return frame->GetMdiArea(); }
    bool Run(int command)
    {
        const bool done = frame->GetRouter().Execute(command);
        QApplication::processEvents();
        return done;
    }
    void NewScript()
    {
        app->OnFileNew();
        QApplication::processEvents();
    }
    // Every script window shown fills the area or takes at least half of it
    // each way, whatever size it was shown at before.
    void ExpectSensibleSizes(const char* after) const
    {
        const QSize room = Area().viewport()->size();
        const std::vector<mfc::MDIChildFrame*> windows = frame->GetChildFrames();
        ASSERT_FALSE(windows.empty()) << after;
        for (const mfc::MDIChildFrame* window : windows) {
            if (window->isMaximized())
                continue;
            EXPECT_GE(window->width(), room.width() / 2) << after;
            EXPECT_GE(window->height(), room.height() / 2) << after;
            EXPECT_TRUE(Area().viewport()->rect().contains(window->geometry().center())) << after;
        }
    }

    QWAVMainFrame* frame = nullptr;
};

TEST_F(DocumentWindowSizes, NewClosedCascadedAndRestoredWindowsTakeAShareOfTheFrame)
{
    NewScript();
    NewScript();
    ASSERT_EQ(frame->GetChildFrames().size(), 3u);
    ASSERT_TRUE(frame->GetActiveChild()->isMaximized()) << "scripts open maximised together";
    // The script the program started with, made before the frame had its
    // size, is used just before the last one: it comes back when the last
    // one closes, and only the other windows are restored below.
    ASSERT_TRUE(Run(mfc::AFX_IDM_FIRST_MDICHILD));
    ASSERT_TRUE(Run(mfc::AFX_IDM_FIRST_MDICHILD + 2));

    ASSERT_TRUE(Run(mfc::ID_FILE_CLOSE));
    ASSERT_EQ(frame->GetChildFrames().size(), 2u);
    EXPECT_TRUE(frame->GetActiveChild()->isMaximized()) << "the window that comes to the front stays maximised";
    ExpectSensibleSizes("closing one window");

    // The script the program started with was made before the frame had its size.
    for (mfc::MDIChildFrame* window : frame->GetChildFrames()) {
        if (window != frame->GetChildFrames().front())
            window->showNormal();
    }
    QApplication::processEvents();
    ExpectSensibleSizes("restoring a window opened maximised");

    ASSERT_TRUE(Run(mfc::ID_WINDOW_CASCADE));
    ExpectSensibleSizes("Window > Cascade");

    NewScript();
    ASSERT_EQ(frame->GetChildFrames().size(), 3u);
    ExpectSensibleSizes("a new script beside windows that are not maximised");
}

} // namespace
