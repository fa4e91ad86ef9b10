// Keys over a selection of a whole script, through the editing window wired to its document: every field shows what the selection the key left holds, on screen or not, and Copy takes that text.
#include "QSAVArrowKeyHandler.h"
#include "QSAVScrapClipboard.h"
#include "QSAVScrapText.h"
#include "WiredWindowFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace wiredtest;

namespace {

// Far more paragraphs than a view shows, one field each: a shot (Video column), then a speech (Audio).
std::vector<Para> LongScript()
{
    std::vector<Para> script;
    for (int k = 0; k < 400; ++k) {
        if (k % 2 == 0)
            script.push_back({"V", "SHOT " + std::to_string(k), k % 20 == 0});
        else
            script.push_back({"D", "line " + std::to_string(k)});
    }
    return script;
}

constexpr int kFields = 400;

std::vector<int> Span(int first, int last)
{
    std::vector<int> span;
    for (int k = first; k <= last; ++k)
        span.push_back(k);
    return span;
}

// The fields, by their place in the chain, whose shown range holds text: what drawing reads.
std::vector<int> FieldsShowingText(WiredWindow& w)
{
    std::vector<int> showing;
    int k = 0;
    for (QSAVField* field = w.Field(0); field; field = field->GetNextField(), ++k) {
        const QSGenericRange<int> shown = dynamic_cast<QSAVTextField&>(*field).GetSelectedRange();
        if (shown.start < shown.end)
            showing.push_back(k);
    }
    return showing;
}

// The fields the selection names, by their place in the chain, each with its whole text; -1 for a
// range that is not a whole field.
std::vector<int> FieldsSelectedWhole(WiredWindow& w)
{
    std::vector<int> selected;
    for (const QSAVSelectionRange& range : w.window->GetBodyContext().GetSelectionList()) {
        int k = 0;
        QSAVField* field = w.Field(0);
        while (field && field->GetSelectableID() != range.selectableID) {
            field = field->GetNextField();
            ++k;
        }
        const bool whole = field && range.range.start == 0 && range.range.end == field->GetTextLength();
        selected.push_back(whole ? k : -1);
    }
    return selected;
}

// The paragraphs Copy put on the clipboard.
Strings Copied(WiredWindow& w)
{
    w.window->Copy();
    std::unique_ptr<QSAVScrapText> scrap = TakeScrapFromClipboard();
    Strings texts;
    if (!scrap)
        return texts;
    for (QSAVDataItemHandle item = scrap->GetDataMgr().GetItemAt(0); item.IsValid(); item = item.Next())
        texts.push_back(item.GetText());
    return texts;
}

Strings TextsOf(const std::vector<Para>& script, const std::vector<int>& fields)
{
    Strings texts;
    for (int k : fields)
        texts.push_back(script[k].text);
    return texts;
}

struct Keys {
    std::int32_t code;
    bool shift;
};

// Whether the view shows the field whole, top to bottom.
bool InView(WiredWindow& w, QSAVField* field)
{
    const QSRect bounds = field->GetWindowBounds();
    const QSRect frame = w.window->GetFrame();
    return bounds.top >= 0 && bounds.GetBottom() <= frame.height;
}

// A key that collapses the whole script's selection to a caret shows the caret, as after any key,
// wherever the view was: at the script's end for Right and Down, at its start for Left and Up.
TEST(WholeScriptSelectionKeys, TheCaretAKeyLeavesIsInView)
{
    const std::vector<Para> script = LongScript();
    const struct Row {
        const char* name;
        std::int32_t key;
        int caretIn;
    } rows[] = {
        {"Right", kAVKeyRight, kFields - 1},
        {"Down", kAVKeyDown, kFields - 1},
        {"Left", kAVKeyLeft, 0},
        {"Up", kAVKeyUp, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        WiredWindow w(script);
        w.Caret(w.Field(200), 2);
        w.Focus()->ScrollCaretIntoView();
        ASSERT_TRUE(InView(w, w.Field(200)));
        w.window->SelectAll();
        Press(w, row.key);
        ASSERT_TRUE(w.window->GetBodyContext().IsCaretOnly());
        ASSERT_EQ(w.window->GetBodyContext().GetFirstSelectedField(), w.Field(row.caretIn));
        EXPECT_TRUE(InView(w, w.Field(row.caretIn))) << "the view stayed at " << w.window->GetScrollPosition().y;
        EXPECT_EQ(ShownAgainstStored(w), "");
    }
}

// From Select All, each row's keys in turn, the selection after them: whole fields, or a caret in a field.
TEST(WholeScriptSelectionKeys, EveryFieldShowsWhatTheSelectionHoldsAfterTheKeys)
{
    const std::vector<Para> script = LongScript();
    struct Row {
        const char* name;
        std::vector<Keys> keys;
        std::vector<int> whole;  // the fields selected whole; none for a caret
        int caretIn = -1;
    };
    const Row rows[] = {
        {"Right collapses to the end", {{kAVKeyRight, false}}, {}, kFields - 1},
        {"Left collapses to the start", {{kAVKeyLeft, false}}, {}, 0},
        {"Down collapses to the end", {{kAVKeyDown, false}}, {}, kFields - 1},
        {"Shift+Left lets the last paragraph go", {{kAVKeyLeft, true}}, Span(0, kFields - 2)},
        {"Shift+Left three times, Shift+Right once",
         {{kAVKeyLeft, true}, {kAVKeyLeft, true}, {kAVKeyLeft, true}, {kAVKeyRight, true}},
         Span(0, kFields - 3)},
        {"Shift+Up goes to the speech above in its column", {{kAVKeyUp, true}}, Span(0, kFields - 3)},
        {"Shift+Left, then Right collapses where the selection now ends",
         {{kAVKeyLeft, true}, {kAVKeyRight, false}},
         {},
         kFields - 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        WiredWindow w(script);
        w.Caret(w.Field(200), 2);
        w.window->SelectAll();
        ASSERT_EQ(FieldsSelectedWhole(w), Span(0, kFields - 1));
        for (const Keys& key : row.keys)
            Press(w, key.code, key.shift);
        // The view may have jumped to the end: the fields far from it are asked as they would be drawn
        // when scrolled to.
        EXPECT_EQ(FieldsShowingText(w), row.whole);
        if (row.caretIn < 0) {
            EXPECT_EQ(FieldsSelectedWhole(w), row.whole);
            EXPECT_EQ(Copied(w), TextsOf(script, row.whole));
            continue;
        }
        ASSERT_TRUE(w.window->GetBodyContext().IsCaretOnly());
        EXPECT_EQ(w.window->GetBodyContext().GetFirstSelectedField(), w.Field(row.caretIn));
        w.window->ScrollTo(QSPoint(0, 0));
        EXPECT_EQ(FieldsShowingText(w), std::vector<int>());
        // The next selection made by the keys is the one copied, and cut.
        Press(w, row.caretIn == 0 ? kAVKeyRight : kAVKeyLeft, true);
        const std::string text = script[row.caretIn].text;
        const std::string one = row.caretIn == 0 ? text.substr(0, 1) : text.substr(text.size() - 1);
        EXPECT_EQ(Copied(w), Strings{one});
        w.window->Cut();
        EXPECT_EQ(w.Field(row.caretIn)->GetText(),
                  row.caretIn == 0 ? text.substr(1) : text.substr(0, text.size() - 1));
        EXPECT_EQ(ShownAgainstStored(w), "");
    }
}

// Shift with an arrow from a paragraph in the middle, the selection growing and shrinking at either side
// of where it began and crossing it: after each key, exactly the paragraphs between it and the one the key
// reached are selected and shown.
TEST(WholeScriptSelectionKeys, ShiftWithArrowsAcrossTheAnchorSelectsWhatLiesBetween)
{
    const std::vector<Para> script = LongScript();
    WiredWindow w(script);
    QSAVField* anchor = w.Field(201);
    w.Caret(anchor, 0, anchor->GetTextLength());
    struct Step {
        Keys key;
        std::vector<int> whole;
    };
    // The speeches are the odd fields: Up and Down go from one to the next in their column.
    const Step steps[] = {
        {{kAVKeyDown, true}, Span(201, 203)}, {{kAVKeyDown, true}, Span(201, 205)},
        {{kAVKeyDown, true}, Span(201, 207)}, {{kAVKeyUp, true}, Span(201, 205)},
        {{kAVKeyUp, true}, Span(201, 203)},   {{kAVKeyUp, true}, Span(201, 201)},
        {{kAVKeyUp, true}, Span(199, 201)},   {{kAVKeyUp, true}, Span(197, 201)},
        {{kAVKeyLeft, true}, Span(196, 201)}, {{kAVKeyDown, true}, Span(198, 201)},
        {{kAVKeyRight, true}, Span(199, 201)},
    };
    int n = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE("key " + std::to_string(++n));
        Press(w, step.key.code, step.key.shift);
        EXPECT_EQ(FieldsSelectedWhole(w), step.whole);
        EXPECT_EQ(FieldsShowingText(w), step.whole);
    }
    EXPECT_EQ(Copied(w), TextsOf(script, Span(199, 201)));
}

// A selection of the whole script hidden while the focus is in another area (a header) and shown again.
TEST(WholeScriptSelectionKeys, AWholeScriptHiddenAndShownAgainShowsEveryField)
{
    WiredWindow w(LongScript());
    w.Caret(w.Field(3), 1);
    w.window->SelectAll();
    QSAVTextFieldSelectionContext& body = w.window->GetBodyContext();
    body.ClearHighlight();
    EXPECT_EQ(FieldsShowingText(w), std::vector<int>());
    EXPECT_EQ(FieldsSelectedWhole(w), Span(0, kFields - 1)) << "the ranges stay";
    body.ApplySelection();
    EXPECT_EQ(FieldsShowingText(w), Span(0, kFields - 1));
    // Select All again over it changes nothing.
    w.window->SelectAll();
    EXPECT_EQ(FieldsShowingText(w), Span(0, kFields - 1));
    EXPECT_EQ(FieldsSelectedWhole(w), Span(0, kFields - 1));
}

// What every field of the chain shows selected, in chain order.
std::vector<QSGenericRange<int>> ShownRanges(WiredWindow& w)
{
    std::vector<QSGenericRange<int>> shown;
    for (QSAVField* field = w.Field(0); field; field = field->GetNextField())
        shown.push_back(dynamic_cast<QSAVTextField&>(*field).GetSelectedRange());
    return shown;
}

// Typing at the script's start leaves the pages below to idle turns, which break its long speeches at
// other places. Select All made before they run covers the script as one made on the finished layout
// does, piece for piece, and Copy takes every paragraph whole.
TEST(WholeScriptSelectionKeys, SelectAllBeforeThePagesBelowAreLaidOutCoversThemAll)
{
    std::vector<Para> script = LongScript();
    for (int k = 1; k < kFields; k += 40)
        script[k].text = DistinctWords(300, "s" + std::to_string(k) + "w");
    WiredWindow w(script);
    IdleUntilLaidOut(w);
    w.Caret(w.Field(0), 0);
    Type(w, "AN OPENING SHOT THAT RUNS OVER MORE THAN ONE LINE OF THE VIDEO COLUMN AND PUSHES ALL BELOW ");
    script[0].text = "AN OPENING SHOT THAT RUNS OVER MORE THAN ONE LINE OF THE VIDEO COLUMN AND PUSHES ALL BELOW " +
                     script[0].text;
    ASSERT_TRUE(w.window->WantsMoreIdleTime()) << "the key laid out every page below";
    w.window->SelectAll();
    IdleUntilLaidOut(w);
    EXPECT_EQ(AgainstFreshLayout(w), "");
    const std::string selected = SelectionSeen(w);
    const std::vector<QSGenericRange<int>> shown = ShownRanges(w);
    EXPECT_EQ(Copied(w), TextsOf(script, Span(0, kFields - 1)));

    w.Caret(w.Field(0), 0);
    w.window->SelectAll();
    EXPECT_EQ(selected, SelectionSeen(w));
    EXPECT_TRUE(shown == ShownRanges(w)) << "a piece shows another part selected";
}

} // namespace
