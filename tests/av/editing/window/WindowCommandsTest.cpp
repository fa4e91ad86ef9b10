// Tests of the editing window's commands: elements and scenes, the clipboard and deletion, paragraph selection and the layout.
#include "QSAVBodyTextFieldRules.h"
#include "QSAVDocument.h"
#include "QSAVElementList.h"
#include "QSAVFieldRulesMgr.h"
#include "QSAVFormat.h"
#include "QSAVParagraphFormatQuery.h"
#include "QSAVScrapClipboard.h"
#include "QSAVScrapFlavors.h"
#include "QSAVScrapText.h"
#include "QSParagraphDesc.h"
#include "WindowFixture.h"

#include "QSCommand.h"
#include "QSFontDesc.h"
#include "QSTextStyleRun.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using paginationtest::Para;
using windowtest::WindowScript;
using Strings = std::vector<std::string>;

namespace {

// Each row gets a window of its own, so the undo log holds that one command. A star in the
// expected texts marks the paragraphs whose Para was made with true, which here are the scene
// headings.
TEST(WindowCommands, InsertScene)
{
    struct Row {
        const char* name;
        std::vector<Para> script;
        std::size_t field;
        std::int32_t caret;
        Strings want;
    };
    // In the first row the caret at 5 stands between "hello" and the blank, so the blank goes with
    // the second half, " world", which stays Dialogue. In the second row the caret is at 0 of the
    // first paragraph: nothing is split and no empty piece is left before the new heading.
    const Row rows[] = {
        {"inside dialogue splits it around the new scene",
         {{"V", "one", true}, {"D", "hello world"}},
         1,
         5,
         {"*V:one", "D:hello", "*V:", "D: world"}},
        {"at the start of the script inserts before everything",
         {{"V", "one", true}, {"D", "two"}},
         0,
         0,
         {"*V:", "*V:one", "D:two"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        WindowScript s(r.script);
        s.Caret(s.Field(r.field), r.caret);
        s.window->InsertScene();
        EXPECT_EQ(s.Texts(), r.want);
        // Splitting the speech and adding the heading share one begin and one end, so a single
        // undo takes back both.
        EXPECT_EQ(s.window->undoLog, (Strings{"begin 15", "end"}));
        // FocusText gives the focused text, a blank, and the selection's start and end: " 0-0" is
        // a caret in an empty paragraph, here the new heading.
        EXPECT_EQ(s.FocusText(), " 0-0");
    }
}

// The caret stands at 1, inside "one", yet the paragraph is not split as InsertScene splits a
// speech: the new element goes in after all of it and takes the caret.
TEST(WindowCommands, InsertElementFollowsTheWholeParagraph)
{
    WindowScript s({{"V", "one", true}, {"D", "two"}});
    s.Caret(s.Field(0), 1);
    s.window->InsertElement("C", false);
    EXPECT_EQ(s.Texts(), (Strings{"*V:one", "C:", "D:two"}));
    EXPECT_EQ(s.FocusText(), " 0-0");
    EXPECT_EQ(s.window->undoLog, (Strings{"begin 15", "end"}));
}

TEST(WindowCommands, JoinScenes)
{
    WindowScript s({{"V", "one", true}, {"D", "two"}, {"V", "three", true}, {"D", "four"}});
    // The caret is in the last speech and not in a heading: the command finds the scene from any
    // paragraph in it, and joins that scene to the one before.
    s.Caret(s.Field(3), 2);
    s.window->JoinScenes();
    const Strings texts = s.Texts();
    ASSERT_EQ(texts.size(), 3u);
    // The heading "three" moves into the heading "one", and the paragraphs of both scenes keep
    // their order. Only the beginning and the presence of "three" are compared, which leaves open
    // what stands between the two texts.
    EXPECT_EQ(texts[0].substr(0, 6), "*V:one");
    EXPECT_NE(texts[0].find("three"), std::string::npos);
    EXPECT_EQ(texts[1], "D:two");
    EXPECT_EQ(texts[2], "D:four");
    EXPECT_EQ(s.window->undoLog, (Strings{"begin 10", "end"}));
    // The caret ends at the end of the joined Video paragraph.
    const std::string joined = s.Field(0)->GetText();
    // The expected caret is worked out from the joined text itself, so it holds whatever was put
    // between the two headings.
    EXPECT_EQ(s.FocusText(), joined + " " + std::to_string(joined.size()) + "-" + std::to_string(joined.size()));

    // The first scene has no scene before it: nothing happens and no undo step is opened.
    s.window->undoLog.clear();
    // After the join the script is one scene of three paragraphs, so a caret in "two" is in the
    // first scene. The log was cleared just before, so an entry in it could come only from this
    // second call.
    s.Caret(s.Field(1), 0);
    s.window->JoinScenes();
    EXPECT_EQ(s.Texts().size(), 3u);
    EXPECT_TRUE(s.window->undoLog.empty());
}

// Two Dialogues become "P" and the selection moves on to the paragraph after them, taken whole: 0
// to 4 covers "four". With the next paragraph selected, a writer can go on reformatting down the
// script.
TEST(WindowCommands, ReformatWithSelectNextSelectsTheFollowingParagraph)
{
    WindowScript s({{"V", "one", true}, {"D", "two"}, {"D", "three"}, {"D", "four"}});
    s.SelectWhole(std::vector<std::size_t>{1, 2});
    s.window->ReformatSelection("P", true, false);
    EXPECT_EQ(s.Texts(), (Strings{"*V:one", "P:two", "P:three", "D:four"}));
    const QSAVSelectionList selection = s.window->GetBodyContext().GetSelection();
    ASSERT_EQ(selection.GetRangeCount(), 1);
    EXPECT_EQ(selection.GetFirstRange().selectableID, s.Field(3)->GetSelectableID());
    EXPECT_EQ(selection.GetFirstRange().range, QSGenericRange<int>(0, 4));
    // Only the opening entry is compared, as the number in it tells which command began the step.
    EXPECT_EQ(s.window->undoLog.front(), "begin 20002");
}

// A row selects in one of two ways: with paragraphs in `whole`, these are selected and `field` and
// `range` go unread; with `whole` empty, `range` is selected inside `field`.
TEST(WindowCommands, CutAndClearJoinParagraphs)
{
    struct Row {
        const char* name;
        std::vector<Para> script;
        std::vector<std::size_t> whole;
        std::size_t field;
        QSGenericRange<int> range;
        bool cut;
        Strings want;
        std::string focus;
    };
    // What is left depends on whether a paragraph stands before the removed ones. With none, the
    // first stays as an empty "V:" to hold the caret. With one, the caret goes to its end, 3 in
    // "one". Clearing 0 to 3 of "two" takes the whole paragraph away, while 0 to 2 leaves "o" in
    // its place with the caret at 0.
    const Row rows[] = {
        {"cut three paragraphs at the start keeps the first, empty",
         {{"V", "one"}, {"D", "two"}, {"V", "three"}, {"D", "four"}},
         {0, 1, 2}, 0, {}, true, {"V:", "D:four"}, " 0-0"},
        {"cut three paragraphs after another joins into it",
         {{"V", "one"}, {"D", "two"}, {"V", "three"}, {"D", "four"}},
         {1, 2, 3}, 0, {}, true, {"V:one"}, "one 3-3"},
        {"clear of all of one paragraph removes it",
         {{"V", "one"}, {"D", "two"}, {"V", "three"}},
         {}, 1, {0, 3}, false, {"V:one", "V:three"}, "one 3-3"},
        {"clear of part of a paragraph keeps it",
         {{"V", "one"}, {"D", "two"}},
         {}, 1, {0, 2}, false, {"V:one", "D:o"}, "o 0-0"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        WindowScript s(r.script);
        if (!r.whole.empty())
            s.SelectWhole(r.whole);
        else
            s.Caret(s.Field(r.field), r.range.start, r.range.end);
        if (r.cut)
            s.window->Cut();
        else
            s.window->Clear();
        EXPECT_EQ(s.Texts(), r.want);
        EXPECT_EQ(s.FocusText(), r.focus);
        // Cut and Clear leave the same kind of result but open their steps under different
        // numbers, 12 and 11; each is one step even when several paragraphs go.
        EXPECT_EQ(s.window->undoLog, (Strings{r.cut ? "begin 12" : "begin 11", "end"}));
    }
}

TEST(WindowCommands, CopyPutsBothFormatsAndNothingLeavesTheClipboard)
{
    RegisterAVScrapFlavors();
    WindowScript s({{"V", "one"}, {"D", "two"}});
    QClipboard* clipboard = QGuiApplication::clipboard();

    // The clipboard belongs to the whole application, so it is given a known text first: a Copy
    // from a bare caret that wrote even an empty string would replace "kept".
    clipboard->setText("kept");
    s.Caret(s.Field(1), 1);
    s.window->Copy();
    EXPECT_EQ(clipboard->text(), "kept");

    // The range 0 to 2 of "two" is "tw", part of a paragraph, so the copy is seen to follow the
    // selection and not the paragraph.
    s.Caret(s.Field(1), 0, 2);
    s.window->Copy();
    EXPECT_EQ(clipboard->text(), "tw");
    const QMimeData* data = clipboard->mimeData();
    ASSERT_NE(data, nullptr);
    // At least two formats, not exactly two, since the clipboard may list more than the plain text
    // and the scrap.
    EXPECT_GE(data->formats().size(), 2);
    std::unique_ptr<QSAVScrapText> taken = TakeScrapFromClipboard();
    ASSERT_NE(taken, nullptr);
    // The scrap read back knows that its text came from a Dialogue, which the plain text alone
    // cannot carry.
    EXPECT_EQ(taken->GetFirstElement(), "D");
    EXPECT_EQ(taken->GetPlainText(), "tw");
}

// The range 0 to 3 is "two" without the blank after it, so "new" takes its place before " words".
// Removing the old text and putting in the new share one begin and end, so one undo brings "two"
// back.
TEST(WindowCommands, PasteOverASelectionIsOneUndoStep)
{
    WindowScript s({{"V", "one"}, {"D", "two words"}});
    QSAVScrapText scrap("new");
    s.Caret(s.Field(1), 0, 3);
    s.window->PasteScrap(&scrap, false);
    EXPECT_EQ(s.Texts(), (Strings{"V:one", "D:new words"}));
    EXPECT_EQ(s.window->undoLog, (Strings{"begin 4", "end"}));
}

TEST(WindowCommands, PageBreakMovesTheParagraphToTheNextPageAndBack)
{
    WindowScript s({{"V", "one", true}, {"D", "two"}, {"V", "three"}, {"D", "four"}});
    // The field is looked up anew on each call, because a toggled break lays the script out again
    // and a pointer kept from before might no longer be the paragraph's field. Pages count from 0.
    auto pageOf = [&](std::size_t n) { return s.Field(n)->GetPage()->GetPageNumber(); };
    // All of the script has to start on one page, or the later move to page 1 would prove nothing
    // about the break.
    ASSERT_EQ(pageOf(2), 0);
    s.Caret(s.Field(2), 1);
    s.window->TogglePageBreak();
    EXPECT_EQ(pageOf(1), 0);
    EXPECT_EQ(pageOf(2), 1);
    // The paragraph after the break goes along to the new page, while the one before it stays
    // behind.
    EXPECT_EQ(pageOf(3), 1);
    // The caret is set again so that the second toggle acts on the same paragraph, wherever the
    // first one left the selection.
    s.Caret(s.Field(2), 1);
    s.window->TogglePageBreak();
    EXPECT_EQ(pageOf(2), 0);
}

TEST(WindowCommands, PageBreakWithThreeParagraphsAppliesToTheFirstOnly)
{
    WindowScript s({{"V", "one"}, {"D", "two"}, {"V", "three"}, {"D", "four"}});
    s.SelectWhole(std::vector<std::size_t>{0, 1, 2});
    s.window->TogglePageBreak();
    // The attribute is read here instead of page numbers: field 0 already opens the first page, so
    // its page number need not tell whether it has a break.
    auto newPage = [&](std::size_t n) { return EffectiveParagraphDesc(*s.Field(n)).GetNewPage(); };
    EXPECT_TRUE(newPage(0));
    EXPECT_FALSE(newPage(1));
    EXPECT_FALSE(newPage(2));
    EXPECT_EQ(s.window->undoLog, (Strings{"begin 18", "end"}));
    // The selection of three paragraphs has become a caret at the start of the first, the one that
    // took the break.
    EXPECT_EQ(s.FocusText(), "one 0-0");
}

TEST(WindowCommands, SwitchingAndRebuildingTheLayoutKeepTheCaret)
{
    WindowScript s({{"V", "one"}, {"D", "second paragraph"}, {"V", "three"}});
    s.Caret(s.Field(1), 4);
    // The offset 4 lies inside the text, so a rebuild that lost the caret and began again at a
    // paragraph's start would be seen.
    s.window->RebuildFields();
    EXPECT_EQ(s.FocusText(), "second paragraph 4-4");

    // Another layout rebuilds every field and starts at the first.
    const std::vector<QSAVFormat*> formats = s.fixture.document.GetFormats();
    ASSERT_GE(formats.size(), 2u);
    // Picks a layout that is not the one shown, whichever of the first two that is: the second,
    // unless it is current, and then the first. With the current one picked, the switch would do
    // nothing.
    const std::string other = formats[1]->GetName() == s.window->GetCurrentFormatName() ? formats[0]->GetName()
                                                                                       : formats[1]->GetName();
    s.window->SetFormatByName(other);
    EXPECT_EQ(s.window->GetCurrentFormatName(), other);
    ASSERT_NE(s.Field(0), nullptr);
    // The expected text is read from the first field of the new layout, since that layout need not
    // begin with the paragraph the old one did.
    EXPECT_EQ(s.FocusText(), s.Field(0)->GetText() + " 0-0");
    // Nothing changes when the layout is the one shown.
    s.Caret(s.Field(0), 2);
    // The caret was put at 2 because a switch that rebuilds leaves it at 0: "2-2" afterwards shows
    // that asking for the current layout rebuilt nothing.
    s.window->SetFormatByName(other);
    EXPECT_EQ(s.FocusText(), s.Field(0)->GetText() + " 2-2");
}

TEST(WindowCommands, TheThesaurusReadsAndReplacesTheWordAtTheCaretAsOneStep)
{
    WindowScript s({{"V", "one"}, {"D", "say hello there"}});
    // In "say hello there" the word runs from 4 to 9, so a caret at 6 is inside it, and the whole
    // word is read without anything being selected.
    s.Caret(s.Field(1), 6);
    EXPECT_EQ(s.window->GetWordAtCaret(), "hello");
    // The modified flag and the log are cleared after the reading, so what they show at the end
    // comes from the replacement alone.
    s.fixture.platform.modified = false;
    s.window->undoLog.clear();
    s.Caret(s.Field(1), 6);
    s.window->ReplaceWordAtCaret("greetings");
    EXPECT_EQ(s.Texts(), (Strings{"V:one", "D:say greetings there"}));
    EXPECT_EQ(s.window->undoLog, (Strings{"begin 4", "end"}));
    EXPECT_TRUE(s.fixture.platform.modified);
}

// Whether every character of the item is bold by its own style runs.
bool AllBold(QSAVField* field)
{
    // Keeps one mark for each character and lets the runs write over them in order, so where runs
    // overlap the later one decides. Characters that no run covers stay not bold: "two" without
    // runs gives false.
    const std::int32_t length = static_cast<std::int32_t>(field->GetText().size());
    std::vector<bool> bold(static_cast<std::size_t>(length), false);
    for (const QSTextStyleRun& run : field->GetHandle().GetStyleRuns()) {
        const QSFontDesc& desc = run.GetFontDesc();
        // The valid styles tell which styles a run has a say in. A run that says nothing about
        // bold is passed over, while one that names bold as off clears the marks it covers.
        if (!(desc.GetValidStyles() & kStyleBold))
            continue;
        // The run's range is cut to the text, so a run reaching past either end cannot index
        // outside the marks.
        for (std::int32_t k = std::max(0, run.GetRange().start); k < std::min(length, run.GetRange().end); ++k)
            bold[static_cast<std::size_t>(k)] = (desc.GetStyle() & kStyleBold) != 0;
    }
    // For an empty paragraph there is no mark to fail, and the answer is true.
    return std::all_of(bold.begin(), bold.end(), [](bool b) { return b; });
}

TEST(WindowCommands, BoldOnMixedTextTurnsBoldOnThenOff)
{
    WindowScript s({{"V", "one"}, {"D", "two"}});
    const QSFontDesc bold = QSFontDesc::MakeWithStylesOn(kStyleBold);
    s.Field(0)->GetHandle().SetStyleRuns({QSTextStyleRun(bold, {0, 3})});
    ASSERT_TRUE(AllBold(s.Field(0)));
    ASSERT_FALSE(AllBold(s.Field(1)));
    s.SelectWhole(std::vector<std::size_t>{0, 1});
    // Over one bold and one plain paragraph, bold is neither on nor off, so the merged font leaves
    // it out of its valid styles.
    EXPECT_EQ(s.window->RefreshCurrentFont().GetValidStyles() & kStyleBold, 0u);

    // Mixed text counts as not bold, so the first toggle makes all of it bold. Only then is the
    // style on everywhere, and the second toggle takes it off both paragraphs, the one that began
    // bold included.
    s.window->ToggleStyle(kStyleBold);
    EXPECT_TRUE(AllBold(s.Field(0)));
    EXPECT_TRUE(AllBold(s.Field(1)));
    EXPECT_EQ(s.window->undoLog, (Strings{"begin 5", "end"}));

    s.window->ToggleStyle(kStyleBold);
    EXPECT_FALSE(AllBold(s.Field(0)));
    EXPECT_FALSE(AllBold(s.Field(1)));
}

// The font the window reports for the selection.
QSFontDesc FontOfSelection(WindowScript& s)
{
    // The window keeps the font it last worked out, so it is told to drop it first; otherwise the
    // answer could belong to an earlier selection.
    s.window->InvalidateFont();
    return s.window->RefreshCurrentFont();
}

// The font of a selection of whole paragraphs keeps an attribute only where every paragraph has the same;
// each paragraph's own font is the one a caret in it reports. Paragraphs without style runs of their own
// are asked by their font, so one element's font must not stand in for another's.
TEST(WindowCommands, TheFontOfWholeParagraphsKeepsWhatTheyAllShare)
{
    WindowScript s({{"V", "SCENE ONE"}, {"D", "plain words"}, {"D", "more plain words"}, {"D", "some italic"},
                    {"C", "ANNA"}});
    // Characters 5 to 11 of "some italic" are the word "italic"; "some " before them has no run of
    // its own.
    s.Field(3)->GetHandle().SetStyleRuns({QSTextStyleRun(QSFontDesc::MakeWithStylesOn(kStyleItalic), {5, 11})});
    std::vector<QSFontDesc> own;
    for (std::size_t n = 0; n < 5; ++n) {
        // A caret inside a paragraph gives the font of that paragraph alone, which serves below as
        // the measure for selections of several.
        s.Caret(s.Field(n), 1);
        own.push_back(FontOfSelection(s));
    }
    // Works out the expected font by folding the paragraphs' own fonts together. An attribute once
    // found to differ stays invalid, because each step also asks whether the merged one is still
    // valid. The first font is folded with itself, which changes nothing.
    const auto shared = [&](std::vector<std::size_t> fields) {
        QSFontDesc merged = own[fields.front()];
        for (std::size_t n : fields) {
            const QSFontDesc& other = own[n];
            merged.SetFontValid(merged.IsFontValid() && other.IsFontValid() && merged.GetName() == other.GetName());
            merged.SetSizeValid(merged.IsSizeValid() && other.IsSizeValid() && merged.GetSize() == other.GetSize());
            // A style stays valid only if both fonts have a say in it and agree. The exclusive or
            // marks the bits that differ: with styles 01 and 11 it gives 10, so the higher bit is
            // dropped and the lower one stays.
            merged.SetValidStyles(merged.GetValidStyles() & other.GetValidStyles() &
                                  ~(merged.GetStyle() ^ other.GetStyle()));
        }
        return merged;
    };
    const struct {
        const char* name;
        std::vector<std::size_t> fields;
    } cases[] = {
        {"two plain dialogues", {1, 2}},
        {"a scene heading and a dialogue", {0, 1}},
        {"a character cue, a scene heading and dialogues", {0, 1, 2, 4}},
    };
    // The cases go from paragraphs of one element to a mix of several, and the last selection
    // skips field 3, whose italic run is kept for the checks after the loop.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        s.SelectWhole(c.fields);
        const QSFontDesc got = FontOfSelection(s);
        const QSFontDesc expected = shared(c.fields);
        EXPECT_EQ(got.IsFontValid(), expected.IsFontValid());
        // Name and size are compared only where they are valid; for an attribute that differs over
        // the selection, the value left in the font means nothing.
        if (expected.IsFontValid())
            EXPECT_EQ(got.GetName(), expected.GetName());
        EXPECT_EQ(got.IsSizeValid(), expected.IsSizeValid());
        if (expected.IsSizeValid())
            EXPECT_EQ(got.GetSize(), expected.GetSize());
        EXPECT_EQ(got.GetValidStyles(), expected.GetValidStyles());
        // Styles are masked by their valid bits for the same reason: a bit outside them may be set
        // or not.
        EXPECT_EQ(got.GetStyle() & got.GetValidStyles(), expected.GetStyle() & expected.GetValidStyles());
    }
    // Italic over part of one paragraph: italic is no longer one thing over the selection.
    s.SelectWhole(std::vector<std::size_t>{1, 2, 3});
    EXPECT_EQ(FontOfSelection(s).GetValidStyles() & kStyleItalic, 0u);
    s.SelectWhole(std::vector<std::size_t>{1, 2});
    // A valid italic bit says that the selection has one answer about italic, not that the answer
    // is on. Without field 3 the paragraphs agree again.
    EXPECT_NE(FontOfSelection(s).GetValidStyles() & kStyleItalic, 0u);
}

// A menu item that keeps what the window sets on it.
class CommandState : public QSCommandUIObjectImp {
public:
    void SetText(const std::string&) override {}
    void Enable(bool enable) override { enabled = enable; }
    void SetCheck(bool check) override { checked = check; }
    // A radio mark and a check mark go into the same flag, so a query can read `checked` whichever
    // way the window sets it.
    void SetRadio(bool radio) override { checked = radio; }
    std::int32_t GetCommandID() override { return 0; }
    bool enabled = false;
    bool checked = false;
};

// Bold, Italic and Underline are checked only when every selected range shows the style, the last range
// as much as the first; the answer follows the selection once the font is invalidated.
TEST(WindowCommands, StyleCheckMarksNeedTheStyleInEveryRange)
{
    WindowScript s({{"V", "SCENE ONE"}, {"D", "bold words"}, {"D", "partly bold"}, {"D", "plain"}});
    const QSFontDesc bold = QSFontDesc::MakeWithStylesOn(kStyleBold);
    const QSFontDesc boldItalic = QSFontDesc::MakeWithStylesOn(kStyleBold | kStyleItalic);
    // The runs cover all 9 characters of "SCENE ONE" and all 10 of "bold words", but only "partly"
    // in "partly bold", so field 2 ends in plain text. Field 3 gets no run.
    s.Field(0)->GetHandle().SetStyleRuns({QSTextStyleRun(boldItalic, {0, 9})});
    s.Field(1)->GetHandle().SetStyleRuns({QSTextStyleRun(bold, {0, 10})});
    s.Field(2)->GetHandle().SetStyleRuns({QSTextStyleRun(bold, {0, 6})});
    // The paragraph that lacks the style comes last in some cases and first in another, so an
    // answer taken from one end of the selection alone would fail a row.
    const struct {
        const char* name;
        std::vector<std::size_t> fields;
        std::uint32_t bits;
        bool checked;
    } cases[] = {
        {"bold throughout", {0, 1}, kStyleBold, true},
        {"the last paragraph partly bold", {0, 1, 2}, kStyleBold, false},
        {"the last paragraph plain", {0, 1, 3}, kStyleBold, false},
        {"the first paragraph plain", {3, 0, 1}, kStyleBold, false},
        {"italic in one paragraph only", {0, 1}, kStyleItalic, false},
        {"bold and italic in the one paragraph", {0}, kStyleBold | kStyleItalic, true},
        {"underline nowhere", {0, 1}, kStyleUnderline, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        s.SelectWhole(c.fields);
        // The rows share one window, so the font worked out for the row before has to be dropped
        // before the command is asked.
        s.window->InvalidateFont();
        // The state is read only while the command object built around it is still in scope.
        auto* state = new CommandState;
        const QSCommandUIObject command(state);
        s.window->UpdateStyleCommand(c.bits, command);
        EXPECT_EQ(state->checked, c.checked);
        // The merged font of the selection agrees with the check mark.
        const QSFontDesc& font = s.window->RefreshCurrentFont();
        // With several bits in one query, each must be both valid and on. Comparing with `c.bits`,
        // and not with zero, keeps bold alone from passing for bold and italic.
        EXPECT_EQ((font.GetValidStyles() & c.bits) == c.bits && (font.GetStyle() & c.bits) == c.bits, c.checked);
    }
}

TEST(WindowCommands, SceneCommandsFollowWhetherTheLayoutShowsVideo)
{
    WindowScript s({{"V", "one", true}, {"D", "two"}, {"V", "three", true}, {"C", "ANN"}});
    // The caret is in the second scene, so there is a scene before it to join; in the first scene
    // JoinScenes has nothing to do, whether Video shows or not.
    s.Caret(s.Field(3), 1);
    struct Query {
        const char* name;
        std::function<void(QSAVWindow&, const QSCommandUIObject&)> update;
    };
    // The three queries take different arguments, so each is wrapped to the same form and one loop
    // can ask them all.
    const Query queries[] = {
        {"insert scene", [](QSAVWindow& w, const QSCommandUIObject& c) { w.UpdateSceneCommand(c); }},
        {"join scenes", [](QSAVWindow& w, const QSCommandUIObject& c) { w.UpdateJoinScenesCommand(c); }},
        {"new-scene dialogue",
         [](QSAVWindow& w, const QSCommandUIObject& c) { w.UpdateInsertElementCommand(c, "D", true); }},
    };
    // Whether an element is hidden is kept by the rules for body text, so the general rules found
    // for "V" are cast to that type first.
    auto* video = dynamic_cast<QSAVBodyTextFieldRules*>(
        s.window->GetDocumentContainer()->GetFieldRulesMgr()->FindRulesForElement("V"));
    ASSERT_NE(video, nullptr);
    // Video shown comes first: the commands are enabled with this very caret, so when they are
    // disabled in the second pass, hiding Video is the only thing that changed.
    for (bool hidden : {false, true}) {
        video->SetHidden(hidden);
        for (const Query& q : queries) {
            SCOPED_TRACE(std::string(q.name) + (hidden ? ", video hidden" : ""));
            auto* state = new CommandState;
            const QSCommandUIObject command(state);
            q.update(*s.window, command);
            EXPECT_EQ(state->enabled, !hidden);
        }
    }
    video->SetHidden(false);
    // A plain Dialogue insert needs no Video.
    auto* plain = new CommandState;
    const QSCommandUIObject command(plain);
    video->SetHidden(true);
    // Same element and same hidden Video as in the last query, but with the new-scene argument
    // false: no heading has to be made, so the command stays enabled.
    s.window->UpdateInsertElementCommand(command, "D", false);
    EXPECT_TRUE(plain->enabled);
    video->SetHidden(false);
}

TEST(WindowCommands, ElementNameOfASelectionAndTheVisibleElements)
{
    WindowScript s({{"V", "one", true}, {"C", "ANN"}, {"D", "hi"}, {"D", "there"}});
    s.SelectWhole(std::vector<std::size_t>{2, 3});
    // Two Dialogues share an element, so there is a name to give; a Character with a Dialogue has
    // none in common, and the name is empty.
    EXPECT_FALSE(s.window->GetSelectionElementName().empty());
    s.SelectWhole(std::vector<std::size_t>{1, 2});
    EXPECT_EQ(s.window->GetSelectionElementName(), "");

    // Reversed from the document's list, hidden elements left out.
    Strings all;
    const QSAVElementList elements = s.fixture.document.GetElementList();
    for (const QSAVElement& e : elements.GetElements())
        all.push_back(e.GetElementID());
    Strings shown;
    const QSAVElementList visible = s.window->GetVisibleElements();
    for (const QSAVElement& e : visible.GetElements())
        shown.push_back(e.GetElementID());
    ASSERT_FALSE(shown.empty());
    // Works out the expected first element by walking the document's list from its end to the
    // first element that has body text rules and is not hidden. With a list A, B, C and C hidden,
    // the answer is B.
    EXPECT_EQ(shown.front(), [&] {
        for (auto it = all.rbegin(); it != all.rend(); ++it) {
            auto* rules = s.window->GetDocumentContainer()->GetFieldRulesMgr()->FindRulesForElement(*it);
            auto* body = dynamic_cast<QSAVBodyTextFieldRules*>(rules);
            if (body && !body->IsHidden())
                return *it;
        }
        return std::string();
    }());
    // Reversing and filtering the list must not repeat an element: Video, which is shown here,
    // appears exactly once.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "V"), 1);
}

} // namespace
