// PDF files of the PDF printer, read back with poppler: page text exactly, paper sizes, the Info
// dictionary, every kind of face embedded, and drawing that looks as it does on a raster device.
#include "CommandOutput.h"
#include "GdiCanvas.h"
#include "GdiQt.h"
#include "PdfDriver.h"
#include "PosixFile.h"
#include "RenderedPage.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <regex>
#include <sstream>
#include <vector>

using namespace pdfdriver;
using testsupport::CommandOutput;
using testsupport::ShellQuoted;

namespace {

bool HasPoppler()
{
    return testsupport::HasProgram("pdftotext") && testsupport::HasProgram("pdfinfo") &&
           testsupport::HasProgram("pdffonts") && testsupport::HasProgram("pdftoppm");
}

gdi::Font MakeFont(const std::string& face, int pixels, int weight = gdi::FW_NORMAL, bool italic = false)
{
    gdi::LogFont lf;
    lf.height = -pixels;
    lf.weight = weight;
    lf.italic = italic;
    lf.faceName = face;
    return gdi::Font::Create(lf);
}

// The lines pdftotext reads from one page, blank lines left out.
std::vector<std::string> PageLines(const std::string& pdf, int page)
{
    const std::string n = std::to_string(page);
    std::istringstream text(CommandOutput("pdftotext -f " + n + " -l " + n + " " + ShellQuoted(pdf) + " -"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) {
        line.erase(0, line.find_first_not_of('\f'));
        if (!line.empty())
            lines.push_back(line);
    }
    return lines;
}

class PdfWriterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!HasPoppler())
            GTEST_SKIP() << "poppler-utils is not installed";
        mHandle = DriverInit(kPdfPrinterName);
        SetFileNameOptions(mHandle, kFileNameFromDocument | kReplaceExistingFile);
    }
    void TearDown() override { DriverEnd(mHandle); }

    std::unique_ptr<PrinterDC> Printer(const PdfPrinterSettings& settings = PdfPrinterSettings())
    {
        EXPECT_NE(EnablePrinter(mHandle, settings), 0);
        return CDICreateDC(mHandle);
    }

    std::string Path(const std::string& name) const { return mFolder.path().toStdString() + "/" + name; }

    DriverHandle mHandle = 0;
    QTemporaryDir mFolder;
};

// A line of text as printing draws it, in the driver's device pixels (600 to the inch).
struct TextLine {
    const char* name;
    std::string face;
    int pixels;
    int weight;
    bool italic;
    std::string text;   // Windows-1252
    std::string read;   // UTF-8, as pdftotext gives it back
    enum class Spacing { Natural, Justified, Widths } spacing;
};

void DrawLine(gdi::DeviceContext& dc, const TextLine& line, int y)
{
    dc.SelectFont(MakeFont(line.face, line.pixels, line.weight, line.italic));
    switch (line.spacing) {
    case TextLine::Spacing::Natural:
        dc.TextOut(600, y, line.text);
        break;
    case TextLine::Spacing::Justified: {
        // Spread over the spaces as a justified paragraph line is.
        int breaks = 0;
        for (const char c : line.text)
            breaks += c == ' ' ? 1 : 0;
        dc.SetTextJustification(160, breaks);
        dc.TextOut(600, y, line.text);
        dc.SetTextJustification(0, 0);
        break;
    }
    case TextLine::Spacing::Widths: {
        // Measured widths with a little extra each, as layout places characters.
        std::vector<int> dx;
        for (const char c : line.text) {
            int width = 0;
            dc.GetCharWidth(static_cast<unsigned char>(c), static_cast<unsigned char>(c), &width);
            dx.push_back(width + 3);
        }
        dc.ExtTextOut(600, y, 0, nullptr, line.text, dx.data());
        break;
    }
    }
}

} // namespace

