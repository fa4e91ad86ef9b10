// Tests of the styled text's keys, navigation and mouse on a real engine document.
#include "StyledTextTestSupport.h"

#include "QSKeyMap.h"
#include "QSPositionSpec.h"
#include "QSStyledMouseListener.h"
#include "TeDocument.h"

using namespace styledtest;

namespace {

// Sends key and mouse events to a styled text and compares its characters and selection
// afterwards. Keys go straight to the text's HandleKeyEvent, while presses, drags and releases go
// through a QSStyledMouseListener built on the text. The table tests build a fresh text for each
// row, except the press and drag table, whose rows share one. A caret is an empty range, and a
// selection is compared as its lower and upper offsets, whichever end moved.
class StyledTextKeys : public StyledTextTest {
protected:
    std::unique_ptr<QSStyledText> TextWithSelection(const std::string& bytes, std::int32_t start, std::int32_t end)
    {
        auto text = MakeText(bytes);
        text->SetSelection(QSRangeSpec(start, end), false);
        return text;
    }

    // Paragraph ends come back as carriage returns, which is the form the expected strings are
    // written in.
    static std::string All(QSStyledText& text) { return text.GetText(QSDocumentRangeSpec(), false, false); }
};

// Shared by the editing and the navigation tables. Navigation rows leave "after" empty, because
// their text is compared with the one they started from.
struct KeyRow {
    const char* name;
    std::string text;
    QSGenericRange<int> selection;
    std::int32_t code;
    bool control;
    bool shift;
    std::string after;
    QSGenericRange<int> selectionAfter;
};

TEST_F(StyledTextKeys, TypingAndDeletingKeys)
{
    // Deleting the selected word "two" also takes the blank before it, leaving "one", whereas
    // control+delete from a caret at 4 leaves that blank. With a selection of 2 to 10,
    // control+delete runs on to the word's end at 13; with 2 to 12 it removes just the selection,
    // so the "e" at 12 stays and the result is "one" again.
    const KeyRow rows[] = {
        {"backspace", "abc", Range(2, 2), kKeyDelete, false, false, "ac", Range(1, 1)},
        {"delete", "abc", Range(1, 1), kKeyFwdDelete, false, false, "ac", Range(1, 1)},
        {"backspace at the start", "abc", Range(0, 0), kKeyDelete, false, false, "abc", Range(0, 0)},
        {"delete at the end", "abc", Range(3, 3), kKeyFwdDelete, false, false, "abc", Range(3, 3)},
        {"enter", "ab", Range(1, 1), kKeyEnter, false, false, "a\rb", Range(2, 2)},
        {"backspace over a selection", "one two", Range(4, 7), kKeyDelete, false, false, "one", Range(3, 3)},
        {"control+backspace after a blank", "one two ", Range(8, 8), kKeyDelete, true, false, "one ", Range(4, 4)},
        {"control+backspace in a word", "one two", Range(6, 6), kKeyDelete, true, false, "one o", Range(4, 4)},
        {"control+delete before a word", "one two", Range(4, 4), kKeyFwdDelete, true, false, "one ", Range(4, 4)},
        {"control+delete over a word", "one two three\rx", Range(2, 10), kKeyFwdDelete, true, false, "on\rx",
         Range(2, 2)},
        {"control+delete never less than the selection", "one two three\rfour", Range(2, 12), kKeyFwdDelete, true,
         false, "one\rfour", Range(2, 2)},
        {"a function key does nothing", "abc", Range(1, 1), kKeyF1, false, false, "abc", Range(1, 1)},
    };
    for (const KeyRow& r : rows) {
        SCOPED_TRACE(r.name);
        auto text = TextWithSelection(r.text, r.selection.start, r.selection.end);
        QSKeyEvent event = Key(r.code, r.control, r.shift);
        text->HandleKeyEvent(event);
        EXPECT_EQ(All(*text), r.after);
        EXPECT_EQ(text->GetSelectionRange(), r.selectionAfter);
    }
}

TEST_F(StyledTextKeys, TypedCharactersAndTypingOverAParagraphEnd)
{
    auto text = TextWithSelection("ab", 1, 1);
    // Each character is its own event, so "aXYb" also proves that the caret moved past the X
    // before the Y arrived.
    for (char c : std::string("XY")) {
        QSKeyEvent event = Typed(c);
        text->HandleKeyEvent(event);
    }
    EXPECT_EQ(All(*text), "aXYb");
    // The carriage return that ends the selection's paragraph stays.
    auto over = TextWithSelection("first\rsecond", 2, 6);
    QSKeyEvent z = Typed('z');
    over->HandleKeyEvent(z);
    // The selection covers "rst" and the return at 5. Only "rst" gives way to the z, so the two
    // paragraphs are not joined.
    EXPECT_EQ(All(*over), "fiz\rsecond");
}

TEST_F(StyledTextKeys, NavigationKeys)
{
    // In "ab\rcdef" the return is at 2 and the second paragraph starts at 3. Control+up therefore
    // goes from 5 to 3 and, already at a start, from 3 to 0; End on the first line stops at 2,
    // before the return.
    const KeyRow rows[] = {
        {"left collapses a selection", "one two", Range(2, 5), kKeyLeftArrow, false, false, "", Range(2, 2)},
        {"right collapses a selection", "one two", Range(2, 5), kKeyRightArrow, false, false, "", Range(5, 5)},
        {"left moves a caret", "one two", Range(2, 2), kKeyLeftArrow, false, false, "", Range(1, 1)},
        {"shift+right extends", "one two", Range(2, 2), kKeyRightArrow, false, true, "", Range(2, 3)},
        {"control+right by words", "one two", Range(0, 0), kKeyRightArrow, true, false, "", Range(4, 4)},
        {"escape", "one two", Range(2, 5), kKeyEsc, false, false, "", Range(2, 2)},
        {"control+up to the paragraph start", "ab\rcdef", Range(5, 5), kKeyUpArrow, true, false, "", Range(3, 3)},
        {"control+up at a paragraph start", "ab\rcdef", Range(3, 3), kKeyUpArrow, true, false, "", Range(0, 0)},
        {"control+up at offset 0 stays", "ab\rcdef", Range(0, 0), kKeyUpArrow, true, false, "", Range(0, 0)},
        {"control+down to the next paragraph", "ab\rcdef", Range(1, 1), kKeyDownArrow, true, false, "", Range(3, 3)},
        {"control+shift+down extends", "ab\rcdef", Range(1, 1), kKeyDownArrow, true, true, "", Range(1, 3)},
        {"home", "ab\rcdef", Range(5, 5), kKeyHome, false, false, "", Range(3, 3)},
        {"shift+home", "ab\rcdef", Range(5, 5), kKeyHome, false, true, "", Range(3, 5)},
        {"control+home", "ab\rcdef", Range(5, 5), kKeyHome, true, false, "", Range(0, 0)},
        {"end", "ab\rcdef", Range(0, 0), kKeyEnd, false, false, "", Range(2, 2)},
        {"control+end", "ab\rcdef", Range(0, 0), kKeyEnd, true, false, "", Range(7, 7)},
        {"control+shift+end", "ab\rcdef", Range(1, 1), kKeyEnd, true, true, "", Range(1, 7)},
    };
    for (const KeyRow& r : rows) {
        SCOPED_TRACE(r.name);
        auto text = TextWithSelection(r.text, r.selection.start, r.selection.end);
        QSKeyEvent event = Key(r.code, r.control, r.shift);
        text->HandleKeyEvent(event);
        // Moving the caret must never edit, so the text is compared with its own starting value.
        EXPECT_EQ(All(*text), r.text);
        EXPECT_EQ(text->GetSelectionRange(), r.selectionAfter);
    }
}

TEST_F(StyledTextKeys, HomeAndEndOnlyScrollWhenTheyDoNotMimicWord)
{
    PreferencesFactoryDouble preferences;
    // With this preference off, Home from offset 5 no longer goes to the line's start at 3 as in
    // the table above.
    preferences.values["Navigation Keys Mimic Word"] = false;
    auto text = TextWithSelection("ab\rcdef", 5, 5);
    for (std::int32_t code : {kKeyHome, kKeyEnd}) {
        QSKeyEvent event = Key(code);
        text->HandleKeyEvent(event);
        // The key counts as handled although the caret stays, since scrolling was its whole
        // effect.
        EXPECT_TRUE(event.IsHandled());
        EXPECT_EQ(text->GetSelectionRange(), Range(5, 5));
    }
}

TEST_F(StyledTextKeys, KeysPostAndNotify)
{
    // Declared before the text that is given its address, so it is destroyed after that text.
    EventRecorder events;
    auto text = MakeText("abc", &events);
    text->SetSelection(QSRangeSpec(1), false);
    // Made after SetSelection, so that call's own notice is not counted with those of the keys.
    NoticeRecorder notices;
    QSKeyEvent typed = Typed('x');
    text->HandleKeyEvent(typed);
    EXPECT_EQ(notices.Count(kTextChangedNotification), 1);
    notices.Clear();
    QSKeyEvent left = Key(kKeyLeftArrow);
    text->HandleKeyEvent(left);
    EXPECT_EQ(notices.Count(kSelectionChangedNotification), 1);
    EXPECT_EQ(notices.SenderOf(kSelectionChangedNotification), nullptr) << "an arrow's notice has no sender";
}

class StyledTextMouse : public StyledTextKeys {
protected:
    // The window point of the middle of the character at the offset.
    static QSPoint PointAt(QSStyledText& text, std::int32_t offset)
    {
        const QSRect r = text.GetCharRect(QSPositionSpec(offset), true, false);
        // One unit in from the left edge, not the centre: the point is then nearer to this offset
        // than to the next, and a click there puts the caret before the character.
        return QSPoint(r.left + 1, r.top + r.height / 2);
    }
    static QSMouseEvent Mouse(const QSPoint& point, std::int32_t clicks = 1, bool control = false, bool shift = false)
    {
        return QSMouseEvent(control, false, shift, 0, clicks, point, 0);
    }
};

TEST_F(StyledTextMouse, PressDragAndReleaseSelect)
{
    auto text = MakeText("alpha beta gamma");
    // Building the listener is enough to install it on the text, as the next check shows.
    QSStyledMouseListener mouse(*text);
    EXPECT_EQ(text->GetMouseListener(), &mouse);
    struct Row {
        const char* name;
        std::int32_t from;
        std::int32_t to;
        std::int32_t clicks;
        QSGenericRange<int> selected;
    };
    const Row rows[] = {
        {"a click places the caret", 3, 3, 1, Range(3, 3)},
        {"a drag selects", 1, 8, 1, Range(1, 8)},
        {"a double click selects the word", 7, 7, 2, Range(6, 10)},
    };
    // The rows share one text, so each press must also replace the selection left by the row
    // before.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QSMouseEvent down = Mouse(PointAt(*text, r.from), r.clicks);
        mouse.HandleMouseDown(down);
        QSMouseEvent drag = Mouse(PointAt(*text, r.to), r.clicks);
        // The click rows drag to the very point they pressed, which must neither stretch the caret
        // nor shrink the double-clicked word.
        mouse.HandleMouseDrag(drag);
        mouse.HandleMouseUp(drag);
        EXPECT_EQ(text->GetSelectionRange(), r.selected);
    }
}

