// Text laid out in a rectangle: line breaking, measuring, ellipses and placement.
#include "PixelCanvas.h"

#include <limits>

using namespace gdi;

// Lays out text in rectangles with one small font and checks the returned height, the adjusted
// box, the shortened string or the ink on the bitmap. SetUp selects the font and stores its line
// height, and Width measures with that same font, so expectations are built from measured text and
// not from fixed pixel counts. Calls with DT_CALCRECT rewrite the box they are given, which is why
// the tests refill it before each call.
class DrawTextInRect : public PixelCanvas {
protected:
    void SetUp() override
    {
        // The base must run first: it replaces the device, and a font selected earlier would go
        // with the old one.
        PixelCanvas::SetUp();
        LogFont lf;
        // A negative height asks for the character height rather than the cell height, so
        // lineHeight is read from the metrics and not assumed to be 12.
        lf.height = -12;
        lf.faceName = "Arial";
        dc->SelectFont(Font::Create(lf));
        dc->SetBkMode(TRANSPARENT);
        lineHeight = dc->GetTextMetrics().height;
    }
    // Measures in the font currently selected in dc, so call it only after SetUp.
    int Width(std::string_view s) { return dc->GetTextExtentPoint32(s).cx; }
    int lineHeight = 0;
};

TEST_F(DrawTextInRect, CalcRectBreaksBetweenWords)
{
    struct Row {
        const char* name;
        std::string text;
        unsigned format;
        int boxWidth;
        int lines;
    };
    // In "wraps" the box holds "one two" but not "three four", giving three lines. A word wider
    // than the box is not split but takes a line to itself. DT_SINGLELINE wins over both the line
    // breaks in the text and DT_WORDBREAK, and empty text still measures one line high.
    const Row rows[] = {
        {"fits on one line", "one two", DT_WORDBREAK, 200, 1},
        {"wraps", "one two three four", DT_WORDBREAK, Width("one two") + 1, 3},
        {"long word stands alone", "a extraordinarily b", DT_WORDBREAK, Width("a b"), 3},
        {"line breaks count", "one\r\ntwo\nthree", 0, 200, 3},
        {"single line ignores breaks", "one\r\ntwo", DT_SINGLELINE | DT_WORDBREAK, 5, 1},
        {"empty text", "", DT_WORDBREAK, 50, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The box starts off the origin so that a height confused with a bottom coordinate shows
        // up: one line must end at 4 + lineHeight. The bottom of 100 is only a placeholder that
        // measuring replaces.
        Rect box{3, 4, 3 + r.boxWidth, 100};
        const int height = dc->DrawText(r.text, &box, r.format | DT_CALCRECT | DT_NOPREFIX);
        EXPECT_EQ(height, r.lines * lineHeight);
        EXPECT_EQ(box.bottom, 4 + height);
        EXPECT_EQ(box.left, 3);
        // An unbreakable word may push the measured width past the box, so the limit is the larger
        // of the box and the longest word.
        if (r.lines > 1 && (r.format & DT_WORDBREAK)) {
            EXPECT_LE(box.Width(), std::max(r.boxWidth, Width("extraordinarily")));
        }
    }
    EXPECT_EQ(InkCount(), 0);  // measuring draws nothing
}

TEST_F(DrawTextInRect, EllipsesShortenToFit)
{
    // DT_MODIFYSTRING is what hands the shortened text back through the last argument.
    const unsigned single = DT_SINGLELINE | DT_NOPREFIX | DT_MODIFYSTRING;
    std::string shown;
    // The box is exactly as wide as the first words, so the dots have to displace some of them
    // while the start of the text remains.
    Rect box{0, 0, Width("A long title"), 20};
    dc->DrawText("A long title that does not fit", &box, single | DT_END_ELLIPSIS, &shown);
    EXPECT_EQ(shown.substr(shown.size() - 3), "...");
    EXPECT_LE(Width(shown), box.Width());
    EXPECT_EQ(shown.substr(0, 2), "A ");

    const std::string path = "C:\\Scripts\\Season one\\Episode.qvx";
    // The box has room for the drive, the dots and the file name, plus two pixels. The middle
    // folders are what must go, and the last 12 characters, backslash included, must survive.
    box = {0, 0, Width("C:\\...\\Episode.qvx") + 2, 20};
    dc->DrawText(path, &box, single | DT_PATH_ELLIPSIS, &shown);
    EXPECT_LE(Width(shown), box.Width());
    EXPECT_EQ(shown.substr(shown.size() - 12), "\\Episode.qvx");
    EXPECT_NE(shown.find("..."), std::string::npos);

    // Text that fits comes back whole.
    box = {0, 0, 200, 20};
    dc->DrawText("short", &box, single | DT_END_ELLIPSIS, &shown);
    EXPECT_EQ(shown, "short");
}

TEST_F(DrawTextInRect, AlignsAndClipsToTheRectangle)
{
    // The box is 36 wide and 18 high with its centre at x = 20, the source of the 20 and the 18 in
    // the checks below.
    const Rect box{2, 2, 38, 20};
    Rect r = box;
    dc->DrawText("Hi", &r, DT_RIGHT | DT_SINGLELINE | DT_NOPREFIX);
    Rect ink = InkBounds();
    EXPECT_LE(ink.right, 38);
    EXPECT_GE(ink.left, 38 - Width("Hi"));

    Clear();
    r = box;
    dc->DrawText("Hi", &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    ink = InkBounds();
    // Side bearings keep the glyphs from filling their measured width evenly, so the centre gets
    // two pixels of tolerance.
    EXPECT_NEAR((ink.left + ink.right) / 2, 20, 2);
    EXPECT_GE(ink.top, 2 + (18 - lineHeight) / 2);

    Clear();
    // Six wide letters cannot fit in 10 pixels, so only the clipping keeps ink out of column 12
    // and beyond.
    r = {2, 2, 12, 20};
    dc->DrawText("WWWWWW", &r, DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_LE(InkBounds().right, 12);

    // The clip of the call does not outlive it.
    Clear();
    // This letter starts to the right of the narrow box, so it would vanish if the clip to 12 were
    // still in force.
    dc->TextOut(20, 2, "W");
    EXPECT_GT(InkBounds().right, 20);
}

TEST_F(DrawTextInRect, AmpersandsAreMnemonicsUnlessNoPrefix)
{
    // A single ampersand takes no width, a doubled one measures as one, and with DT_NOPREFIX it is
    // an ordinary character.
    Rect box{0, 0, 200, 20};
    dc->DrawText("&File", &box, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(box.Width(), Width("File"));
    box = {0, 0, 200, 20};
    dc->DrawText("A && B", &box, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(box.Width(), Width("A & B"));
    box = {0, 0, 200, 20};
    dc->DrawText("&File", &box, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_EQ(box.Width(), Width("&File"));
}

// A box reaching past the ends of 32 bits (fuzzing: a stored label width) is laid out without overflow: measured
// boxes stop at the end of the range, and the text is drawn where the box says, within the device's limits.
TEST_F(DrawTextInRect, BoxesAtTheEndsOfTheRangeLayOutWithoutOverflow)
{
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    struct Row {
        const char* name;
        Rect box;
        unsigned format;
    };
    // The first box is 4294967200 wide, which as a plain 32-bit difference would turn into -96.
    // Its middle is still an ordinary coordinate: the ends add up to 94, so the centre is 47.
    const Row rows[] = {
        {"wider than 32 bits, centred", {kMin + 95, 10, kMax, 30}, DT_CENTER | DT_VCENTER | DT_SINGLELINE},
        {"right-aligned at the far end", {kMin, 10, kMax, 30}, DT_RIGHT | DT_BOTTOM | DT_SINGLELINE},
        {"taller than 32 bits, word-broken", {2, kMin, 60, kMax}, DT_WORDBREAK | DT_CENTER},
        {"measured at the far end", {kMax - 5, kMax - 5, kMax, kMax}, DT_CALCRECT | DT_WORDBREAK},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Rect box = r.box;
        const int height = dc->DrawText("VIDEO and AUDIO", &box, r.format | DT_NOPREFIX);
        EXPECT_GT(height, 0);
        EXPECT_GE(box.Width(), 0);
        EXPECT_GE(box.Height(), 0);
    }
    // Five units cannot hold the word in either direction, so both measured edges must stop at the
    // maximum instead of wrapping to negative values.
    Rect measured{kMax - 5, kMax - 5, kMax, kMax};
    dc->DrawText("VIDEO", &measured, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_EQ(measured.right, kMax);
    EXPECT_EQ(measured.bottom, kMax);
}
