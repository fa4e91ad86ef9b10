// Scraps through real body fields: the scrap of a selection (whole paragraphs, word boundaries, paragraphs broken into pieces) and pasting a scrap as text or as paragraphs.
#include "BodyFieldFixture.h"
#include "QSAVScrapText.h"
#include "QSAVSelectionScrap.h"
#include "QSAVTextFieldSelectionContext.h"
#include "ScrapBuilder.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace {

using namespace bodytest;

using Range = QSGenericRange<int>;

// Fields are reached by their index in the script list, counted from 0, so Field(2) of a shot, a
// name and a speech is the speech.
struct ScrapScript : ContextScript {
    using ContextScript::ContextScript;

    // Offsets count the field's text with its prefix and suffix: in "(hello world)" the words
    // themselves run from 1 to 12.
    QSAVSelectionRange Part(QSAVField* field, Range range) const { return {field->GetSelectableID(), range}; }
    // Needs at least one range, because the list is built from the first. The loop then adds that
    // first range again, and the tests that expect one item per paragraph depend on the repeat not
    // counting twice.
    void Select(const std::vector<QSAVSelectionRange>& ranges)
    {
        QSAVSelectionList list(ranges.front().selectableID, ranges.front().range);
        for (const QSAVSelectionRange& r : ranges)
            list.AddRange(r);
        context.SetSelection(list);
    }
    // A caret is a range whose two ends are the same offset.
    void Caret(std::size_t n, std::int32_t offset) { context.SelectRangeInField(Field(n), QSRangeSpec(offset, offset)); }
};

using testsupport::ScrapOf;

// Flattens each item to "element:text", so that one comparison checks the number of items, their
// order, their elements and their text together.
std::vector<std::string> Items(QSAVScrapText& scrap)
{
    std::vector<std::string> items;
    for (std::int32_t i = 0; i < scrap.GetDataMgr().GetItemCount(); ++i) {
        const QSAVDataItem& item = scrap.GetDataMgr().GetItemAt(i).GetItem();
        items.push_back(item.GetType() + ":" + item.GetData());
    }
    return items;
}

// Letters that tell every offset apart.
std::string Letters(std::size_t count)
{
    std::string text;
    // The alphabet repeats: offset 0 gives 'a', 5 gives 'f' and 26 gives 'a' again. A copy cut at
    // 5 therefore starts with another letter than the whole text.
    for (std::size_t k = 0; k < count; ++k)
        text.push_back(static_cast<char>('a' + k % 26));
    return text;
}

