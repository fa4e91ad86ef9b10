// Tests of the font description: defaults and builders, equality, what applying one means, and its stored forms.
#include "AppDouble.h"
#include "QSFontDesc.h"

#include "QSApp.h"
#include "TextTestSupport.h"

#include <gtest/gtest.h>

using namespace texttest;

namespace {

// The expected validity of each attribute, in the order used by the brace lists of the tables
// below: font, size, styles, text colour, background, custom style, adornment.
struct Flags {
    bool font, size;
    // Styles have a mask instead of one flag, as each style bit is valid on its own. It is
    // separate from the style value: turning italic off gives style 0 with the italic bit set
    // here.
    std::uint32_t styles;
    bool text, background, custom, adornment;
};

void ExpectFlags(const QSFontDesc& d, const Flags& f)
{
    EXPECT_EQ(d.IsFontValid(), f.font);
    EXPECT_EQ(d.IsSizeValid(), f.size);
    EXPECT_EQ(d.GetValidStyles(), f.styles);
    EXPECT_EQ(d.IsTextColorValid(), f.text);
    EXPECT_EQ(d.IsBackgroundColorValid(), f.background);
    EXPECT_EQ(d.IsCustomStyleValid(), f.custom);
    EXPECT_EQ(d.IsAdornmentStyleValid(), f.adornment);
}

using TestApp = testsupport::AppDouble;

// The starting text of the apply tests and the source of complete descriptions. Two styles are on,
// so a change to one of them shows whether the other survives.
QSFontSpec BoldItalicText()
{
    return QSFontSpec("Times New Roman", 12, kStyleBold | kStyleItalic, QSColor(), QSColor::White(), 0, 0);
}

} // namespace

TEST(QSFontDesc, DefaultIsTwelvePointBlackOnWhiteWithNothingValid)
{
    // Must be built before the TestApp below exists, because the default name depends on a running
    // application: empty without one, Arial with one.
    const QSFontDesc withoutApp;
    EXPECT_EQ(withoutApp.GetName(), "");
    EXPECT_EQ(withoutApp.GetSize(), 12);
    EXPECT_EQ(withoutApp.GetStyle(), 0u);
    EXPECT_TRUE(withoutApp.GetTextColor().IsEqual(QSColor::Black()));
    EXPECT_TRUE(withoutApp.GetBackgroundColor().IsEqual(QSColor::White()));
    ExpectFlags(withoutApp, {false, false, 0, false, false, false, false});

    TestApp app;
    EXPECT_EQ(QSFontDesc().GetName(), "Arial");
}

TEST(QSFontDesc, BuildersMarkOnlyTheirAttribute)
{
    struct Row {
        const char* name;
        QSFontDesc desc;
        std::uint32_t style;
        Flags flags;
    };
    // The three style builders differ in mask and value. All styles marks every bit, so the bits
    // not given count as off; styles on marks and sets just the given bits; styles off marks them
    // but leaves the style 0. A description made from a spec has everything valid.
    const Row rows[] = {
        {"name", QSFontDesc::MakeWithName("Courier New"), 0, {true, false, 0, false, false, false, false}},
        {"size", QSFontDesc::MakeWithSize(18), 0, {false, true, 0, false, false, false, false}},
        {"all styles", QSFontDesc::MakeWithAllStyles(kStyleBold), kStyleBold,
         {false, false, kAllStyleBits, false, false, false, false}},
        {"styles on", QSFontDesc::MakeWithStylesOn(kStyleBold | kStyleUnderline), kStyleBold | kStyleUnderline,
         {false, false, kStyleBold | kStyleUnderline, false, false, false, false}},
        {"styles off", QSFontDesc::MakeWithStylesOff(kStyleItalic), 0,
         {false, false, kStyleItalic, false, false, false, false}},
        {"text colour", QSFontDesc::MakeWithTextColor(QSColor::DarkRed()), 0,
         {false, false, 0, true, false, false, false}},
        {"adornment", QSFontDesc::MakeWithAdornmentStyle(kAdornmentFlagged), 0,
         {false, false, 0, false, false, false, true}},
        {"from a spec", QSFontDesc::FromFontSpec(BoldItalicText()), kStyleBold | kStyleItalic,
         {true, true, kAllStyleBits, true, true, true, true}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.desc.GetStyle(), r.style);
        ExpectFlags(r.desc, r.flags);
    }
    // The flags alone do not show that the argument was stored, so the values are checked
    // separately. The adornment constant reads back as -1.
    EXPECT_EQ(QSFontDesc::MakeWithName("Courier New").GetName(), "Courier New");
    EXPECT_EQ(QSFontDesc::MakeWithSize(18).GetSize(), 18);
    EXPECT_EQ(QSFontDesc::MakeWithAdornmentStyle(kAdornmentFlagged).GetAdornmentStyle(), -1);
}

