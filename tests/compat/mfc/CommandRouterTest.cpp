// Command routing: the first target that knows a command runs or updates it, and the update reaches QActions and menus.
#include "CmdUI.h"
#include "CommandFailure.h"
#include "CommandTarget.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The first target in the fixture's chain. Its three mappings cover the three cases: a handler
// with an update handler, a handler alone, and an update handler alone.
class View : public mfc::CommandTarget {
public:
    // The ids run here, in order, so a test can tell which target took a command.
    std::vector<int> ran;
    View()
    {
        MapCommand(1, [this] { ran.push_back(1); }, [](mfc::CmdUI& ui) {
            ui.Enable(false);
            ui.SetText("&Undo Typing");
        });
        MapCommand(5, [this] { ran.push_back(5); });
        // Nothing runs command 7 in either target, so setting the check must not enable the
        // action.
        MapUpdate(7, [](mfc::CmdUI& ui) { ui.SetCheck(1); });
    }
};

// Maps command 1 as View does. Being later in the chain it must not get that command, and an id 1
// in its list would show that routing went too far.
class Frame : public mfc::CommandTarget {
public:
    std::vector<int> ran;
    Frame()
    {
        MapCommand(1, [this] { ran.push_back(1); });
        // One pair of handlers serves the hundred ids from 40000 to 40099. The run handler is
        // given the id, and the update handler asks for it, so the radio mark is set for 40002 and
        // cleared for the others.
        MapCommandRange(40000, 40099, [this](int id) { ran.push_back(id); },
                        [](mfc::CmdUI& ui) { ui.SetRadio(ui.GetID() == 40002); });
    }
};

// The router's function captures this, so a Fixture must stay where it was built while its router
// is in use.
struct Fixture {
    View view;
    Frame frame;
    // The null entry stands for a link that is absent, such as no open window; routing has to step
    // over it and still reach frame.
    mfc::CommandRouter router{[this] { return std::vector<mfc::CommandTarget*>{&view, nullptr, &frame}; }};
};

// The parent owns the action and deletes it, so callers keep a plain pointer for as long as the
// parent lives.
QAction* MakeAction(QObject* parent, int id)
{
    auto* action = new QAction("item", parent);
    mfc::SetCommandId(*action, id);
    return action;
}

