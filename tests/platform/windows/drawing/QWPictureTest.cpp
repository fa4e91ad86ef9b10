// Tests of the program's pictures: substitution, drawing at their own size, and the factory cache.
#include "GdiCanvas.h"
#include "QSGraphics.h"
#include "QWGraphicsImp.h"
#include "QWPicture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A grey ground, so that a picture's own white shows.
struct PictureCanvas : testsupport::GdiCanvas {
    PictureCanvas()
        : GdiCanvas(100, 100, gdi::Rgb(200, 200, 200)), graphics(std::make_unique<QSGraphics>(new QWGraphicsImp(*dc)))
    {
    }
    // Declared in the derived struct, so it is destroyed before the base's dc, on which its
    // QWGraphicsImp was built.
    std::unique_ptr<QSGraphics> graphics;
};

} // namespace

TEST(QWPicture, BlendedBitmapIsReplacedByItsPlainerOne)
{
    // Substitutions are shared by the whole process, so they are cleared before and after; a
    // leftover entry could change the bitmaps other tests load.
    ClearResourceIdSubstitutions();
    SetResourceIdSubstitution(188, 187);
    SetResourceIdSubstitution(186, 185);
    QWPicture shot(188);
    EXPECT_EQ(shot.GetBitsPerPixel(), 1) << "no alpha support here: bitmap 187 is used";
    EXPECT_EQ(shot.GetSize(), QSSize(16, 16));

    PictureCanvas canvas;
    // The target is 40 x 40, but the bitmap fills only pixels 10 to 25 each way, so (26, 26) stays
    // grey.
    EXPECT_TRUE(shot.Draw(*canvas.graphics, QSRect(10, 10, 40, 40)));
    EXPECT_EQ(canvas.bitmap.PixelAt(12, 12), gdi::Rgb(0, 0, 0)) << "the mark";
    EXPECT_EQ(canvas.bitmap.PixelAt(10, 10), gdi::Rgb(255, 255, 255)) << "the ground";
    EXPECT_EQ(canvas.bitmap.PixelAt(26, 26), gdi::Rgb(200, 200, 200)) << "copied at 16 x 16, not stretched";
    ClearResourceIdSubstitutions();
}

TEST(QWPicture, DrawAtAPointAndMissingBitmaps)
{
    QWPicture scene(185);
    PictureCanvas canvas;
    EXPECT_TRUE(scene.DrawAt(*canvas.graphics, QSPoint(40, 50)));
    EXPECT_EQ(canvas.bitmap.PixelAt(40, 50), gdi::Rgb(255, 255, 255));
    // The last covered pixel is 40 + 15 = 55 across and 50 + 15 = 65 down.
    EXPECT_EQ(canvas.bitmap.PixelAt(55, 65), gdi::Rgb(255, 255, 255));
    EXPECT_EQ(canvas.bitmap.PixelAt(56, 66), gdi::Rgb(200, 200, 200));
    EXPECT_EQ(canvas.bitmap.PixelAt(39, 49), gdi::Rgb(200, 200, 200));

    // An id without a bitmap still constructs; it reports the default size and Draw returns false.
    QWPicture missing(9999);
    EXPECT_EQ(missing.GetSize(), QSSize());
    EXPECT_FALSE(missing.Draw(*canvas.graphics, QSRect(0, 0, 16, 16)));
}

TEST(QWPictureFactory, CachesPicturesById)
{
    QWPictureFactory factory;
    QSPicture* picture = factory.GetPicture(185);
    ASSERT_NE(picture, nullptr);
    // An equal address shows that the second call built no new picture.
    EXPECT_EQ(factory.GetPicture(185), picture);
    EXPECT_EQ(picture->GetSize(), QSSize(16, 16));
}
