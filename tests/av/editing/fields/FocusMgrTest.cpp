// Tests of the focus manager and selectables: focus moving within and between selection contexts, the two messages it handles, and dropping the focus.
#include "QSAVSetSelectionThenFocusMessage.h"
#include "QSAVTextFieldMouseEvent.h"
#include "ScriptFixture.h"

#include <gtest/gtest.h>

#include <memory>

using namespace editingtest;

namespace {

// Body fields b1 and b2, a page-header field h1, a focus manager subscribed
// on the window's own centre as the window subscribes it.
struct Window : Script {
    // The log lives in the Script base, which is constructed before these members, so its address
    // is already valid here.
    ContextDouble body{"body", &log};
    ContextDouble header{"header", &log};
    QSNotificationCenter center;
    // Declared last, so it is destroyed first. Its end deletes a remaining focus object, which
    // still writes to the log, and both the log and the fields outlive it.
    QSAVFocusMgr focusMgr;

    // The two body fields share one context and the header field has another, which lets the tests
    // tell a move inside a context from a move between two.
    Window()
    {
        Para("b1", "D", "first line").context = &body;
        Para("b2", "D", "second line").context = &body;
        Para("h1", "QSHDR", "page header").context = &header;
        center.AddObserver(&focusMgr, kAVSetSelectionThenFocusName, nullptr);
        center.AddObserver(&focusMgr, kAVTextFieldMouseEventName, nullptr);
    }
    // Runs before the members are destroyed, while both the centre and the manager exist, so the
    // centre is never left with a pointer to a dead observer.
    ~Window() { center.RemoveObserver(&focusMgr, ""); }

