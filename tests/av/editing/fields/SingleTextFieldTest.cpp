// The body field on real pages: its prefix and suffix and their clamps, splitting and joining paragraphs, inserting another item's text, removal when empty, the caret by item offset.
#include "BodyFieldFixture.h"
#include "QSAVConstants.h"
#include "QSAVInserter.h"
#include "QSFontDesc.h"

#include <gtest/gtest.h>

namespace {

using namespace bodytest;

using Range = QSGenericRange<int>;

// A long Dialogue that pagination breaks over two pages, after a Parenthetical.
std::vector<Para> ScriptWithPieces()
{
    // Index 5 holds the long paragraph. Tests that need a broken Parenthetical overwrite that
    // entry, so adding or moving a paragraph before it would break them.
    return {{"V", X(34), true}, {"C", X(10)}, {"P", "aside"}, {"V", X(680)}, {"C", X(10)}, {"D", X(1175)},
            {"V", "after"}};
}

// Field offsets count the shown text, prefix included. For the stored "hello" the shown "(hello)"
// has length 7, and the writer's text lies between offsets 1 and 6.
TEST(SingleTextField, DecorationOfAWholeParagraph)
{
    BodyScript s({{"V", "shot", true}, {"C", "ANN"}, {"P", "hello"}, {"P", "(hi"}});
    QSAVSingleTextField* p = s.Field(2);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetFieldText(), "(hello)");
    EXPECT_EQ(p->GetTextLength(), 7);
    EXPECT_EQ(p->GetRangeOf(kAVRangeWholeText), Range(1, 6));
    EXPECT_EQ(p->GetRangeOf(kAVRangeTextStart), Range(1, 1));
    EXPECT_EQ(p->GetRangeOf(kAVRangeTextEnd), Range(6, 6));
    // Offset 0 lies before the opening parenthesis, where nothing may be typed, so the caret is
    // moved on to 1.
    p->SetSelectedRange({0, 0});
    EXPECT_EQ(p->GetSelectedRange(), Range(1, 1));

    // A stored text that already begins with the prefix is not shown with a second one.
    QSAVSingleTextField* hi = s.Field(3);
    EXPECT_EQ(hi->GetFieldText(), "(hi)");
    // Setting the field text takes shown text, so the decoration is stripped before storing.
    // Otherwise the parentheses would end up in the script itself.
    hi->SetFieldText("(new words)");
    EXPECT_EQ(hi->GetText(), "new words");
    EXPECT_EQ(hi->GetFieldText(), "(new words)");

    {
        // The suspender works for as long as it lives. The inner block ends its life, and the
        // check after the block shows that the decoration comes back.
        QSAVAffixSuspender bare(p);
        EXPECT_EQ(p->GetFieldText(), "hello");
    }
    EXPECT_EQ(p->GetFieldText(), "(hello)");
    // The measured text is the decorated one: pagination lays out what is shown.
    EXPECT_EQ(p->GetMeasuredText().text, "(hello)");
    EXPECT_EQ(p->GetMeasuredText().decorationBefore, 1);
}

