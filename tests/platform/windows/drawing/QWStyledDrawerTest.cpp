// Tests of the platform's text drawer and engine graphics: a styled text with a few runs drawn on images at two zooms and printed to PDF lands where the engine measured it.
#include "AppDouble.h"
#include "CommandOutput.h"
#include "DeviceContext.h"
#include "DocumentTestSupport.h"
#include "GdiCanvas.h"
#include "QSAltFontDialog.h"
#include "QSFontDesc.h"
#include "QSFontSpec.h"
#include "QSForeignDCScope.h"
#include "QSGraphics.h"
#include "QSPositionSpec.h"
#include "QSPrintObject.h"
#include "QSRangeSpec.h"
#include "QSStyledEngine.h"
#include "QSStyledText.h"
#include "StyledEngineEnvironment.h"
#include "QWFileSystemFactory.h"
#include "QWGraphicsImp.h"
#include "QWPDFFactory.h"
#include "QWStyledDrawerImp.h"
#include "QWStyledFactory.h"
#include "QWStyledGraphics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace {

// Counts the questions about missing fonts; drawing and measuring must ask none.
class AltFontQuestions : public QSAltFontDialogFactory {
public:
    std::unique_ptr<QSAltFontDialog> NewAltFontDialog(const std::string&, const std::string&) override
    {
        ++asked;
        return nullptr;
    }
    int asked = 0;
};

struct Word {
    std::string text;
    std::int32_t start;
    std::int32_t end;
};

// "Alpha Beta Gamma Delta": Arial 12, "Beta" bold, "Gamma" in Times New Roman 18, "Delta" in a face not installed.
const std::vector<Word> kWords = {{"Alpha", 0, 5}, {"Beta", 6, 10}, {"Gamma", 11, 16}, {"Delta", 17, 22}};

class StyledDrawer : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::ShutDownStyledEngineAtTheEnd();
        if (!QSApp::GetApp())
            app = std::make_unique<testsupport::AppDouble>();
        QSStyledEngine::SetUp();
        text = std::make_unique<QSStyledText>(nullptr, nullptr);
        text->SetPageRect(QSRect(0, 0, 2000, 2000));
        text->SetVisibleRect(QSRect(0, 0, 2000, 2000));
        text->InsertText("Alpha Beta Gamma Delta", QSRangeSpec(0));
        text->SetFontDesc(QSFontDesc::MakeWithName("Arial"), QSRangeSpec(0, 22), false);
        text->SetFontDesc(QSFontDesc::MakeWithSize(12), QSRangeSpec(0, 22), false);
        text->SetFontDesc(QSFontDesc::MakeWithStylesOn(0x1), QSRangeSpec(6, 10), false);
        text->SetFontDesc(QSFontDesc::MakeWithName("Times New Roman"), QSRangeSpec(11, 16), false);
        text->SetFontDesc(QSFontDesc::MakeWithSize(18), QSRangeSpec(11, 16), false);
        text->SetFontDesc(QSFontDesc::MakeWithName("Tavrin Missing Face"), QSRangeSpec(17, 22), false);
    }

    // Where the engine measured a character, from the text's left.
    std::int32_t MeasuredX(std::int32_t offset)
    {
        return text->GetCharRect(QSPositionSpec(offset), false, false).left;
    }
    // The same in the window's points: the engine measures in 1/96 inch.
    std::int32_t MeasuredPoints(std::int32_t offset) { return MeasuredX(offset) * 72 / 96; }

    std::unique_ptr<testsupport::AppDouble> app;
    QWStyledFactory graphicsFactory;
    QWStyledDrawerFactory drawerFactory;
    AltFontQuestions questions;
    std::unique_ptr<QSStyledText> text;
};

bool ColumnsInked(const testsupport::GdiCanvas& canvas, int from, int to)
{
    for (int x = std::max(from, 0); x < std::min(to, canvas.bitmap.Width()); ++x)
        for (int y = 0; y < canvas.bitmap.Height(); ++y)
            if (canvas.Inked(x, y))
                return true;
    return false;
}