// Two answers are checked for one selected range: whether it covers all of the paragraph's own
// text, and whether both its ends lie at the edge of a word. The prefix takes offset 0, so "hello"
// is 1 to 6, the blank is 6 to 7 and "world" starts at 7. The blank counts as on boundaries
// because a word ends at 6 and another starts at 7.
TEST(SelectionScrap, PasteModeAndWordBoundaries)
{
    struct Row {
        const char* name;
        Range range;
        std::string text;
        bool wholeParagraph;
        bool onWords;
    };
    // "(hello world)": a Parenthetical with prefix and suffix.
    const Row rows[] = {
        {"whole paragraph", {1, 12}, "hello world", true, true},
        {"first word", {1, 6}, "hello", false, true},
        {"inside a word", {2, 6}, "ello", false, false},
        {"ends inside a word", {7, 10}, "wor", false, false},
        {"blank between words", {6, 7}, " ", false, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ScrapScript s({{"V", "shot", true}, {"C", "ANN"}, {"P", "hello world"}});
        s.Select({s.Part(s.Field(2), r.range)});
        const std::unique_ptr<QSAVScrapText> scrap = CreateSelectionScrap(s.context);
        ASSERT_NE(scrap, nullptr);
        // The parentheses belong to the field and not to the scrap, so even the whole paragraph is
        // copied without them.
        EXPECT_EQ(Items(*scrap), std::vector<std::string>{"P:" + r.text});
        EXPECT_EQ(scrap->GetPasteMode(), r.wholeParagraph);
        EXPECT_EQ(scrap->IsOnWordBoundaries(), r.onWords);
    }
}

TEST(SelectionScrap, SeveralParagraphsComeInDocumentOrder)
{
    ScrapScript s({{"V", "one", true}, {"C", "ANN"}, {"D", "hello there"}, {"V", "two"}});
    // Made from the last paragraph upwards.
    s.Select({s.Part(s.Field(3), {0, 2}), s.Part(s.Field(2), {0, 11}), s.Part(s.Field(1), {1, 3})});
    const std::unique_ptr<QSAVScrapText> scrap = CreateSelectionScrap(s.context);
    ASSERT_NE(scrap, nullptr);
    EXPECT_EQ(Items(*scrap), (std::vector<std::string>{"C:NN", "D:hello there", "V:tw"}));
    // The first paragraph starts after the A of "ANN" and the last ends before the o of "two"; the
    // whole speech between them does not make up for that.
    EXPECT_FALSE(scrap->IsOnWordBoundaries());

    // Carets and ranges of fields that are gone hold no text: no scrap.
    s.Select({s.Part(s.Field(1), {2, 2})});
    EXPECT_EQ(CreateSelectionScrap(s.context), nullptr);
}

TEST(SelectionScrap, AParagraphInPiecesGoesInOnceFromTheSelectionStart)
{
    // The filler paragraphs and these 1175 letters together make the layout break the speech.
    // Shorter texts may leave it in one piece, and then the asserts below stop the test.
    const std::string text = Letters(1175);
    ScrapScript s({{"V", X(34), true}, {"C", "ANNOUNCER"}, {"V", X(680)}, {"C", X(10)}, {"D", text}, {"V", "after"}});
    QSAVSingleTextField* first = FirstPartial(s);
    ASSERT_NE(first, nullptr);
    QSAVField* second = first->GetNextPiece();
    ASSERT_NE(second, nullptr);
    // The speech is expected to lie in just two pieces, so the field after the second one is the
    // paragraph "after". A third piece would be taken for it here.
    QSAVField* after = second->GetNextField();
    // Taken before any scrap is made, to compare with the piece's range afterwards.
    const std::int32_t firstLength = first->GetTextLength();

    // Starting inside the first piece: the copy runs from the start to the
    // paragraph's end, never from the paragraph's beginning (a move would
    // otherwise put the unselected head in twice).
    s.Select({s.Part(first, {5, firstLength}), s.Part(second, {0, second->GetTextLength()}), s.Part(after, {0, 2})});
    std::unique_ptr<QSAVScrapText> scrap = CreateSelectionScrap(s.context);
    ASSERT_NE(scrap, nullptr);
    EXPECT_EQ(Items(*scrap), (std::vector<std::string>{"D:" + text.substr(5), "V:af"}));
    EXPECT_EQ(first->GetHandle().GetRange().end, firstLength) << "the piece keeps its range";

    // A paragraph in pieces in the middle of a selection goes in whole.
    QSAVField* before = first->GetPreviousField();
    s.Select({s.Part(before, {3, 10}), s.Part(first, {0, firstLength}), s.Part(second, {0, second->GetTextLength()}),
              s.Part(after, {0, 5})});
    scrap = CreateSelectionScrap(s.context);
    ASSERT_NE(scrap, nullptr);
    EXPECT_EQ(Items(*scrap), (std::vector<std::string>{"C:" + X(7), "D:" + text, "V:after"}));
    // The first paragraph is only partly selected here, and the mode is still set: the last
    // paragraph decides it.
    EXPECT_TRUE(scrap->GetPasteMode()) << "the last paragraph is selected whole";
    EXPECT_FALSE(scrap->IsOnWordBoundaries()) << "it starts inside a word";
}

// Each row pastes paragraphs at a caret and compares the whole script, so that a lost, doubled or
// misplaced neighbour shows as well. A caret at the end of the text puts them after the paragraph,
// one before the first character puts them in front, and one within the text cuts the paragraph in
// two around them. An empty paragraph under the caret takes the first pasted one itself.
TEST(PasteScrap, WholeParagraphs)
{
    struct Row {
        const char* name;
        std::vector<Para> script;
        std::size_t field;
        std::int32_t caret;
        std::vector<Para> scrap;
        std::vector<std::string> want;
        std::string caretIn;  // the paragraph that holds the caret afterwards, at its end
    };
    // In the row with the prefix, offset 1 of "(hello)" has only the parenthesis before it, so
    // there is no text to split off and no empty paragraph is left in front. In the split row,
    // offset 2 cuts "hello" into "he" and "llo", and both halves keep the element D.
    const Row rows[] = {
        {"empty paragraph of the first item's element is filled",
         {{"V", "shot", true}, {"C", "ANN"}, {"D", ""}},
         2, 0, {{"D", "one"}, {"C", "BOB"}},
         {"V:shot", "C:ANN", "D:one", "C:BOB"}, "C:BOB"},
        {"an unknown element takes the paragraph's",
         {{"V", "shot", true}, {"C", "ANN"}, {"D", "hello"}},
         2, 5, {{"Z", "zed"}},
         {"V:shot", "C:ANN", "D:hello", "D:zed"}, "D:zed"},
        {"plain text takes the paragraph's element",
         {{"V", "shot", true}, {"C", "ANN"}, {"D", "hello"}},
         2, 5, {{"", "one"}, {"", "two"}},
         {"V:shot", "C:ANN", "D:hello", "D:one", "D:two"}, "D:two"},
        {"caret right after the prefix goes in before the paragraph",
         {{"V", "shot", true}, {"C", "ANN"}, {"P", "hello"}},
         2, 1, {{"C", "BOB"}},
         {"V:shot", "C:ANN", "C:BOB", "P:hello"}, "C:BOB"},
        {"caret inside the text splits it first",
         {{"V", "shot", true}, {"C", "ANN"}, {"D", "hello"}},
         2, 2, {{"C", "BOB"}},
         {"V:shot", "C:ANN", "D:he", "C:BOB", "D:llo"}, "C:BOB"},
        // Only the paragraph the caret stood in is filled: a pasted empty paragraph is one of the paste's.
        {"empty paragraphs pasted stay, into an empty one",
         {{"V", "shot", true}, {"C", "ANN"}, {"D", ""}},
         2, 0, {{"D", ""}, {"D", ""}, {"D", "three"}},
         {"V:shot", "C:ANN", "D:", "D:", "D:three"}, "D:three"},
        {"empty paragraphs pasted stay, after text",
         {{"V", "shot", true}, {"C", "ANN"}, {"D", "hello"}},
         2, 5, {{"D", "one"}, {"D", ""}, {"D", "three"}},
         {"V:shot", "C:ANN", "D:hello", "D:one", "D:", "D:three"}, "D:three"},
        {"at the start of the script the paragraphs keep their order",
         {{"C", "ANN"}, {"D", "hello"}},
         0, 0, {{"C", "ONE"}, {"C", "TWO"}},
         {"C:ONE", "C:TWO", "C:ANN", "D:hello"}, "C:TWO"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ScrapScript s(r.script);
        s.Caret(r.field, r.caret);
        // The flag makes a scrap of one item go in as a paragraph too. Without it a single item is
        // pasted as text, as the tests further down do.
        QSAVScrapText scrap = ScrapOf(r.scrap, true);
        s.Field(r.field)->PasteScrap(scrap, false);
        EXPECT_EQ(s.Texts(), r.want);
        // The field is asked of the context again, because the paste may have added paragraphs and
        // the caret may now stand in another one than r.field.
        QSAVField* caret = s.context.GetLastSelectedField();
        ASSERT_NE(caret, nullptr);
        EXPECT_EQ(caret->GetElementId() + ":" + caret->GetText(), r.caretIn);
        // The caret is compared with what the field itself gives as the end of its text, so a row
        // needs to name only the paragraph.
        EXPECT_EQ(caret->ResolveRange(QSSelectionRangeSpec()), caret->GetRangeOf(kAVRangeTextEnd));
    }
}

// Text goes into the paragraph itself, and the caret ends up right behind the pasted words. A
// blank put in before them moves the caret along, while one put in after them stays behind it.
TEST(PasteScrap, TextAtTheCaret)
{
    struct Row {
        const char* name;
        std::int32_t caret;
        bool onWords;
        std::string want;
        std::int32_t caretAfter;
    };
    // At 5 the o of "hello" meets the b of "big" and gets a blank, while the blank before "world"
    // is already there: 5 + 1 + 3 = 9. At 2 both sides need one, and the caret stops before the
    // second: 2 + 1 + 3 = 6 would be the end of "big" counted from its blank, so the row's 7 lies
    // behind the second blank.
    const Row rows[] = {
        {"between words, blanks where a word meets a word", 5, true, "hello big world", 9},
        {"inside a word, a blank on each side", 2, true, "he big llo world", 7},
        {"not on word boundaries, no blanks", 2, false, "hebigllo world", 5},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ScrapScript s({{"V", "shot", true}, {"C", "ANN"}, {"D", "hello world"}});
        s.Caret(2, r.caret);
        QSAVScrapText scrap = ScrapOf({{"D", "big\tone"}}, false, r.onWords);
        // Tabs and line breaks become blanks.
        scrap.GetDataMgr().GetItemAt(0).SetText("big");
        s.Field(2)->PasteScrap(scrap, false);
        EXPECT_EQ(s.Field(2)->GetText(), r.want);
        EXPECT_EQ(s.Field(2)->GetSelectedRange(), Range(r.caretAfter, r.caretAfter));
    }

    ScrapScript s({{"V", "shot", true}, {"C", "ANN"}, {"D", "hello"}});
    s.Caret(2, 5);
    QSAVScrapText scrap = ScrapOf({{"D", " a\tb\r\nc"}});
    s.Field(2)->PasteScrap(scrap, false);
    // Every tab, carriage return and line feed becomes a blank of its own, so the pair before c
    // leaves two. The blank after "hello" is the one the scrap starts with.
    EXPECT_EQ(s.Field(2)->GetText(), "hello a b  c");
}

// A scrap's runs may hold any stored range: they are kept to the pasted text and
// then moved to where it lands, without overflow at either end of the int range.
TEST(PasteScrap, StoredRunRangesAreBoundToThePastedText)
{
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    struct Row {
        const char* name;
        Range stored;
        std::optional<Range> want;  // in the field after "big" went in at 5
    };
    // The pasted text is 3 long and lands at 5, so a run is first cut to 0 to 3 and then moved by
    // 5. {-3, 1} becomes {0, 1} and then {5, 6}; {2, kMax} becomes {2, 3} and then {7, 8}. A run
    // wholly outside is cut to nothing and leaves no trace. Moving before cutting would add 5 to
    // kMax and overflow.
    const Row rows[] = {
        {"inside the pasted text", {1, 2}, Range(6, 7)},
        {"starting before it", {-3, 1}, Range(5, 6)},
        {"ending far past it", {2, kMax}, Range(7, 8)},
        {"at the top of the range", {kMax - 1, kMax}, std::nullopt},
        {"at the bottom of the range", {kMin, kMin + 1}, std::nullopt},
        {"the whole range", {kMin, kMax}, Range(5, 8)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ScrapScript s({{"V", "shot", true}, {"C", "ANN"}, {"D", "hello world"}});
        s.Caret(2, 5);
        QSFontDesc big;
        // The size serves as a mark by which the pasted run is found again, so it must differ from
        // the sizes the script's own text uses.
        big.SetSize(40);
        QSAVScrapText scrap;
        scrap.AppendItem(QSAVDataItem("D", "big", false, {QSTextStyleRun(big, r.stored)}, 0, QSParagraphDesc()));
        s.Field(2)->PasteScrap(scrap, false);
        EXPECT_EQ(s.Field(2)->GetText(), "hellobig world");
        std::optional<Range> got;
        // All of the field's runs are checked, as a bad range in one the paste merely shifted
        // would be just as wrong. The text is now 11 + 3 = 14 characters long, which bounds every
        // end.
        for (const QSTextStyleRun& run : s.Field(2)->GetHandle().GetAllStyleRuns()) {
            EXPECT_LE(0, run.GetRange().start);
            EXPECT_LE(run.GetRange().end, 14);
            if (run.GetFontDesc().GetSize() == 40)
                got = run.GetRange();
        }
        EXPECT_EQ(got, r.want);
    }
}

// The second argument of PasteScrap makes the difference: with true the pasted text is left
// selected, where false leaves a caret behind it.
TEST(PasteScrap, ADropSelectsWhatItPasted)
{
    ScrapScript s({{"V", "shot", true}, {"C", "ANN"}, {"D", "hello world"}});
    s.Caret(2, 5);
    QSAVScrapText text = ScrapOf({{"D", "big"}});
    s.Field(2)->PasteScrap(text, true);
    EXPECT_EQ(s.Field(2)->GetText(), "hellobig world");
    // "big" went in at 5 and is 3 long, so the selection is 5 to 8.
    EXPECT_EQ(s.Field(2)->GetSelectedRange(), Range(5, 8));

    ScrapScript t({{"V", "shot", true}, {"C", "ANN"}, {"D", ""}});
    t.Caret(2, 0);
    QSAVScrapText paragraphs = ScrapOf({{"D", "one"}, {"C", "BOB"}});
    t.Field(2)->PasteScrap(paragraphs, true);
    EXPECT_EQ(t.Texts(), (std::vector<std::string>{"V:shot", "C:ANN", "D:one", "C:BOB"}));
    // The empty speech was filled with "one" and keeps index 2, and "BOB" follows at 3. The
    // selection needs one range per pasted paragraph, in document order, each over its full three
    // letters.
    const QSAVSelectionList selected = t.context.GetSelection();
    ASSERT_EQ(selected.GetRangeCount(), 2);
    EXPECT_EQ(selected.GetRanges()[0], (QSAVSelectionRange{t.Field(2)->GetSelectableID(), {0, 3}}));
    EXPECT_EQ(selected.GetRanges()[1], (QSAVSelectionRange{t.Field(3)->GetSelectableID(), {0, 3}}));
}

} // namespace
