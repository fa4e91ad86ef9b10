// Tests of the colour value: COLORREF conversions, the stored form and the captured system colours.
#include "QSColor.h"

#include "QSFontDesc.h"
#include "TextTestSupport.h"

#include <gtest/gtest.h>

using namespace texttest;

namespace {

// A persistent object holding one colour as its named value, the way font specs hold theirs.
struct ColorHolder : QSStreamObject {
    QSColor color;
    // Stored directly behind the colour, so a colour that takes too many or too few bytes shows up
    // as a wrong number here.
    std::int32_t after = 0;
    void ReadFromStream(QSIStream& stream) override
    {
        ReadNamedColor(stream, "Color", color);
        ReadNamedInt(stream, "After", after);
    }
    void WriteToStream(QSOStream& stream) const override
    {
        WriteNamedColor(stream, "Color", color);
        WriteNamedInt(stream, "After", after);
    }
};

// Checks the stored channels one by one, so a failure names the channel and a lost fraction stays
// visible. Comparing through ToColorRef would hide it, because that conversion rounds down.
void ExpectColor(const QSColor& c, std::int32_t r, std::int32_t g, std::int32_t b)
{
    EXPECT_EQ(c.GetRed(), r);
    EXPECT_EQ(c.GetGreen(), g);
    EXPECT_EQ(c.GetBlue(), b);
}

} // namespace

TEST(QSColor, ConvertsToAndFromColorRef)
{
    struct Row {
        const char* name;
        QSColor color;
        QSColorRef ref;
    };
    // Channels run from 0 to 65535 and a COLORREF byte from 0 to 255, so a channel is divided by
    // 257 and the rest dropped. Red lands in the low byte and blue in the third. For the mix,
    // 32896 / 257 = 128 gives 0x80 and 65535 / 257 = 255 gives 0xFF; a dark channel of 40000 gives
    // 155, which is 0x9B.
    const Row rows[] = {
        {"black", QSColor(), 0x00000000},
        {"orange-blue mix", QSColor(0, 32896, 65535), 0x00FF8000},
        {"white", QSColor::White(), 0x00FFFFFF},
        {"dark red loses the fraction", QSColor::DarkRed(), 0x0000009B},
        {"dark blue in the third byte", QSColor::DarkBlue(), 0x009B0000},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.color.ToColorRef(), r.ref);
    }
    // The way back multiplies each byte by 257, so 0x80 becomes 32896 and 0xFF becomes exactly
    // 65535.
    ExpectColor(QSColor::FromColorRef(0x00FF8000), 0, 32896, 65535);
    ExpectColor(QSColor::FromColorRef(0xAB0000FF), 65535, 0, 0);  // the high byte is ignored
}

TEST(QSColor, EqualityComparesAllChannels)
{
    EXPECT_TRUE(QSColor(1, 2, 3).IsEqual(QSColor(1, 2, 3)));
    EXPECT_FALSE(QSColor(1, 2, 3).IsEqual(QSColor(1, 2, 4)));
    EXPECT_FALSE(QSColor(1, 2, 3).IsEqual(QSColor(0, 2, 3)));
    ExpectColor(QSColor(), 0, 0, 0);
}

TEST(QSColor, BinaryFormIsThreeUnframedInts)
{
    ColorHolder holder;
    // 40000 would come back as 155 * 257 = 39835 if the stored form went through a COLORREF, so
    // this value proves that the full channel is kept.
    holder.color = QSColor(40000, 1, 65535);
    holder.after = 7;
    const std::string bytes = WriteBinary(holder);
    // The only frame is the holder's own. The colour adds no length or header, so its three
    // integers run straight into the 7 of the next member.
    EXPECT_EQ(bytes, Framed(Int32(40000) + Int32(1) + Int32(65535) + Int32(7)));

    ColorHolder back;
    ReadBinary(bytes, back);
    ExpectColor(back.color, 40000, 1, 65535);  // not a multiple of 257, kept as stored
    EXPECT_EQ(back.after, 7);
}

TEST(QSColor, BinaryColorPastTheObjectEndIsLeftUnchanged)
{
    ColorHolder back;
    back.color = QSColor::DarkBlue();
    // The object has no bytes at all, so the read of the colour starts at its end and must keep
    // the old value instead of failing or turning black.
    ReadBinary(Framed(""), back);
    ExpectColor(back.color, 0, 0, 40000);
}

