// The text field over real body paragraphs: piece edits, deleting ranges, loading into and storing from a text object.
#include "BodyFieldFixture.h"
#include "EditingTestSupport.h"
#include "QSAVTextObjectLease.h"
#include "QSFontSpec.h"
#include "QSGlobalRangeSpecs.h"
#include "QSParagraphDesc.h"
#include "QSTextCalculate.h"
#include "SpellCheckEngineDouble.h"

#include <gtest/gtest.h>

#include <cctype>
#include <limits>
#include <vector>

namespace {

using namespace bodytest;
using editingtest::NoticeRecorder;
using Range = QSGenericRange<int>;

// A long Dialogue that pagination breaks over two pages.
std::vector<Para> TwoPieceScript()
{
    // Index 4 is the long paragraph. It is a Dialogue without decoration, so offsets in its first
    // piece are the same in the shown and in the stored text.
    return {{"V", X(34), true}, {"C", X(10)}, {"V", X(680)}, {"C", X(10)}, {"D", X(1175)}, {"V", "after"}};
}

// The script must stay declared before the two pointers: members are initialised in the order of
// their declaration, and the first pointer is looked up in the finished script.
struct Pieces {
    Pieces() : first(FirstPartial(s))
    {
        // If the paragraph was not broken, both lookups end in null. Checking the second pointer
        // is therefore enough for a test to know that it has both pieces.
        second = first ? dynamic_cast<QSAVSingleTextField*>(first->GetNextPiece()) : nullptr;
    }
    BodyScript s{TwoPieceScript()};
    QSAVSingleTextField* first;
    QSAVSingleTextField* second = nullptr;
};

QSTextStyleRun Bold(std::int32_t start, std::int32_t end)
{
    return QSTextStyleRun(QSFontDesc::MakeWithStylesOn(kStyleBold), {start, end});
}

TEST(TextField, TypingIntoTheFirstPieceMovesTheNextPieceAndItsRuns)
{
    Pieces p;
    ASSERT_NE(p.second, nullptr);
    // Range and shown text of the second piece are taken before the edit, as the edit moves that
    // piece.
    const Range second = p.second->GetPieceRange();
    // Bold over the second piece's first four characters.
    QSAVDataItemHandle item = p.first->GetHandle();
    // The run is given in positions of the whole paragraph and lies beyond the first piece, so the
    // handle's restriction to a range is lifted first.
    item.ClearRange();
    item.SetStyleRuns({Bold(second.start, second.start + 4)});
    const std::string shown = p.second->GetFieldText();

    {
        QSAVTextObjectLease lease;
        p.first->LoadIntoTextObject(lease.Get());
        lease->InsertText("abc", QSRangeSpec(5, 5));
        // The three inserted characters end at 5 + 3 = 8, where typing would leave the caret. The
        // store has to carry this selection back to the field.
        lease->SetSelection(QSRangeSpec(8, 8), false);
        p.first->StoreFromTextObject(lease.Get());
    }

    // Both ends move by the three inserted characters. Were the range left as it was, the second
    // piece would show the last three characters of the first.
    EXPECT_EQ(p.second->GetPieceRange(), Range(second.start + 3, second.end + 3));
    EXPECT_EQ(p.second->GetFieldText(), shown);
    EXPECT_EQ(p.first->GetPieceRange(), Range(0, second.start + 3));
    EXPECT_EQ(p.first->GetText(), X(5) + "abc" + X(1170));
    const QSAVStyleRunVector runs = p.second->GetHandle().GetStyleRuns();
    // Read through the piece's own handle, the run counts from the start of the piece, so it is
    // still 0 to 4 although its place in the paragraph moved by three.
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].GetRange(), Range(0, 4)) << "the run stays on the same characters";
    EXPECT_EQ(p.first->GetSelectedRange(), Range(8, 8));
}

TEST(TextField, TextOutsideTheItemIsCutBackBeforeTyping)
{
    Pieces p;
    ASSERT_NE(p.second, nullptr);
    // The text asked of a piece is that of its whole paragraph, so this is the item's length,
    // 1175, and not the length of the piece.
    const auto length = static_cast<std::int32_t>(p.second->GetText().size());
    // A range another edit left behind, past the item's end.
    p.s.textStaysOnPages = false;
    p.second->SetRange({length + 5, length + 9});
    p.second->SetFieldText("typed");
    EXPECT_EQ(p.second->GetText(), X(1175) + "typed");
    // The range that began five past the end is pulled back to the end, and the five typed
    // characters then give 1175 to 1180. No gap is filled in and no existing text is overwritten.
    EXPECT_EQ(p.second->GetPieceRange(), Range(length, length + 5));
    EXPECT_EQ(p.second->GetPieceText(), "typed");
}