// The length is counted without the shown text being made: it must still be that text's length,
// whether the stored text already holds the prefix or suffix, or is shorter than either.
TEST(SingleTextField, LengthAndDecorationBeforeMatchTheShownText)
{
    // The lone "(" and ")" and the "()" are the tightest cases: one stored character may count as
    // prefix or suffix, and a length worked out by simply adding two would be wrong for several of
    // these entries.
    const std::vector<std::string> texts = {"hello", "", "(", ")", "()", "(hi", "hi)", "(hi)", ")x", "x("};
    std::vector<Para> script = {{"V", "shot", true}, {"C", "ANN"}};
    for (const std::string& text : texts)
        script.push_back({"P", text});
    BodyScript s(script);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE("stored text \"" + texts[i] + "\"");
        // The two leading paragraphs, V and C, shift each text's field index by 2.
        QSAVSingleTextField* field = s.Field(static_cast<int>(i) + 2);
        ASSERT_NE(field, nullptr);
        const std::string shown = field->GetFieldText();
        EXPECT_EQ(field->GetTextLength(), static_cast<int>(shown.size()));
        // Searching backwards from position 0 can match only at position 0, so this is a test for
        // "begins with". An empty text gives npos and counts as not storing the prefix.
        const bool storesPrefix = texts[i].rfind('(', 0) == 0;
        // The search start is the number of prefix characters the field itself put in front. A
        // parenthesis the writer stored belongs to the text, so then nothing is skipped.
        EXPECT_EQ(field->GetSearchTextStart(), storesPrefix ? 0 : 1);
        // From here to the end of the loop pass the field shows its stored text, so length and
        // search start must follow that text with no added characters.
        QSAVAffixSuspender bare(field);
        EXPECT_EQ(field->GetTextLength(), static_cast<int>(texts[i].size()));
        EXPECT_EQ(field->GetSearchTextStart(), 0);
    }

    // The pieces of a paragraph broken over pages: the prefix on the first, the suffix on the last.
    std::vector<Para> longScript = ScriptWithPieces();
    // The long Dialogue becomes a Parenthetical, since the Dialogue has no decoration to share out
    // between its pieces.
    longScript[5] = {"P", X(2000)};
    BodyScript broken(longScript);
    for (QSAVField* piece = FirstPartial(broken); piece; piece = piece->GetNextPiece()) {
        auto* single = dynamic_cast<QSAVSingleTextField*>(piece);
        ASSERT_NE(single, nullptr);
        EXPECT_EQ(single->GetTextLength(), static_cast<int>(single->GetFieldText().size()));
        EXPECT_EQ(single->GetSearchTextStart(), single->IsFirstPiece() ? 1 : 0);
    }
}

// Each row gives a range in shown offsets and what must come out of it. Both ends are clamped to 1
// through 6, so {3, 7} becomes {3, 6}, and a caret at 7 becomes one at 6.
TEST(SingleTextField, ClampsKeepTheCaretOutOfTheDecoration)
{
    struct Row {
        const char* name;
        Range in;
        Range set;
        Range resolved;
    };
    // "(hello)": prefix 1, suffix 1, length 7.
    const Row rows[] = {
        {"caret in the prefix", {0, 0}, {1, 1}, {1, 1}},
        {"range over the prefix to its end", {0, 1}, {1, 1}, {1, 1}},
        {"range from the prefix into the text", {0, 3}, {1, 3}, {1, 3}},
        {"range inside the text", {2, 4}, {2, 4}, {2, 4}},
        {"range into the suffix", {3, 7}, {3, 6}, {3, 6}},
        {"whole decorated text", {0, 7}, {1, 6}, {1, 6}},
        {"caret in the suffix", {7, 7}, {6, 6}, {6, 6}},
        {"caret at the end of the text", {6, 6}, {6, 6}, {6, 6}},
    };
    BodyScript s({{"V", "shot", true}, {"C", "ANN"}, {"P", "hello"}});
    QSAVSingleTextField* p = s.Field(2);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Putting the selection at a neutral place first keeps a row from passing on what the row
        // before it left behind. The last two rows both expect {6, 6}, so a call that did nothing
        // would otherwise go unnoticed.
        p->SetSelectedRange({3, 3});
        p->SetSelectedRange(r.in);
        EXPECT_EQ(p->GetSelectedRange(), r.set);
        // Resolving is given the raw input range, not the selection just set, so its clamp is
        // tested apart from that of the selection.
        EXPECT_EQ(p->ResolveRange(QSRangeSpec(r.in)), r.resolved);
    }
}