TEST_F(PdfWriterTest, EveryPageReadsBackExactly)
{
    using S = TextLine::Spacing;
    const std::vector<std::vector<TextLine>> pages = {
        {
            {"sans", "Arial", 100, gdi::FW_NORMAL, false, "INT. HARBOUR - NIGHT", "INT. HARBOUR - NIGHT", S::Natural},
            {"sans bold", "Arial", 100, gdi::FW_BOLD, false, "Bold scene heading", "Bold scene heading", S::Natural},
            {"sans italic small", "Arial", 50, gdi::FW_NORMAL, true, "small italic words", "small italic words",
             S::Natural},
            {"sans bold italic large", "Arial", 167, gdi::FW_BOLD, true, "Large Bold Italic", "Large Bold Italic",
             S::Natural},
        },
        {
            {"curly quotes and dashes", "Times New Roman", 100, gdi::FW_NORMAL, false,
             "\x93Quoted\x94 \x96 it\x92s \x97 done\x85", "\u201cQuoted\u201d \u2013 it\u2019s \u2014 done\u2026",
             S::Natural},
            {"accented letters", "Times New Roman", 83, gdi::FW_NORMAL, false, "Caf\xe9 na\xefve \xc9t\xe9 \xfc" "ber \xf1",
             "Caf\u00e9 na\u00efve \u00c9t\u00e9 \u00fcber \u00f1", S::Natural},
            {"euro and daggers", "Courier New", 100, gdi::FW_NORMAL, false, "\x80 5 \x86\x87 \xa7 \xa9",
             "\u20ac 5 \u2020\u2021 \u00a7 \u00a9", S::Natural},
        },
        {
            {"justified", "Arial", 100, gdi::FW_NORMAL, false, "words spread across the line",
             "words spread across the line", S::Justified},
            {"placed by widths", "Times New Roman", 100, gdi::FW_BOLD, false, "Placed one by one",
             "Placed one by one", S::Widths},
            {"mono bold", "Courier New", 100, gdi::FW_BOLD, false, "(beat)", "(beat)", S::Natural},
        },
        {
            {"CFF OpenType", "Nimbus Roman [UKWN]", 100, gdi::FW_NORMAL, false, "\x93" "Caf\xe9\x94 \x85 \x80" "5",
             "\u201c" "Caf\u00e9\u201d \u2026 \u20ac" "5", S::Natural},
            {"TrueType collection", "WenQuanYi Micro Hei", 100, gdi::FW_NORMAL, false,
             "\x93" "Caf\xe9\x94 \x85 \x80" "5", "\u201c" "Caf\u00e9\u201d \u2026 \u20ac" "5", S::Widths},
            {"bold without a Bold face", "Noto Mono", 100, gdi::FW_BOLD, false, "na\xefve \x85 \x80" "5",
             "na\u00efve \u2026 \u20ac" "5", S::Natural},
            {"italic without an Italic face", "Noto Mono", 100, gdi::FW_NORMAL, true, "\x91" "d\xe9j\xe0\x92",
             "\u2018" "d\u00e9j\u00e0\u2019", S::Justified},
        },
    };
    auto printer = Printer();
    const std::string path = Path("text.pdf");
    ASSERT_GT(printer->StartDoc({"text", path}), 0);
    for (const auto& page : pages) {
        ASSERT_GT(printer->StartPage(), 0);
        int y = 600;
        for (const TextLine& line : page) {
            DrawLine(printer->DC(), line, y);
            y += 400;
        }
        ASSERT_GT(printer->EndPage(), 0);
    }
    ASSERT_GT(printer->EndDoc(), 0) << printer->GetLastError();

    for (std::size_t p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        const std::vector<std::string> lines = PageLines(path, static_cast<int>(p) + 1);
        ASSERT_EQ(lines.size(), pages[p].size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            SCOPED_TRACE(pages[p][i].name);
            EXPECT_EQ(lines[i], pages[p][i].read);
        }
    }
}

