// Fonts, metrics, measuring and text output: what is measured is where glyphs are drawn.
#include "GdiQt.h"
#include "PixelCanvas.h"

#include <QFontDatabase>

#include <numeric>

using namespace gdi;

namespace {

Font MakeFont(const char* face, int height, int weight = FW_NORMAL, bool italic = false)
{
    LogFont lf;
    lf.height = height;
    lf.faceName = face;
    lf.weight = weight;
    lf.italic = italic;
    return Font::Create(lf);
}

const char* const kFaces[] = {"Arial", "Times New Roman", "Courier New"};

} // namespace

TEST(Fonts, ScriptFacesResolveToInstalledFamilies)
{
    for (const char* face : kFaces) {
        SCOPED_TRACE(face);
        EXPECT_TRUE(IsFontFamilyInstalled(face));
    }
    EXPECT_TRUE(IsFontFamilyInstalled("Liberation Serif"));
    // A family more than one foundry makes is listed with the foundry, and named without it too.
    if (QFontDatabase::families().contains(QStringLiteral("Nimbus Sans [urw]"))) {
        EXPECT_TRUE(IsFontFamilyInstalled("Nimbus Sans"));
        EXPECT_TRUE(IsFontFamilyInstalled("Nimbus Sans [urw]"));
    }
    EXPECT_FALSE(IsFontFamilyInstalled("No Such Family Anywhere"));
    EXPECT_FALSE(IsFontFamilyInstalled(""));
}

TEST(Fonts, TwelvePointMetricsAreSaneAndStable)
{
    auto first = DeviceContext::CreateDisplay();
    auto second = DeviceContext::CreateMemory();
    for (const char* face : kFaces) {
        SCOPED_TRACE(face);
        first->SelectFont(MakeFont(face, -16));
        second->SelectFont(MakeFont(face, -16));
        const TextMetrics tm = first->GetTextMetrics();
        EXPECT_GT(tm.ascent, 10);
        EXPECT_GT(tm.descent, 1);
        EXPECT_EQ(tm.height, tm.ascent + tm.descent);
        EXPECT_GE(tm.height, 16);
        EXPECT_LE(tm.height, 22);
        EXPECT_GE(tm.externalLeading, 0);
        EXPECT_GT(tm.aveCharWidth, 4);
        EXPECT_EQ(first->GetTextFace(), face);

        const TextMetrics again = second->GetTextMetrics();
        EXPECT_EQ(again.ascent, tm.ascent);
        EXPECT_EQ(again.descent, tm.descent);
        EXPECT_EQ(again.externalLeading, tm.externalLeading);
        EXPECT_EQ(first->GetTextExtentPoint32("The quick brown fox"), second->GetTextExtentPoint32("The quick brown fox"));
    }
    // Courier New is fixed pitch.
    first->SelectFont(MakeFont("Courier New", -16));
    int widths[256];
    ASSERT_TRUE(first->GetCharWidth(0, 255, widths));
    EXPECT_EQ(widths['i'], widths['W']);
    EXPECT_GT(widths['i'], 0);
}

TEST(Fonts, HeightsFollowTheMappingAndTheirSign)
{
    auto dc = DeviceContext::CreateDisplay();
    dc->SelectFont(MakeFont("Arial", -16));
    const TextMetrics at100 = dc->GetTextMetrics();
    const int width100 = dc->GetTextExtentPoint32("Hello").cx;

    // At 200% the font is realised twice as large on the device; in logical units the
    // metrics stay close to the unscaled ones.
    dc->SetMapMode(MM_ANISOTROPIC);
    dc->SetWindowExt(1, 1);
    dc->SetViewportExt(2, 2);
    const TextMetrics at200 = dc->GetTextMetrics();
    EXPECT_NEAR(at200.height, at100.height, 2);
    EXPECT_NEAR(dc->GetTextExtentPoint32("Hello").cx, width100, 2);

    // A positive height asks for the cell height.
    auto cell = DeviceContext::CreateDisplay();
    cell->SelectFont(MakeFont("Arial", at100.height));
    EXPECT_NEAR(cell->GetTextMetrics().height, at100.height, 1);

    // A bold face is at least as wide.
    cell->SelectFont(MakeFont("Arial", -16, FW_BOLD));
    EXPECT_GE(cell->GetTextExtentPoint32("Hello").cx, width100);

    // Selecting a null font keeps the current one.
    EXPECT_TRUE(cell->SelectFont(Font()).IsNull());
    EXPECT_EQ(cell->GetCurrentFont().Describe().weight, FW_BOLD);
}