TEST(QSFontDesc, SettersMarkValidAndFlagSettersChangeOnlyTheFlag)
{
    // Starts from the full mask to show that SetStyle narrows it: afterwards italic is the only
    // valid bit, and bold is gone from the style as well.
    QSFontDesc desc = QSFontDesc::MakeWithAllStyles(kStyleBold);
    desc.SetStyle(kStyleItalic);  // the argument becomes the whole mask
    EXPECT_EQ(desc.GetValidStyles(), kStyleItalic);
    EXPECT_EQ(desc.GetStyle(), kStyleItalic);

    desc.SetBackgroundColor(QSColor::Red());
    desc.SetCustomStyle(3);
    EXPECT_TRUE(desc.IsBackgroundColorValid());
    EXPECT_TRUE(desc.IsCustomStyleValid());

    // Clearing the flag must not reset the colour; the red set above is still there, it just no
    // longer counts.
    desc.SetBackgroundColorValid(false);
    EXPECT_FALSE(desc.IsBackgroundColorValid());
    EXPECT_TRUE(desc.GetBackgroundColor().IsEqual(QSColor::Red()));

    // Through the QSFontSpec interface the description still keeps its flags.
    QSFontSpec& asSpec = desc;
    // The call through the base reference must still reach the description's own setter, which
    // marks the size valid. With a non-virtual setter the size would change and the flag stay
    // clear.
    asSpec.SetSize(30);
    EXPECT_TRUE(desc.IsSizeValid());
}

TEST(QSFontDesc, EqualityComparesFlagsAndOnlyValidValues)
{
    QSFontDesc sizeFlagOnly;
    // Sets the flag and leaves the size at its default of 12, so the flag is the one thing that
    // differs from a default description.
    sizeFlagOnly.SetSizeValid(true);
    QSFontDesc otherValuesInvalid = QSFontDesc::MakeWithName("Courier New");
    otherValuesInvalid.SetFontValid(false);
    // The qualified call runs the base setter and so skips the marking. The result holds another
    // name and size 99 with no flag set, and must still equal a default description.
    otherValuesInvalid.QSFontSpec::SetSize(99);
    // Both descriptions have the same mask, underline alone, but the second also carries a bold
    // bit outside it. They count as different, so the style is compared whole and not just under
    // the mask.
    QSFontDesc mask4Plain = QSFontDesc::MakeWithStylesOn(kStyleUnderline);
    QSFontDesc mask4Bold = mask4Plain;
    mask4Bold.QSFontSpec::SetStyle(kStyleUnderline | kStyleBold);

    struct Row {
        const char* name;
        QSFontDesc a, b;
        bool equal;
    };
    // An attribute counts through its flag first and its value second. Bold off and bold on share
    // the mask and differ in the value; styles on and all styles with bold share the value and
    // differ in the mask. Either difference is enough.
    const Row rows[] = {
        {"default and default", QSFontDesc(), QSFontDesc(), true},
        {"invalid values differ", QSFontDesc(), otherValuesInvalid, true},
        {"size flag differs", QSFontDesc(), sizeFlagOnly, false},
        {"same valid size", QSFontDesc::MakeWithSize(12), QSFontDesc::MakeWithSize(12), true},
        {"different valid size", QSFontDesc::MakeWithSize(12), QSFontDesc::MakeWithSize(14), false},
        {"names are case-sensitive", QSFontDesc::MakeWithName("Arial"), QSFontDesc::MakeWithName("arial"), false},
        {"masks differ", QSFontDesc::MakeWithStylesOn(kStyleBold), QSFontDesc::MakeWithAllStyles(kStyleBold), false},
        {"same mask, style differs outside it", mask4Plain, mask4Bold, false},
        {"bits off versus bits on", QSFontDesc::MakeWithStylesOff(kStyleBold), QSFontDesc::MakeWithStylesOn(kStyleBold),
         false},
        {"text colours differ", QSFontDesc::MakeWithTextColor(QSColor::Red()),
         QSFontDesc::MakeWithTextColor(QSColor::DarkRed()), false},
        {"adornments differ", QSFontDesc::MakeWithAdornmentStyle(0),
         QSFontDesc::MakeWithAdornmentStyle(kAdornmentFlagged), false},
        {"complete copies", QSFontDesc::FromFontSpec(BoldItalicText()), QSFontDesc::FromFontSpec(BoldItalicText()),
         true},
    };
    // Each pair is compared both ways round, as equality must not depend on which side is asked,
    // and IsDifferent must give the opposite answer.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.a.IsEqual(r.b), r.equal);
        EXPECT_EQ(r.b.IsEqual(r.a), r.equal);
        EXPECT_EQ(r.a.IsDifferent(r.b), !r.equal);
    }
}