TEST_F(PdfWriterTest, PagesPaperAndInfo)
{
    struct Row {
        const char* name;
        PdfPrinterSettings settings;
        int pages;
        std::string docName;  // Windows-1252
        std::string title;    // as pdfinfo prints it
        std::string size;
    };
    const Row rows[] = {
        {"letter", {612, 792, 600}, 3, "script.qvx AV Script", "script.qvx AV Script", "612 x 792 pts"},
        {"A4 with an accented name", {595, 842, 600}, 1, "Caf\xe9 \x93One\x94", "Caf\u00e9 \u201cOne\u201d",
         "595 x 842 pts"},
        {"small paper at low resolution", {200, 150, 72}, 2, "small", "small", "200 x 150 pts"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto printer = Printer(r.settings);
        const std::string path = Path("info.pdf");
        ASSERT_GT(printer->StartDoc({r.docName, path}), 0);
        for (int page = 0; page < r.pages; ++page) {
            ASSERT_GT(printer->StartPage(), 0);
            printer->DC().SelectFont(MakeFont("Arial", 20));
            printer->DC().TextOut(10, 10, "Page " + std::to_string(page + 1));
            ASSERT_GT(printer->EndPage(), 0);
        }
        ASSERT_GT(printer->EndDoc(), 0) << printer->GetLastError();
        const std::string info = CommandOutput("pdfinfo " + ShellQuoted(path));
        EXPECT_NE(info.find("Pages:           " + std::to_string(r.pages) + "\n"), std::string::npos) << info;
        EXPECT_NE(info.find("Page size:       " + r.size), std::string::npos) << info;
        EXPECT_NE(info.find("Title:           " + r.title + "\n"), std::string::npos) << info;
        EXPECT_NE(info.find("Creator:         Tavrin AV\n"), std::string::npos) << info;
        for (int page = 1; page <= r.pages; ++page)
            EXPECT_EQ(PageLines(path, page), std::vector<std::string>{"Page " + std::to_string(page)});
    }
}

// A font as pdffonts lists it.
struct ListedFont {
    std::string name;
    std::string type;  // "CID TrueType", "Type 1C", ...
    bool embedded = false;
    bool mapsToUnicode = false;
};

std::vector<ListedFont> FontsOf(const std::string& pdf)
{
    // name type... encoding emb sub uni object ID; the type may hold a blank.
    static const std::regex row(R"re(^(\S+)\s+(.+?)\s+(\S+)\s+(yes|no)\s+(yes|no)\s+(yes|no)\s+\d+\s+\d+$)re");
    std::istringstream table(CommandOutput("pdffonts " + ShellQuoted(pdf)));
    std::vector<ListedFont> fonts;
    for (std::string line; std::getline(table, line);) {
        std::smatch m;
        if (std::regex_match(line, m, row))
            fonts.push_back({m[1], m[2], m[4] == "yes", m[6] == "yes"});
    }
    return fonts;
}

// Every kind of face a writer can pick goes into the PDF whole enough to show and copy its
// text: embedded, once whatever sizes it prints at, with the map back to its characters; and a
// face the document does not use is not there.
TEST_F(PdfWriterTest, EveryKindOfFaceIsEmbeddedOnceWithItsCharacters)
{
    struct Row {
        const char* kind;
        std::string family;
        int weight;
        bool italic;
        std::string embedded;  // as the PDF names it
    };
    const Row rows[] = {
        {"TrueType", "Arial", gdi::FW_NORMAL, false, "LiberationSans"},
        {"TrueType bold", "Arial", gdi::FW_BOLD, false, "LiberationSans-Bold"},
        {"TrueType bold italic", "Arial", gdi::FW_BOLD, true, "LiberationSans-BoldItalic"},
        // The font dialog lists the URW fonts by foundry: Type 1 files of one, OpenType of the other.
        {"Type 1", "Nimbus Sans [urw]", gdi::FW_NORMAL, false, "NimbusSans-Regular"},
        {"CFF OpenType italic", "C059 [UKWN]", gdi::FW_NORMAL, true, "C059-Italic"},
        {"TrueType collection", "WenQuanYi Micro Hei", gdi::FW_NORMAL, false, "WenQuanYiMicroHei"},
        {"bold of a family without a Bold face", "Noto Mono", gdi::FW_BOLD, false, "NotoMono"},
    };
    for (const Row& r : rows) {
        if (!gdi::IsFontFamilyInstalled(r.family))
            GTEST_SKIP() << r.family << " is not installed (scripts/install-deps.sh installs it)";
    }
    auto printer = Printer();
    const std::string path = Path("fonts.pdf");
    ASSERT_GT(printer->StartDoc({"fonts", path}), 0);
    gdi::DeviceContext& dc = printer->DC();
    for (int page = 0; page < 2; ++page) {
        ASSERT_GT(printer->StartPage(), 0);
        int y = 300;
        for (const Row& r : rows) {
            for (const int size : {50, 100, 150}) {
                dc.SelectFont(MakeFont(r.family, size, r.weight, r.italic));
                dc.TextOut(300, y += 180, r.kind);
            }
        }
        ASSERT_GT(printer->EndPage(), 0);
    }
    ASSERT_GT(printer->EndDoc(), 0) << printer->GetLastError();

    std::vector<std::string> names;
    for (const ListedFont& font : FontsOf(path)) {
        SCOPED_TRACE(font.name);
        EXPECT_TRUE(font.embedded);
        EXPECT_TRUE(font.mapsToUnicode);
        names.push_back(font.name);
    }
    std::vector<std::string> expected;
    for (const Row& r : rows)
        expected.push_back(r.embedded);
    std::sort(names.begin(), names.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
    for (std::size_t page = 1; page <= 2; ++page) {
        const std::vector<std::string> lines = PageLines(path, static_cast<int>(page));
        ASSERT_EQ(lines.size(), std::size(rows) * 3);
        for (std::size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(lines[i], rows[i / 3].kind) << "page " << page;
    }
    // Subsets: the collection alone is five megabytes whole.
    std::string bytes;
    kernel::ReadWholeFile(path, bytes);
    EXPECT_LT(bytes.size(), 400u * 1024u);
}

namespace {

const QPoint kPictureAt(164, 84);

// Shapes, lines, clipped text and an image, in device pixels (MM_TEXT), for a 200 x 150 device.
void DrawShapes(gdi::DeviceContext& dc, const gdi::DeviceContext& picture)
{
    dc.FillRect({10, 10, 60, 40}, gdi::SolidBrush(gdi::Rgb(200, 30, 30)));
    dc.SelectPen(gdi::SolidPen(3, gdi::Rgb(0, 0, 160)));
    dc.SelectBrush(gdi::SolidBrush(gdi::Rgb(250, 220, 0)));
    dc.Rectangle(70, 10, 130, 50);
    dc.Ellipse(140, 10, 190, 50);
    dc.SelectPen(gdi::SolidPen(1, gdi::Rgb(0, 120, 0)));
    dc.MoveTo(10, 60);
    dc.LineTo(190, 60);
    dc.MoveTo(10, 64);
    dc.LineTo(100, 90);
    dc.SelectPen(gdi::SolidPen(4, gdi::Rgb(90, 0, 90)));
    dc.MoveTo(110, 70);
    dc.LineTo(190, 70);
    // Text cut off by its own box: only the top half of the letters shows.
    dc.SelectFont(MakeFont("Arial", 30, gdi::FW_BOLD));
    dc.SetTextColor(gdi::Rgb(0, 0, 0));
    const gdi::Rect box{10, 100, 100, 115};
    dc.ExtTextOut(10, 95, gdi::ETO_CLIPPED, &box, "Clip", nullptr);
    // A region clip: only its part of the band and the text shows.
    const gdi::Region clip(gdi::Rect{120, 95, 160, 140});
    dc.SelectClipRgn(&clip);
    dc.FillRect({100, 120, 200, 140}, gdi::SolidBrush(gdi::Rgb(0, 150, 220)));
    dc.TextOut(110, 95, "WW");
    dc.SelectClipRgn(nullptr);
    dc.BitBlt(kPictureAt.x(), kPictureAt.y(), 32, 32, picture, 0, 0, gdi::SRCCOPY);
}

// A 32 x 32 picture of coloured quarters.
std::unique_ptr<gdi::DeviceContext> Picture(gdi::Bitmap& bitmap)
{
    auto dc = gdi::DeviceContext::CreateMemory();
    bitmap = gdi::Bitmap::Create(32, 32);
    dc->SelectBitmap(bitmap);
    dc->FillRect({0, 0, 16, 16}, gdi::SolidBrush(gdi::Rgb(255, 0, 0)));
    dc->FillRect({16, 0, 32, 16}, gdi::SolidBrush(gdi::Rgb(0, 255, 0)));
    dc->FillRect({0, 16, 16, 32}, gdi::SolidBrush(gdi::Rgb(0, 0, 255)));
    dc->FillRect({16, 16, 32, 32}, gdi::SolidBrush(gdi::Rgb(0, 0, 0)));
    return dc;
}

} // namespace

// The same drawing on the PDF page (rendered at one pixel a device pixel) and on a bitmap. The
// picture is looked at apart: the PDF engine may store it as JPEG, which blurs the edges of its
// colours, and poppler paints an image that ends on a pixel's edge one pixel wider and taller.
TEST_F(PdfWriterTest, ThePageLooksLikeTheSameDrawingOnABitmap)
{
    gdi::Bitmap pictureBits;
    const auto picture = Picture(pictureBits);
    testsupport::GdiCanvas canvas(200, 150);
    DrawShapes(*canvas.dc, *picture);

    auto printer = Printer({200, 150, 72});
    const std::string path = Path("shapes.pdf");
    ASSERT_GT(printer->StartDoc({"shapes", path}), 0);
    ASSERT_GT(printer->StartPage(), 0);
    DrawShapes(printer->DC(), *picture);
    ASSERT_GT(printer->EndPage(), 0);
    ASSERT_GT(printer->EndDoc(), 0) << printer->GetLastError();
    const QImage page = pdftest::RenderedPage(path);
    ASSERT_EQ(page.size(), QSize(200, 150));
    const QImage& drawn = canvas.bitmap.Data()->image;
    const QRect pictured(kPictureAt, QSize(32, 32));
    for (const QPoint quarter : {QPoint(8, 8), QPoint(24, 8), QPoint(8, 24), QPoint(24, 24)}) {
        const QPoint at = pictured.topLeft() + quarter;
        const QRgb p = page.pixel(at);
        const QRgb q = drawn.pixel(at);
        EXPECT_LT(std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q)), 24)
            << "the picture's quarter at " << quarter.x() << "," << quarter.y();
    }
    EXPECT_EQ(page.pixel(pictured.topLeft() - QPoint(1, 1)), qRgb(255, 255, 255)) << "the picture starts at its place";
    QImage rest = page.convertToFormat(QImage::Format_RGB32);
    {
        QPainter painter(&rest);
        const QRect fringe = pictured.adjusted(-1, -1, 2, 2);
        painter.drawImage(fringe, drawn, fringe);
    }
    EXPECT_EQ(pdftest::DifferingBlocks(rest, drawn), "") << "blocks that differ";
}