TEST(CommandRouter, UpdateReachesTheActionFromTheFirstTargetThatKnowsTheCommand)
{
    struct Row {
        const char* name;
        int id;
        bool enabledBefore;
        bool enabled;
        bool checked;
        const char* text;
    };
    // In each row but 40002 the action starts in the opposite of the expected enabled state, so an
    // update that did nothing would fail. In the 40002 row it is the check mark that has to
    // change.
    const Row rows[] = {
        {"update handler disables and labels", 1, true, false, false, "&Undo Typing"},
        {"handler without update handler enables", 5, false, true, false, "item"},
        {"update handler of a command nobody runs", 7, true, false, true, "item"},
        {"range update marks the radio item", 40002, true, true, true, "item"},
        // As on Windows, an update handler that says nothing of enabling
        // enables a command that has a handler: one greyed while nobody
        // handled it (no script window) comes back.
        {"range update of a greyed command enables it", 40003, false, true, false, "item"},
        {"command nobody handles is disabled", 9, true, false, false, "item"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Fixture f;
        QObject owner;
        QAction* action = MakeAction(&owner, r.id);
        action->setEnabled(r.enabledBefore);
        f.router.UpdateAction(*action);
        EXPECT_EQ(action->isEnabled(), r.enabled);
        EXPECT_EQ(action->isChecked(), r.checked);
        EXPECT_EQ(action->text().toStdString(), r.text);
    }
}

TEST(CommandRouter, CommandRunsInTheFirstTargetOnly)
{
    Fixture f;
    EXPECT_TRUE(f.router.Execute(1));
    // Command 40010 lies inside the range mapped by Frame and is unknown to View, so it passes the
    // first target by.
    EXPECT_TRUE(f.router.Execute(40010));
    EXPECT_FALSE(f.router.Execute(9));
    EXPECT_EQ(f.view.ran, std::vector<int>({1}));
    EXPECT_EQ(f.frame.ran, std::vector<int>({40010}));
}

TEST(CommandRouter, MenuIsUpdatedBeforeItShowsAndItsActionsRunThroughTheRouter)
{
    Fixture f;
    QMenu menu;
    QMenu* sub = menu.addMenu("Toolbars");
    QAction* undo = MakeAction(&menu, 1);
    // This action sits in the submenu, although updating is asked for on the outer menu alone.
    QAction* toolbar = MakeAction(sub, 40002);
    // The separator is an action without a command id, so the update must pass it over and leave
    // it a separator.
    QAction* separator = menu.addSeparator();
    menu.addAction(undo);
    sub->addAction(toolbar);
    f.router.UpdateBeforeShowing(menu);
    // Connect ties triggering to the router. The undo action is not connected, since the test just
    // reads its text.
    f.router.Connect(*toolbar);

    // Emitting the signal by hand runs the update without opening a menu. The submenu's action has
    // to be up to date after this one signal from the outer menu.
    emit menu.aboutToShow();
    EXPECT_EQ(undo->text().toStdString(), "&Undo Typing");
    EXPECT_TRUE(toolbar->isEnabled());
    EXPECT_TRUE(toolbar->isChecked());
    EXPECT_TRUE(separator->isSeparator());

    toolbar->trigger();
    EXPECT_EQ(f.frame.ran, std::vector<int>({40002}));
}

// Reports collected instead of shown, for the length of a test.
struct RecordedFailures {
    // The reporter is shared by the whole process and holds this, so the object must not move, and
    // its destructor has to put an empty reporter back before messages is gone.
    RecordedFailures()
    {
        mfc::SetCommandFailureReporter([this](const std::string& message) { messages.push_back(message); });
    }
    ~RecordedFailures() { mfc::SetCommandFailureReporter({}); }
    std::vector<std::string> messages;
};

// Commands 1 to 3 throw a standard exception, a string and a number, the three kinds of failure to
// be turned into a message. Command 4 runs well but fails in its update handler for as long as
// updateFails is set.
class Failing : public mfc::CommandTarget {
public:
    bool updateFails = true;
    Failing()
    {
        MapCommand(1, [] { throw std::runtime_error("The clipboard holds too much data to paste."); });
        MapCommand(2, [] { throw std::string("More than one application object cannot be created."); });
        // A number carries no text, so the report falls back on the general sentence expected for
        // this id.
        MapCommand(3, [] { throw 42; });
        MapCommand(4, [] {}, [this](mfc::CmdUI& ui) {
            if (updateFails)
                throw std::runtime_error("The undo history no longer matches the script.");
            ui.Enable(true);
        });
    }
};

TEST(CommandRouter, AFailingCommandIsReportedAndGoesNoFurther)
{
    struct Row {
        int id;
        const char* message;
    };
    const Row rows[] = {
        {1, "The clipboard holds too much data to paste."},
        {2, "More than one application object cannot be created."},
        {3, "The command could not be completed."},
    };
    Failing target;
    mfc::CommandRouter router([&] { return std::vector<mfc::CommandTarget*>{&target}; });
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        // Built anew for each row, so the list starts empty and holds just this command's report.
        RecordedFailures failures;
        // A handler that throws has still taken the command. Execute returning false would say
        // that no target knew it.
        EXPECT_TRUE(router.Execute(r.id)) << "the command was taken";
        EXPECT_EQ(failures.messages, std::vector<std::string>{r.message});
    }
}

TEST(CommandRouter, AFailingUpdateDisablesTheCommandAndIsReportedOnce)
{
    Failing target;
    mfc::CommandRouter router([&] { return std::vector<mfc::CommandTarget*>{&target}; });
    RecordedFailures failures;
    QObject owner;
    QAction* action = MakeAction(&owner, 4);
    // Three updates in a row, as idle time brings them, must leave a single message behind.
    for (int pass = 0; pass < 3; ++pass)
        router.UpdateAction(*action);
    EXPECT_FALSE(action->isEnabled());
    EXPECT_EQ(failures.messages, std::vector<std::string>{"The undo history no longer matches the script."})
        << "not at every idle pass";

    // A good update enables the action again and forgets the reported failure. The next failure
    // then counts as new, which brings the total from one message to two.
    target.updateFails = false;
    router.UpdateAction(*action);
    EXPECT_TRUE(action->isEnabled());
    target.updateFails = true;
    router.UpdateAction(*action);
    EXPECT_EQ(failures.messages.size(), 2u) << "a new failure after a good update is reported again";
}

TEST(CommandRouter, ActionWithoutCommandIdIsLeftAlone)
{
    Fixture f;
    QAction plain("plain");
    plain.setEnabled(false);
    // Without an id there is nothing to look up, so the action keeps the disabled state it was
    // given.
    f.router.UpdateAction(plain);
    EXPECT_FALSE(plain.isEnabled());
    // Zero is the answer for an action without an id, so 0 cannot serve as the id of a real
    // command.
    EXPECT_EQ(mfc::GetCommandId(plain), 0);
}

} // namespace