TEST(Fonts, CharacterWidthsAddUpToTheExtent)
{
    const std::string texts[] = {"Hello, world", "WAVE Tavrin AV", "iiiillll", "\x93quoted\x94 \x96 caf\xE9", "a"};
    auto dc = DeviceContext::CreateDisplay();
    for (const char* face : kFaces) {
        for (const bool bold : {false, true}) {
            SCOPED_TRACE(std::string(face) + (bold ? " bold italic" : ""));
            dc->SelectFont(MakeFont(face, -16, bold ? FW_BOLD : FW_NORMAL, bold));
            int widths[256];
            ASSERT_TRUE(dc->GetCharWidth(0, 255, widths));
            for (const std::string& text : texts) {
                int sum = 0;
                for (const char c : text)
                    sum += widths[static_cast<unsigned char>(c)];
                EXPECT_EQ(dc->GetTextExtentPoint32(text).cx, sum) << text;
            }
        }
    }
    EXPECT_FALSE(dc->GetCharWidth(10, 256, nullptr));
}

TEST(Fonts, JustificationSpreadsOverBreakCharacters)
{
    auto dc = DeviceContext::CreateDisplay();
    dc->SelectFont(MakeFont("Arial", -16));
    const int plain = dc->GetTextExtentPoint32("a b c").cx;
    dc->SetTextJustification(11, 2);
    EXPECT_EQ(dc->GetTextExtentPoint32("a b c").cx, plain + 11);
    dc->SetTextJustification(0, 0);
    EXPECT_EQ(dc->GetTextExtentPoint32("a b c").cx, plain);
}

class TextOutput : public PixelCanvas {
protected:
    void SetUp() override
    {
        PixelCanvas::SetUp();
        dc->SelectFont(MakeFont("Arial", -16));
        dc->SetBkMode(TRANSPARENT);
    }

    QImage Snapshot() const { return ImageOf(bitmap).copy(); }
};

TEST_F(TextOutput, GlyphsLandAtTheMeasuredPositions)
{
    const std::string text = "AVWaij";
    int widths[256];
    ASSERT_TRUE(dc->GetCharWidth(0, 255, widths));

    dc->TextOut(2, 5, text);
    const QImage whole = Snapshot();
    ASSERT_GT(InkCount(), 0);

    // Character by character at the positions measuring gave.
    Clear();
    int x = 2;
    for (const char c : text) {
        dc->TextOut(x, 5, std::string(1, c));
        x += widths[static_cast<unsigned char>(c)];
    }
    EXPECT_TRUE(Snapshot() == whole);
    EXPECT_EQ(x - 2, dc->GetTextExtentPoint32(text).cx);

    // With explicit widths.
    Clear();
    std::vector<int> dx;
    for (const char c : text)
        dx.push_back(widths[static_cast<unsigned char>(c)]);
    dc->ExtTextOut(2, 5, 0, nullptr, text, dx.data());
    EXPECT_TRUE(Snapshot() == whole);

    // Nothing is drawn past the measured extent.
    EXPECT_LE(InkBounds().right, 2 + dc->GetTextExtentPoint32(text).cx + 1);
}

TEST_F(TextOutput, AlignmentPlacesTheReferencePoint)
{
    const TextMetrics tm = dc->GetTextMetrics();
    const int width = dc->GetTextExtentPoint32("Hg").cx;
    dc->TextOut(5, 3, "Hg");
    const QImage topLeft = Snapshot();

    struct Row {
        const char* name;
        unsigned align;
        Point at;
    };
    const Row rows[] = {
        {"baseline", TA_LEFT | TA_BASELINE, {5, 3 + tm.ascent}},
        {"bottom", TA_LEFT | TA_BOTTOM, {5, 3 + tm.height}},
        {"right", TA_RIGHT | TA_TOP, {5 + width, 3}},
        {"centre", TA_CENTER | TA_TOP, {5 + width / 2, 3}},
    };
    for (const Row& r : rows) {
        if (r.align == (TA_CENTER | TA_TOP) && width % 2 != 0)
            continue;
        SCOPED_TRACE(r.name);
        Clear();
        dc->SetTextAlign(r.align);
        dc->TextOut(r.at.x, r.at.y, "Hg");
        EXPECT_TRUE(Snapshot() == topLeft);
    }
}

TEST_F(TextOutput, OpaqueBackgroundFillsTheCellOnly)
{
    const TextMetrics tm = dc->GetTextMetrics();
    const int width = dc->GetTextExtentPoint32("Ab").cx;
    const ColorRef yellow = Rgb(255, 255, 0);
    dc->SetBkMode(OPAQUE);
    dc->SetBkColor(yellow);
    dc->TextOut(4, 2, "Ab");
    EXPECT_EQ(InkBounds(), (Rect{4, 2, 4 + width, 2 + tm.height}));
    EXPECT_EQ(At(4 + width - 1, 2), yellow);

    // ETO_OPAQUE fills the given rectangle, excluding its right and bottom edges.
    Clear();
    dc->SetBkMode(TRANSPARENT);
    const Rect box{1, 1, 30, 25};
    dc->ExtTextOut(4, 2, ETO_OPAQUE, &box, "", nullptr);
    EXPECT_EQ(InkBounds(), box);
}