// Decorations of several characters: the length still follows the shown text where the stored
// text holds a part of them, or the suffix would begin inside the prefix put before the text.
TEST(SingleTextField, LengthMatchesTheShownTextWithLongDecorations)
{
    // With prefix "ab" and suffix "bc", the stored "c" is the telling case: behind the prefix it
    // reads "abc", which already ends in "bc" although the stored text does not. Such overlaps are
    // why the length can't be had from the stored text alone.
    const std::vector<std::string> texts = {"c", "", "b", "bc", "abc", "ab", "x", "abx", "xbc", "a", "abcbc"};
    std::vector<Para> script = {{"V", "shot", true}};
    for (const std::string& text : texts)
        script.push_back({"P", text});
    BodyScript s(script);
    // Starting from the rules of a real body field leaves the prefix and suffix as the two
    // settings that this test changes.
    QSAVBodyTextFieldRules rules = s.Field(1)->GetBodyRules();
    rules.SetPrefix("ab");
    rules.SetSuffix("bc");
    for (std::size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE("stored text \"" + texts[i] + "\"");
        // The field is built directly on the paragraph's item with the altered rules, so the one
        // the script made keeps its normal decoration. Only one paragraph comes before the texts,
        // hence the index shift of 1.
        QSAVSingleTextField field(s.Field(static_cast<int>(i) + 1)->GetHandle(), rules, nullptr, nullptr);
        EXPECT_EQ(field.GetTextLength(), static_cast<int>(field.GetFieldText().size()));
    }
}

// The range {0, 1} lies wholly inside a prefix of three characters. Moving just the start to 3
// would give the reversed range {3, 1}, so the end has to be raised to 3 as well.
TEST(SingleTextField, ResolvingARangeInsideALongPrefixNeverTurnsRound)
{
    BodyScript s(std::vector<Para>{{"V", "shot", true}, {"P", "hello"}});
    QSAVBodyTextFieldRules rules = s.Field(1)->GetBodyRules();
    rules.SetPrefix("<<<");
    rules.SetSuffix("");
    QSAVSingleTextField field(s.Field(1)->GetHandle(), rules, nullptr, nullptr);
    const Range r = field.ResolveRange(QSRangeSpec(0, 1));
    EXPECT_EQ(r, Range(3, 3));
}

TEST(SingleTextField, PiecesShowOnlyTheirOwnDecoration)
{

    std::vector<Para> script = ScriptWithPieces();
    script[5] = {"P", X(2000)};
    BodyScript s(script);
    QSAVSingleTextField* first = FirstPartial(s);
    ASSERT_NE(first, nullptr);
    auto* second = dynamic_cast<QSAVSingleTextField*>(first->GetNextPiece());
    ASSERT_NE(second, nullptr);
    const std::string a = first->GetFieldText();
    const std::string b = second->GetFieldText();
    EXPECT_EQ(a.front(), '(');
    EXPECT_NE(a.back(), ')');
    EXPECT_NE(b.front(), '(');
    EXPECT_EQ(b.back(), ')');
    // One prefix and one suffix over all the text: the sum also proves that the paragraph has
    // exactly two pieces, with no character lost or shown twice at the break.
    EXPECT_EQ(static_cast<int>(a.size() + b.size()), 2000 + 2);
    // A continuation piece shows no prefix, so its text begins at offset 0 and not at 1.
    EXPECT_EQ(second->GetRangeOf(kAVRangeTextStart), Range(0, 0));
    // The first piece shows no suffix, so its text runs to the very end of what is shown.
    EXPECT_EQ(first->GetRangeOf(kAVRangeTextEnd).end, static_cast<int>(a.size()));
    // A continuation piece is part of a paragraph that begins elsewhere, so it must not be removed
    // by itself when it runs empty.
    EXPECT_FALSE(second->CanRemoveWhenEmpty());
}

