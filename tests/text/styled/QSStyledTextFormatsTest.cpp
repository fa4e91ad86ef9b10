// Tests of the styled text's attributes on a real engine document: character attributes, named styles, paragraph attributes and tab stops.
#include "StyledTextTestSupport.h"

#include "QSPositionSpec.h"

using namespace styledtest;

namespace {

// Sets character, paragraph, named style and tab attributes on short literal texts and checks what
// reads back, both where they were set and beside it. A description carries valid marks along with
// its values: setting changes what is marked, and reading unmarks a value that differs over the
// range. Ranges are character offsets with the end excluded, and a carriage return counts as one
// character, so the offsets can be counted off in the literals. Named styles need an order:
// defining one writes its keys into the description, and applying it takes those keys.
class StyledTextFormats : public StyledTextTest {};

TEST_F(StyledTextFormats, CharacterAttributesAppliedAndReadBack)
{
    struct Row {
        const char* name;
        QSFontDesc applied;
        bool (*check)(const QSFontDesc&);
    };
    // Where a getter has a valid mark, the check asks for it before the value, so a leftover value
    // in an unmarked field cannot pass.
    const Row rows[] = {
        {"font name", QSFontDesc::MakeWithName("Courier New"),
         [](const QSFontDesc& d) { return d.IsFontValid() && d.GetName() == "Courier New"; }},
        {"size", QSFontDesc::MakeWithSize(24), [](const QSFontDesc& d) { return d.IsSizeValid() && d.GetSize() == 24; }},
        {"bold and italic", QSFontDesc::MakeWithStylesOn(kStyleBold | kStyleItalic),
         [](const QSFontDesc& d) { return d.HasStyle(kStyleBold | kStyleItalic) && !d.HasStyle(kStyleUnderline); }},
        {"text colour", QSFontDesc::MakeWithTextColor(QSColor::Red()),
         [](const QSFontDesc& d) { return d.IsTextColorValid() && d.GetTextColor() == QSColor::Red(); }},
        {"adornment style", QSFontDesc::MakeWithAdornmentStyle(kAdornmentFlagged),
         [](const QSFontDesc& d) { return d.IsAdornmentStyleValid() && d.GetAdornmentStyle() == kAdornmentFlagged; }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto text = MakeText("some words here");
        // Made after the text, so the count covers the SetFontDesc call and not the making of the
        // text.
        NoticeRecorder notices;
        EXPECT_TRUE(text->SetFontDesc(r.applied, QSRangeSpec(5, 10), false));
        EXPECT_EQ(notices.Count(kFontChangedNotification), 1);
        EXPECT_TRUE(r.check(text->GetFontDesc(QSRangeSpec(5, 10))));
        // Offsets 0 to 4 are "some". The same check must fail here, which also shows that the
        // starting attributes would not have passed it on their own.
        EXPECT_FALSE(r.check(text->GetFontDesc(QSRangeSpec(0, 4)))) << "the rest keeps its attributes";
    }
}

TEST_F(StyledTextFormats, MixedRangeReportsNothingValidWhereItDiffers)
{
    auto text = MakeText("small BIG");
    text->SetFontDesc(QSFontDesc::MakeWithSize(30), QSRangeSpec(6, 9), false);
    // The range joins "small " at the starting size with "BIG" at 30, so no single size can be
    // reported, while the font name is still shared.
    const QSFontDesc mixed = text->GetFontDesc(QSRangeSpec(0, 9));
    EXPECT_FALSE(mixed.IsSizeValid());
    EXPECT_TRUE(mixed.IsFontValid()) << "one font over the whole range";
}

TEST_F(StyledTextFormats, StyleBitsAreReplacedOnlyWhereValidAndTheHiddenBitsNever)
{
    auto text = MakeText("abcdef");
    text->SetFontDesc(QSFontDesc::MakeWithStylesOn(kStyleBold | kStyleUnderline), QSDocumentRangeSpec(), false);
    // Marks bold alone as valid, with its value off. "abc" therefore loses bold and keeps
    // underline, and "def" keeps both.
    text->SetFontDesc(QSFontDesc::MakeWithStylesOff(kStyleBold), QSRangeSpec(0, 3), false);
    EXPECT_FALSE(text->GetFontDesc(QSRangeSpec(0, 3)).HasStyle(kStyleBold));
    EXPECT_TRUE(text->GetFontDesc(QSRangeSpec(0, 3)).HasStyle(kStyleUnderline)) << "not in the valid mask";
    EXPECT_TRUE(text->GetFontDesc(QSRangeSpec(3, 6)).HasStyle(kStyleBold));
    // The two bits together make the 0x300000 mask tested below: asking for them to be turned on
    // must leave both clear in what is read back.
    text->SetFontDesc(QSFontDesc::MakeWithStylesOn(0x100000 | 0x200000), QSDocumentRangeSpec(), false);
    EXPECT_EQ(text->GetFontDesc(QSDocumentRangeSpec()).GetStyle() & 0x300000u, 0u);
}

TEST_F(StyledTextFormats, AnUnchangedAdornmentIsNotAppliedAgain)
{
    NoticeRecorder notices;
    auto text = MakeText("flagged");
    text->SetFontDesc(QSFontDesc::MakeWithAdornmentStyle(kAdornmentFlagged), QSDocumentRangeSpec(), false);
    // The first call did change the text, so its notices are dropped and the count below belongs
    // to the repeated call alone.
    notices.Clear();
    EXPECT_FALSE(text->SetFontDesc(QSFontDesc::MakeWithAdornmentStyle(kAdornmentFlagged), QSDocumentRangeSpec(), false));
    EXPECT_EQ(notices.Count(kFontChangedNotification), 0);
}

TEST_F(StyledTextFormats, ACaretTakesTheFontAsTheTypingStyle)
{
    auto text = MakeText("plain");
    text->SetSelection(QSRangeSpec(5), false);
    // A caret covers no character that could take the font, so it is held for the next typing. It
    // can be read back through the selection even before the typed "x" receives it.
    text->SetFontDesc(QSFontDesc::MakeWithStylesOn(kStyleItalic), QSSelectionRangeSpec(), false);
    EXPECT_TRUE(text->GetFontDesc(QSSelectionRangeSpec()).HasStyle(kStyleItalic));
    text->TypeText("x");
    EXPECT_TRUE(text->GetFontDesc(QSRangeSpec(5, 6)).HasStyle(kStyleItalic));
    EXPECT_FALSE(text->GetFontDesc(QSRangeSpec(0, 5)).HasStyle(kStyleItalic));
}

TEST_F(StyledTextFormats, ParagraphAttributesAppliedAndReadBack)
{
    auto text = MakeText("first\rsecond\rthird");
    QSParagraphDesc desc;
    desc.SetLeftIndent(36);
    desc.SetFirstIndent(18);
    // The engine keeps the page width less this value, so writing and reading must both subtract
    // from the same width to give 1500 again.
    desc.SetRightIndent(1500);
    desc.SetSpaceBefore(12);
    desc.SetAlignment(1);
    desc.SetNewPage(true);
    // Offsets 7 to 8 are one letter inside "second". Paragraph attributes still reach the whole
    // paragraph, and the read below uses a bare caret in it.
    text->SetParagraphDesc(desc, QSRangeSpec(7, 8));
    const QSParagraphDesc second = text->GetParagraphDesc(QSRangeSpec(8));
    EXPECT_EQ(second.GetLeftIndent(), 36);
    EXPECT_EQ(second.GetFirstIndent(), 18);
    EXPECT_EQ(second.GetRightIndent(), 1500) << "page width less the engine's right value, both ways";
    EXPECT_EQ(second.GetSpaceBefore(), 12);
    EXPECT_EQ(second.GetAlignment(), 1);
    EXPECT_TRUE(second.GetNewPage());
    const QSParagraphDesc first = text->GetParagraphDesc(QSRangeSpec(1));
    EXPECT_EQ(first.GetLeftIndent(), 0);
    EXPECT_FALSE(first.GetNewPage());
    EXPECT_FALSE(text->GetParagraphDesc(QSDocumentRangeSpec()).IsLeftIndentValid()) << "mixed over the text";
}

// A paragraph description's spacing is the paragraph's line spacing (16.16
// times the single line): a wrapped paragraph's lines stand that much apart,
// set through the description or through a named style, and read back as set.
TEST_F(StyledTextFormats, LineSpacingSpacesTheLinesOfAParagraph)
{
    // Serves both as the text's content and as the string searched for blanks in pitch, so an
    // offset found here is valid in the text.
    const std::string words = "one two three four five six seven eight nine ten eleven twelve thirteen fourteen";
    // The lines' distance apart, from the tops of the words' lines. The first
    // line of a paragraph keeps its height; the spacing is what the lines after
    // it stand below the one before.
    const auto pitch = [&](QSStyledText& text) {
        std::vector<std::int32_t> tops;
        // Samples offset 0 and then each blank; words on the same line give the same top, which is
        // recorded once.
        for (std::size_t at = 0; at != std::string::npos; at = words.find(' ', at + 1)) {
            const std::int32_t top = text.GetCharRect(QSPositionSpec(static_cast<std::int32_t>(at)), false, false).top;
            if (tops.empty() || tops.back() != top)
                tops.push_back(top);
        }
        EXPECT_GE(tops.size(), 3u) << "the paragraph wraps";
        // Averages the steps after the second line: tops of 0, 15, 30 and 45 give (45 - 15) / 2 =
        // 15. The expectation above does not stop the test, so the size is checked again to avoid
        // indexing past the end or dividing by zero.
        return tops.size() < 3 ? 0.0 : double(tops.back() - tops[1]) / double(tops.size() - 2);
    };
    const auto wrapped = [&] {
        auto text = MakeText(words);
        // The narrow page is what makes the words wrap; it has to be set before any line is
        // measured.
        text->SetPageRect(QSRect(0, 0, 120, 2000));
        return text;
    };
    auto single = wrapped();
    const double singlePitch = pitch(*single);
    // In 16.16 form 0x18000 is 98304 / 65536 = 1.5 lines and 0x20000 is 2 lines.
    for (const std::int32_t spacing : {0x18000, 0x20000}) {
        SCOPED_TRACE(spacing);
        auto described = wrapped();
        QSParagraphDesc desc;
        desc.SetSpacing(spacing);
        described->SetParagraphDesc(desc, QSDocumentRangeSpec());
        const QSParagraphDesc read = described->GetParagraphDesc(QSDocumentRangeSpec());
        EXPECT_TRUE(read.IsSpacingValid());
        EXPECT_EQ(read.GetSpacing(), spacing);
        // Line tops are whole numbers, so the measured ratio only comes near the asked one: 1.5
        // times a pitch of 15 would be 22.5.
        EXPECT_NEAR(pitch(*described) / singlePitch, spacing / 65536.0, 0.1);

        auto styled = wrapped();
        QSParagraphDesc style;
        style.SetSpacing(spacing);
        styled->DefineParagraphStyle(QSFontSpec("Arial", 12, 0, QSColor::Black(), QSColor::White(), 0, 0), style);
        // The keys are read from the description only now, because DefineParagraphStyle has just
        // written them. One position is enough to style the whole wrapped paragraph.
        styled->ApplyParagraphStyle(style.GetStyleSheetID(), QSPositionSpec(0));
        EXPECT_EQ(styled->GetParagraphDesc(QSDocumentRangeSpec()).GetSpacing(), spacing);
        EXPECT_NEAR(pitch(*styled) / singlePitch, spacing / 65536.0, 0.1);
    }
}

TEST_F(StyledTextFormats, NamedStyleDefinedAppliedAndRedefined)
{
    NoticeRecorder notices;
    auto text = MakeText("Scene one\rDialogue line\r");
    QSParagraphDesc desc;
    desc.SetLeftIndent(72);
    desc.SetRightIndent(1200);
    desc.SetSpaceBefore(1);
    const QSFontSpec font("Courier New", 14, kStyleBold, QSColor::Black(), QSColor::White(), 0, 0);
    text->DefineParagraphStyle(font, desc);
    EXPECT_EQ(notices.Count(kParagraphStyleChangedNotification), 1);
    const QSStyleSheetID id = desc.GetStyleSheetID();
    ASSERT_FALSE(id.IsUndefined()) << "new keys are written back";

    // "Scene one" and its return take offsets 0 to 9, so 12 lies inside "Dialogue line" and only
    // that paragraph gets the style.
    text->ApplyParagraphStyle(id, QSPositionSpec(12));
    const QSStyleSheetID read = text->GetStyleSheetID(QSRangeSpec(10, 12));
    EXPECT_EQ(read.GetStyleID(), id.GetStyleID());
    EXPECT_EQ(read.GetParagraphStyleID(), id.GetParagraphStyleID());
    EXPECT_TRUE(read.IsConsistent());
    EXPECT_EQ(text->GetParagraphDesc(QSRangeSpec(12)).GetLeftIndent(), 72);
    // The style's space before of 1 reads back as 14 for the 14 point font: 14 / 5 is 2 in whole
    // numbers, and 14 - 2 + 2 is 14. Space set directly on a paragraph reads back as the number
    // given.
    EXPECT_EQ(text->GetParagraphDesc(QSRangeSpec(12)).GetSpaceBefore(), 14 - 14 / 5 + 14 / 5) << "one line of the font";
    EXPECT_TRUE(text->GetFontDesc(QSRangeSpec(10, 12)).HasStyle(kStyleBold));
    EXPECT_EQ(text->GetFontDesc(QSRangeSpec(10, 12)).GetName(), "Courier New");
    EXPECT_EQ(text->GetStyleSheetID(QSRangeSpec(0, 3)).GetParagraphStyleID(), 0) << "the first paragraph keeps none";
    EXPECT_FALSE(text->GetStyleSheetID(QSDocumentRangeSpec()).IsConsistent());

    // Copied after the first definition, so it already holds the keys. Defining it again therefore
    // changes that style instead of adding one, and the styled paragraph moves from 72 to 144
    // without being applied to again.
    QSParagraphDesc changed = desc;
    changed.SetLeftIndent(144);
    text->DefineParagraphStyle(font, changed);
    EXPECT_EQ(changed.GetStyleSheetID().GetParagraphStyleID(), id.GetParagraphStyleID()) << "the same style, changed";
    EXPECT_EQ(text->GetParagraphDesc(QSRangeSpec(12)).GetLeftIndent(), 144);
}

// A paragraph of lines joined by line breaks becomes paragraphs, and the style reaches the whole former paragraph.
TEST_F(StyledTextFormats, ApplyParagraphStyleSplitsLineBreaks)
{
    auto text = MakeText("head\rline one\nline two\rtail");
    text->SetSelection(QSRangeSpec(1), false);
    QSParagraphDesc desc;
    desc.SetLeftIndent(50);
    desc.SetRightIndent(1000);
    text->DefineParagraphStyle(QSFontSpec("Arial", 12, 0, QSColor::Black(), QSColor::White(), 0, 0), desc);
    // Offset 7 is in "line one", yet the style must also reach "line two" behind the line break at
    // 13.
    text->ApplyParagraphStyle(desc.GetStyleSheetID(), QSPositionSpec(7));
    // A return replaces the line break one for one, so the length is unchanged and the offsets
    // below still point into "line one", "line two" and "tail".
    EXPECT_EQ(text->GetText(QSDocumentRangeSpec(), false, false), "head\rline one\rline two\rtail");
    const std::int32_t id = desc.GetStyleSheetID().GetParagraphStyleID();
    EXPECT_EQ(text->GetStyleSheetID(QSRangeSpec(6)).GetParagraphStyleID(), id);
    EXPECT_EQ(text->GetStyleSheetID(QSRangeSpec(16)).GetParagraphStyleID(), id);
    EXPECT_EQ(text->GetStyleSheetID(QSRangeSpec(25)).GetParagraphStyleID(), 0);
    EXPECT_EQ(text->GetSelectionRange(), Range(1, 1)) << "the selection outside stays";
}

TEST_F(StyledTextFormats, TabStopsAddedAndRead)
{
    auto text = MakeText("a\tb\rc");
    text->AddTabStop(QSTabStop(100, 3, true), QSRangeSpec(0, 1));
    text->AddTabStop(QSTabStop(40, 7, true), QSRangeSpec(0, 1));
    const std::vector<QSTabStop> stops = text->GetTabStops(QSRangeSpec(1));
    ASSERT_EQ(stops.size(), 2u);
    // Keyed by position, so the test does not depend on the order in which the stops come back. A
    // missing position would read as kind 0 and fail.
    std::map<std::int32_t, std::int32_t> kinds;
    for (const QSTabStop& stop : stops)
        kinds[stop.position] = stop.kind;
    EXPECT_EQ(kinds[100], 3);
    EXPECT_EQ(kinds[40], 1) << "an unknown kind reads as a left tab";
    // Offset 5 is the end of the text, in the second paragraph, which was given no stops.
    EXPECT_TRUE(text->GetTabStops(QSRangeSpec(5)).empty());
}

TEST_F(StyledTextFormats, BackgroundColourAndDocumentDefaults)
{
    auto text = MakeText("x");
    EXPECT_EQ(text->GetTextColor(), QSColor::Black()) << "fixed, not the desktop's";
    text->SetBackgroundColor(QSColor(0, 65535, 0));
    EXPECT_EQ(text->GetBackgroundColor(), QSColor(0, 65535, 0));
}

} // namespace