TEST_F(StyledDrawer, ImagesAtTwoZoomsShowTheWordsWhereTheyWereMeasured)
{
    const QSRect area(20, 10, 400, 100);
    const std::int32_t lineEnd = MeasuredPoints(22);
    for (std::int32_t zoom : {100, 150}) {
        SCOPED_TRACE(zoom);
        testsupport::GdiCanvas canvas(700, 200);
        QSGraphics graphics(new QWGraphicsImp(*canvas.dc));
        graphics.SetScalePercent(zoom);
        QWStyledDrawerImp drawer;
        drawer.Draw(graphics, *text, area);

        auto device = [zoom](std::int32_t logical) { return logical * zoom / 100; };
        const gdi::Rect ink = canvas.InkBounds();
        // Engine units drawn in points fall between pixels: a glyph's edge may tint the pixel before it.
        EXPECT_NEAR(ink.left, device(area.left), 1) << canvas.Picture();
        // Glyphs keep a pixel or two of side bearing inside their advance.
        const int bearing = device(3);
        EXPECT_NEAR(ink.right, device(area.left + lineEnd), bearing) << "measuring equals what drawing shows";
        EXPECT_GE(ink.top, device(area.top));
        for (const Word& word : kWords) {
            SCOPED_TRACE(word.text);
            const int left = device(area.left + MeasuredPoints(word.start));
            const int right = device(area.left + MeasuredPoints(word.end));
            // A blank is narrower than the bearing at 12 points: only the two pixels before the word.
            EXPECT_FALSE(ColumnsInked(canvas, left - device(2), left - 1)) << "nothing of the word before its place";
            EXPECT_TRUE(ColumnsInked(canvas, left, left + bearing)) << "the word starts where it was measured";
            EXPECT_TRUE(ColumnsInked(canvas, right - bearing, right));
            EXPECT_FALSE(ColumnsInked(canvas, right + 1, device(area.left + MeasuredPoints(word.end + 1)) - 1))
                << "the blank after the word is clear";
        }
        EXPECT_EQ(text->GetScale(), 100) << "the text's own scale is given back";
        EXPECT_EQ(graphics.GetScalePercent(), zoom) << "the graphics keeps its zoom";
    }
    EXPECT_EQ(questions.asked, 0) << "no question about the missing face while drawing";
}

// A text taller than the area it is drawn in (a detailed-header cell shows one
// row of a longer text) shows its selection only there: the inverted lines
// below the area would lie over what is drawn beneath it, and stay there.
TEST_F(StyledDrawer, ASelectionIsShownOnlyWithinTheAreaDrawn)
{
    const QSRect area(20, 10, 60, 20);
    text->SetSelection(QSRangeSpec(0, 22), false);
    testsupport::GdiCanvas canvas(300, 300);
    QSGraphics graphics(new QWGraphicsImp(*canvas.dc));
    QWStyledDrawerImp drawer;
    drawer.Draw(graphics, *text, area);

    const gdi::Rect ink = canvas.InkBounds();
    EXPECT_GT(canvas.InkCount(), 0) << "the first line is shown selected";
    EXPECT_GE(ink.top, area.top) << canvas.Picture();
    EXPECT_LE(ink.bottom, area.top + area.height) << canvas.Picture();
    EXPECT_LE(ink.right, area.left + area.width + 8) << canvas.Picture();
}

class TextJob : public QSPrintObject {
public:
    // Draws at (72, 144) on the page through a graphics whose origin is moved by the offset.
    TextJob(const QSPrintContext& context, QSStyledText& text, const QSPoint& offset)
        : QSPrintObject(context, "runs.pdf", 0), mText(text), mOffset(offset)
    {
    }
    bool PrintPage(std::int32_t) override
    {
        QSGraphics graphics = GetGraphics();
        printing = graphics.IsPrinting();
        zoomBefore = graphics.GetScalePercent();
        const QSPoint origin(graphics.GetOrigin().x - mOffset.x, graphics.GetOrigin().y - mOffset.y);
        graphics.SetOrigin(origin);
        QWStyledDrawerImp drawer;
        drawer.Draw(graphics, mText, QSRect(72 - mOffset.x, 144 - mOffset.y, 468, 200));
        zoomAfter = graphics.GetScalePercent();
        originKept = graphics.GetOrigin() == origin;
        return true;
    }
    std::string GetTitle() override { return "Runs"; }
    std::int32_t GetPageCount() override { return 1; }

    bool printing = false;
    std::int32_t zoomBefore = 0;
    std::int32_t zoomAfter = 0;
    bool originKept = false;

private:
    QSStyledText& mText;
    QSPoint mOffset;
};

struct PdfWord {
    std::string text;
    double xMin;
    double yMin;
    double yMax;
};

std::vector<PdfWord> PdfWords(const std::string& bbox)
{
    std::vector<PdfWord> words;
    const std::regex word(R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="[0-9.]+" yMax="([0-9.]+)">([^<]*)</word>)re");
    for (auto it = std::sregex_iterator(bbox.begin(), bbox.end(), word); it != std::sregex_iterator(); ++it)
        words.push_back({(*it)[4], std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3])});
    return words;
}

