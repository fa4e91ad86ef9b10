// The sizes the script windows take inside the main frame as the writer opens, closes and arranges them.
#include "CTavrinAVApp.h"
#include "MDIChildFrame.h"
#include "MDIFrame.h"
#include "QWAVMainFrame.h"
#include "StartedProgramTest.h"
#include "WinApp.h"

#include <QApplication>
#include <QMdiArea>
#include <QScrollBar>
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

// Windows tiled in a larger frame and restored from maximised after the
// frame became smaller stand partly outside the area, as a tiling keeps its
// windows where it put them: the area brings scroll bars that reach every
// part of each, as the Windows MDI client does. Without them, windows
// overhung the frame with no way to reach them.
TEST_F(DocumentWindowSizes, WindowsOutsideTheAreaAreReachedByItsScrollBars)
{
    NewScript();
    NewScript();
    ASSERT_TRUE(Run(mfc::ID_WINDOW_TILE_HORZ));
    mfc::MDIChildFrame* active = frame->GetActiveChild();
    ASSERT_NE(active, nullptr);
    active->showMaximized();
    frame->resize(600, 450);
    QApplication::processEvents();
    active->showNormal();
    QApplication::processEvents();
    QRect all;
    for (const mfc::MDIChildFrame* window : frame->GetChildFrames())
        all |= window->geometry();
    const QRect room = Area().viewport()->rect();
    ASSERT_FALSE(room.contains(all)) << "the tiled windows stand partly outside the smaller area";
    // Scrolled to each end, the area shows each window's far edges.
    Area().horizontalScrollBar()->setValue(Area().horizontalScrollBar()->maximum());
    Area().verticalScrollBar()->setValue(Area().verticalScrollBar()->maximum());
    QApplication::processEvents();
    for (const mfc::MDIChildFrame* window : frame->GetChildFrames())
        EXPECT_TRUE(room.contains(QPoint(window->geometry().right(), window->geometry().bottom())));
    Area().horizontalScrollBar()->setValue(Area().horizontalScrollBar()->minimum());
    Area().verticalScrollBar()->setValue(Area().verticalScrollBar()->minimum());
    QApplication::processEvents();
    for (const mfc::MDIChildFrame* window : frame->GetChildFrames())
        EXPECT_TRUE(room.contains(window->geometry().topLeft()));
}

} // namespace