    void Focus(const char* name)
    {
        (*this)[name]->TakeFocus(focusMgr, true);
        // The entries of this preparing step are dropped, so a test sees only what its own action
        // causes.
        log.clear();
    }
    void SetSelectionThenFocus(const char* name, const QSGenericRange<int>& range)
    {
        // The notification points at a message on the stack. This works because the centre
        // delivers before Post returns.
        QSAVSetSelectionThenFocusMessage message((*this)[name], range);
        QSNotification notification{&message, nullptr};
        center.Post(notification);
    }
    void MouseDown(const char* name, std::int32_t clicks)
    {
        QSAVTextFieldMouseEvent message((*this)[name], QSMouseEvent(false, false, true, 0, clicks, QSPoint(3, 4), 0));
        QSNotification notification{&message, nullptr};
        center.Post(notification);
    }
    std::string Focused() const
    {
        const QSAVFocusable* focus = focusMgr.GetFocusObject();
        return focus ? NameOf(focus->GetField()) : "none";
    }
};

TEST(FocusMgr, FocusMovesBetweenFieldsAndContexts)
{
    struct Row {
        const char* name;
        const char* from;
        const char* to;
        bool scroll;
        Log want;
    };
    // The new focus object is made before the old one is lost, so a field that makes none can
    // leave the old focus in place. After that the old context is cleared, the old focus is lost
    // and deleted, the new one gains, and its context is applied last. Clearing and applying drop
    // out when both fields share a context.
    const Row rows[] = {
        {"first focus shows the context's selection", nullptr, "b1", true,
         {"make focus b1", "gain b1 scrolling", "apply body"}},
        {"the field that has the focus keeps its focus object", "b1", "b1", true, {}},
        {"within one context the highlights stay", "b1", "b2", false,
         {"make focus b2", "lose b1", "delete focus b1", "gain b2"}},
        {"into another context the old highlight goes and the new one shows", "b1", "h1", true,
         {"make focus h1", "clear body", "lose b1", "delete focus b1", "gain h1 scrolling", "apply header"}},
        {"back into the body", "h1", "b2", true,
         {"make focus b2", "clear header", "lose h1", "delete focus h1", "gain b2 scrolling", "apply body"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Window w;
        if (r.from)
            w.Focus(r.from);
        w[r.to]->TakeFocus(w.focusMgr, r.scroll);
        EXPECT_EQ(w.log, r.want);
        EXPECT_EQ(w.Focused(), r.to);
    }
}

TEST(FocusMgr, SetSelectionThenFocus)
{
    const QSGenericRange<int> unset;
    struct Row {
        const char* name;
        const char* focused;
        const char* field;
        QSGenericRange<int> range;
        Log want;
    };
    // Taking the focus for a field that has it would change nothing, so within one context the old
    // focus is dropped first and a new object is made after the selection is set. That is also why
    // "apply body" appears here for b1 to b2, unlike in a direct move: by then no focus is left.
    // For a field of another context the old focus has to stay until the move, which clears the
    // old context's highlight.
    const Row rows[] = {
        {"the focused field: its focus object is made again after the range is set", "b1", "b1",
         QSGenericRange<int>(2, 4),
         {"lose b1", "delete focus b1", "select b1 (2,4) in body", "make focus b1", "gain b1 scrolling",
          "apply body"}},
        {"the unset range gives the focus without touching the selection", "b1", "b2", unset,
         {"lose b1", "delete focus b1", "make focus b2", "gain b2 scrolling", "apply body"}},
        {"a field of another context: the old focus goes through the move", "b1", "h1", QSGenericRange<int>(0, 1),
         {"select h1 (0,1) in header", "make focus h1", "clear body", "lose b1", "delete focus b1",
          "gain h1 scrolling", "apply header"}},
        {"without any focus", nullptr, "b2", QSGenericRange<int>(1, 1),
         {"select b2 (1,1) in body", "make focus b2", "gain b2 scrolling", "apply body"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Window w;
        if (r.focused)
            w.Focus(r.focused);
        w.SetSelectionThenFocus(r.field, r.range);
        EXPECT_EQ(w.log, r.want);
        EXPECT_EQ(w.Focused(), r.field);
    }
}

TEST(FocusMgr, TextFieldMouseEventFocusesWithoutScrollingThenPassesThePress)
{
    Window w;
    w.MouseDown("b2", 2);
    // The plain "gain b2", without "scrolling", shows that the text stays put under the mouse. The
    // press comes last, when the focus object that receives it exists.
    EXPECT_EQ(w.log, (Log{"make focus b2", "gain b2", "apply body", "mouse down b2 clicks 2"}));
    w.log.clear();
    // The field already has the focus, so its object is kept and only the press arrives.
    w.MouseDown("b2", 1);
    EXPECT_EQ(w.log, (Log{"mouse down b2 clicks 1"}));
}

TEST(FocusMgr, AFieldThatMakesNoFocusLeavesTheFocusAlone)
{
    Window w;
    w.Focus("b1");
    // From here on b2 refuses to make a focus object. Neither the direct request nor the press may
    // then cost b1 its focus, and the press that names b2 is handled by b1.
    w["b2"]->makesFocus = false;
    w["b2"]->TakeFocus(w.focusMgr, true);
    w.MouseDown("b2", 1);
    EXPECT_EQ(w.log, (Log{"mouse down b1 clicks 1"})) << "the press goes to the focus that stayed";
    EXPECT_EQ(w.Focused(), "b1");
}

TEST(FocusMgr, DroppingTheFocus)
{
    struct Row {
        const char* name;
        void (*drop)(QSAVFocusMgr&);
        Log want;
    };
    // Lambdas without captures convert to the plain function pointer in the row. Losing lets the
    // focus object finish its work with the field, while discarding only deletes it.
    const Row rows[] = {
        {"clearing loses the focus first", [](QSAVFocusMgr& m) { m.ClearFocus(); }, {"lose b1", "delete focus b1"}},
        {"discarding deletes without losing", [](QSAVFocusMgr& m) { m.DiscardFocus(); }, {"delete focus b1"}},
        {"setting none clears", [](QSAVFocusMgr& m) { m.SetFocusObject(nullptr, true); },
         {"lose b1", "delete focus b1"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Window w;
        w.Focus("b1");
        r.drop(w.focusMgr);
        EXPECT_EQ(w.log, r.want);
        EXPECT_EQ(w.Focused(), "none");
        w.log.clear();
        r.drop(w.focusMgr);
        EXPECT_TRUE(w.log.empty()) << "nothing to drop a second time";
    }
}

TEST(FocusMgr, IdleTurnsGoToTheFocusAndTheEndDiscardsIt)
{
    Window w;
    // A second manager, held by pointer so that the test can choose the moment of its end. The
    // window's own manager never gets a focus here and adds nothing to the log.
    auto focusMgr = std::make_unique<QSAVFocusMgr>();
    focusMgr->OnIdle();
    EXPECT_TRUE(w.log.empty());
    w["b1"]->TakeFocus(*focusMgr, false);
    w.log.clear();
    QSIdleHandler::RunAll();
    EXPECT_EQ(w.log, (Log{"idle b1"}));
    EXPECT_FALSE(focusMgr->WantsMoreIdleTime());
    w.log.clear();
    focusMgr.reset();
    EXPECT_EQ(w.log, (Log{"delete focus b1"})) << "the manager's end deletes the focus without losing it";
    // A manager still on the idle list would be called after its destruction, so its destructor
    // has to take it off.
    QSIdleHandler::RunAll();
    EXPECT_EQ(w.log.size(), 1u) << "and leaves the idle list";
}

TEST(FocusMgr, OtherNotificationsAreIgnored)
{
    Window w;
    w.Focus("b1");
    // The manager must really receive the foreign name; without this subscription the test would
    // pass even if the manager reacted to it.
    w.center.AddObserver(&w.focusMgr, "Something Else", nullptr);
    w.center.PostByName("Something Else", nullptr);
    EXPECT_TRUE(w.log.empty());
    EXPECT_EQ(w.Focused(), "b1");
}

TEST(Selectable, IdentifiersFollowTheOrderOfMaking)
{
    Script s;
    // Only distances from the first identifier are compared, because the counter runs on across
    // all selectables made in the process.
    const std::int32_t first = s.Para("a", "D", "").GetSelectableID();
    EXPECT_EQ(s.Para("b", "D", "").GetSelectableID(), first + 1);
    EXPECT_EQ(s.Para("c", "D", "").GetSelectableID(), first + 2);
    s.Delete("c");
    EXPECT_EQ(s.Para("d", "D", "").GetSelectableID(), first + 3) << "never reused";
}

TEST(Field, IsInASeveralFieldSelectionOnlyWhenItsContextSaysSo)
{
    Window w;
    QSAVField* b1 = w["b1"];
    EXPECT_FALSE(b1->IsInSeveralFieldSelection());
    // Two selected fields are not enough as long as the context reports a single range. The header
    // field stays out at the end because its own context reports nothing.
    w.body.selected = {b1, w["b2"]};
    EXPECT_FALSE(b1->IsInSeveralFieldSelection()) << "one range only";
    w.body.severalRanges = true;
    EXPECT_TRUE(b1->IsInSeveralFieldSelection());
    EXPECT_FALSE(w["h1"]->IsInSeveralFieldSelection());
}

} // namespace