TEST(QSFontDesc, ApplyingChangesOnlyValidAttributes)
{
    // The builder marks the size and the setter adds the text colour, giving one change with two
    // valid attributes.
    QSFontDesc textAndSize = QSFontDesc::MakeWithSize(20);
    textAndSize.SetTextColor(QSColor::DarkBlue());

    struct Row {
        const char* name;
        QSFontDesc change;
        std::string wantName;
        std::int32_t wantSize;
        std::uint32_t wantStyle;
        QSColor wantText;
    };
    // Style bits inside the mask take the description's value and those outside keep the text's.
    // From bold italic, styles off with bold leaves italic; all styles with bold also clears
    // italic, because italic is in the mask and not set; styles on with underline gives all three.
    const Row rows[] = {
        {"nothing valid", QSFontDesc(), "Times New Roman", 12, kStyleBold | kStyleItalic, QSColor()},
        {"styles off turns bold off only", QSFontDesc::MakeWithStylesOff(kStyleBold), "Times New Roman", 12,
         kStyleItalic, QSColor()},
        {"all styles replaces the style", QSFontDesc::MakeWithAllStyles(kStyleBold), "Times New Roman", 12,
         kStyleBold, QSColor()},
        {"styles on adds underline", QSFontDesc::MakeWithStylesOn(kStyleUnderline), "Times New Roman", 12,
         kStyleBold | kStyleItalic | kStyleUnderline, QSColor()},
        {"name only", QSFontDesc::MakeWithName("Arial"), "Arial", 12, kStyleBold | kStyleItalic, QSColor()},
        {"size and colour", textAndSize, "Times New Roman", 20, kStyleBold | kStyleItalic, QSColor::DarkBlue()},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // A fresh text for each row, since ApplyTo changes its argument and a shared one would
        // carry over the previous row's result.
        QSFontSpec text = BoldItalicText();
        r.change.ApplyTo(text);
        EXPECT_EQ(text.GetName(), r.wantName);
        EXPECT_EQ(text.GetSize(), r.wantSize);
        EXPECT_EQ(text.GetStyle(), r.wantStyle);
        EXPECT_TRUE(text.GetTextColor().IsEqual(r.wantText));
        EXPECT_TRUE(text.GetBackgroundColor().IsEqual(QSColor::White()));
    }

    // A description as the target keeps its own flags.
    QSFontDesc target = QSFontDesc::MakeWithStylesOn(kStyleBold);
    // The target receives the italic bit in its style, but its mask stays at bold. Applying
    // therefore must not go through the target's marking SetStyle, which would have replaced the
    // mask.
    QSFontDesc::MakeWithStylesOn(kStyleItalic).ApplyTo(target);
    EXPECT_EQ(target.GetStyle(), kStyleBold | kStyleItalic);
    EXPECT_EQ(target.GetValidStyles(), kStyleBold);
}