TEST(SingleTextField, SplitAtKeepsTheDecorationOutOfBothHalves)
{
    // Offsets are shown offsets. Offset 3 minus the prefix of 1 cuts the stored "hello" after two
    // characters, giving "he" and "llo"; offset 5 gives "hell" and "o".
    struct Row {
        const char* name;
        std::int32_t offset;
        bool splits;
        std::vector<std::string> texts;
    };
    const Row rows[] = {
        {"right after the prefix", 1, false, {"V:shot", "P:hello", "V:end"}},
        {"at the end of the text", 6, false, {"V:shot", "P:hello", "V:end"}},
        {"inside the suffix", 7, false, {"V:shot", "P:hello", "V:end"}},
        {"between two letters", 3, true, {"V:shot", "P:he", "P:llo", "V:end"}},
        {"before the last letter", 5, true, {"V:shot", "P:hell", "P:o", "V:end"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        BodyScript s({{"V", "shot", true}, {"P", "hello"}, {"V", "end"}});
        QSAVSingleTextField* p = s.Field(1);
        QSAVField* result = p->SplitAt(r.offset);
        EXPECT_EQ(s.Texts(), r.texts);
        if (!r.splits) {
            // A split that would leave one half empty is not made. The caller gets the same field
            // back rather than null, so the result can be used either way.
            EXPECT_EQ(result, p);
            continue;
        }
        ASSERT_NE(result, nullptr);
        ASSERT_NE(result, p);
        EXPECT_EQ(result, p->GetNextField());
        // The split also moves the editing focus: the window's selected field is the new
        // paragraph, not the one that was cut.
        EXPECT_EQ(s.window.body.selected, result);
        EXPECT_EQ(dynamic_cast<QSAVSingleTextField*>(result)->GetSelectedRange(), Range(1, 1)) << "caret after the new paragraph's prefix";
        EXPECT_NE(result->GetPage(), nullptr) << "the new paragraph is paginated";
    }
}

TEST(SingleTextField, SplitOfAPieceTakesTheRestOfTheParagraphOnce)
{
    // Splitting the first piece of a Parenthetical broken over two pages: the
    // new paragraph holds everything after the offset, the following piece's
    // text included, and never the suffix.
    std::vector<Para> script = ScriptWithPieces();
    // The letters run through the alphabet so that a cut one place off, or a stretch of text taken
    // twice, changes the result. A text of one repeated character would hide such a slip.
    std::string text;
    for (int k = 0; k < 2000; ++k)
        text.push_back(static_cast<char>('a' + k % 26));
    script[5] = {"P", text};
    BodyScript s(script);
    QSAVSingleTextField* first = FirstPartial(s);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->GetNextPiece(), nullptr);
    // Offset 11 counts the prefix, so ten stored characters stay in the first half and the new
    // paragraph begins at stored index 10.
    QSAVField* made = first->SplitAt(11);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(first->GetText(), text.substr(0, 10));
    EXPECT_EQ(made->GetText(), text.substr(10));
    EXPECT_EQ(made->GetElementId(), "P");
    // The paragraph that followed is still the last one, so the text of the second piece did not
    // end up in a further paragraph behind it.
    EXPECT_EQ(s.Texts().back(), "V:after");

    // In a continuation piece (no prefix shown) offset 0 is the piece's first character.
    BodyScript t(script);
    QSAVSingleTextField* piece = dynamic_cast<QSAVSingleTextField*>(FirstPartial(t)->GetNextPiece());
    ASSERT_NE(piece, nullptr);
    // The start is read before the split, because the split shortens the paragraph and its pieces
    // are laid out anew.
    const std::int32_t start = piece->GetPieceRange().start;
    QSAVField* second = piece->SplitAt(0);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetText(), text.substr(static_cast<std::size_t>(start)));
    // Five steps from the first paragraph reach index 5, the one that was broken. Stepping by
    // paragraph and not by field keeps its pieces from being counted separately.
    EXPECT_EQ(t.Field(0)->GetNextParagraphField()->GetNextParagraphField()->GetNextParagraphField()
                  ->GetNextParagraphField()->GetNextParagraphField()->GetText(),
              text.substr(0, static_cast<std::size_t>(start)));
}

