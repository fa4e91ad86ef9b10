// Tests of the print-context handle: graphics whose origin is the page offset, shared contexts, no context.
#include "GdiCanvas.h"
#include "QSException.h"
#include "QSPrintContext.h"
#include "QWGraphicsImp.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A context over a memory device whose printable area starts 18 points right
// and 27 points down from the paper corner.
class ImageContext : public QSPrintContextImp {
public:
    ~ImageContext() override { ++*destroyed; }

    bool StartDoc(const std::string&) override { return true; }
    bool EndDoc() override { return true; }
    void StartPage(std::int32_t) override {}
    std::int32_t EndPage() override { return 1; }
    QSGraphics GetGraphics() override { return QSGraphics(new QWGraphicsImp(*canvas.dc)); }
    void GetPrintableRect(QSRect& rect) override { rect = QSRect(0, 0, 100, 100); }
    void GetPageOffset(QSPoint& offset) override { offset = QSPoint(18, 27); }
    void GetViewportExtent(QSSize& extent) override { extent = QSSize(100, 100); }

    testsupport::GdiCanvas canvas{100, 100};
    int* destroyed = nullptr;
};

} // namespace

TEST(QSPrintContext, GraphicsDrawFromThePaperCornerAsTheContextDefinesIt)
{
    int destroyed = 0;
    auto* imp = new ImageContext;
    imp->destroyed = &destroyed;
    {
        QSPrintContext context(imp);
        QSPrintContext copy = context;
        {
            QSGraphics graphics = copy.GetGraphics();
            EXPECT_EQ(graphics.GetOrigin(), QSPoint(18, 27));
            // The printable area's corner is (18, 27) on the page: the device's first pixel.
            graphics.DrawRectangle(QSRect(18, 27, 2, 2), QSPen(QSColor::Black(), 0), QSBrush(QSColor::Black(), 0));
        }
        EXPECT_NE(imp->canvas.bitmap.PixelAt(0, 0), gdi::Rgb(255, 255, 255));
        EXPECT_EQ(imp->canvas.bitmap.PixelAt(5, 5), gdi::Rgb(255, 255, 255));
        EXPECT_EQ(destroyed, 0);
    }
    EXPECT_EQ(destroyed, 1) << "the context goes with the last handle";
}

TEST(QSPrintContext, AnEmptyHandleStandsForNoContext)
{
    QSPrintContext none;
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_THROW(none.GetGraphics(), QSException);
}
