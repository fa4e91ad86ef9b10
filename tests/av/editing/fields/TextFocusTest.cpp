// The text focus of body paragraphs on real pages: loading, typing, keys that change nothing, clicks and the prefix, and pieces that repagination replaces.
#include "BodyFieldFixture.h"
#include "EditingTestSupport.h"
#include "QSAVSingleTextFieldFocus.h"
#include "QSAVFieldTextAccess.h"
#include "QSAVTextFocusLocator.h"
#include "QSKeyMap.h"
#include "QSGlobalRangeSpecs.h"
#include "QSTextEdit.h"

#include <gtest/gtest.h>

namespace {

using namespace bodytest;
using editingtest::NoticeRecorder;
using Range = QSGenericRange<int>;

// The selection is set before the focus is taken, so the focus starts on that range. The result is
// null when the focus object is of another kind, which is why callers check it before using it.
QSAVSingleTextFieldFocus* Focus(BodyScript& s, QSAVField* field, const Range& selected)
{
    field->SetSelectedRange(selected);
    field->TakeFocus(s.window.focusMgr, false);
    return dynamic_cast<QSAVSingleTextFieldFocus*>(s.window.focusMgr.GetFocusObject());
}

// A named key carries its code in QSKey's one-argument form. A typed character goes in with a code
// of 0, so the two helpers are not interchangeable.
QSKeyEvent Named(std::int32_t code, bool shift = false) { return QSKeyEvent(false, false, shift, 0, QSKey(code)); }
QSKeyEvent Typed(char c) { return QSKeyEvent(false, false, false, 0, QSKey(c, 0)); }

// A point on the middle of the field's first line, x points into its text rectangle.
QSPoint IntoText(QSAVTextField& field, std::int32_t x)
{
    // GetTextRect is given the field's size at origin 0,0, so its result is relative to the field.
    // Adding the field's own left and top turns it into a document point, the same space the
    // bounds are in.
    const QSRect bounds = field.GetDocumentBounds();
    const QSRect text = field.GetTextRect(QSRect(0, 0, bounds.width, bounds.height));
    return QSPoint(bounds.left + text.left + x, bounds.top + text.top + 5);
}

QSMouseEvent Click(const QSPoint& point, std::int32_t count = 1, bool shift = false)
{
    return QSMouseEvent(false, false, shift, 0, count, point, 0);
}

TEST(TextFocus, TypingGoesThroughTheTextObjectIntoTheItem)
{
    // A "D" paragraph shows nothing before its text, so offsets in the field equal offsets in the
    // stored text, and 5 is the end of "hello".
    BodyScript s({{"V", "shot", true}, {"C", "ANN"}, {"D", "hello"}});
    QSAVSingleTextField* field = s.Field(2);
    QSAVSingleTextFieldFocus* focus = Focus(s, field, {5, 5});
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->GetTextObject().GetAllText(), "hello");

    // The std::string keeps the loop to the four characters. Looping over the bare literal would
    // also type its terminating zero.
    for (char c : std::string(" you")) {
        QSKeyEvent key = Typed(c);
        // A new target for each key makes the check below speak of this key's edit and not of an
        // earlier one.
        QSAVEditTarget target;
        focus->HandleKeyEvent(target, key);
        EXPECT_EQ(target.GetField(), field);
    }
    EXPECT_EQ(field->GetText(), "hello you");
    EXPECT_EQ(field->GetSelectedRange(), Range(9, 9));

    // The text is already stored while the focus is active. Ending the focus must neither store it
    // a second time nor move the caret from 9, which is 5 plus the four typed characters.
    s.window.focusMgr.ClearFocus();
    EXPECT_EQ(field->GetText(), "hello you");
    EXPECT_EQ(field->GetSelectedRange(), Range(9, 9));
}