// The second half of a V paragraph goes behind the C and D that follow it, just before the next V,
// so they stay with the first half. Caret 4 cuts "pan left" into "pan " and "left".
TEST(SingleTextField, SplitForPastePutsAVideoHalfAfterItsShot)
{
    BodyScript s({{"V", "pan left", true}, {"C", "ANN"}, {"D", "hi"}, {"V", "next"}});
    s.Field(0)->SetSelectedRange({4, 4});
    QSAVField* made = s.Field(0)->SplitForPaste();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(s.Texts(), (std::vector<std::string>{"V:pan ", "C:ANN", "D:hi", "V:left", "V:next"}));
    EXPECT_EQ(made, s.Field(3));

    // A Dialogue has no followers to keep with it, so its second half comes directly after the
    // first.
    BodyScript t({{"V", "shot", true}, {"C", "ANN"}, {"D", "hello"}, {"V", "next"}});
    t.Field(2)->SetSelectedRange({2, 2});
    QSAVField* half = t.Field(2)->SplitForPaste();
    EXPECT_EQ(half, t.Field(3));
    EXPECT_EQ(t.Texts(), (std::vector<std::string>{"V:shot", "C:ANN", "D:he", "D:llo", "V:next"}));
}

TEST(SingleTextField, SplitMovesTheStyleRunsWithTheirText)
{
    BodyScript s({{"V", "shot", true}, {"D", "plain BOLD tail"}});
    QSAVSingleTextField* d = s.Field(1);
    QSAVDataItemHandle item = d->GetHandle();
    QSFontDesc bold;
    bold.SetSize(20);
    // The run covers "BOLD", stored positions 6 to 10. The split at 8 goes through its middle, so
    // each half must keep a part of it.
    item.SetStyleRuns({QSTextStyleRun(bold, {6, 10})});
    QSAVField* made = d->SplitAt(8);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(d->GetText(), "plain BO");
    EXPECT_EQ(made->GetText(), "LD tail");
    const QSAVStyleRunVector kept = d->GetHandle().GetAllStyleRuns();
    const QSAVStyleRunVector moved = made->GetHandle().GetAllStyleRuns();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].GetRange(), Range(6, 8));
    ASSERT_EQ(moved.size(), 1u);
    // Ranges in the new paragraph count from its own start: 8 to 10 less the split offset 8 gives
    // 0 to 2.
    EXPECT_EQ(moved[0].GetRange(), Range(0, 2));
}

