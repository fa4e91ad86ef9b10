// The editing window's host redrawing merged rectangles into its back buffer: the same pixels as a whole redraw.
#include "CTavrinAVApp.h"
#include "CTavrinAVView.h"
#include "DialogFactoryDouble.h"
#include "GdiQt.h"
#include "QSAVAppPrefs.h"
#include "QWAVMainFrame.h"
#include "QWAVWindow.h"
#include "QWBackBufferPaint.h"
#include "QWPlatformServices.h"
#include "QSAVWindow.h"
#include "StartedProgramTest.h"

#include <QApplication>
#include <QImage>
#include <QRegion>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The program as started. The file's name keeps it ahead of the dialog tests,
// which leave an application double behind that a second program start refuses.
class BackBufferRedraw : public StartedProgramTest {};

// Antialiased text leaves pixels between black and white; a frame line or the
// desk around the page does not.
int HalfTonesInRow(const QImage& image, int y)
{
    int count = 0;
    for (int x = 0; x < image.width(); ++x) {
        const int gray = qGray(image.pixel(x, y));
        count += gray > 40 && gray < 215;
    }
    return count;
}

// Redrawing the rectangle around two invalid bands draws the text between them
// once more: it must come out as it was, not darker or doubled.
TEST_F(BackBufferRedraw, TheRectangleAroundInvalidBandsRedrawsTheSamePixels)
{
    CTavrinAVView* view = app->GetMainFrame()->GetActiveAVView();
    ASSERT_NE(view, nullptr);
    QWAVWindow* host = view->GetHost();
    ASSERT_NE(host, nullptr);
    app->GetMainFrame()->resize(1000, 800);
    app->GetMainFrame()->show();
    std::string text;
    for (int n = 0; n < 30; ++n)
        text += "Words run on and on here. ";
    QTest::keyClicks(host, QString::fromStdString(text));
    QApplication::processEvents();

    const QRect all(0, 0, host->viewport()->width(), host->viewport()->height());
    host->InvalidateRect(QSRect(all.x(), all.y(), all.width(), all.height()), true);
    const QImage whole = gdi::ImageOf(host->BackBuffer()).convertToFormat(QImage::Format_RGB32);
    int inkRow = 8;
    for (int y = 8; y < whole.height() - 8; ++y)
        if (HalfTonesInRow(whole, y) > HalfTonesInRow(whole, inkRow))
            inkRow = y;
    ASSERT_GT(HalfTonesInRow(whole, inkRow), 20) << "the typed text is drawn inside the window";

    const QRect above(0, 0, all.width(), inkRow - 4);
    const QRect below(0, inkRow + 4, all.width(), all.height() - inkRow - 4);
    ASSERT_EQ(RectsToRedraw(QRegion(above) + below).size(), 1u) << "the two bands are redrawn as one";
    host->InvalidateRect(QSRect(above.x(), above.y(), above.width(), above.height()), false);
    host->InvalidateRect(QSRect(below.x(), below.y(), below.width(), below.height()), false);
    host->viewport()->repaint(all);

    EXPECT_EQ(gdi::ImageOf(host->BackBuffer()).convertToFormat(QImage::Format_RGB32), whole);
}

// A cut of everything in a script of several pages shortens the content under
// the view: what the window shows afterwards is what a whole redraw draws,
// with no piece left of the pages that went.
TEST_F(BackBufferRedraw, ACutOfEverythingShowsWhatAWholeRedrawDraws)
{
    CTavrinAVView* view = app->GetMainFrame()->GetActiveAVView();
    ASSERT_NE(view, nullptr);
    QWAVWindow* host = view->GetHost();
    ASSERT_NE(host, nullptr);
    QSAVWindow* window = host->GetAVWindow();
    app->GetMainFrame()->resize(1000, 800);
    app->GetMainFrame()->show();
    for (int n = 0; n < 70; ++n) {
        QTest::keyClicks(host, "A paragraph of the script, long enough for a line or two of the column.");
        QTest::keyClick(host, Qt::Key_Return);
    }
    for (int turn = 0; turn < 10000 && window->WantsMoreIdleTime(); ++turn)
        window->OnIdle();
    QApplication::processEvents();
    ASSERT_GE(window->GetPageCount(), 3);

    window->SelectAll();
    window->Cut();
    for (int turn = 0; turn < 10000 && window->WantsMoreIdleTime(); ++turn)
        window->OnIdle();
    QApplication::processEvents();
    ASSERT_EQ(window->GetPageCount(), 1);
    const QImage shown = gdi::ImageOf(host->BackBuffer()).convertToFormat(QImage::Format_RGB32);

    const QRect all(0, 0, host->viewport()->width(), host->viewport()->height());
    host->InvalidateRect(QSRect(all.x(), all.y(), all.width(), all.height()), true);
    EXPECT_EQ(gdi::ImageOf(host->BackBuffer()).convertToFormat(QImage::Format_RGB32), shown);
}

} // namespace