TEST(TextFocus, TypingThatWrapsALineAsksForNewLayoutAndKeepsTheCaret)
{
    BodyScript s({{"V", "shot", true}, {"C", "ANN"}, {"D", "w"}, {"V", "next"}});
    QSAVSingleTextField* field = s.Field(2);
    QSAVSingleTextFieldFocus* focus = Focus(s, field, {1, 1});
    ASSERT_NE(focus, nullptr);
    std::int32_t typed = 0;
    bool relayout = false;
    // The limit of 400 ends the loop if no wrap is ever reported. Every fifth key is a blank
    // (typed is 4, 9, 14 and so on), which gives the line places to break between words.
    while (!relayout && typed < 400) {
        QSKeyEvent key = Typed(typed % 5 == 4 ? ' ' : 'w');
        QSAVEditTarget target;
        focus->HandleKeyEvent(target, key);
        ++typed;
        relayout = target.GetRelayout();
        ASSERT_EQ(target.GetField(), field);
        // The text began with one character and typed is already counted up, so the caret must
        // stand at 1 + typed: (2,2) after the first key, (3,3) after the second. This holds for
        // the wrapping key too.
        EXPECT_EQ(target.GetRange(), Range(1 + typed, 1 + typed));
    }
    EXPECT_TRUE(relayout) << "the line never wrapped";
    EXPECT_EQ(field->GetText().size(), static_cast<std::size_t>(1 + typed));
    // The text object and the field hold the text separately, so a wrap that reloaded one without
    // the other would show here.
    EXPECT_EQ(focus->GetTextObject().GetAllText(), field->GetFieldText());
}