TEST(SingleTextField, InsertItemTextAtCaretAddsBlanksOnlyBetweenWordCharacters)
{
    struct Row {
        const char* name;
        std::string target;
        std::int32_t caret;  // field offset; the Dialogue has no prefix
        std::string inserted;
        std::string want;
        std::int32_t caretAfter;
    };
    // The caret ends behind everything that was put in, added blanks included. Inside "abcd" at 2
    // that is one blank, two letters and one blank, so 6; before the full stop no second blank is
    // added, so 5.
    const Row rows[] = {
        {"inside a word", "abcd", 2, "xy", "ab xy cd", 6},
        {"after a blank", "ab cd", 3, "xy", "ab xy cd", 6},
        {"before a full stop", "ab.", 2, "xy", "ab xy.", 5},
        {"at the start", "abcd", 0, "xy", "xy abcd", 3},
        {"at the end", "abcd", 4, "xy", "abcd xy", 7},
        {"inserted text starts with punctuation", "abcd", 2, ",xy", "ab,xy cd", 6},
        {"nothing to insert", "abcd", 2, "", "abcd", 2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        BodyScript s({{"V", "shot", true}, {"D", r.target}, {"C", r.inserted}});
        QSAVSingleTextField* d = s.Field(1);
        d->SetSelectedRange({r.caret, r.caret});
        // Without a split the field itself is returned. The C paragraph serves merely as a carrier
        // for the text to be inserted.
        EXPECT_EQ(d->InsertItemTextAtCaret(s.Field(2)->GetHandle(), false, true), d);
        EXPECT_EQ(d->GetText(), r.want);
        EXPECT_EQ(d->GetSelectedRange(), Range(r.caretAfter, r.caretAfter));
    }
}

// The two fonts differ in size alone, whatever their names say; the test looks at where the runs
// lie.
TEST(SingleTextField, InsertedTextKeepsItsRunsAndTakesTheElementFontAtTheCaret)
{
    BodyScript s({{"V", "shot", true}, {"D", "abcd"}, {"C", "xy"}});
    QSAVSingleTextField* d = s.Field(1);
    QSFontDesc italic;
    italic.SetSize(14);
    QSAVDataItemHandle target = d->GetHandle();
    target.SetStyleRuns({QSTextStyleRun(italic, {0, 4})});
    QSAVDataItemHandle source = s.Field(2)->GetHandle();
    QSFontDesc bold;
    bold.SetSize(20);
    source.SetStyleRuns({QSTextStyleRun(bold, {1, 2})});
    d->SetSelectedRange({2, 2});
    d->InsertItemTextAtCaret(source, false, true);
    ASSERT_EQ(d->GetText(), "ab xy cd");
    std::vector<Range> ranges;
    for (const QSTextStyleRun& run : d->GetHandle().GetAllStyleRuns())
        ranges.push_back(run.GetRange());
    // The italic run is cut around the insertion; the bold "y" moved by the caret and the blank.
    EXPECT_EQ(ranges, (std::vector<Range>{{0, 2}, {4, 5}, {6, 8}}));
}

// The text is cut at the caret first and the insertion then goes to the end of the first half.
// That is why "one X" gets a blank before the X but none after it.
TEST(SingleTextField, InsertWithSplitFirstGoesToTheFirstHalf)
{
    BodyScript s({{"V", "shot", true}, {"D", "one two"}, {"C", "X"}});
    QSAVSingleTextField* d = s.Field(1);
    d->SetSelectedRange({3, 3});
    // With a split asked for, the result is the second half, where further pasting can go on, and
    // not the field the text went into.
    QSAVField* next = d->InsertItemTextAtCaret(s.Field(2)->GetHandle(), true, true);
    EXPECT_EQ(d->GetText(), "one X");
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next, d->GetNextField());
    // The blank that stood behind the caret moves with the second half and is not trimmed.
    EXPECT_EQ(next->GetText(), " two");
}

TEST(SingleTextField, AppendParagraphJoinsAtTheEndBeforeTheSuffix)
{
    BodyScript s({{"V", "shot", true}, {"C", "ANN"}, {"P", "softly"}, {"D", "then louder"}});
    QSAVSingleTextField* p = s.Field(2);
    // A null paragraph is refused with false, so a caller at the end of the script needs no check
    // of its own.
    EXPECT_FALSE(p->AppendParagraph(nullptr));
    EXPECT_TRUE(p->AppendParagraph(s.Field(3)));
    EXPECT_EQ(p->GetText(), "softly then louder");
    EXPECT_EQ(p->GetFieldText(), "(softly then louder)");
    // The caret goes to the end of the joined text, before the suffix: prefix 1, "softly" 6, the
    // added blank 1 and "then louder" 11 make 19.
    EXPECT_EQ(p->GetSelectedRange(), Range(19, 19));
}

TEST(SingleTextField, RemoveIfEmpty)
{
    BodyScript s({{"V", "shot", true}, {"C", "ANN"}, {"D", ""}, {"V", "next"}});
    // The item count is taken before the removal because the field list alone would not show an
    // item left behind in the data.
    const std::int32_t items = s.Data().GetItemCount();
    s.Field(2)->RemoveIfEmpty();
    EXPECT_EQ(s.Texts(), (std::vector<std::string>{"V:shot", "C:ANN", "V:next"}));
    EXPECT_EQ(s.Data().GetItemCount(), items - 1);
    // A paragraph with text, and the first paragraph of the script, stay.
    s.Field(1)->RemoveIfEmpty();
    // The first paragraph is empty here and would otherwise qualify for removal, but a script has
    // to keep its opening paragraph.
    BodyScript t({{"V", "", true}, {"C", "ANN"}});
    t.Field(0)->RemoveIfEmpty();
    EXPECT_EQ(t.Texts(), (std::vector<std::string>{"V:", "C:ANN"}));
}