TEST(TextField, DeleteTextRanges)
{
    struct Row {
        const char* name;
        const char* element;
        Range range;
        const char* stored;
    };
    // The ranges are shown offsets, cut to the text before use. For the Parenthetical, {3, 99}
    // loses the prefix of 1 and deletes from stored index 2, leaving "he". An empty or reversed
    // range deletes nothing.
    const Row rows[] = {
        {"inside", "D", {2, 5}, "he world"},
        {"empty range", "D", {3, 3}, "hello world"},
        {"reversed", "D", {5, 2}, "hello world"},
        {"end past the text keeps what is before the start", "D", {6, 99}, "hello "},
        {"start before the text", "D", {-4, 2}, "llo world"},
        {"whole text", "D", {0, 11}, ""},
        {"start past the text", "D", {40, 50}, "hello world"},
        {"never stores the decoration", "P", {0, 99}, ""},
        {"after the prefix", "P", {3, 99}, "he"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        BodyScript s({{"V", "shot", true}, {"C", "ANN"}, {r.element, "hello world"}});
        s.Field(2)->DeleteText(r.range);
        EXPECT_EQ(s.Field(2)->GetText(), r.stored);
    }
}

TEST(TextField, IsEmptyLooksAtTheWholeParagraph)
{
    Pieces p;
    ASSERT_NE(p.second, nullptr);
    p.s.textStaysOnPages = false;
    // The end is far past the piece, but the deletion stops at the piece's own limits, so the
    // first piece keeps its text.
    p.second->DeleteText({0, 9999});
    EXPECT_TRUE(p.second->GetPieceText().empty());
    // Judging by the piece alone would let a paragraph that still has text be treated as empty.
    EXPECT_FALSE(p.second->IsEmpty()) << "the first piece still holds text";
}

TEST(TextField, StoringKeepsAnAlignmentOnlyWhileItDiffersFromTheElement)
{
    BodyScript s({{"V", "shot", true}, {"C", "ANN"}, {"D", "hello"}});
    QSAVSingleTextField* field = s.Field(2);
    const std::int32_t element = field->GetRulesParagraphDesc().GetAlignment();
    // Any value that differs from the element's will do: 2 as a rule, or 1 when the element itself
    // uses 2.
    const std::int32_t other = element == 2 ? 1 : 2;
    // The alignment travels the way an edit does: loaded into a leased text object, changed there
    // for the whole document, then stored back into the item.
    auto storeWith = [&](std::int32_t alignment) {
        QSAVTextObjectLease lease;
        field->LoadIntoTextObject(lease.Get());
        lease->SetParagraphDesc(QSParagraphDesc::MakeWithAlignment(alignment), QSGlobalRangeSpecs::Document());
        field->StoreFromTextObject(lease.Get());
    };
    storeWith(other);
    EXPECT_TRUE(field->GetHandle().GetParagraphDesc().IsAlignmentValid());
    EXPECT_EQ(field->GetHandle().GetParagraphDesc().GetAlignment(), other);
    EXPECT_EQ(field->GetDisplayParagraphDesc().GetAlignment(), other);
    // Going back to the element's own alignment must drop the stored one. A leftover copy would
    // pin the paragraph to that value even if the element's alignment changed later.
    storeWith(element);
    EXPECT_EQ(field->GetHandle().GetParagraphDesc().GetAlignment(), element) << other;
    EXPECT_FALSE(field->GetHandle().GetParagraphDesc().IsAlignmentValid());
}

TEST(TextField, LoadingAndStoringWithoutAnEditChangesNothing)
{
    BodyScript s({{"V", "shot", true}, {"C", "ANN"}, {"P", "hello"}});
    QSAVSingleTextField* field = s.Field(2);
    QSAVDataItemHandle item = field->GetHandle();
    item.SetStyleRuns({Bold(1, 3)});
    field->SetSelectedRange({2, 4});
    // The recorder starts after the runs and the selection are set, so it hears just the load and
    // the store.
    NoticeRecorder notices;
    {
        QSAVTextObjectLease lease;
        field->LoadIntoTextObject(lease.Get());
        // The text object holds the decorated text. The store must take the parentheses off again,
        // or every pass would add them to the script.
        EXPECT_EQ(lease->GetAllText(), "(hello)");
        EXPECT_EQ(lease->GetSelectionRange(), Range(2, 4));
        field->StoreFromTextObject(lease.Get());
    }
    // An unchanged text must send no notice, so that merely entering and leaving a field does not
    // count as an edit.
    EXPECT_TRUE(notices.codes.empty());
    EXPECT_EQ(field->GetText(), "hello");
    EXPECT_EQ(field->GetSelectedRange(), Range(2, 4));
}

TEST(TextField, DisplayRunsPutTheElementFontUnderThePieceRunsAfterThePrefix)
{
    BodyScript s({{"V", "shot", true}, {"C", "ANN"}, {"P", "hello"}});
    QSAVSingleTextField* field = s.Field(2);
    QSAVDataItemHandle item = field->GetHandle();
    item.SetStyleRuns({Bold(1, 3)});
    const QSAVStyleRunVector runs = field->GetDisplayStyleRuns();
    ASSERT_EQ(runs.size(), 2u);
    // The element's font lies under everything, decoration included, so it covers all seven shown
    // characters. It comes first so that the paragraph's own runs can override it.
    EXPECT_EQ(runs[0].GetRange(), Range(0, 7));
    EXPECT_EQ(runs[0].GetEmbedType(), "Core No Embed");
    // The stored run 1 to 3 moves by the prefix of one character.
    EXPECT_EQ(runs[1].GetRange(), Range(2, 4)) << "moved behind the prefix";
}

// Stored runs may hold any range (fuzzing: a run whose element was missing kept the range without a value): moved
// behind the prefix or past an edit, their ends stop inside the text instead of overflowing.
TEST(TextField, RunsOfAnyStoredRangeMoveWithoutOverflow)
{
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    BodyScript s({{"V", "shot", true}, {"C", "ANN"}, {"P", "hello"}});
    QSAVDataItemHandle item = s.Field(2)->GetHandle();
    // One ordinary run, one whose range has no value, and one over the full span of int. Adding
    // the prefix to the largest end would overflow.
    item.SetStyleRuns({Bold(1, 3), QSTextStyleRun(QSFontDesc(), Range()), Bold(kMin, kMax)});
    std::vector<Range> shown;
    for (const QSTextStyleRun& run : s.Field(2)->GetDisplayStyleRuns())
        shown.push_back(run.GetRange());
    // The leading {0, 7} is the element's font. The huge run is cut to the shown text and gives
    // the second {0, 7}.
    EXPECT_EQ(shown, (std::vector<Range>{{0, 7}, {2, 4}, {0, 7}})) << "the run without a value shows nowhere";

    struct Row {
        const char* name;
        Range run;
        std::vector<Range> edited;
    };
    // Two characters from 2 replaced by three.
    const Row rows[] = {
        {"a run around the edit", {0, 6}, {{0, 2}, {5, 7}}},
        {"a run at the largest end", {kMax - 1, kMax}, {{kMax, kMax}}},
        {"a run from the smallest start", {kMin, 1}, {{kMin, 1}}},
        {"a run without a value", Range(), {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        std::vector<Range> edited;
        // The edit replaces positions 2 to 4 by three characters, so what lies behind moves by
        // one. The run {0, 6} falls into {0, 2} and {5, 7}, with the new text left uncovered; the
        // run at the largest end stops at that limit instead of wrapping round.
        for (const QSTextStyleRun& run : EditStyleRuns({Bold(r.run.start, r.run.end)}, 2, 4, 3))
            edited.push_back(run.GetRange());
        EXPECT_EQ(edited, r.edited);
    }
}

TEST(TextField, CaretEdgesAndPointOnSelection)
{
    BodyScript s({{"V", "shot", true}, {"C", "ANN"}, {"D", "hello"}});
    QSAVSingleTextField* field = s.Field(2);
    field->SetSelectedRange({0, 0});
    EXPECT_TRUE(field->IsCaretAtStart());
    EXPECT_FALSE(field->IsCaretAtEnd());
    field->SetSelectedRange({5, 5});
    EXPECT_TRUE(field->IsCaretAtEnd());
    const QSRect bounds = field->GetDocumentBounds();
    // One unit inside the top left corner lies on the first character, so the answer depends on
    // the selection and not on the field's edge.
    const QSPoint corner(bounds.left + 1, bounds.top + 1);
    EXPECT_FALSE(field->IsPointInSelection(corner)) << "an empty selection";
    field->SetSelectedRange({0, 5});
    EXPECT_TRUE(field->IsPointInSelection(corner)) << "the whole text";
    EXPECT_EQ(field->GetCursorKind(QSMouseEvent(false, false, false, 0, 1, corner, 0)), 1);
}

TEST(TextField, SearchTextAndReplacingStoreThroughTheItem)
{
    BodyScript s({{"V", "shot", true}, {"C", "ANN"}, {"P", "hello there"}});
    QSAVSingleTextField* field = s.Field(2);
    // The parentheses are the field's decoration, not the writer's text.
    EXPECT_EQ(field->GetSearchText(), "hello there");
    EXPECT_EQ(field->GetSearchTextStart(), 1);
    // The range counts in the search text, which leaves out the parenthesis: 0 to 5 is "hello".
    // Taken as shown offsets it would hit the prefix and miss the last letter.
    field->ReplaceSearchText({0, 5}, "bye");
    EXPECT_EQ(field->GetText(), "bye there");
}

TEST(TextField, ATargetThatAsksForItRemovesAnEmptyParagraph)
{
    for (const char* text : {"", "kept"}) {
        SCOPED_TRACE(text);
        BodyScript s({{"V", "shot", true}, {"C", "ANN"}, {"D", text}, {"V", "next"}});
        QSAVEditTarget target;
        target.SetField(s.Field(2));
        // Removal has to be asked for on the target. The "kept" pass shows that asking for it does
        // not harm a paragraph with text.
        target.SetRemoveIfEmpty(true);
        target.Apply(s.window.focusMgr);
        const bool kept = *text != '\0';
        EXPECT_EQ(s.Texts().size(), kept ? 4u : 3u);
    }
}

// Knows "teh" (with many suggestions) and "qzx" (with none) as misspelt; a
// sentence start in lower case wants a capital.
class Lexicon : public testsupport::SpellCheckEngineDouble {
public:
    bool IsSpellingAvailable() override { return true; }
    int CheckWord(const std::string& word, const QSSpellWordContext& context) override
    {
        // The capital form counts as misspelt too, so changing the case does not turn "teh" into a
        // known word.
        if (word == "teh" || word == "TEH" || word == "qzx")
            return kSpellMisspelled;
        // The cast is needed because islower is undefined for negative char values. An empty word
        // reads the terminating zero, which is not lower case, and so raises no problem.
        return context.sentenceStart && std::islower(static_cast<unsigned char>(word[0])) ? kSpellCapitalization
                                                                                         : kSpellNoProblem;
    }
    std::vector<std::string> GetSuggestions(const std::string& word) override
    {
        std::vector<std::string> many;
        // Twelve suggestions are more than the menu takes, so its limit of nine is really put to
        // the test. For "qzx" the condition fails at once and the list stays empty.
        for (int k = 1; word != "qzx" && k <= 12; ++k)
            many.push_back("the" + std::to_string(k));
        return many;
    }
};

TEST(TextField, ContextMenuOfABodyField)
{
    struct Row {
        const char* name;
        const char* text;
        Range selected;
        std::int32_t menu;
        std::vector<std::string> entries;
    };
    // Nine suggestions, then an entry with empty text between them and "Learn".
    const std::vector<std::string> suggestions{"the1", "the2", "the3", "the4", "the5", "the6", "the7", "the8", "the9",
                                               "", "Learn"};
    // The menu number is 0 when the field fills in its own entries and 196 when it leaves the list
    // empty. Spelling entries need a selection that, once trimmed, is exactly one whole word with
    // a problem.
    const Row rows[] = {
        {"a misspelt word, nine suggestions at most", "say teh word", {4, 7}, 0, suggestions},
        {"blanks around the word are trimmed", "say teh word", {3, 8}, 0, suggestions},
        {"no suggestions", "say qzx now", {4, 7}, 0, {"No Spelling Suggestions"}},
        {"starts inside a word", "say teh word", {5, 7}, 196, {}},
        {"ends inside a word", "say tehword", {4, 7}, 196, {}},
        {"several words", "teh teh", {0, 7}, 196, {}},
        {"spelled correctly", "say the word", {4, 7}, 196, {}},
        {"a sentence start offers its capital, not near misses", "Go. then stop", {4, 8}, 0, {"Then", "", "Learn"}},
        {"an empty selection", "say teh word", {8, 8}, 196, {}},
    };
    // The lexicon is handed to no call below and acts by being alive, so it must be made before
    // the loop and outlast it.
    Lexicon lexicon;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        BodyScript s({{"V", "shot", true}, {"C", "ANN"}, {"D", r.text}});
        s.Field(2)->SetSelectedRange(r.selected);
        std::vector<QSContextMenuItem> items;
        EXPECT_EQ(s.Field(2)->GetContextMenu(items), r.menu);
        std::vector<std::string> texts;
        for (const QSContextMenuItem& item : items)
            texts.push_back(item.text);
        EXPECT_EQ(texts, r.entries);
        if (!items.empty()) {
            EXPECT_FALSE(items.back().enabled) << "no user dictionary, or nothing to choose";
        }
        // A list with just the "No Spelling Suggestions" line carries no command to check, so the
        // ids are looked at only when there are real suggestions.
        if (items.size() > 2) {
            EXPECT_EQ(items[0].commandID, 0x53505F31) << "SP_1";
            EXPECT_EQ(items.back().commandID, 0x4C45524E) << "LERN";
        }
        if (items.size() > 9) {
            // The last byte of the id counts the suggestions as a digit character, from '1' to
            // '9', so the ninth entry ends in 0x39. One digit has no room for a tenth.
            EXPECT_EQ(items[8].commandID, 0x53505F39) << "SP_9";
        }
    }
}

} // namespace