TEST(TextFocus, KeysThatOnlyMoveChangeNoItem)
{
    struct Row {
        const char* name;
        QSKeyEvent key;
        bool changes;
    };
    // The first seven keys may move the caret or do nothing. The last two edit the text and prove
    // that the recorder would notice a change. kKeyDelete is Backspace; forward delete has its own
    // code.
    const Row rows[] = {
        {"Home", Named(kKeyHome), false},
        {"End", Named(kKeyEnd), false},
        {"Page Down", Named(kKeyPageDown), false},
        {"Escape", Named(kKeyEsc), false},
        {"a function key", Named(kKeyF1), false},
        {"Right", Named(kKeyRightArrow), false},
        {"Shift-Left", Named(kKeyLeftArrow, true), false},
        {"a typed letter", Typed('q'), true},
        {"Backspace", Named(kKeyDelete), true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Each row gets its own script, so an edit in one row can't reach the next. In this "P"
        // field offset 1 is the start of the text, so 3 stands after "he", with text on both sides
        // for every key to act on.
        BodyScript s({{"V", "shot", true}, {"C", "ANN"}, {"P", "hello"}});
        QSAVSingleTextFieldFocus* focus = Focus(s, s.Field(2), {3, 3});
        ASSERT_NE(focus, nullptr);
        // The recorder starts only after the script is built and the focus taken, so notices from
        // that preparation are not counted.
        NoticeRecorder notices;
        // The row is const, while handling a key can mark the event as handled, so the handler
        // gets a copy.
        QSKeyEvent key = r.key;
        QSAVEditTarget target;
        focus->HandleKeyEvent(target, key);
        // The focus ends before the notices are checked, so a store that happened only on losing
        // the focus would be caught as well.
        s.window.focusMgr.ClearFocus();
        EXPECT_EQ(!notices.codes.empty(), r.changes);
    }
}

TEST(TextFocus, LeftStopsAtTheStartOfTheText)
{
    BodyScript s({{"V", "shot", true}, {"C", "ANN"}, {"P", "hello"}});
    QSAVSingleTextField* field = s.Field(2);
    // In this "P" field the prefix takes offset 0, so 1 is the first place the caret may stand.
    QSAVSingleTextFieldFocus* focus = Focus(s, field, {1, 1});
    ASSERT_NE(focus, nullptr);
    QSKeyEvent left = Named(kKeyLeftArrow);
    QSAVEditTarget target;
    focus->HandleKeyEvent(target, left);
    // At the edge the focus consumes the key although nothing moves. The null field in the target
    // shows that no edit was made.
    EXPECT_TRUE(left.IsHandled()) << "left to the arrow-key handler";
    EXPECT_EQ(target.GetField(), nullptr);
    EXPECT_EQ(field->GetSelectedRange(), Range(1, 1));

    // Moving the focus to another field and back makes the field take it anew with the range
    // (3,3). The pointer from the first call is overwritten at once and never used.
    focus = Focus(s, s.Field(1), {0, 0});
    focus = Focus(s, field, {3, 3});
    QSKeyEvent inside = Named(kKeyLeftArrow);
    focus->HandleKeyEvent(target, inside);
    // Inside the text the caret moves from 3 to 2, yet the event stays unhandled. The handled flag
    // therefore doesn't tell whether the caret moved.
    EXPECT_FALSE(inside.IsHandled());
    EXPECT_EQ(field->GetSelectedRange(), Range(2, 2));
}

TEST(TextFocus, ClicksOverThePrefixPutTheCaretAfterIt)
{
    BodyScript s({{"V", "shot", true}, {"C", "ANN"}, {"P", "hello there"}});
    QSAVSingleTextField* field = s.Field(2);
    // A double click is tried too: over the prefix it must leave a caret at 1, not select a word
    // or the prefix itself.
    for (std::int32_t count : {1, 2}) {
        SCOPED_TRACE(count);
        QSAVSingleTextFieldFocus* focus = Focus(s, field, {6, 6});
        ASSERT_NE(focus, nullptr);
        QSMouseEvent click = Click(IntoText(*field, 0), count);
        focus->HandleMouseDown(click);
        EXPECT_EQ(field->GetSelectedRange(), Range(1, 1));
        // The text object keeps a selection of its own. It has to agree with the field's, or the
        // next key typed would act on another place than the one shown.
        EXPECT_EQ(focus->GetTextObject().GetSelectionRange(), Range(1, 1));
    }
    // Past the end of the line the caret stands before the suffix.
    QSAVSingleTextFieldFocus* focus = Focus(s, field, {6, 6});
    QSMouseEvent beyond = Click(IntoText(*field, 400));
    focus->HandleMouseDown(beyond);
    // One prefix character and the eleven of "hello there" make 12, the last offset before the
    // suffix.
    EXPECT_EQ(field->GetSelectedRange(), Range(12, 12));
}

TEST(TextFocus, ADragOverThePrefixStopsAtItsEnd)
{
    BodyScript s({{"V", "shot", true}, {"C", "ANN"}, {"P", "hello there"}});
    QSAVSingleTextField* field = s.Field(2);
    QSAVSingleTextFieldFocus* focus = Focus(s, field, {6, 6});
    ASSERT_NE(focus, nullptr);
    QSMouseEvent press = Click(IntoText(*field, 40));
    focus->HandleMouseDown(press);
    // The offset under a point 40 to the right depends on character widths, so it is read back
    // instead of written as a number. It must exceed 1, or the drag to the left would have nothing
    // to select.
    const std::int32_t anchor = field->GetSelectedRange().start;
    ASSERT_GT(anchor, 1);
    focus->BeginTracking(press);
    // This point lies left of the text rectangle, so an unclamped drag would reach offset 0,
    // inside the prefix.
    QSMouseEvent over = Click(IntoText(*field, -5));
    focus->TrackMouse(over);
    EXPECT_EQ(field->GetSelectedRange(), Range(1, anchor));
    const Range object = focus->GetTextObject().GetSelectionRange();
    // A drag to the left may leave the object's range with its start after its end, so the smaller
    // of the two is compared.
    EXPECT_EQ(std::min(object.start, object.end), 1) << "the text object's own selection stays out of the prefix too";
    // Ending the drag at the same point must not change the range that tracking has set.
    focus->EndTracking(over);
    EXPECT_EQ(field->GetSelectedRange(), Range(1, anchor));
}

TEST(TextFocus, ShiftClickExtendsFromTheStartAndTheCursorShowsTheSelection)
{
    BodyScript s({{"V", "shot", true}, {"C", "ANN"}, {"D", "hello there"}});
    QSAVSingleTextField* field = s.Field(2);
    QSAVSingleTextFieldFocus* focus = Focus(s, field, {2, 2});
    ASSERT_NE(focus, nullptr);
    const QSPoint end = IntoText(*field, 500);
    QSMouseEvent click = Click(end, 1, true);
    focus->HandleMouseDown(click);
    // The press lands far to the right of the line. The range runs from the old caret at 2 to 11,
    // the length of "hello there", since nothing follows the text in a "D" field.
    EXPECT_EQ(field->GetSelectedRange(), Range(2, 11));

    // The focus is fetched again from the manager, as the click may have replaced the object that
    // handled it.
    auto* refocused = dynamic_cast<QSAVSingleTextFieldFocus*>(s.window.focusMgr.GetFocusObject());
    ASSERT_NE(refocused, nullptr);
    EXPECT_EQ(refocused->GetCursorKind(Click(IntoText(*field, 40))), 1) << "over the selection";
    // The selection starts after "he", so the very start of the line lies outside it and gets the
    // other cursor kind.
    EXPECT_EQ(refocused->GetCursorKind(Click(IntoText(*field, 0))), 3) << "before it";
}

TEST(TextFocus, ShiftClickIntoAnotherFieldExtendsAcrossFields)
{
    ContextScript s({{"V", "shot", true}, {"C", "ANN"}, {"D", "hello"}, {"V", "next"}});
    // The range has to be in the context before the focus moves on: it is the starting end that
    // the shift click in the other field extends from.
    s.context.SelectRangeInField(s.Field(2), QSRangeSpec(2, 2));
    s.Field(2)->TakeFocus(s.window.focusMgr, false);
    // The window's dispatch: the field clicked takes the focus, then gets the press.
    s.Field(3)->TakeFocus(s.window.focusMgr, false);
    auto* focus = dynamic_cast<QSAVTextFocus*>(s.window.focusMgr.GetFocusObject());
    ASSERT_NE(focus, nullptr);
    QSMouseEvent click = Click(IntoText(*s.Field(3), 10), 1, true);
    focus->HandleMouseDown(click);
    EXPECT_TRUE(s.context.HasSeveralRanges());
    EXPECT_EQ(s.context.GetFirstSelectedField(), s.Field(2));
    EXPECT_EQ(s.context.GetLastSelectedField(), s.Field(3));
}

TEST(TextFocus, ReflowKeysOfAPiece)
{
    struct Row {
        const char* name;
        QSKeyEvent key;
        bool layoutChanged;
        bool reflow;
    };
    // A letter reflows only when it changed the layout, while a blank, a comma and both delete
    // keys do so in either case. The arrow is given a changed layout to show that a key which
    // edits nothing never reflows.
    const Row rows[] = {
        {"a letter", Typed('a'), false, false},
        {"a letter that changed the layout", Typed('a'), true, true},
        {"a blank", Typed(' '), false, true},
        {"a comma", Typed(','), false, true},
        {"Backspace", Named(kKeyDelete), false, true},
        {"Delete", Named(kKeyFwdDelete), false, true},
        {"an arrow", Named(kKeyRightArrow), true, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(QSAVSingleTextFieldFocus::IsReflowKey(r.key, r.layoutChanged), r.reflow);
    }
}

// Typing in a continuation piece until its height changes: repagination
// replaces the piece, and the caret must come back right after the last
// character typed, on whichever piece now shows it.
TEST(TextFocus, HeightChangeInAContinuationPieceKeepsTheCaretWhereTheWriterTyped)
{
    // The caret is put back through the window's own kind of selection context.
    ContextScript s({{"V", X(34), true}, {"C", X(10)}, {"V", X(680)}, {"C", X(10)}, {"D", X(1175)}, {"V", "after"}});
    QSAVSingleTextField* first = FirstPartial(s);
    ASSERT_NE(first, nullptr);
    auto* piece = dynamic_cast<QSAVSingleTextField*>(first->GetNextPiece());
    ASSERT_NE(piece, nullptr);
    // The place is kept as an offset in the whole paragraph, which survives repagination, whereas
    // an offset in the piece loses its meaning once the piece is replaced.
    const std::int32_t at = piece->GetPieceRange().start + 5;
    const std::int32_t height = piece->GetFrame().height;
    ASSERT_NE(Focus(s, piece, {5, 5}), nullptr);
    // The focus and its piece are looked up again after every key: repagination
    // may have replaced both, and a new one can sit at the old one's address.
    std::int32_t typed = 0;
    bool heightChanged = false;
    while (typed < 400 && !heightChanged) {
        auto* focus = dynamic_cast<QSAVSingleTextFieldFocus*>(s.window.focusMgr.GetFocusObject());
        ASSERT_NE(focus, nullptr);
        QSKeyEvent key = Typed('y');
        QSAVEditTarget target;
        focus->HandleKeyEvent(target, key);
        ++typed;
        const QSAVFocusable* now = s.window.focusMgr.GetFocusObject();
        // A lost focus also ends the loop, so that the null check after it reports the loss
        // instead of the loop reading through a null pointer.
        heightChanged = !now || now->GetField()->GetFrame().height != height;
    }
    ASSERT_TRUE(heightChanged) << "the piece's height never changed";
    const QSAVFocusable* now = s.window.focusMgr.GetFocusObject();
    ASSERT_NE(now, nullptr);
    auto* focused = dynamic_cast<QSAVSingleTextField*>(now->GetField());
    ASSERT_NE(focused, nullptr);
    // Only the first piece shows the prefix. If the caret ended up there, the prefix length has to
    // come off before its offset can be compared with one in the paragraph's text.
    const std::int32_t prefix = focused->IsFirstPiece() ? static_cast<std::int32_t>(focused->GetPrefix().size()) : 0;
    // With a piece starting at 600, for example, typing began at 605, and after 20 keys the caret
    // must be at 625 of the paragraph, whichever piece shows that place.
    EXPECT_EQ(focused->GetPieceRange().start + focused->GetSelectedRange().end - prefix, at + typed);
    EXPECT_EQ(focused->GetText().substr(static_cast<std::size_t>(at), static_cast<std::size_t>(typed)),
              std::string(static_cast<std::size_t>(typed), 'y'));
}

TEST(TextFocus, EditsOfTheFocusedFieldGoThroughTheFocusTextObject)
{
    BodyScript s({{"V", "shot", true}, {"C", "ANN"}, {"D", "hello"}, {"V", "next"}});
    QSAVSingleTextFieldFocus* focus = Focus(s, s.Field(2), {0, 0});
    ASSERT_NE(focus, nullptr);
    QSAVTextFocusLocator locator(s.window.focusMgr);
    // The locator must give the very object the focus owns, so addresses are compared. Two objects
    // with equal text would not do, because an edit in one would leave the other stale.
    EXPECT_EQ(locator.GetFocusedTextObject(*s.Field(2)), &focus->GetTextObject());
    EXPECT_EQ(locator.GetFocusedTextObject(*s.Field(3)), nullptr);

    const QSTextInterface* used = nullptr;
    // Only the address is kept from the callback, for comparison. The object itself is not used
    // after the call.
    s.Field(2)->UseTextObject([&](QSTextInterface& text) { used = &text; });
    EXPECT_EQ(used, &focus->GetTextObject());
    {
        QSAVFieldTextAccess access(s.Field(2), &locator);
        EXPECT_TRUE(access.IsFocusedField());
    }
    // Another field gets a leased object loaded with its own text.
    std::string text;
    // The text is copied out inside the callback, because a leased object is there only for the
    // length of the call.
    s.Field(3)->UseTextObject([&](QSTextInterface& t) { text = t.GetText(QSGlobalRangeSpecs::Document(), false, true); });
    EXPECT_EQ(text, "next");
}

TEST(TextFocus, NoFocusWithoutAWindow)
{
    BodyScript s({{"V", "shot", true}, {"C", "ANN"}, {"D", "hello"}});
    // The field takes its handle and rules from a real one but has null for both remaining
    // pointers, so there is no window to focus in and CreateFocus must return null.
    QSAVSingleTextField orphan(s.Field(2)->GetHandle(), s.Field(2)->GetBodyRules(), nullptr, nullptr);
    EXPECT_EQ(orphan.CreateFocus(s.window.focusMgr), nullptr);
}

} // namespace