TEST(SingleTextField, CaretAtTextStartAndEnd)
{
    BodyScript s({{"V", "shot", true}, {"C", "ANN"}, {"P", "hello"}});
    QSAVSingleTextField* p = s.Field(2);
    p->SetSelectedRange({1, 1});
    EXPECT_TRUE(p->IsCaretAtTextStart());
    EXPECT_FALSE(p->IsCaretAtTextEnd());
    p->SetSelectedRange({6, 6});
    EXPECT_TRUE(p->IsCaretAtTextEnd());
    // Both ends of this selection touch the text's edges, yet neither test may say yes, since a
    // selection that is not empty is no caret.
    p->SetSelectedRange({1, 6});
    EXPECT_FALSE(p->IsCaretAtTextStart());
    EXPECT_FALSE(p->IsCaretAtTextEnd());
}

TEST(SingleTextField, PreviousSameElementAndJoiningScenes)
{
    BodyScript s({{"V", "one", true}, {"C", "ANN"}, {"D", "hi"}, {"C", "BOB"}, {"D", "yo"}, {"V", "two", true},
                  {"C", "ANN"}});
    // A Character walks back over the Dialogue below it to the previous Character; a Dialogue stops at the
    // Character above it.
    EXPECT_EQ(s.Field(3)->FindPreviousSameElement(), s.Field(1));
    EXPECT_EQ(s.Field(4)->FindPreviousSameElement(), nullptr);
    // The walk finds nothing before the first paragraph and returns null, which callers have to
    // expect.
    EXPECT_EQ(s.Field(0)->FindPreviousSameElement(), nullptr);
    // What counts is the scene the field lies in. Field 1 is in the first scene, which has none
    // before it; fields 5 and 6 are both in the second, be it at its start or further in.
    EXPECT_FALSE(s.Field(1)->CanJoinWithPreviousScene());
    EXPECT_TRUE(s.Field(6)->CanJoinWithPreviousScene());
    EXPECT_TRUE(s.Field(5)->CanJoinWithPreviousScene());
}

TEST(Inserter, InsertsParagraphsAfterWholeParagraphsAndOpensScenes)
{
    BodyScript s(ScriptWithPieces());
    QSAVInserter inserter(*s.container);
    QSAVSingleTextField* first = FirstPartial(s);
    ASSERT_NE(first, nullptr);
    // The field passed in is only the first piece of a broken paragraph. The new paragraph must go
    // behind the whole of it, not between its two pieces.
    QSAVField* made = inserter.InsertParagraph("C", first, 1, "NEW");
    ASSERT_NE(made, nullptr);
    std::vector<std::string> texts = s.Texts();
    // One call adds two paragraphs to the seven: an empty V that starts a scene, and after it the
    // C that was asked for.
    ASSERT_EQ(texts.size(), 9u);
    EXPECT_EQ(texts[5], "D:" + X(1175));
    EXPECT_EQ(texts[6], "V:");
    EXPECT_EQ(texts[7], "C:NEW");
    EXPECT_TRUE(made->GetPreviousField()->IsSceneStart());
    // The caret stands behind the three characters of the given text, ready for typing on.
    EXPECT_EQ(dynamic_cast<QSAVSingleTextField*>(made)->GetSelectedRange(), Range(3, 3));
    EXPECT_NE(made->GetPage(), nullptr);

    // A null predecessor means the front of the script, so the container's first field has to
    // change too.
    QSAVField* head = inserter.InsertParagraph("V", nullptr, 0, "opening");
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(s.container->GetFirstField(), head);
    EXPECT_EQ(s.Texts().front(), "V:opening");
    // Going forward and back again checks that both links were set where the new head meets the
    // old one.
    EXPECT_EQ(head->GetNextField()->GetPreviousField(), head);

    // This element id is refused with an exception, not with a null result.
    EXPECT_THROW(inserter.InsertParagraph("QSHDR", head, 0, ""), QSException);
}

} // namespace
