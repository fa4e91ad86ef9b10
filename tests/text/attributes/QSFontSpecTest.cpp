// Tests of the font spec: its stored forms, style tests and the default-GUI-font marker.
#include "QSFontSpec.h"
#include "QSStreamObjectVector.h"

#include "TextTestSupport.h"

#include <gtest/gtest.h>

using namespace texttest;

namespace {

// Differs from Blank in every member, so a member that a read skips is noticed. The two styles
// together are 0x8001, which is stored as a positive 32-bit number, 32769 in XML.
QSFontSpec Sample()
{
    return QSFontSpec("Courier New", 10, kStyleBold | kStyleAllCaps, QSColor(1, 2, 3), QSColor(40000, 0, 65535), 5,
                      kAdornmentFlagged);
}

std::string ColorBytes(std::int32_t r, std::int32_t g, std::int32_t b) { return Int32(r) + Int32(g) + Int32(b); }

// Compares member by member, so a failure names the member that was lost or swapped.
void ExpectSameSpec(const QSFontSpec& a, const QSFontSpec& b)
{
    EXPECT_EQ(a.GetName(), b.GetName());
    EXPECT_EQ(a.GetSize(), b.GetSize());
    EXPECT_EQ(a.GetStyle(), b.GetStyle());
    EXPECT_TRUE(a.GetTextColor().IsEqual(b.GetTextColor()));
    EXPECT_TRUE(a.GetBackgroundColor().IsEqual(b.GetBackgroundColor()));
    EXPECT_EQ(a.GetCustomStyle(), b.GetCustomStyle());
    EXPECT_EQ(a.GetAdornmentStyle(), b.GetAdornmentStyle());
}

// The start value for reads into a spec; its emptiness makes values that were not read stand out
// against Sample.
QSFontSpec Blank() { return QSFontSpec("", 0, 0, QSColor(), QSColor(), 0, 0); }

} // namespace

TEST(QSFontSpec, BinaryFormIsGoldenAndRoundTrips)
{
    const std::string bytes = WriteBinary(Sample());
    // One frame holds the whole spec. The colours are plain integers inside it, without frames of
    // their own.
    EXPECT_EQ(bytes, Framed(Str("Courier New") + Int32(10) + Int32(0x8001) + ColorBytes(1, 2, 3) +
                            ColorBytes(40000, 0, 65535) + Int32(5) + Int32(-1)));
    QSFontSpec back = Blank();
    ReadBinary(bytes, back);
    ExpectSameSpec(back, Sample());
}

TEST(QSFontSpec, XmlFormIsGoldenAndRoundTrips)
{
    const std::string xml = WriteXml("Font", Sample());
    EXPECT_EQ(Compact(xml), Compact(XmlDocument(
                                "<Font><Name>Courier New</Name><Size>10</Size><Style>32769</Style>"
                                "<TextColor><Red>1</Red><Green>2</Green><Blue>3</Blue></TextColor>"
                                "<BackgroundColor><Red>40000</Red><Green>0</Green><Blue>65535</Blue></BackgroundColor>"
                                "<CustomStyle>5</CustomStyle><AdornmentStyle>-1</AdornmentStyle></Font>")));
    QSFontSpec back = Blank();
    ASSERT_TRUE(ReadXml(xml, "Font", back));
    ExpectSameSpec(back, Sample());
}

TEST(QSFontSpec, ReadingLeavesAbsentValuesAlone)
{
    QSFontSpec back = Sample();
    ASSERT_TRUE(ReadXml(XmlDocument("<Font><Size>24</Size><TextColor><Red>65535</Red></TextColor></Font>"), "Font",
                        back));
    // The two colours show the rule: the present TextColor is replaced as a whole, so its missing
    // channels go from 2 and 3 to 0, while the absent BackgroundColor stays untouched.
    EXPECT_EQ(back.GetSize(), 24);
    EXPECT_TRUE(back.GetTextColor().IsEqual(QSColor(65535, 0, 0)));
    EXPECT_EQ(back.GetName(), "Courier New");
    EXPECT_TRUE(back.GetBackgroundColor().IsEqual(QSColor(40000, 0, 65535)));

    // An older, shorter binary object: the members after its end keep their values.
    QSFontSpec shorter = Sample();
    // The frame ends right after the size, so the style and everything behind it find no bytes.
    ReadBinary(Framed(Str("Arial") + Int32(14)), shorter);
    EXPECT_EQ(shorter.GetName(), "Arial");
    EXPECT_EQ(shorter.GetSize(), 14);
    EXPECT_EQ(shorter.GetStyle(), Sample().GetStyle());
    EXPECT_TRUE(shorter.GetTextColor().IsEqual(QSColor(1, 2, 3)));
}

// A stored size beyond any the program gives a font is bounded to 1638 points either way (fuzzing: a label font of
// the largest size overflowed its tenths, and drawing text that tall took minutes); sizes below read as stored.
TEST(QSFontSpec, StoredSizesAreBoundedToTheLargestFont)
{
    const struct {
        std::int32_t stored;
        // The rows sit on both sides of the bound: 1639 is cut to 1638 and 1638 passes. A size of
        // -1 must also pass, as the default GUI font marker uses it. The smallest integer is
        // written as a subtraction because 2147483648 does not fit an int.
        std::int32_t read;
    } rows[] = {{2147483647, 1638}, {-2147483647 - 1, -1638}, {1639, 1638}, {1638, 1638}, {144, 144}, {-1, -1}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.stored);
        QSFontSpec xml = Blank();
        ASSERT_TRUE(ReadXml(XmlDocument("<Font><Size>" + std::to_string(r.stored) + "</Size></Font>"), "Font", xml));
        EXPECT_EQ(xml.GetSize(), r.read);
        QSFontSpec binary = Blank();
        // The same stored number goes through the binary form too, since the bound has to hold for
        // both.
        ReadBinary(Framed(Str("Arial") + Int32(r.stored)), binary);
        EXPECT_EQ(binary.GetSize(), r.read);
    }
}

