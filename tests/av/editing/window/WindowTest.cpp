// Tests of the editing window: idle pagination paced by its clock, key and mouse dispatch, deleting across fields and its stored view record.
#include "WindowFixture.h"
#include "QSAVIdlePaginationNextFieldMessage.h"
#include "QSAVPlatformWindow.h"
#include "QSAVTextField.h"
#include "QSAVWindow.h"
#include "PersistenceTestHelpers.h"
#include "QSAVDataItemHandle.h"
#include "QSKeyMap.h"
#include "QSMemObject.h"
#include "QSXMLIStream.h"
#include "QSXMLOStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using paginationtest::Para;
using windowtest::Key;
using windowtest::Letter;
using windowtest::WindowScript;

namespace {

// Drives an editing window over short scripts on a fake platform and a clock the tests move by
// hand, then checks paragraph texts, caret, redraws, scroll position and posted notifications. The
// table tests that edit, scroll or track the mouse build a fresh window for each row, while the
// idle and redraw tables keep one window, so there the order of the steps matters. Idle work needs
// a message that sets the pagination cursor, then a clock advance, then the idle call. Helper
// observers, focus objects and mouse listeners log what reaches them, and the log is compared as a
// whole, so order and repeats count. The last part checks the stored view record, first as
// captured from a window and then through XML.
std::vector<Para> LongScript(int paragraphs)
{
    std::vector<Para> script;
    // Even positions are V and odd ones D, so three paragraphs give V:p0, D:p1, V:p2. The number
    // in the text equals the index passed to Field.
    for (int k = 0; k < paragraphs; ++k)
        script.push_back({k % 2 ? "D" : "V", "p" + std::to_string(k)});
    return script;
}

// The loop runs its passes without pause while the window asks for idle time:
// a pass that waited for the clock left the layout to wait with it.
TEST(Window, EveryIdlePassPlacesFieldsWhileAnyRemain)
{
    WindowScript s(LongScript(12));
    QSAVIdlePaginationCursor& cursor = s.window->GetIdlePaginationCursor();
    QSMessageDispatcher* dispatcher = s.fixture.document.GetMessageDispatcher();
    ASSERT_NE(dispatcher, nullptr);
    // The message sets the cursor to the field it carries. Without it the idle pass would have no
    // place to start from.
    dispatcher->Dispatch(QSAVIdlePaginationNextFieldMessage(s.Field(0)));
    ASSERT_EQ(cursor.GetNextField(), s.Field(0));
    // The window asks for idle time while pages ahead are still to be laid out.
    EXPECT_TRUE(s.window->WantsMoreIdleTime());

    // The clock stands still during a pass, so a pass places all that is ahead.
    struct Step {
        const char* name;
        // Milliseconds added to the clock before the pass, counted from the previous step. The
        // passes therefore run at 60, 90, 90 and 110 after the start, and the last falls exactly
        // 50 after the first.
        std::int64_t advance;
    };
    const Step steps[] = {
        {"first pass", 60},
        {"a pass 30 ms later", 30},
        {"a pass at the same time", 0},
        {"a pass exactly 50 ms after the first", 20},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // The previous pass emptied the cursor, so it is set to the first field again. Otherwise
        // the null check below would hold even if the pass placed nothing.
        dispatcher->Dispatch(QSAVIdlePaginationNextFieldMessage(s.Field(0)));
        s.now += step.advance;
        s.window->OnIdle();
        EXPECT_EQ(cursor.GetNextField(), nullptr);
    }
    // The end of the chain empties the cursor and the window stops asking.
    EXPECT_FALSE(s.window->WantsMoreIdleTime());
}

// Here the clock moves while the pass runs, so the turn ends on time spent and not on the end of
// the chain. The cursor keeps the first field not yet placed, which is where the next turn
// resumes.
TEST(Window, AnIdleTurnStopsPlacingOnceItsTimeIsSpent)
{
    WindowScript s(LongScript(30));
    QSAVIdlePaginationCursor& cursor = s.window->GetIdlePaginationCursor();
    s.fixture.document.GetMessageDispatcher()->Dispatch(QSAVIdlePaginationNextFieldMessage(s.Field(0)));
    // Each batch of three fields takes a millisecond: three batches fill the turn's time.
    s.now += 60;
    // The clock now moves on by itself as the window reads it. At zero, as in the test above, one
    // turn would run to the end of the chain.
    s.advancePerRead = 1;
    s.window->OnIdle();
    // Three batches of three fields place 0 to 8, so field 9 is next.
    EXPECT_EQ(cursor.GetNextField(), s.Field(9));
    // The next turn goes on where this one stopped.
    s.now += 60;
    s.window->OnIdle();
    // The second turn places 9 to 17. Twelve of the thirty fields are left, so the window must
    // still ask for idle time.
    EXPECT_EQ(cursor.GetNextField(), s.Field(18));
    EXPECT_TRUE(s.window->WantsMoreIdleTime());
}

// Logs the names posted on the global centre while it lives.
class ProgressLog : public QSObserver {
public:
    ProgressLog()
    {
        for (const char* name : kNames)
            QSNotificationCenter::GetCenter().AddObserver(this, name, nullptr);
    }
    // Takes back each registration made in the constructor, under the same names. A log lives for
    // one table row, and the centre outlives it, so a name left registered would refer to a
    // destroyed observer.
    ~ProgressLog() override
    {
        for (const char* name : kNames)
            QSNotificationCenter::GetCenter().RemoveObserver(this, name);
    }
    // Names are kept in posting order with repeats, so comparing the whole list also checks the
    // nesting: the status bar progress opens first and closes last.
    void Notify(QSNotification& notification) override { names.push_back(notification.GetName()); }
    std::vector<std::string> names;

private:
    static constexpr const char* kNames[] = {"Start StatusBar Progress", "Start Progress", "Stop Progress",
                                             "Stop StatusBar Progress"};
};

// Scrolling beyond what idle time has laid out forces the remaining layout at once, which shows as
// progress notifications. Scrolling to a view that is already covered must post none of the four
// names.
TEST(Window, ScrollingPastIdlePaginationLaysOutTheRestWithProgress)
{
    struct Row {
        const char* name;
        QSPoint scrollTo;
        std::vector<std::string> want;
    };
    const Row rows[] = {
        {"past the cursor's field",
         QSPoint(0, 5000),
         {"Start StatusBar Progress", "Start Progress", "Stop Progress", "Stop StatusBar Progress"}},
        {"a view over the cursor's field", QSPoint(0, 0), {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        WindowScript s(LongScript(300));
        s.window->FrameChanged();
        // Starting at 10 makes the later scroll to 0 a real move, so the row that expects no
        // progress does not pass merely because the position stayed the same.
        s.window->ScrollTo(QSPoint(0, 10));
        s.fixture.document.GetMessageDispatcher()->Dispatch(QSAVIdlePaginationNextFieldMessage(s.Field(5)));
        // Created after the first scroll and the cursor message, so only the scroll under test is
        // logged. Being declared after the window, it is also destroyed before it and hears
        // nothing from the window's closing.
        ProgressLog log;
        s.window->ScrollTo(r.scrollTo);
        EXPECT_EQ(log.names, r.want);
    }
}

// A letter typed over several paragraphs takes their place: the first of them
// stays, emptied, with the letter in it. Backspace only removes them. A letter
// held with Control or Alt is a shortcut no command took: it changes nothing.
TEST(Window, KeysOverSeveralFields)
{
    const auto shortcut = [](bool control, bool alt, char c) {
        // The cast through unsigned char keeps the key code from going negative for characters
        // above 127 where char is signed.
        return QSKeyEvent(control, alt, false, 0, QSKey(c, static_cast<unsigned char>(c)));
    };
    struct Row {
        const char* name;
        std::vector<Para> script;
        std::vector<std::size_t> selected;
        QSKeyEvent key;
        std::vector<std::string> want;
        // Whether the selection is a bare caret after the key. A shortcut must leave the selection
        // as wide as it was, not just the text.
        bool collapses;
    };
    const std::vector<Para> three = {{"V", "one"}, {"D", "two"}, {"V", "three"}};
    const std::vector<std::string> unchanged = {"V:one", "D:two", "V:three"};
    // In the row that selects 1 and 2, the D paragraph is the first selected: it loses "two",
    // takes the x and keeps its type, while "three" goes with its paragraph, giving V:one, D:x. A
    // blank counts as a letter here. After Backspace an empty V paragraph still stands before
    // D:four.
    const Row rows[] = {
        {"a letter over the first two paragraphs", three, {0, 1}, Letter('x'), {"V:x", "V:three"}, true},
        {"a letter over later paragraphs", three, {1, 2}, Letter('x'), {"V:one", "D:x"}, true},
        {"a blank over every paragraph", three, {0, 1, 2}, Letter(' '), {"V: "}, true},
        {"Backspace over the first paragraphs of the script",
         {{"V", "one"}, {"D", "two"}, {"V", "three"}, {"D", "four"}},
         {0, 1, 2},
         Key(kKeyDelete),
         {"V:", "D:four"},
         true},
        {"Control with a letter", three, {0, 1, 2}, shortcut(true, false, 'J'), unchanged, false},
        {"Control with a digit", three, {1, 2}, shortcut(true, false, '5'), unchanged, false},
        {"Alt with a letter", three, {0, 1}, shortcut(false, true, 'Q'), unchanged, false},
        {"Control and Alt with a letter", three, {0, 1}, shortcut(true, true, 'Z'), unchanged, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        WindowScript s(r.script);
        std::vector<QSAVField*> fields;
        for (std::size_t n : r.selected)
            fields.push_back(s.Field(n));
        s.SelectWhole(fields);
        // The focus sits in the first selected field, the one that survives typing.
        s.Focus(fields.front());
        // Handling a key can mark the event as handled, and the table row is const, so the window
        // gets a copy.
        QSKeyEvent key = r.key;
        s.window->HandleKeyDown(key);
        EXPECT_EQ(s.Texts(), r.want);
        // Paragraphs have just been removed, so this checks that the keyboard still has a focus to
        // go to and was not left without one.
        ASSERT_NE(s.window->GetFocusManager().GetFocusObject(), nullptr);
        EXPECT_EQ(s.window->IsSelectionCollapsed(), r.collapses);
    }
}

TEST(Window, EscapeLeavesACaretInTheFirstSelectedField)
{
    WindowScript s({{"V", "one"}, {"D", "two"}, {"V", "three"}});
    s.SelectWhole(std::vector<std::size_t>{1, 2});
    QSKeyEvent escape = Key(kKeyEsc);
    s.window->HandleKeyDown(escape);
    const QSAVSelectionList selection = s.window->GetBodyContext().GetSelection();
    ASSERT_EQ(selection.GetRangeCount(), 1);
    EXPECT_EQ(selection.GetFirstRange().selectableID, s.Field(1)->GetSelectableID());
    // Only an empty range inside the first selected field is required. Where in that field the
    // caret lands is left open.
    EXPECT_EQ(selection.GetFirstRange().range.start, selection.GetFirstRange().range.end);
    EXPECT_EQ(s.Texts(), (std::vector<std::string>{"V:one", "D:two", "V:three"}));
}

// A selection over several paragraphs that changes redraws each field whose part
// changes, one whose part grows or shrinks as one that comes or goes, and leaves
// alone a field whose part stays as it was.
TEST(Window, ASelectionThatChangesRedrawsTheFieldsWhosePartChanged)
{
    using Range = QSGenericRange<int>;
    using Parts = std::vector<std::pair<std::size_t, Range>>;
    // One change of selection. The steps share a window, so what counts as changed is measured
    // against the step before: field 2 goes from 0-5 to 0-2, then to 0-11. Reordering the rows
    // would make their expectations wrong.
    struct Step {
        const char* name;
        Parts parts;
        std::vector<std::size_t> redrawn;
        // A field may be in neither list, and then its redraw is not checked. When field 3 joins
        // the selection, field 2 is such a case.
        std::vector<std::size_t> untouched;
    };
    const Step steps[] = {
        {"two fields selected", {{0, {0, 3}}, {2, {0, 5}}}, {0, 2}, {1, 3}},
        {"the second part shrinks", {{0, {0, 3}}, {2, {0, 2}}}, {2}, {0, 1, 3}},
        {"the second part grows", {{0, {0, 3}}, {2, {0, 11}}}, {2}, {0, 1, 3}},
        {"a field comes", {{0, {0, 3}}, {2, {0, 11}}, {3, {0, 3}}}, {3}, {0, 1}},
        {"the first part changes, the field in the middle leaves", {{0, {1, 3}}, {3, {0, 3}}}, {0, 2}, {1, 3}},
    };
    WindowScript s({{"V", "one", true}, {"C", "ANN"}, {"D", "hello there"}, {"V", "two"}});
    const auto overlaps = [](const QSRect& a, const QSRect& b) {
        // The comparisons are strict, so rectangles that merely share an edge do not overlap. With
        // one spanning 0 to 12 and the next starting at 12, the test 12 < 12 fails. Otherwise
        // redrawing a field would count against the one directly below it.
        return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
               b.top < a.top + a.height;
    };
    const auto redrew = [&](std::size_t n) {
        // The bounds are read when the question is asked, after the selection was set, and are in
        // window coordinates like the invalidated rectangles they are compared with.
        const QSRect bounds = s.Field(n)->GetWindowBounds();
        return std::any_of(s.platform.invalidated.begin(), s.platform.invalidated.end(),
                           [&](const QSRect& r) { return overlaps(r, bounds); });
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        QSAVSelectionList list(s.Field(step.parts.front().first)->GetSelectableID(), step.parts.front().second);
        for (const auto& [n, range] : step.parts)
            list.AddRange({s.Field(n)->GetSelectableID(), range});
        // Forgets earlier redraws, so that only those caused by this selection are judged.
        s.platform.invalidated.clear();
        s.window->GetBodyContext().SetSelection(list);
        // Covers all four paragraphs, including the unselected ones: a field missing from the step
        // must have its range back at 0-0, which proves that a part that left was really cleared.
        for (std::size_t n = 0; n < 4; ++n) {
            const auto part = std::find_if(step.parts.begin(), step.parts.end(),
                                           [n](const auto& p) { return p.first == n; });
            // The selected range is asked of the text field type, while the script hands out the
            // base type.
            const auto* field = dynamic_cast<QSAVTextField*>(s.Field(n));
            ASSERT_NE(field, nullptr);
            EXPECT_EQ(field->GetSelectedRange(), part == step.parts.end() ? Range(0, 0) : part->second)
                << "field " << n;
        }
        for (std::size_t n : step.redrawn)
            EXPECT_TRUE(redrew(n)) << "field " << n << " is redrawn";
        for (std::size_t n : step.untouched)
            EXPECT_FALSE(redrew(n)) << "field " << n << " is left alone";
    }
}

// Putting an item into the script and giving it a field are separate steps. The new field must be
// linked into the chain at the item's place in the script, not simply at the end, and the chain's
// head must move when the item comes first.
TEST(Window, AnItemThatEntersTheScriptGetsItsFieldInChainOrder)
{
    struct Row {
        const char* name;
        bool first;
        std::vector<std::string> want;
    };
    const Row rows[] = {
        {"before every item with a field it heads the chain", true, {"D:new", "V:one", "D:two"}},
        {"after the last it ends the chain", false, {"V:one", "D:two", "D:new"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        WindowScript s({{"V", "one"}, {"D", "two"}});
        const QSAVDataItem item("D", "new");
        QSAVDataItemHandle anchor = r.first ? s.Field(0)->GetHandle() : s.Field(1)->GetHandle();
        // The insertion has to come first, since the handle it returns is what the window builds
        // the field from.
        const QSAVDataItemHandle added = r.first ? anchor.InsertBefore(item) : anchor.InsertAfter(item);
        s.window->CreateItemFields(added);
        EXPECT_EQ(s.Texts(), r.want);
        // The walk that brought it back ends by placing a selection; one that
        // names no field here leaves the caret in the new paragraph.
        s.window->RestoreSelection(QSAVSelectionList());
        EXPECT_EQ(s.FocusText(), "new 0-0");
    }
}

// A focus that records the keys it is handed.
class RecordingFocus : public bodytest::TypingFocus {
public:
    // Keeps a reference to the caller's list, not a copy, so the test can read the keys after the
    // focus object has been handed over. The list must still exist whenever a key arrives.
    RecordingFocus(QSAVFocusMgr* owner, QSAVField* field, std::vector<std::int32_t>& keys)
        : TypingFocus(owner, field), mKeys(keys)
    {
    }
    void HandleKeyEvent(QSAVEditTarget& target, QSKeyEvent& event) override
    {
        mKeys.push_back(event.GetKey().GetCode());
        // Names the field on the edit target as the one concerned, but changes no text, so the
        // test sees only where the keys went.
        target.SetField(GetField());
    }

private:
    std::vector<std::int32_t>& mKeys;
};

TEST(Window, KeysGoToTheFocusOnlyWhenNoHandlerTookThem)
{
    WindowScript s(std::vector<Para>{{"V", "one"}, {"D", "two"}});
    std::vector<std::int32_t> keys;
    QSAVFocusMgr& focus = s.window->GetFocusManager();
    s.window->GetBodyContext().SelectRangeInField(s.Field(0), QSRangeSpec(1, 1));
    // Ownership passes to the focus manager, which is why the test keeps the key list outside the
    // object.
    focus.SetFocusObject(std::make_unique<RecordingFocus>(&focus, s.Field(0), keys), false);

    QSKeyEvent letter = Letter('a');
    s.window->HandleKeyDown(letter);
    QSKeyEvent forwardDelete = Key(kKeyFwdDelete);
    s.window->HandleKeyDown(forwardDelete);
    // Forward delete arrives as well as the letter: with a bare caret at 1, no handler ahead of
    // the focus takes it.
    EXPECT_EQ(keys, (std::vector<std::int32_t>{letter.GetKey().GetCode(), kKeyFwdDelete}));

    // Without focus a key goes nowhere.
    focus.DiscardFocus();
    QSKeyEvent ignored = Letter('b');
    s.window->HandleKeyDown(ignored);
    // Unhandled is the result the caller must see, and the count of two below shows that the
    // discarded focus got nothing.
    EXPECT_FALSE(ignored.IsHandled());
    EXPECT_EQ(keys.size(), 2u);
}

// A node on top of the pages that takes the mouse and logs what it is asked.
class ListenerBox : public QSAVContainable, public QSMouseListener {
public:
    ListenerBox(QSAVContainer* parent, const QSRect& frame, std::vector<std::string>& log)
        : QSAVContainable(parent), mFrame(frame), mLog(log)
    {
    }
    ~ListenerBox() override { LeaveParent(); }
    void Draw(QSGraphics&, const QSRect&) override {}
    void Print(QSGraphics&) override {}
    QSRect GetFrame() const override { return mFrame; }
    void SetFrame(const QSRect& frame) override { mFrame = frame; }
    std::int32_t GetCursorKind(const QSMouseEvent&) override { return 3; }
    // The comma expression logs first and then returns the box itself. Returning a listener is
    // what makes the window track the mouse with it, and a null result would start no tracking.
    QSMouseListener* HandleMouseDown(QSMouseEvent& event) override { return Log("down", event), this; }
    void BeginTracking(QSMouseEvent& event) override { Log("begin", event); }
    void TrackMouse(QSMouseEvent& event) override { Log("track", event); }
    void EndTracking(QSMouseEvent& event) override { Log("end", event); }

private:
    // Writes the step and the point as received, such as "down 10,350", so the log shows both the
    // order of calls and the coordinate system used.
    void Log(const char* what, const QSMouseEvent& event)
    {
        mLog.push_back(std::string(what) + " " + std::to_string(event.GetPoint().x) + "," +
                       std::to_string(event.GetPoint().y));
    }
    QSRect mFrame;
    std::vector<std::string>& mLog;
};

// A plain press or move with no modifier flags set. Only the point and the click count can vary,
// and the count defaults to a single click.
QSMouseEvent Mouse(const QSPoint& point, std::int32_t clicks = 1)
{
    return QSMouseEvent(false, false, false, 0, clicks, point, 0);
}

TEST(Window, TheListenerThatTookTheMouseTracksItUntilRelease)
{
    WindowScript s(LongScript(80));
    QSAVDocumentContainer* container = s.window->GetDocumentContainer();
    // The tall frame gives the window room to scroll. The check on the position further down makes
    // sure that 200 was reached, since the expected points depend on it.
    container->SetFrame(QSRect(0, 0, 800, 4000));
    std::vector<std::string> log;
    auto* box = new ListenerBox(container, QSRect(0, 300, 400, 400), log);
    s.window->ScrollTo(QSPoint(0, 200));
    ASSERT_EQ(s.window->GetScrollPosition(), QSPoint(0, 200));

    // Window point 150 plus the scroll offset 200 is 350 in the content, inside the box, which
    // spans 300 to 700 there.
    QSMouseEvent down = Mouse(QSPoint(10, 150));
    EXPECT_EQ(s.window->HandleMouseDown(down), box);
    EXPECT_TRUE(s.window->IsTrackingMouse());
    QSMouseEvent move = Mouse(QSPoint(20, 160));
    s.window->HandleMouseMove(move);
    // A move to the point where the pointer already is must not be tracked again, so the log has
    // one track entry for the two moves.
    QSMouseEvent same = Mouse(QSPoint(20, 160));
    s.window->HandleMouseMove(same);
    QSMouseEvent up = Mouse(QSPoint(30, 170));
    s.window->HandleMouseUp(up);
    EXPECT_FALSE(s.window->IsTrackingMouse());
    // Points reach the listener in content coordinates: the scroll offset added.
    EXPECT_EQ(log, (std::vector<std::string>{"down 10,350", "begin 10,350", "track 20,360", "end 30,370"}));

    // A press where no listener lies (beside the pages) starts no tracking.
    log.clear();
    // The box is 400 wide and x is 795, so the press misses it.
    QSMouseEvent elsewhere = Mouse(QSPoint(795, 10));
    EXPECT_EQ(s.window->HandleMouseDown(elsewhere), nullptr);
    EXPECT_TRUE(log.empty());
}

// While the button is held, idle time scrolls the view by a fixed step if the pointer is outside
// the view shrunk by a small margin. The two bottom rows fix the limit: 597 scrolls by 12 and 596
// does not. A pointer off to the left causes no sideways move.
TEST(Window, AutoScrollsWhileTrackingAPointerOutsideTheInsetView)
{
    struct Row {
        const char* name;
        QSPoint pointer;
        QSPoint wantChange;
    };
    const Row rows[] = {
        {"2 pixels inside the bottom edge", QSPoint(100, 597), QSPoint(0, 12)},
        {"3 pixels inside the bottom edge", QSPoint(100, 596), QSPoint(0, 0)},
        {"left of the view", QSPoint(-5, 300), QSPoint(0, 0)},
        {"above the view", QSPoint(100, 1), QSPoint(0, -12)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        WindowScript s(LongScript(80));
        QSAVDocumentContainer* container = s.window->GetDocumentContainer();
        container->SetFrame(QSRect(0, 0, 800, 4000));
        std::vector<std::string> log;
        // Covers the whole container, so the press at 100,100 lands on a listener and tracking
        // begins. Without tracking no row would scroll.
        new ListenerBox(container, QSRect(0, 0, 800, 4000), log);
        // Starting at 100 leaves space in both directions. From 0 the upward step of -12 could not
        // show.
        s.window->ScrollTo(QSPoint(0, 100));
        QSMouseEvent down = Mouse(QSPoint(100, 100));
        s.window->HandleMouseDown(down);
        QSMouseEvent move = Mouse(r.pointer);
        s.window->HandleMouseMove(move);
        // Read after the move, so the difference holds only what the idle call scrolled.
        const QSPoint before = s.window->GetScrollPosition();
        // The clock must advance before the idle call, as the scrolling is paced by it.
        s.now += 100;
        s.window->OnIdle();
        const QSPoint after = s.window->GetScrollPosition();
        EXPECT_EQ(QSPoint(after.x - before.x, after.y - before.y), r.wantChange);
        // Released before the log goes: a window closed mid-gesture still ends it.
        QSMouseEvent up = Mouse(r.pointer);
        s.window->HandleMouseUp(up);
    }
}

TEST(Window, CapturesItsViewRecord)
{
    WindowScript s(std::vector<Para>{{"V", "one"}});
    // A maximised window is expected to be recorded as mode 2.
    s.platform.showState = QSAVPlatformWindow::kMaximised;
    s.platform.frameRect = QSRect(10, 20, 640, 480);
    struct Row {
        const char* name;
        std::int32_t zoom;
        std::int32_t wantScale;
    };
    const Row rows[] = {
        {"full size", 100, 100},
        {"three quarters stays 75", 75, 75},
        {"double", 200, 200},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The zoom changes on the same window from row to row, and each capture must show the
        // current value: 75 is stored as 75, not rounded to a whole step such as 100.
        s.window->SetZoom(r.zoom);
        const QSAVWindowData record = s.window->CaptureWindowData();
        EXPECT_EQ(record.GetScaleFactor(), r.wantScale);
        EXPECT_EQ(record.GetMode(), 2);
        EXPECT_EQ(record.GetLocation(), QSRect(10, 20, 640, 480));
        EXPECT_EQ(record.GetViewName(), s.window->GetCurrentFormatName());
        // The comparison above would also pass if both names were empty, so this rules that out.
        EXPECT_FALSE(record.GetViewName().empty());
        EXPECT_EQ(record.GetPlatformData(), "platform");
        EXPECT_EQ(record.GetCompatibility(), 0);
    }
}

// The record as its own writer stores it, with one element dropped.
std::string WithoutElement(const std::string& xml, const std::string& name)
{
    const std::size_t open = xml.find("<" + name + ">");
    const std::string close = "</" + name + ">";
    // If the opening tag was not found, this search starts past the end and finds nothing either,
    // so both failures can be checked together afterwards.
    const std::size_t end = xml.find(close, open);
    // The text comes back whole if the element is missing. The row without a scale factor would
    // then read 75 and fail against 100, so a renamed element cannot slip by.
    if (open == std::string::npos || end == std::string::npos)
        return xml;
    // Joins what precedes the opening tag to what follows the closing one, so the value goes with
    // its tags.
    return xml.substr(0, open) + xml.substr(end + close.size());
}

// Every field is given a value of its own, so a field that is swapped or dropped on the way shows
// up. A record stored without a scale factor must still load, at full size and with its other
// values intact.
TEST(WindowData, RoundTripsThroughXmlAndReadsAMissingScaleAs100)
{
    modeltest::StartModel();
    QSAVWindowData written;
    written.SetMode(2);
    written.SetLocation(QSRect(5, 6, 700, 500));
    written.SetViewName("Two Column");
    written.SetScaleFactor(75);
    written.SetCompatibility(3);
    written.SetPlatformData("data");
    QSMemObject memory;
    {
        // The inner scope destroys the writer before the memory is read, so nothing it might still
        // hold back is missing from the text.
        QSXMLOStream out("AV", memory);
        out.WriteObject(written);
    }
    const std::string xml = testsupport::Contents(memory);

    struct Row {
        const char* name;
        std::string xml;
        std::int32_t wantScale;
    };
    const Row rows[] = {
        {"every value", xml, 75},
        {"no scale factor", WithoutElement(xml, "ScaleFactor"), 100},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QSMemObject in;
        in.Write(r.xml.data(), static_cast<std::int32_t>(r.xml.size()));
        // Writing leaves the position behind the last byte. Reading has to start at the beginning,
        // or the stream would find no data.
        in.SetPosition(0);
        QSAVWindowData read;
        QSXMLIStream stream(in);
        stream.ReadObject(read);
        EXPECT_EQ(read.GetMode(), 2);
        EXPECT_EQ(read.GetLocation(), QSRect(5, 6, 700, 500));
        EXPECT_EQ(read.GetViewName(), "Two Column");
        // The one value that differs between the rows: 75 when stored, 100 when the element is
        // absent. The other checks are the same for both, showing that the missing element does
        // not disturb its neighbours.
        EXPECT_EQ(read.GetScaleFactor(), r.wantScale);
        EXPECT_EQ(read.GetCompatibility(), 3);
        EXPECT_EQ(read.GetPlatformData(), "data");
    }
}

} // namespace
