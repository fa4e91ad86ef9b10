// Tests of the paragraph spec and its style-sheet id: defaults, comparisons and stored forms.
#include "QSParagraphSpec.h"

#include "TextTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

using namespace texttest;

namespace {

// The three indents and two spacing numbers all differ, and the right indent and alignment are not
// the defaults (612 and kAlignLeft), so a field that a reader drops or swaps shows up in
// ExpectSameSpec.
QSParagraphSpec Sample()
{
    QSParagraphSpec spec;
    // A default id is consistent, so the false flag has to be carried through the stored form to
    // come back.
    spec.SetStyleSheetID(QSStyleSheetID(3, -4, false));
    spec.SetFirstIndent(36);
    spec.SetLeftIndent(18);
    spec.SetRightIndent(540);
    spec.SetSpaceBefore(1);
    spec.SetSpacing(2);
    spec.SetNewPage(true);
    spec.SetAlignment(kAlignCentre);
    return spec;
}

// Compares getter by getter, so a failure names the field that differs. The id is taken apart into
// its two numbers and its flag because HasSameParagraphStyle would let differences in the style
// number, the sign and the flag through.
void ExpectSameSpec(const QSParagraphSpec& a, const QSParagraphSpec& b)
{
    EXPECT_EQ(a.GetStyleSheetID().GetStyleID(), b.GetStyleSheetID().GetStyleID());
    EXPECT_EQ(a.GetStyleSheetID().GetParagraphStyleID(), b.GetStyleSheetID().GetParagraphStyleID());
    EXPECT_EQ(a.GetStyleSheetID().IsConsistent(), b.GetStyleSheetID().IsConsistent());
    EXPECT_EQ(a.GetFirstIndent(), b.GetFirstIndent());
    EXPECT_EQ(a.GetLeftIndent(), b.GetLeftIndent());
    EXPECT_EQ(a.GetRightIndent(), b.GetRightIndent());
    EXPECT_EQ(a.GetSpaceBefore(), b.GetSpaceBefore());
    EXPECT_EQ(a.GetSpacing(), b.GetSpacing());
    EXPECT_EQ(a.GetNewPage(), b.GetNewPage());
    EXPECT_EQ(a.GetAlignment(), b.GetAlignment());
}

} // namespace

TEST(QSStyleSheetID, DefinedStateAndParagraphStyleComparison)
{
    EXPECT_TRUE(QSStyleSheetID().IsUndefined());
    EXPECT_TRUE(QSStyleSheetID().IsConsistent());
    // Either number alone makes an id defined: (0, 2) and (2, 0) both count, and the default id
    // does not.
    EXPECT_FALSE(QSStyleSheetID(0, 2, true).IsUndefined());
    EXPECT_FALSE(QSStyleSheetID(2, 0, true).IsUndefined());

    // The smallest int32 has no positive counterpart, since 2147483648 does not fit, so a
    // comparison that ignores the sign cannot simply negate it. Its nearest neighbour in size is
    // 2147483647, which must still count as a different style.
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    struct Row {
        const char* name;
        QSStyleSheetID a, b;
        bool same;
    };
    // The first row differs in style number, sign and flag and still matches, because only the
    // size of the paragraph style number counts.
    const Row rows[] = {
        {"7 and -7", QSStyleSheetID(1, 7, true), QSStyleSheetID(2, -7, false), true},
        {"7 and 8", QSStyleSheetID(1, 7, true), QSStyleSheetID(1, 8, true), false},
        {"both undefined", QSStyleSheetID(), QSStyleSheetID(), true},
        {"smallest int32 against itself", QSStyleSheetID(0, kMin, true), QSStyleSheetID(0, kMin, true), true},
        {"smallest int32 against the largest", QSStyleSheetID(0, kMin, true),
         QSStyleSheetID(0, std::numeric_limits<std::int32_t>::max(), true), false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.a.HasSameParagraphStyle(r.b), r.same);
    }
}

TEST(QSParagraphSpec, DefaultRoundTripKeepsRightIndentAndUndefinedId)
{
    // The target starts out filled, so the defaults checked below can only come from the read. If
    // the right indent were skipped, for example, 540 would remain instead of 612.
    QSParagraphSpec back = Sample();
    ReadBinary(WriteBinary(QSParagraphSpec()), back);
    EXPECT_EQ(back.GetRightIndent(), 612);
    EXPECT_EQ(back.GetAlignment(), kAlignLeft);
    EXPECT_TRUE(back.GetStyleSheetID().IsUndefined());
    EXPECT_TRUE(back.GetStyleSheetID().IsConsistent());
}

TEST(QSParagraphSpec, BinaryFormIsGoldenAndRoundTrips)
{
    const std::string bytes = WriteBinary(Sample());
    // The inner frame is the style-sheet id. After it come the first, left and right indents,
    // space before, spacing, the new-page flag and the alignment, with kAlignCentre stored as 1. A
    // change of this order or of a width breaks files already stored.
    EXPECT_EQ(bytes, Framed(Framed(Int32(3) + Int32(-4) + Bool(false)) + Int32(36) + Int32(18) + Int32(540) +
                            Int32(1) + Int32(2) + Bool(true) + Int32(1)));
    QSParagraphSpec back;
    ReadBinary(bytes, back);
    ExpectSameSpec(back, Sample());
}

TEST(QSParagraphSpec, XmlFormKeepsTheRightIndentUnderSpaceAfter)
{
    const std::string xml = WriteXml("Para", Sample());
    EXPECT_EQ(Compact(xml), Compact(XmlDocument(
                                "<Para><StyleSheetID><StyleID>3</StyleID><ParagraphStyleID>-4</ParagraphStyleID>"
                                "<Consistent>false</Consistent></StyleSheetID>"
                                "<FirstIndent>36</FirstIndent><LeftIndent>18</LeftIndent><SpaceAfter>540</SpaceAfter>"
                                "<SpaceBefore>1</SpaceBefore><Spacing>2</Spacing><NewPage>true</NewPage>"
                                "<Alignment>1</Alignment></Para>")));
    QSParagraphSpec back;
    ASSERT_TRUE(ReadXml(xml, "Para", back));
    ExpectSameSpec(back, Sample());

    // Elements that are absent do not make the read fail. The 540 must land in the right indent,
    // and space before stays 0, which shows that the two similarly named elements are not mixed
    // up.
    QSParagraphSpec stored;
    ASSERT_TRUE(ReadXml(XmlDocument("<Para><SpaceAfter>540</SpaceAfter></Para>"), "Para", stored));
    EXPECT_EQ(stored.GetRightIndent(), 540);
    EXPECT_EQ(stored.GetSpaceBefore(), 0);
}