TEST_F(StyledDrawer, APrintedPdfShowsTheWordsWhereTheyWereMeasured)
{
    if (!testsupport::HasProgram("pdftotext"))
        GTEST_SKIP() << "poppler-utils is not installed";
    QWFileSystemFactory files;
    QWPDFFactory pdf;
    // Fields print through a graphics whose origin is moved to their frame.
    for (const QSPoint offset : {QSPoint(0, 0), QSPoint(300, 500)}) {
        SCOPED_TRACE(testing::Message() << "origin moved by " << offset.x << ", " << offset.y);
        doctest::Folder folder;
        TextJob job(QSPrintContext(pdf.NewPrintToPDFContext(nullptr, folder.Spec("runs.pdf"))), *text, offset);
        ASSERT_TRUE(job.Print());
        EXPECT_TRUE(job.printing);
        EXPECT_EQ(job.zoomAfter, job.zoomBefore) << "the page's mapping is given back";
        EXPECT_TRUE(job.originKept);
        EXPECT_EQ(text->GetScale(), 100);

        const std::string bbox =
            testsupport::CommandOutput("pdftotext -bbox " + testsupport::ShellQuoted(folder.Path("runs.pdf")) + " -");
        const std::vector<PdfWord> words = PdfWords(bbox);
        ASSERT_EQ(words.size(), kWords.size()) << bbox;
        for (std::size_t i = 0; i < kWords.size(); ++i) {
            SCOPED_TRACE(kWords[i].text);
            EXPECT_EQ(words[i].text, kWords[i].text);
            // The text is laid out in 96-dpi units and the page is in points: a
            // unit of the layout is 72/96 of a point on paper, so printed text
            // keeps the size the layout measured.
            EXPECT_NEAR(words[i].xMin, 72 + MeasuredX(kWords[i].start) * 72.0 / 96.0, 1.0) << bbox;
            EXPECT_GT(words[i].yMin, 144);
            EXPECT_LT(words[i].yMin, 144 + 30);
        }
        EXPECT_EQ(words[0].yMin, words[1].yMin) << "one baseline for the runs of one size";
        // 12-point Arial: ascent and descent take about 1.15 of its size, not the 18 points of 16-point text.
        EXPECT_NEAR(words[0].yMax - words[0].yMin, 12 * 1.15, 1.0) << bbox;
    }
    EXPECT_EQ(questions.asked, 0);
}

TEST_F(StyledDrawer, EngineGraphicsDrawsTheDocumentAtItsScale)
{
    const std::int32_t lineEnd = MeasuredX(22);
    for (double scale : {1.0, 1.5}) {
        SCOPED_TRACE(scale);
        testsupport::GdiCanvas canvas(700, 200);
        // The document draws on the canvas for the scope, as it does inside a text object's draw.
        QSForeignDeviceScope on(text->GetDocument(), *canvas.dc);
        std::unique_ptr<QSGraphicsImp> imp(graphicsFactory.CreateGraphics(text->GetDocument()));
        auto* graphics = dynamic_cast<QWStyledGraphics*>(imp.get());
        ASSERT_NE(graphics, nullptr);
        EXPECT_EQ(graphics->GetCDC(), canvas.dc.get());
        EXPECT_FALSE(graphics->IsPrinting());
        graphics->SetScale(scale);
        const QSFontSpec twelve("Arial", 12, 0, QSColor::Black(), QSColor::White(), 0, 0);
        // The engine makes 12 points 16 of its units (pixels at the document's 96 dots per
        // inch); on a device of 96 dots per inch at this scale that is scale times 12 points.
        EXPECT_EQ(graphics->GetFontSizeTenths(twelve), static_cast<std::int32_t>(scale * 12 * 10))
            << "as large as the document's own 12-point text";

        graphics->DrawTextDocument(text->GetDocument(), QSRect(10, 10, 600, 100));
        const gdi::Rect ink = canvas.InkBounds();
        EXPECT_NEAR(ink.left, std::lround(10 * scale), 1) << canvas.Picture();
        EXPECT_NEAR(ink.right, std::lround((10 + lineEnd) * scale), 2);
        EXPECT_EQ(text->GetScale(), 100) << "the document's scale is given back";
        EXPECT_DOUBLE_EQ(graphics->GetScale(), scale);
    }
}

TEST(MulMulDivDiv, ExactAndRoundedHalfAwayFromZero)
{
    struct Row {
        const char* name;
        std::int32_t value, mul1, mul2, div1, div2;
        std::int32_t want;
    };
    const Row rows[] = {
        {"a resolution scaled by viewport over window", 72, 150, 150, 100, 150, 108},
        {"a zero divisor, positive", 5, 1, 1, 0, 1, 2147483647},
        {"a zero divisor, negative", -5, 1, 1, 0, 1, -2147483647 - 1},
        {"a half rounds up", 7, 1, 1, 2, 1, 4},
        {"a negative half rounds away from zero", -7, 1, 1, 2, 1, -4},
        {"below a half rounds down", 5, 1, 1, 3, 1, 2},
        {"a negative divisor", 7, 1, 1, -2, 1, -4},
        {"products beyond 64 bits stay exact", 2147483647, 2147483647, 2147483647, 2147483647, 2147483647,
         2147483647},
        {"a large product over a large divisor", 1 << 30, 1 << 30, 3, 1 << 30, 1 << 30, 3},
        {"a result beyond 32 bits is the limit", 2147483647, 4, 1, 1, 1, 2147483647},
        {"a result below 32 bits is the limit", -2147483647, 4, 1, 1, 1, -2147483647 - 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(MulMulDivDiv(r.value, r.mul1, r.mul2, r.div1, r.div2), r.want);
    }
}

} // namespace
