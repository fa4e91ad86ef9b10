// A printer's own painter keeps its state between the operations of a page: what each operation draws must not
// depend on what those before it left (pen, brush, clip, composition), so its pages equal pages drawn through a
// painter saved and restored around every operation.
#include "CommandOutput.h"
#include "GdiQt.h"
#include "PrinterDC.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

using namespace pdfdriver;
using testsupport::CommandOutput;
using testsupport::ShellQuoted;

namespace {

constexpr int kDotsPerInch = 600;

void SetUpWriter(QPdfWriter& writer)
{
    writer.setResolution(kDotsPerInch);
    writer.setPageSize(QPageSize(QPageSize::Letter));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

void SaveFile(const std::string& path, const QByteArray& bytes)
{
    std::ofstream(path, std::ios::binary).write(bytes.constData(), bytes.size());
}

// Pages to a PDF file written when the document ends.
class FileSink : public PageSink {
public:
    explicit FileSink(std::string path) : mPath(std::move(path)) {}
    QPaintDevice* Open(const DocInfo&, std::string&) override
    {
        mBuffer.open(QIODevice::WriteOnly);
        mWriter = std::make_unique<QPdfWriter>(&mBuffer);
        SetUpWriter(*mWriter);
        return mWriter.get();
    }
    bool NewPage() override { return mWriter->newPage(); }
    bool Close(bool keep, std::string&) override
    {
        mWriter.reset();
        if (keep)
            SaveFile(mPath, mBuffer.data());
        return keep;
    }

private:
    std::string mPath;
    QBuffer mBuffer;
    std::unique_ptr<QPdfWriter> mWriter;
};

gdi::Font Arial(int height, bool italic = false)
{
    gdi::LogFont face;
    face.height = height;
    face.italic = italic;
    face.faceName = "Arial";
    return gdi::Font::Create(face);
}

// One page of operations, each of which changes painter state the next must not inherit.
void DrawPage(gdi::DeviceContext& dc, int page)
{
    dc.SetMapMode(gdi::MM_ANISOTROPIC);
    dc.SetWindowExt(72, 72);
    dc.SetViewportExt(kDotsPerInch, kDotsPerInch);
    dc.SelectFont(Arial(-14));
    dc.SetTextColor(gdi::Rgb(200, 0, 0));
    dc.TextOut(72, 72, "Page " + std::to_string(page) + " in red");
    // Clipped to its box, which cuts the line in half; the text after it is whole again.
    const gdi::Rect box{72, 100, 150, 120};
    dc.ExtTextOut(72, 100, gdi::ETO_CLIPPED, &box, "A line cut off by its own box", nullptr);
    dc.SetTextColor(gdi::Rgb(0, 0, 200));
    dc.SelectFont(Arial(-20, true));
    dc.TextOut(72, 130, "Blue italics, not clipped");
    // An opaque background, then a transparent one.
    dc.SetBkMode(gdi::OPAQUE);
    dc.SetBkColor(gdi::Rgb(255, 255, 0));
    dc.TextOut(72, 170, "On yellow");
    dc.SetBkMode(gdi::TRANSPARENT);
    dc.TextOut(250, 170, "On nothing");
    // A shape with a wide pen and a brush, then lines with another pen, then a filled rectangle.
    dc.SelectPen(gdi::SolidPen(3, gdi::Rgb(0, 0, 0)));
    dc.SelectBrush(gdi::SolidBrush(gdi::Rgb(0, 160, 0)));
    dc.Rectangle(72, 200, 200, 260);
    dc.Ellipse(220, 200, 320, 260);
    dc.SelectPen(gdi::SolidPen(1, gdi::Rgb(120, 0, 120)));
    dc.MoveTo(72, 280);
    dc.LineTo(400, 300);
    dc.FillRect({72, 320, 300, 340}, gdi::SolidBrush(gdi::Rgb(0, 120, 200)));
    // The device's own clip, then none again.
    const gdi::Region clip(gdi::Rect{600, 3000, 1500, 3300});
    dc.SelectClipRgn(&clip);
    dc.FillRect({0, 350, 612, 500}, gdi::SolidBrush(gdi::Rgb(255, 128, 0)));
    dc.TextOut(72, 380, "Only a part of this shows");
    dc.SelectClipRgn(nullptr);
    dc.SetTextColor(gdi::Rgb(0, 0, 0));
    dc.SelectFont(Arial(-12));
    dc.TextOut(72, 520, "Black text at the end, whole");
}

// The pages of a PDF as images, for comparing what shows; empty when it cannot be rendered.
std::string PageImages(const std::string& pdf, const std::string& root)
{
    CommandOutput("pdftoppm -r 50 " + ShellQuoted(pdf) + " " + ShellQuoted(root));
    return CommandOutput("cat " + ShellQuoted(root) + "*.ppm");
}

} // namespace

TEST(PrinterPageState, PagesEqualThoseOfAPainterSavedAroundEachOperation)
{
    if (!testsupport::HasProgram("pdftoppm") || !testsupport::HasProgram("pdftotext"))
        GTEST_SKIP() << "poppler-utils is not installed";
    QTemporaryDir folder;
    const std::string base = folder.path().toStdString() + "/";

    // The printer's own painter, kept from one operation to the next.
    {
        QBuffer unused;
        QPdfWriter probe(&unused);
        SetUpWriter(probe);
        PrinterDC printer(gdi::CapsOfPaintDevice(probe), std::make_unique<FileSink>(base + "kept.pdf"));
        ASSERT_GT(printer.StartDoc({"kept", ""}), 0);
        for (int page = 1; page <= 2; ++page) {
            ASSERT_GT(printer.StartPage(), 0);
            DrawPage(printer.DC(), page);
            ASSERT_GT(printer.EndPage(), 0);
        }
        ASSERT_GT(printer.EndDoc(), 0) << printer.GetLastError();
    }
    // The same through a painter its owner draws with too, saved and restored around each operation.
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            QPdfWriter writer(&buffer);
            SetUpWriter(writer);
            QPainter painter(&writer);
            auto dc = gdi::CreatePainterDevice(painter, gdi::CapsOfPaintDevice(writer));
            for (int page = 1; page <= 2; ++page) {
                if (page > 1)
                    writer.newPage();
                DrawPage(*dc, page);
            }
        }
        SaveFile(base + "saved.pdf", buffer.data());
    }

    const std::string kept = PageImages(base + "kept.pdf", base + "kept");
    const std::string saved = PageImages(base + "saved.pdf", base + "saved");
    ASSERT_FALSE(saved.empty());
    EXPECT_TRUE(kept == saved) << "the pages drawn with the kept painter look different";
    const auto words = [&](const std::string& name) {
        return CommandOutput("pdftotext -bbox " + ShellQuoted(base + name) + " - | grep '<word'");
    };
    EXPECT_EQ(words("kept.pdf"), words("saved.pdf"));
    EXPECT_NE(words("kept.pdf").find("whole"), std::string::npos);
}

// A caller's painter is its own again after each operation: its transform and pen are as it set them.
TEST(PrinterPageState, ACallersPainterKeepsItsState)
{
    QImage page(200, 100, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.scale(2, 2);
    painter.setPen(QPen(Qt::green, 5));
    gdi::DeviceCaps caps;
    caps.horzRes = 200;
    caps.vertRes = 100;
    auto dc = gdi::CreatePainterDevice(painter, caps);
    dc->SelectFont(Arial(-12));
    dc->TextOut(5, 5, "Text");
    dc->FillRect({0, 50, 10, 60}, gdi::SolidBrush(gdi::Rgb(0, 0, 0)));
    EXPECT_EQ(painter.transform(), QTransform::fromScale(2, 2));
    EXPECT_EQ(painter.pen(), QPen(Qt::green, 5));
    EXPECT_FALSE(painter.hasClipping());
}