TEST(QSColor, XmlFormAndPartialColors)
{
    ColorHolder holder;
    holder.color = QSColor(1, 2, 3);
    // Both sides go through Compact because XmlDocument itself puts line breaks after the
    // declaration and after the root.
    EXPECT_EQ(Compact(WriteXml("H", holder)),
              Compact(XmlDocument("<H><Color><Red>1</Red><Green>2</Green><Blue>3</Blue></Color>"
                                  "<After>0</After></H>")));

    struct Row {
        const char* name;
        const char* body;
        QSColor want;
    };
    const Row rows[] = {
        {"only red: the other channels read as 0", "<H><Color><Red>65535</Red></Color></H>", QSColor(65535, 0, 0)},
        {"empty colour element is black", "<H><Color/></H>", QSColor()},
        {"absent colour keeps the old one", "<H><After>1</After></H>", QSColor(5, 6, 7)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ColorHolder back;
        // The odd starting colour tells two kinds of absence apart: a channel missing inside a
        // present Color becomes 0, while a missing Color leaves 5, 6, 7 in place.
        back.color = QSColor(5, 6, 7);
        // The result only says that H was found, so it is true for the row without a Color as
        // well.
        ASSERT_TRUE(ReadXml(XmlDocument(r.body), "H", back));
        EXPECT_TRUE(back.color.IsEqual(r.want));
    }
}

namespace {

// Gives the window and its text colours of their own and answers one shared value for the other
// kinds. That value has three different bytes, so swapped channels would be noticed.
class ThemeColors : public QSSystemColorSource {
public:
    QSColorRef GetSystemColor(Kind kind) const override
    {
        return kind == Kind::Window ? 0x00202020 : kind == Kind::WindowText ? 0x00E0E0E0 : 0x00123456;
    }
};

// Installs a dark desktop theme for one test and restores the defaults after it.
class DarkTheme : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The source has to be in place before the refresh, since installing alone does not touch
        // the colours already captured.
        QSSystemColorSource::Install(&mTheme);
        QSColor::RefreshSystemColors();
    }
    void TearDown() override
    {
        // Removing the source and capturing again keeps the dark colours out of later tests. It
        // happens here, while mTheme still exists, because the source was installed by address.
        QSSystemColorSource::Install(nullptr);
        QSColor::RefreshSystemColors();
    }
    ThemeColors mTheme;
};

} // namespace

TEST_F(DarkTheme, RefreshCapturesEveryChromeColour)
{
    // The capture widens each byte by 257 and ToColorRef divides by 257 again, so the theme's
    // values come back unchanged.
    EXPECT_EQ(QSColor::GetSystemWindow().ToColorRef(), 0x00202020u);
    EXPECT_EQ(QSColor::GetSystemWindowText().ToColorRef(), 0x00E0E0E0u);
    EXPECT_EQ(QSColor::GetSystem3DLightFirst().ToColorRef(), 0x00123456u);
    EXPECT_EQ(QSColor::GetSystem3DLightSecond().ToColorRef(), 0x00123456u);
    EXPECT_EQ(QSColor::GetSystemButtonShadow().ToColorRef(), 0x00123456u);
    EXPECT_EQ(QSColor::GetSystemButtonFace().ToColorRef(), 0x00123456u);
    EXPECT_EQ(QSColor::GetSystemAppWorkspace().ToColorRef(), 0x00123456u);
}

TEST_F(DarkTheme, DocumentColoursDoNotFollowTheTheme)
{
    // Built while the theme is active: the system window is now 0x202020, yet a description still
    // starts with black text on white.
    const QSFontDesc desc;
    EXPECT_TRUE(desc.GetTextColor().IsEqual(QSColor::Black()));
    EXPECT_TRUE(desc.GetBackgroundColor().IsEqual(QSColor::White()));
}

TEST(QSColor, InstallingASourceChangesNothingUntilRefresh)
{
    const QSColor before = QSColor::GetSystemWindow();
    ThemeColors theme;
    QSSystemColorSource::Install(&theme);
    EXPECT_TRUE(QSColor::GetSystemWindow().IsEqual(before));
    // The local theme must be uninstalled before it goes out of scope. The refresh that follows
    // then captures the defaults, a white window with black text.
    QSSystemColorSource::Install(nullptr);
    QSColor::RefreshSystemColors();
    EXPECT_EQ(QSColor::GetSystemWindow().ToColorRef(), 0x00FFFFFFu);
    EXPECT_EQ(QSColor::GetSystemWindowText().ToColorRef(), 0x00000000u);
}
