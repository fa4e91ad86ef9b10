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
#include "QSAVDocumentContainer.h"
#include "QSAVField.h"
#include "QSAVSingleTextFieldSelectionContext.h"
#include "QSAVTextFocus.h"
#include "QSAVWindow.h"
#include "QSFontDesc.h"
#include "QSPositionSpec.h"
#include "QSRangeSpec.h"
#include "QSStyledText.h"
#include "QSStyledTextObject.h"
#include "ModalDriver.h"
#include "StartedProgramTest.h"
#include "TeChunks.h"
#include "TeDocument.h"
#include "TeViewGeometry.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QPushButton>
#include <QImage>
#include <QRegion>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

namespace {

// The program as started. The file's name keeps it ahead of the dialog tests,
// which leave an application double behind that a second program start refuses.
class BackBufferRedraw : public StartedProgramTest {
protected:
    // The active view's window host, with the main frame shown at 1000 by 800; null without one.
    QWAVWindow* ShownHost()
    {
        CTavrinAVView* view = app->GetMainFrame()->GetActiveAVView();
        if (!view || !view->GetHost())
            return nullptr;
        app->GetMainFrame()->resize(1000, 800);
        app->GetMainFrame()->show();
        return view->GetHost();
    }
};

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
    QWAVWindow* host = ShownHost();
    ASSERT_NE(host, nullptr);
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
    QWAVWindow* host = ShownHost();
    ASSERT_NE(host, nullptr);
    QSAVWindow* window = host->GetAVWindow();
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

// A centred dialogue long enough for the engine to hold the text of its first page in more than
// one chunk: typing in the part of a line after a chunk boundary shows what a whole redraw draws.
// It wiped the line's first part from the screen until the window was repainted.
TEST_F(BackBufferRedraw, TypingInALineAcrossAChunkBoundaryShowsWhatAWholeRedrawDraws)
{
    QWAVWindow* host = ShownHost();
    ASSERT_NE(host, nullptr);
    QSAVWindow* window = host->GetAVWindow();
    mfc::CommandRouter& router = app->GetMainFrame()->GetRouter();
    ASSERT_TRUE(router.Execute(34823));  // View > Linear Layout
    QTest::keyClicks(host, "INT. CAFE");
    QTest::keyClick(host, Qt::Key_Tab);
    QTest::keyClicks(host, "ANNA");
    QTest::keyClick(host, Qt::Key_Return);
    const char* const words[] = {"the ", "harbour ", "wakes ", "before ", "town ", "does; ", "well-known ", "a ",
                                 "extraordinary ", "--  ", "quiet  ", "x ", "nobody ", "The "};
    std::mt19937 random(7);
    std::string dialogue;
    while (dialogue.size() < 9006)
        dialogue += words[random() % std::size(words)];
    dialogue.resize(9006);
    QApplication::clipboard()->setText(QString::fromStdString(dialogue));
    ASSERT_TRUE(router.Execute(57637));  // Edit > Paste
    ASSERT_TRUE(router.Execute(32798));  // Format > Alignment > Center
    // All of it in 7 points, so that the dialogue's first page holds more text than a chunk.
    ASSERT_TRUE(router.Execute(57642));  // Edit > Select All
    testsupport::OnNextModal([&](QWidget& dialog) {
        const QList<QComboBox*> combos = dialog.findChildren<QComboBox*>();
        ASSERT_EQ(combos.size(), 3);
        combos[2]->setCurrentText("7");
        testsupport::FindByText<QPushButton>(dialog, "OK")->click();
    });
    ASSERT_TRUE(router.Execute(57696));  // Format > Font
    for (int turn = 0; turn < 10000 && window->WantsMoreIdleTime(); ++turn)
        window->OnIdle();

    // The caret in the dialogue's first piece: where its text's second chunk begins, inside a line.
    auto caretAt = [&](std::int32_t offset) {
        QSAVField* piece = window->GetDocumentContainer()->GetFirstField()->GetNextParagraphField()->GetNextParagraphField();
        window->GetFocusManager().ClearFocus();
        window->GetBodyContext().SelectRangeInField(piece, QSRangeSpec(offset));
        window->ActivateSelectionContext(window->GetBodyContext(), true);
        return dynamic_cast<QSAVTextFocus*>(window->GetFocusManager().GetFocusObject());
    };
    QSAVTextFocus* focus = caretAt(0);
    ASSERT_NE(focus, nullptr);
    QSStyledText& text = dynamic_cast<QSStyledTextObject&>(focus->GetTextObject().GetTextObject()).GetStyledText();
    TeDocument* d = te_lock_document(text.GetDocument());
    const std::int32_t chunks = te_record_count(d->chunks);
    const std::int32_t boundary = chunks >= 2 ? te_chunk_record(d, 1)->begin : 0;
    te_unlock_document(text.GetDocument());
    ASSERT_GE(chunks, 2) << "the first piece's text is held in chunks";
    auto top = [&](std::int32_t offset) { return focus->GetTextObject().GetCharRect(QSPositionSpec(offset), true, false).top; };
    ASSERT_EQ(top(boundary - 2), top(boundary + 2)) << "a line runs across the boundary";
    // A new focus: the one before went with the caret it held.
    focus = caretAt(boundary + 2);
    ASSERT_NE(focus, nullptr);
    QApplication::processEvents();

    // Two letters: the text object balances its chunks at the first key after its text was loaded,
    // and redraws it all; the second is drawn in place. What it drew is compared before anything
    // else may draw over it, on the line's band (the window's last rows, where a line is cut by the
    // visible area's edge, are left out).
    QTest::keyClicks(host, "i");
    QApplication::processEvents();
    QTest::keyClicks(host, "j");
    const QImage shown = gdi::ImageOf(host->BackBuffer()).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(BodyParagraphs(*app->GetMainFrame()->GetActiveAVView()->GetAVDocument()).back().substr(2 + boundary, 4), dialogue.substr(boundary, 2) + "ij")
        << "typed where the caret stands";
    auto* typing = dynamic_cast<QSAVTextFocus*>(window->GetFocusManager().GetFocusObject());
    ASSERT_NE(typing, nullptr);
    const QSRect caret = typing->GetTextObject().GetCharRect(QSPositionSpec(boundary + 3), true, false);
    const QRect all(0, 0, host->viewport()->width(), host->viewport()->height());
    host->InvalidateRect(QSRect(all.x(), all.y(), all.width(), all.height()), true);
    const QRect band(0, caret.top, all.width(), caret.height);
    ASSERT_TRUE(all.contains(band)) << "the line is shown";
    EXPECT_EQ(gdi::ImageOf(host->BackBuffer()).convertToFormat(QImage::Format_RGB32).copy(band), shown.copy(band));
}

} // namespace