namespace {

// Mixes valid and invalid attributes: size, underline and adornment are marked. The name is set
// through the base setter, so it is stored without being valid, and the bytes do not depend on
// whether an application is running.
QSFontDesc SampleDesc()
{
    QSFontDesc desc = QSFontDesc::MakeWithSize(10);
    desc.SetStyle(kStyleUnderline);
    desc.SetAdornmentStyle(kAdornmentFlagged);
    desc.QSFontSpec::SetName("Arial");
    return desc;
}

// The spec part in stored order: name, size, style, three text colour channels, three background
// channels, custom style, adornment. Values without a valid flag are written too.
std::string SampleSpecBytes()
{
    return Str("Arial") + Int32(10) + Int32(4) + Int32(0) + Int32(0) + Int32(0) + Int32(65535) + Int32(65535) +
           Int32(65535) + Int32(0) + Int32(-1);
}

} // namespace

TEST(QSFontDesc, BinaryFormIsGoldenAndRoundTrips)
{
    const std::string bytes = WriteBinary(SampleDesc());
    // The flags follow the spec inside the same frame, with no length between the two parts. The
    // style mask is an integer and sits between the size flag and the text colour flag.
    EXPECT_EQ(bytes, Framed(SampleSpecBytes() + Bool(false) + Bool(true) + Int32(4) + Bool(false) + Bool(false) +
                            Bool(false) + Bool(true)));
    // Starts with everything valid and other values, so the read has to clear flags as well as set
    // them.
    QSFontDesc back = QSFontDesc::FromFontSpec(BoldItalicText());
    ReadBinary(bytes, back);
    EXPECT_TRUE(back.IsEqual(SampleDesc()));
    // IsEqual skips the name because its flag is clear, so the name needs a check of its own.
    EXPECT_EQ(back.GetName(), "Arial");
}

TEST(QSFontDesc, XmlFormIsGoldenAndRoundTrips)
{
    const std::string xml = WriteXml("FontDesc", SampleDesc());
    // The spec's elements and the flags are siblings under one element, in the same order as in
    // the binary form.
    EXPECT_EQ(Compact(xml),
              Compact(XmlDocument(
                  "<FontDesc><Name>Arial</Name><Size>10</Size><Style>4</Style>"
                  "<TextColor><Red>0</Red><Green>0</Green><Blue>0</Blue></TextColor>"
                  "<BackgroundColor><Red>65535</Red><Green>65535</Green><Blue>65535</Blue></BackgroundColor>"
                  "<CustomStyle>0</CustomStyle><AdornmentStyle>-1</AdornmentStyle>"
                  "<FontValid>false</FontValid><SizeValid>true</SizeValid><ValidStyles>4</ValidStyles>"
                  "<TextColorValid>false</TextColorValid><BackgroundColorValid>false</BackgroundColorValid>"
                  "<CustomStyleValid>false</CustomStyleValid><AdornmentStyleValid>true</AdornmentStyleValid>"
                  "</FontDesc>")));
    QSFontDesc back;
    ASSERT_TRUE(ReadXml(xml, "FontDesc", back));
    EXPECT_TRUE(back.IsEqual(SampleDesc()));
}

TEST(QSFontDesc, XmlWithOnlySizeChangesOnlyTheSize)
{
    QSFontDesc back = QSFontDesc::FromFontSpec(BoldItalicText());
    // With the flag cleared first, the size can only become valid through the SizeValid element of
    // the document.
    back.SetSizeValid(false);
    ASSERT_TRUE(ReadXml(XmlDocument("<FontDesc><Size>30</Size><SizeValid>true</SizeValid></FontDesc>"), "FontDesc",
                        back));
    QSFontDesc want = QSFontDesc::FromFontSpec(BoldItalicText());
    want.SetSize(30);
    EXPECT_TRUE(back.IsEqual(want));
    // The document has no ValidStyles, so the full mask from the start value must survive.
    EXPECT_EQ(back.GetValidStyles(), kAllStyleBits);
}