TEST_F(TextOutput, ClippedTextStaysInItsRectangle)
{
    const Rect box{2, 2, 12, 20};
    dc->ExtTextOut(2, 2, ETO_CLIPPED, &box, "WWWWWW", nullptr);
    const Rect ink = InkBounds();
    EXPECT_FALSE(ink.IsEmpty());
    EXPECT_LE(ink.right, 12);
}

TEST_F(TextOutput, DrawingScalesWithTheMapping)
{
    dc->TextOut(1, 1, "Hi");
    const Rect at100 = InkBounds();
    Clear();
    Zoom(150);
    dc->TextOut(1, 1, "Hi");
    const Rect at150 = InkBounds();
    EXPECT_NEAR(at150.Height(), at100.Height() * 3 / 2, 2);
    EXPECT_NEAR(at150.left, dc->LPtoDP(Point{at100.left, 0}).x, 2);
}

TEST_F(TextOutput, UnderlineRunsAcrossTheMeasuredWidth)
{
    LogFont lf;
    lf.height = -16;
    lf.faceName = "Arial";
    lf.underline = true;
    dc->SelectFont(Font::Create(lf));
    const int width = dc->GetTextExtentPoint32("  ").cx;  // blanks: only the line shows
    dc->TextOut(3, 2, "  ");
    const Rect ink = InkBounds();
    EXPECT_EQ(ink.left, 3);
    EXPECT_EQ(ink.right, 3 + width);
    EXPECT_GT(ink.top, 2 + dc->GetTextMetrics().ascent - 1);
}

namespace {

// How dark a line of text is: the ink of every pixel, weighed by its tone.
long Darkness(const Font& font, const std::string& text)
{
    testsupport::GdiCanvas canvas(240, 40);
    canvas.dc->SelectFont(font);
    canvas.dc->TextOut(4, 4, text);
    long ink = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 240; ++x)
            ink += 255 - qGray(ToQColor(canvas.At(x, y)).rgb());
    return ink;
}

} // namespace

// Bold is drawn bold in every family: from its Bold face, or synthesised where it has none,
// whether Qt's rasteriser emboldens that face (a proportional one) or leaves it regular (a
// fixed-pitch one, which text output strikes twice).
TEST(Fonts, BoldIsDrawnBoldWhetherTheFamilyHasABoldFaceOrNot)
{
    struct Row { const char* name; const char* family; };
    const Row rows[] = {
        {"a Bold face of its own", "Arial"},
        {"proportional, without a Bold face", "WenQuanYi Micro Hei"},
        {"fixed pitch, without a Bold face", "Noto Mono"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        if (!IsFontFamilyInstalled(r.family)) {
            ADD_FAILURE() << r.family << " is not installed (scripts/install-deps.sh installs it)";
            continue;
        }
        const long regular = Darkness(MakeFont(r.family, -16), "Harbour Bold");
        const long bold = Darkness(MakeFont(r.family, -16, FW_BOLD), "Harbour Bold");
        EXPECT_GT(bold, regular * 12 / 10) << regular << " regular, " << bold << " bold";
    }
}

// Pagination depends on these numbers: ascent and descent are each the face's own
// Windows metric rounded up, as Windows rounds them, so line heights equal those of
// documents made on Windows. A change here changes page breaks of existing scripts.
TEST(Fonts, TwelvePointMetricsOfTheScriptFacesArePinned)
{
    struct Row { const char* face; int ascent, descent, internalLeading, leading, sampleWidth; };
    const Row rows[] = {
        {"Arial",           15, 4, 3, 1, 143},
        {"Times New Roman", 15, 4, 3, 1, 134},
        {"Courier New",     14, 5, 3, 0, 190},
    };
    auto dc = DeviceContext::CreateMemory();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.face);
        dc->SelectFont(MakeFont(r.face, -16));
        const TextMetrics tm = dc->GetTextMetrics();
        EXPECT_EQ(tm.ascent, r.ascent);
        EXPECT_EQ(tm.descent, r.descent);
        EXPECT_EQ(tm.height, r.ascent + r.descent);
        EXPECT_EQ(tm.internalLeading, r.internalLeading);
        EXPECT_EQ(tm.externalLeading, r.leading);
        EXPECT_EQ(dc->GetTextExtentPoint32("The quick brown fox").cy, r.ascent + r.descent);
        EXPECT_EQ(dc->GetTextExtentPoint32("The quick brown fox").cx, r.sampleWidth);
    }
}
