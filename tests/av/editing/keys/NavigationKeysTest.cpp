// The arrow keys crossing fields, Shift extending over whole fields, and Home, End and the paging keys in both navigation modes.
#include "BodyFieldFixture.h"
#include "QSAVArrowKeyHandler.h"
#include "QSAVNavKeyHandler.h"
#include "QSAVTextFieldSelectionContext.h"

#include <gtest/gtest.h>

namespace {

using namespace bodytest;

using Range = QSGenericRange<int>;

// Sends navigation keys into a laid-out script without a real keyboard. A test places the
// selection through the context, then Arrow or Nav focuses a field, builds the key event and gives
// it to a handler made for that one key. No handler lives from key to key, so whatever a second
// key builds on has to sit in the window or the context.
struct NavScript : ContextScript {
    using ContextScript::ContextScript;

    // Drops what HandleKey returns, so the arrow tests judge a key only by the selection it leaves
    // behind.
    void Arrow(QSAVField* focused, std::int32_t key, bool shift = false)
    {
        Focus(focused);
        QSKeyEvent event(false, false, shift, 0, QSKey(key));
        QSAVArrowKeyHandler(window).HandleKey(event);
    }
    // Passing null for the field leaves the focus as it is, which lets a test send a key while
    // nothing is focused. The result says whether the key was used.
    bool Nav(QSAVField* focused, std::int32_t key, bool shift = false, bool control = false)
    {
        if (focused)
            Focus(focused);
        QSKeyEvent event(control, false, shift, 0, QSKey(key));
        return QSAVNavKeyHandler(window).HandleKey(event);
    }
    // Gives null when nothing is selected or when the first selected field is not a single text
    // field, so a comparison with an expected field then fails instead of crashing.
    QSAVSingleTextField* Selected() const { return dynamic_cast<QSAVSingleTextField*>(context.GetFirstSelectedField()); }

};

// V "shot" | C "ANN" (suffix ":") | D "hello" | V "next"
const std::vector<Para> kScript = {{"V", "shot", true}, {"C", "ANN"}, {"D", "hello"}, {"V", "next"}};

TEST(ArrowKeys, CaretCrossesFieldsOnlyAtTheEdges)
{
    struct Row {
        const char* name;
        std::size_t from;
        std::int32_t caret;
        std::int32_t key;
        std::size_t to;
        Range want;
    };
    // Offsets count the stored text: Left from 0 in "hello" lands at 3, the length of "ANN". The
    // ":" shown after "ANN" is no part of that text, so 3 is already its end and Right leaves the
    // field. Down from field 0 lands in field 3, because the Character and Dialogue between them
    // are not in the Video column, and offset 2 is kept.
    const Row rows[] = {
        {"Left inside the text moves inside", 2, 3, kAVKeyLeft, 2, {2, 2}},
        {"Left at the start goes to the end of the previous field", 2, 0, kAVKeyLeft, 1, {3, 3}},
        {"Right at the end goes to the start of the next field", 2, 5, kAVKeyRight, 3, {0, 0}},
        {"Right before a suffix counts as the end", 1, 3, kAVKeyRight, 2, {0, 0}},
        {"Down goes to the next field of the column, below the caret", 0, 2, kAVKeyDown, 3, {2, 2}},
        {"Up goes to the previous field of the column, above the caret", 3, 2, kAVKeyUp, 0, {2, 2}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        NavScript s(kScript);
        s.context.SelectRangeInField(s.Field(r.from), QSRangeSpec(r.caret, r.caret));
        s.Arrow(s.Field(r.from), r.key);
        EXPECT_EQ(s.Selected(), s.Field(r.to));
        EXPECT_EQ(s.Field(r.to)->GetSelectedRange(), r.want);
    }
}

TEST(ArrowKeys, SelectionOverSeveralFieldsCollapsesToItsFields)
{
    NavScript s(kScript);
    s.context.SelectRangeInField(s.Field(0), QSRangeSpec(2, 2));
    // The selection now runs from the "shot" field to "hello". Left then goes to offset 0 of
    // "shot", not to the caret's old place at 2 and not into the focused field.
    s.context.ExtendSelectionTo(s.Field(2));
    s.Arrow(s.Field(2), kAVKeyLeft);
    EXPECT_EQ(s.Selected(), s.Field(0));
    EXPECT_EQ(s.Field(0)->GetSelectedRange(), Range(0, 0));
    EXPECT_TRUE(s.context.IsCaretOnly());

    // An anchor that covers the focused field's whole text hands the key straight to the crossing.
    s.context.SelectRangeInField(s.Field(0), QSRangeSpec(0, 4));
    s.context.ExtendSelectionTo(s.Field(2));
    // Here the focus is on the first field while the selection reaches the third. Right has to
    // land after "hello", at 5. Crossing from the focused field alone would have stopped in "ANN".
    s.Arrow(s.Field(0), kAVKeyRight);
    EXPECT_EQ(s.Selected(), s.Field(2));
    EXPECT_EQ(s.Field(2)->GetSelectedRange(), Range(5, 5)) << "the end of the last field, not of the selection";
}

TEST(ArrowKeys, ShiftDownSelectsWholeFields)
{
    NavScript s(kScript);
    s.context.SelectRangeInField(s.Field(0), QSRangeSpec(2, 2));
    s.Arrow(s.Field(0), kAVKeyDown, true);
    const QSAVSelectionList got = s.context.GetSelection();
    // Down leads from field 0 to field 3 in the same column, but the selection follows script
    // order, so the two fields between are taken too and make four ranges. The anchor, which was a
    // bare caret at 2, widens to all of "shot", 0 to 4.
    ASSERT_EQ(got.GetRangeCount(), 4);
    EXPECT_EQ(got.GetAnchor().range, Range(0, 4));
    EXPECT_EQ(got.GetFirstRange().range, Range(0, 4));
    EXPECT_EQ(got.GetLastRange(), QSAVSelectionRange(s.Field(3)->GetSelectableID(), {0, 4}));
}

TEST(NavKeys, HomeAndEndMoveOverWholeFields)
{
    NavScript s(kScript);
    s.context.SelectRangeInField(s.Field(1), QSRangeSpec(1, 1));
    s.context.ExtendSelectionTo(s.Field(2));
    // With two fields selected, Home goes to the start of the first one, although the focus is in
    // the second.
    EXPECT_TRUE(s.Nav(s.Field(2), kAVKeyHome));
    EXPECT_EQ(s.Selected(), s.Field(1));
    EXPECT_EQ(s.Field(1)->GetSelectedRange(), Range(0, 0));

    s.context.SelectRangeInField(s.Field(2), QSRangeSpec(2, 2));
    // Shift keeps the end at 2 and moves the other to 5, the length of "hello".
    EXPECT_TRUE(s.Nav(s.Field(2), kAVKeyEnd, true));
    EXPECT_EQ(s.Field(2)->GetSelectedRange(), Range(2, 5));

    // Without a focus the key is not used.
    s.window.focusMgr.DiscardFocus();
    // The selection made above is still in the context, so this shows that the focus, not the
    // selection, decides whether the key is used.
    EXPECT_FALSE(s.Nav(nullptr, kAVKeyHome));
}

TEST(NavKeys, ControlHomeAndEndGoToTheStartAndEndOfTheScript)
{
    struct Row {
        const char* name;
        std::size_t from;
        std::int32_t key;
        bool shift;
        std::size_t to;
        Range want;
    };
    // Each row starts with a caret at 2, so even the row that stays in the last paragraph has to
    // move: "next" has four characters and the caret ends at 4.
    const Row rows[] = {
        {"Control+End from the first paragraph", 0, kAVKeyEnd, false, 3, {4, 4}},
        {"Control+End in the last paragraph", 3, kAVKeyEnd, false, 3, {4, 4}},
        {"Control+Home from the last paragraph", 3, kAVKeyHome, false, 0, {0, 0}},
        {"Control+Home from the middle", 2, kAVKeyHome, false, 0, {0, 0}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // A new script for each row keeps one row's selection and focus out of the next.
        NavScript s(kScript);
        s.context.SelectRangeInField(s.Field(r.from), QSRangeSpec(2, 2));
        EXPECT_TRUE(s.Nav(s.Field(r.from), r.key, r.shift, true));
        EXPECT_EQ(s.Selected(), s.Field(r.to));
        EXPECT_EQ(s.Field(r.to)->GetSelectedRange(), r.want);
        EXPECT_TRUE(s.context.IsCaretOnly());
    }

    // With Shift every paragraph from the anchor's to the last is selected.
    NavScript s(kScript);
    s.context.SelectRangeInField(s.Field(1), QSRangeSpec(1, 1));
    EXPECT_TRUE(s.Nav(s.Field(1), kAVKeyEnd, true, true));
    const QSAVSelectionList got = s.context.GetSelection();
    // Fields 1, 2 and 3 make the three ranges. The last covers the whole of "next", 0 to 4.
    ASSERT_EQ(got.GetRangeCount(), 3);
    EXPECT_EQ(got.GetFirstRange().selectableID, s.Field(1)->GetSelectableID());
    EXPECT_EQ(got.GetLastRange(), QSAVSelectionRange(s.Field(3)->GetSelectableID(), {0, 4}));
}

TEST(NavKeys, PagingInBothModes)
{
    NavScript s({{"V", X(34), true}, {"C", X(10)}, {"D", X(800)}, {"V", X(680)}, {"C", X(10)}, {"D", X(300)},
                 {"V", "last"}});
    QSAVSingleTextField* last = s.Field(6);
    // Follows the chain of fields to its end rather than trusting that index 6 is the last one. A
    // next field of another type turns the pointer null, which the assertion after the loop
    // catches.
    while (last && last->GetNextField())
        last = dynamic_cast<QSAVSingleTextField*>(last->GetNextField());
    ASSERT_NE(last, nullptr);

    // Scrolling mode: the window scrolls a page, the caret stays.
    s.window.mimicWord = false;
    s.context.SelectRangeInField(s.Field(0), QSRangeSpec(2, 2));
    EXPECT_TRUE(s.Nav(s.Field(0), kAVKeyPageDown));
    // Comparing the whole list also proves that the key scrolled exactly once.
    EXPECT_EQ(s.window.scrolls, std::vector<std::int32_t>{3});
    EXPECT_EQ(s.Selected(), s.Field(0));
    EXPECT_EQ(s.Field(0)->GetSelectedRange(), Range(2, 2));

    // Word's way: a page down lands in a field below, at the start of its text.
    s.window.mimicWord = true;
    // Starts from the caret at 2 in the first field, which the scrolling key before it left
    // untouched.
    EXPECT_TRUE(s.Nav(s.Field(0), kAVKeyPageDown));
    QSAVField* landed = s.Selected();
    ASSERT_NE(landed, nullptr);
    EXPECT_NE(landed, s.Field(0));
    EXPECT_GT(landed->GetDocumentBounds().top + landed->GetDocumentBounds().height,
              s.Field(0)->GetDocumentBounds().height);

    // From the last field the caret stays in it, at the start of its text.
    s.context.SelectRangeInField(last, QSRangeSpec(2, 2));
    // The key counts as used even though there is no field further down. The caret still moves,
    // from 2 to 0.
    EXPECT_TRUE(s.Nav(last, kAVKeyPageDown));
    EXPECT_EQ(s.Selected(), last);
    EXPECT_EQ(last->GetSelectedRange(), Range(0, 0));
}

} // namespace
