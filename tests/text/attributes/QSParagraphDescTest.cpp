// Tests of the paragraph description: builders, one-attribute comparisons, what applying one means, and its stored forms.
#include "QSParagraphDesc.h"

#include "TextTestSupport.h"

#include <gtest/gtest.h>

#include <array>

using namespace texttest;

namespace {

// The eight flags in their stored order.
std::array<bool, 8> FlagsOf(const QSParagraphDesc& d)
{
    // The flags are stored with left and right indent before first indent, while the values have
    // first indent before left. Returning one array lets a test compare all of them at once.
    return {d.IsStyleSheetIDValid(), d.IsLeftIndentValid(), d.IsRightIndentValid(), d.IsFirstIndentValid(),
            d.IsSpaceBeforeValid(),  d.IsSpacingValid(),    d.IsPageBreakValid(),   d.IsAlignmentValid()};
}

} // namespace

TEST(QSParagraphDesc, BuildersMarkOnlyTheirAttribute)
{
    QSParagraphSpec spec;
    spec.SetAlignment(kAlignRight);
    struct Row {
        const char* name;
        QSParagraphDesc desc;
        std::array<bool, 8> flags;
    };
    // Each single builder must set exactly one flag, and a description made from a spec all eight,
    // even for values the spec still has at their defaults.
    const Row rows[] = {
        {"default", QSParagraphDesc(), {false, false, false, false, false, false, false, false}},
        {"first indent", QSParagraphDesc::MakeWithFirstIndent(9), {false, false, false, true, false, false, false, false}},
        {"left indent", QSParagraphDesc::MakeWithLeftIndent(9), {false, true, false, false, false, false, false, false}},
        {"new page", QSParagraphDesc::MakeWithNewPage(true), {false, false, false, false, false, false, true, false}},
        {"alignment", QSParagraphDesc::MakeWithAlignment(3), {false, false, false, false, false, false, false, true}},
        {"from a spec", QSParagraphDesc::FromParagraphSpec(spec), {true, true, true, true, true, true, true, true}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(FlagsOf(r.desc), r.flags);
    }
    EXPECT_EQ(QSParagraphDesc::MakeWithFirstIndent(9).GetFirstIndent(), 9);
    EXPECT_EQ(QSParagraphDesc::MakeWithAlignment(3).GetAlignment(), 3);
    EXPECT_EQ(QSParagraphDesc::FromParagraphSpec(spec).GetAlignment(), kAlignRight);
    // An unset right indent holds 612 and not 0, which matters when its invalid value is stored or
    // read.
    EXPECT_EQ(QSParagraphDesc().GetRightIndent(), 612);
}

TEST(QSParagraphDesc, OneAttributeComparisonsNeedBothSidesValid)
{
    // Holds the same alignment value as its partner in the table but with the flag cleared, so
    // only the flag can make the comparison fail.
    QSParagraphDesc alignedNotValid = QSParagraphDesc::MakeWithAlignment(2);
    alignedNotValid.SetAlignmentValid(false);
    QSParagraphDesc idA, idB, idC;
    // The first two ids differ in style id, in the sign of the paragraph style and in the last
    // argument, yet count as the same, because 7 and -7 match. The third differs from the first
    // only by 8 against 7, and that is enough.
    idA.SetStyleSheetID(QSStyleSheetID(1, 7, true));
    idB.SetStyleSheetID(QSStyleSheetID(5, -7, false));
    idC.SetStyleSheetID(QSStyleSheetID(1, 8, true));

    using Compare = bool (QSParagraphDesc::*)(const QSParagraphDesc&) const;
    struct Row {
        const char* name;
        // A pointer to the member function under test, so one table can cover all the comparisons.
        Compare compare;
        QSParagraphDesc a, b;
        bool same;
    };
    // Two descriptions without the attribute are not the same here, unlike in an equality test
    // where two unset attributes agree: the answer is true only if both sides are valid and the
    // values match.
    const Row rows[] = {
        {"same alignment", &QSParagraphDesc::HasSameAlignment, QSParagraphDesc::MakeWithAlignment(2),
         QSParagraphDesc::MakeWithAlignment(2), true},
        {"alignment flag clear on one side", &QSParagraphDesc::HasSameAlignment, QSParagraphDesc::MakeWithAlignment(2),
         alignedNotValid, false},
        {"neither side valid", &QSParagraphDesc::HasSameAlignment, QSParagraphDesc(), QSParagraphDesc(), false},
        {"different first indents", &QSParagraphDesc::HasSameFirstIndent, QSParagraphDesc::MakeWithFirstIndent(1),
         QSParagraphDesc::MakeWithFirstIndent(2), false},
        {"same left indent", &QSParagraphDesc::HasSameLeftIndent, QSParagraphDesc::MakeWithLeftIndent(4),
         QSParagraphDesc::MakeWithLeftIndent(4), true},
        {"same new page", &QSParagraphDesc::HasSameNewPage, QSParagraphDesc::MakeWithNewPage(false),
         QSParagraphDesc::MakeWithNewPage(false), true},
        {"ids by paragraph style up to sign", &QSParagraphDesc::HasSameStyleSheetID, idA, idB, true},
        {"ids with other paragraph styles", &QSParagraphDesc::HasSameStyleSheetID, idA, idC, false},
        {"right indents only on one side", &QSParagraphDesc::HasSameRightIndent,
         QSParagraphDesc::FromParagraphSpec(QSParagraphSpec()), QSParagraphDesc(), false},
        {"spacing of complete copies", &QSParagraphDesc::HasSameSpacing,
         QSParagraphDesc::FromParagraphSpec(QSParagraphSpec()), QSParagraphDesc::FromParagraphSpec(QSParagraphSpec()),
         true},
        {"space before of complete copies", &QSParagraphDesc::HasSameSpaceBefore,
         QSParagraphDesc::FromParagraphSpec(QSParagraphSpec()), QSParagraphDesc::FromParagraphSpec(QSParagraphSpec()),
         true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The parentheses are needed because a call binds tighter than the member pointer
        // operator. Both directions are checked, since a flag missing on either side must give the
        // same answer.
        EXPECT_EQ((r.a.*r.compare)(r.b), r.same);
        EXPECT_EQ((r.b.*r.compare)(r.a), r.same);
    }
}

TEST(QSParagraphDesc, ApplyingChangesOnlyValidAttributes)
{
    // The values differ from a description's defaults, for example a right indent of 400 against
    // 612, so an invalid attribute that was copied by mistake would be seen.
    QSParagraphSpec paragraph;
    paragraph.SetLeftIndent(10);
    paragraph.SetAlignment(kAlignJustify);
    paragraph.SetRightIndent(400);

    // Works on a copy, so the second case below starts again from the unchanged paragraph.
    QSParagraphSpec newPage = paragraph;
    QSParagraphDesc::MakeWithNewPage(true).ApplyTo(newPage);
    EXPECT_TRUE(newPage.GetNewPage());
    EXPECT_EQ(newPage.GetLeftIndent(), 10);
    EXPECT_EQ(newPage.GetAlignment(), kAlignJustify);
    EXPECT_EQ(newPage.GetRightIndent(), 400);

    QSParagraphSpec untouched = paragraph;
    // The empty description still holds a right indent of 612, but without its flag it must not
    // replace the 400.
    QSParagraphDesc().ApplyTo(untouched);
    EXPECT_EQ(untouched.GetRightIndent(), 400);
    EXPECT_EQ(untouched.GetAlignment(), kAlignJustify);

    // Applying to another description passes on the value but not the validity: the target becomes
    // centred while its alignment flag stays clear.
    QSParagraphDesc target = QSParagraphDesc::MakeWithLeftIndent(1);
    QSParagraphDesc::MakeWithAlignment(kAlignCentre).ApplyTo(target);
    EXPECT_EQ(target.GetAlignment(), kAlignCentre);
    EXPECT_FALSE(target.IsAlignmentValid());
}

TEST(QSParagraphDesc, StoredFormsAreGoldenAndRoundTrip)
{
    QSParagraphDesc desc = QSParagraphDesc::MakeWithAlignment(kAlignRight);
    // The setter marks the right indent, so two flags are set, the third and the eighth in stored
    // order.
    desc.SetRightIndent(500);
    // The style sheet id is an object with a frame of its own; the other values follow it
    // unframed. The 500 is the right indent, third after the id behind first and left indent, and
    // the final 2 is right alignment.
    const std::string specBytes =
        Framed(Int32(0) + Int32(0) + Bool(true)) + Int32(0) + Int32(0) + Int32(500) + Int32(0) + Int32(0) +
        Bool(false) + Int32(2);
    const std::string bytes = WriteBinary(desc);
    // The eight flags come after all the values, within the same outer frame. Moving a value or a
    // flag would shift everything behind it and make stored descriptions unreadable.
    EXPECT_EQ(bytes, Framed(specBytes + Bool(false) + Bool(false) + Bool(true) + Bool(false) + Bool(false) +
                            Bool(false) + Bool(false) + Bool(true)));
    QSParagraphDesc back;
    ReadBinary(bytes, back);
    EXPECT_EQ(FlagsOf(back), FlagsOf(desc));
    EXPECT_EQ(back.GetRightIndent(), 500);
    EXPECT_EQ(back.GetAlignment(), kAlignRight);

    const std::string xml = WriteXml("PD", desc);
    // The right indent is stored under the element SpaceAfter, although its flag is
    // RightIndentValid, and the new page value pairs with PageBreakValid. These names are part of
    // the stored form, so renaming one would make the reader miss the value in existing documents.
    EXPECT_EQ(Compact(xml),
              Compact(XmlDocument(
                  "<PD><StyleSheetID><StyleID>0</StyleID><ParagraphStyleID>0</ParagraphStyleID>"
                  "<Consistent>true</Consistent></StyleSheetID><FirstIndent>0</FirstIndent><LeftIndent>0</LeftIndent>"
                  "<SpaceAfter>500</SpaceAfter><SpaceBefore>0</SpaceBefore><Spacing>0</Spacing><NewPage>false</NewPage>"
                  "<Alignment>2</Alignment><StyleSheetIDValid>false</StyleSheetIDValid>"
                  "<LeftIndentValid>false</LeftIndentValid><RightIndentValid>true</RightIndentValid>"
                  "<FirstIndentValid>false</FirstIndentValid><SpaceBeforeValid>false</SpaceBeforeValid>"
                  "<SpacingValid>false</SpacingValid><PageBreakValid>false</PageBreakValid>"
                  "<AlignmentValid>true</AlignmentValid></PD>")));
    // Starts with no valid flags, so both set flags and the 500 can only come from the document.
    QSParagraphDesc fromXml;
    ASSERT_TRUE(ReadXml(xml, "PD", fromXml));
    EXPECT_EQ(FlagsOf(fromXml), FlagsOf(desc));
    EXPECT_EQ(fromXml.GetRightIndent(), 500);
}