TEST(QSFontSpec, StoredNameLengthBeyondTheBytesIsCorrupted)
{
    struct Row {
        const char* name;
        std::string bytes;
    };
    // Each length claims more than the object holds or is below zero: 1000 with three bytes left,
    // -7, and the largest integer with nothing behind it. The read must report corruption instead
    // of returning a shortened name.
    const Row rows[] = {
        {"length past the object", Framed(Int32(1000) + "Ari")},
        {"negative length", Framed(Int32(-7) + "Ari")},
        {"huge length", Framed(Int32(0x7FFFFFFF))},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QSFontSpec back = Sample();
        ExpectCorrupted([&] { ReadBinary(r.bytes, back); });
    }
}

TEST(QSFontSpec, HasStyleNeedsEveryBit)
{
    struct Row {
        const char* name;
        std::uint32_t style;
        std::uint32_t asked;
        bool want;
    };
    // A spec has the asked style when all asked bits are set; further bits do not matter. Asking
    // for bold italic of bold text fails on the missing italic, and asking for no bits succeeds
    // for any text.
    const Row rows[] = {
        {"no bits asked, plain text", 0, 0, true},
        {"no bits asked, bold text", kStyleBold, 0, true},
        {"bold of bold", kStyleBold, kStyleBold, true},
        {"bold italic of bold only", kStyleBold, kStyleBold | kStyleItalic, false},
        {"bold of bold italic", kStyleBold | kStyleItalic, kStyleBold, true},
        {"all capitals", kStyleAllCaps | kStyleUnderline, kStyleAllCaps, true},
        {"all lower case absent", kStyleAllCaps, kStyleAllLower, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(QSFontSpec("Arial", 12, r.style, QSColor(), QSColor(), 0, 0).HasStyle(r.asked), r.want);
    }
}

TEST(QSFontSpec, DefaultGuiFontMarker)
{
    // The marker is told from a usable font by its name and its size of -1, so both are fixed
    // here.
    const QSFontSpec& marker = QSFontSpec::GetDefaultGuiFont();
    EXPECT_EQ(marker.GetName(), "DefaultGuiFont");
    EXPECT_EQ(marker.GetSize(), -1);
    EXPECT_EQ(marker.GetStyle(), 0u);
    EXPECT_EQ(marker.GetCustomStyle(), 0);
    EXPECT_EQ(marker.GetAdornmentStyle(), 0);
}

// Font specs are stored in vectors (field rules); reading one makes each item from
// the default font, as the class has no default constructor.
TEST(QSFontSpec, VectorsOfFontSpecsReadBack)
{
    const std::vector<QSFontSpec> written = {Sample(), QSFontSpec("Arial", 12, 0, QSColor(), QSColor(), 0, 0),
                                             QSFontSpec("Times New Roman", 9, kStyleItalic, QSColor(), QSColor(), 1, 0)};
    for (const bool xml : {false, true}) {
        SCOPED_TRACE(xml ? "XML" : "binary");
        // Starts with one item so that reading must replace the contents; appending would give
        // four items instead of three.
        std::vector<QSFontSpec> read = {Blank()};
        // The image works on the vector it is given, so the items read through it appear in read,
        // which has to outlive it.
        QSStreamObjectVector<QSFontSpec> image(read);
        if (xml)
            EXPECT_TRUE(ReadXml(WriteXml("Fonts", QSStreamObjectVector<QSFontSpec>(written)), "Fonts", image));
        else
            ReadBinary(WriteBinary(QSStreamObjectVector<QSFontSpec>(written)), image);
        // Stops the test here on a wrong count, as the loop below indexes both vectors with the
        // same i.
        ASSERT_EQ(read.size(), written.size());
        for (std::size_t i = 0; i < read.size(); ++i)
            ExpectSameSpec(read[i], written[i]);
    }

    // An item missing from the document keeps the default font's values.
    std::string document = WriteXml("Fonts", QSStreamObjectVector<QSFontSpec>(written));
    // Items are named from 1, so Object_2 is the one at index 1. The cut runs from its opening tag
    // to the end of its closing tag.
    const std::size_t from = document.find("<Object_2>");
    const std::size_t to = document.find("</Object_2>");
    // Without this stop, a changed element name would make the erase below work with positions
    // that were not found.
    ASSERT_NE(to, std::string::npos);
    document.erase(from, to + std::string("</Object_2>").size() - from);
    std::vector<QSFontSpec> read;
    QSStreamObjectVector<QSFontSpec> image(read);
    EXPECT_TRUE(ReadXml(document, "Fonts", image));
    // The gap keeps its place: there are still three items, and the third one is not moved up to
    // index 1.
    ASSERT_EQ(read.size(), 3u);
    ExpectSameSpec(read[1], QSStreamItemDefault<QSFontSpec>::Make());
    EXPECT_EQ(read[1].GetSize(), 12);
    ExpectSameSpec(read[2], written[2]);
}