TEST_F(StyledTextMouse, AControlClickSelectsTheSentence)
{
    auto text = MakeText("One here. Two there. Three");
    QSStyledMouseListener mouse(*text);
    QSMouseEvent down = Mouse(PointAt(*text, 13), 1, true);
    mouse.HandleMouseDown(down);
    mouse.HandleMouseUp(down);
    // The press at 13 falls on the blank after "Two". The sentence runs from 10 through its full
    // stop at 19 and takes the blank at 20 with it, so the range ends at 21.
    EXPECT_EQ(text->GetSelectionRange(), Range(10, 21));
}

// A click past a wrapped line's end leaves the caret at that line's end, though its offset starts
// the next line: Home and End act on the line the caret is seen on.
TEST_F(StyledTextMouse, HomeAndEndAfterAClickPastAWrappedLineActOnThatLine)
{
    struct Row {
        const char* name;
        std::int32_t code;
        bool shift;
        bool toWrap;  // else to the line's start
    };
    const Row rows[] = {
        {"home goes to the line's start", kKeyHome, false, false},
        {"shift+home selects the line up to the caret", kKeyHome, true, false},
        {"end stays on the line, before its wrapping blank", kKeyEnd, false, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto text = MakeText("alpha beta gamma delta epsilon zeta eta theta");
        text->SetPageRect(QSRect(0, 0, 120, 2000));
        QSStyledMouseListener mouse(*text);
        const QSRect first = text->GetCharRect(QSPositionSpec(0), true, false);
        // On a page 120 wide, 118 lies to the right of the first line's last word but still on the
        // page.
        QSMouseEvent click = Mouse(QSPoint(118, first.top + first.height / 2));
        mouse.HandleMouseDown(click);
        mouse.HandleMouseUp(click);
        const std::int32_t wrap = text->GetSelectionRange().start;
        // Both assertions establish the ambiguous case: one offset is the end of the first line
        // and also the start of the second. Without it the keys below would prove nothing about
        // which line they act on.
        ASSERT_EQ(text->GetLineBoundsAt(0).end, wrap) << "the caret stands at the wrap";
        ASSERT_EQ(text->GetCharRect(QSPositionSpec(wrap), true, false).top, first.top + first.height)
            << "the wrap's offset starts the second line";
        QSKeyEvent event = Key(r.code, false, r.shift);
        text->HandleKeyEvent(event);
        // If the first line held "alpha beta ", the wrap would be 11: End would go to 10, before
        // the blank, shift+Home would select 0 to 11, and Home would go to 0.
        const QSGenericRange<int> want = r.toWrap ? Range(wrap - 1, wrap - 1) : r.shift ? Range(0, wrap) : Range(0, 0);
        EXPECT_EQ(text->GetSelectionRange(), want);
    }
}

// An empty line between two paragraphs is a line of its own: Down from the first line, or a click
// on it, puts the caret there, drawn on it; Home and End keep it there and typing goes there.
TEST_F(StyledTextMouse, TheCaretReachesAnEmptyLineAndItsKeysActThere)
{
    struct Row {
        const char* name;
        bool byClick;  // else by Down from the first line
        std::int32_t code;
    };
    const Row rows[] = {
        {"Down, then Home", false, kKeyHome},
        {"Down, then End", false, kKeyEnd},
        {"a click past the empty line's end, then Home", true, kKeyHome},
        {"a click on the empty line, then End", true, kKeyEnd},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto text = MakeText("Alpha\r\rBeta");
        // Offset 5 is the return that ends "Alpha" and 6 is the empty line's own return, its only
        // character; the assertion below makes sure that the two are drawn on different lines.
        const QSRect empty = text->GetCharRect(QSPositionSpec(6), true, false);
        ASSERT_GT(empty.top, text->GetCharRect(QSPositionSpec(5), true, false).top);
        if (r.byClick) {
            QSStyledMouseListener mouse(*text);
            // The key also picks the place of the click: Home rows click far to the right of the
            // empty line, End rows just inside its left edge.
            QSMouseEvent click = Mouse(QSPoint(r.code == kKeyHome ? 400 : empty.left + 2, empty.top + empty.height / 2));
            mouse.HandleMouseDown(click);
            mouse.HandleMouseUp(click);
        } else {
            text->SetSelection(QSRangeSpec(0, 0), false);
            QSKeyEvent down = Key(kKeyDownArrow);
            text->HandleKeyEvent(down);
        }
        EXPECT_EQ(text->GetSelectionRange(), Range(6, 6));
        QSKeyEvent key = Key(r.code);
        text->HandleKeyEvent(key);
        // On an empty line the start and the end are the same offset, so neither key may move to 5
        // or 7.
        EXPECT_EQ(text->GetSelectionRange(), Range(6, 6));
        QSKeyEvent typed = Typed('H');
        text->HandleKeyEvent(typed);
        // The H goes in at 6, between the two returns, and so fills the empty line without joining
        // it to a neighbour.
        EXPECT_EQ(All(*text), "Alpha\rH\rBeta");
    }
}

// A press that an embed (or anything tracking the press) takes over gets no drags.
TEST_F(StyledTextMouse, ADragAfterAHandledClickDoesNotMoveTheSelection)
{
    // Counts through a pointer because the listener takes ownership of the handler, and the test
    // still needs the number afterwards.
    struct Handler : QSTextClickHandler {
        int* calls;
        explicit Handler(int* c) : calls(c) {}
        void Handle(QSMouseEvent&) override { ++*calls; }
    };
    auto text = MakeText("alpha beta gamma");
    // The hook is a plain function without captures, so what it uses has to be static. Both
    // statics are set again below because they outlive a single run.
    static QSStyledMouseListener* tracked = nullptr;
    static int handled = 0;
    QSStyledMouseListener mouse(*text);
    tracked = &mouse;
    handled = 0;
    // The engine's tracking notice stands in for an embed's click.
    TeDocHooks hooks{};
    // Fetches the hooks already installed, so that writing the structure back replaces the
    // tracking notice and keeps the others.
    te_get_doc_hooks(text->GetDocument(), &hooks);
    hooks.trackNotice = [](TeDocument*, int verb, int, std::int32_t, const TeSelectionEnd*, const TeSelectionEnd*) {
        if (verb == 0)
            tracked->SetClickHandler(std::make_unique<Handler>(&handled));
    };
    // Has to be in place before the press, since it is the notice raised during the press that
    // installs the handler.
    te_set_doc_hooks(text->GetDocument(), &hooks, false);
    QSMouseEvent down = Mouse(PointAt(*text, 2));
    mouse.HandleMouseDown(down);
    const QSGenericRange<int> afterPress = text->GetSelectionRange();
    QSMouseEvent drag = Mouse(PointAt(*text, 12));
    mouse.HandleMouseDrag(drag);
    // One call in all for the press and the drag together; the drag must not count as a second
    // click.
    EXPECT_EQ(handled, 1);
    // Compared with the selection noted right after the press, so the test holds wherever the
    // press itself left the caret.
    EXPECT_EQ(text->GetSelectionRange(), afterPress);
}

} // namespace
