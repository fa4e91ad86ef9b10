// The editing window as painted on screen: a field's text stays inside the frame its measured layout gave it.
#include "CTavrinAVApp.h"
#include "CTavrinAVView.h"
#include "DialogFactoryDouble.h"
#include "QSAVAppPrefs.h"
#include "QSAVDocumentContainer.h"
#include "QSAVField.h"
#include "QSAVHeaderFooterField.h"
#include "QSAVPage.h"
#include "QSAVWindow.h"
#include "QWAVMainFrame.h"
#include "QWAVWindow.h"
#include "QWPlatformServices.h"
#include "StartedProgramTest.h"

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

// The program as started, its one untitled document shown.
class OnScreenText : public StartedProgramTest {
protected:
    // The editing window's host in a main frame large enough to show a page.
    QWAVWindow* ShownHost()
    {
        CTavrinAVView* view = app->GetMainFrame()->GetActiveAVView();
        if (!view)
            return nullptr;
        app->GetMainFrame()->resize(1000, 900);
        app->GetMainFrame()->show();
        return view->GetHost();
    }
};

// Text is drawn through the engine's scale, so a one-pixel stroke may fall
// between two rows of pixels and come out grey on both: any clear tone off the
// white page is ink.
bool IsInk(QRgb pixel) { return qGray(pixel) < 224; }

// Twelve underscores of 12-point text at 100% make a stroke this long at least;
// the table's own lines are longer than any line of text.
constexpr int kUnderscoresLength = 60;
constexpr int kFrameLineLength = 200;

// A long speech wraps over many lines; if the text were drawn larger than the
// layout measured it, it would wrap sooner into more and taller lines than its
// field's frame holds and run over the short speech that follows.
TEST_F(OnScreenText, ALongSpeechStaysInsideItsFieldAboveTheNextOne)
{
    QWAVWindow* host = ShownHost();
    ASSERT_NE(host, nullptr);
    mfc::CommandRouter& router = app->GetMainFrame()->GetRouter();
    constexpr int kInsertDialogue = 159;
    QTest::keyClicks(host, "INT. PARK");
    ASSERT_TRUE(router.Execute(kInsertDialogue));
    std::string speech;
    for (int n = 0; n < 40; ++n)
        speech += "Words run on and on here. ";
    speech += "____________";
    QTest::keyClicks(host, QString::fromStdString(speech));
    ASSERT_TRUE(router.Execute(kInsertDialogue));
    QTest::keyClicks(host, "Xx");

    QSAVWindow* window = host->GetAVWindow();
    ASSERT_NE(window, nullptr);
    QSAVField* speechField = nullptr;
    for (QSAVField* field = window->GetDocumentContainer()->GetFirstField(); field; field = field->GetNextField())
        if (field->GetText() == speech)
            speechField = field;
    ASSERT_NE(speechField, nullptr) << "the speech was typed whole";
    const QImage image = host->grab().toImage().convertToFormat(QImage::Format_RGB32);

    // The speech ends in a row of underscores: the one long stroke of ink inside
    // its field. If the text's last lines were cut off by the frame, it is missing.
    int longest = 0;
    for (int y = 0; y < image.height(); ++y) {
        int run = 0;
        for (int x = 0; x <= image.width(); ++x) {
            if (x < image.width() && IsInk(image.pixel(x, y)) &&
                window->FindFieldAt(QSPoint(x, y)) == speechField) {
                ++run;
                continue;
            }
            if (run < kFrameLineLength)
                longest = std::max(longest, run);
            run = 0;
        }
    }
    EXPECT_GE(longest, kUnderscoresLength) << "the speech's last line, its underscores, is drawn";
}

// Ink inside the field's bounds on the painted window.
int InkInside(QWAVWindow& host, QSAVWindow& window, const QSAVField& field)
{
    const QImage image = host.grab().toImage().convertToFormat(QImage::Format_RGB32);
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (IsInk(image.pixel(x, y)) && window.FindFieldAt(QSPoint(x, y)) == &field)
                ++ink;
    return ink;
}

// The page header is a field like the others: a click puts the caret there,
// typing goes into the header item, and its text is drawn inside the header.
TEST_F(OnScreenText, TextTypedIntoThePageHeaderIsStoredAndDrawnThere)
{
    QWAVWindow* host = ShownHost();
    ASSERT_NE(host, nullptr);
    QSAVWindow* window = host->GetAVWindow();
    ASSERT_NE(window, nullptr);
    QSAVPage* page = window->GetDocumentContainer()->GetFirstPage();
    ASSERT_NE(page, nullptr);
    auto* header = dynamic_cast<QSAVHeaderFooterField*>(page->FindHeaderField());
    ASSERT_NE(header, nullptr);
    const int blank = InkInside(*host, *window, *header);

    const QSRect bounds = header->GetWindowBounds();
    QTest::mouseClick(host->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(bounds.left + 2, bounds.top + bounds.height / 2));
    const std::string typed = "DRAFT WWWWWWWW";
    QTest::keyClicks(host, QString::fromStdString(typed));
    EXPECT_EQ(header->GetText().substr(0, typed.size()), typed) << "typed in front of the template's tabs";
    EXPECT_GT(InkInside(*host, *window, *header), blank + 100) << "the typed letters are drawn in the header";
}

} // namespace
