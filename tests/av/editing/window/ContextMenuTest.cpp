// Tests of the context menu of fields: which menu a right click shows, and the choices carried out here or left to the window.
#include "EditingTestSupport.h"
#include "QSAVContainable.h"
#include "QSAVContextMenuWindowInterface.h"
#include "QSAVContextualMenuHandler.h"
#include "QSAVUserDictionaryInterface.h"
#include "QSContextMenu.h"
#include "QSMouseListener.h"
#include "SilentContextMenu.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using editingtest::Log;

// Only the text and the command are set; the item's other members keep their defaults. The tests
// use it both for items offered in a menu and for the answer a menu gives back.
QSContextMenuItem Choice(const std::string& text, std::int32_t command)
{
    QSContextMenuItem item;
    item.text = text;
    item.commandID = command;
    return item;
}

// The platform's menus: logs what it shows and answers the choice the test set.
class MenuDouble : public testsupport::SilentContextMenu {
public:
    // Log and answer are held by reference to the factory's members, so an answer the test sets
    // later is the one returned, and what was shown can still be read once the menu is gone.
    MenuDouble(Log& log, QSContextMenuItem& answer) : mLog(log), mAnswer(answer) {}
    QSContextMenuItem ChooseFromTree(const std::vector<QSContextMenuItem>&, const QSPoint& point) override
    {
        mLog.push_back("menu of items at " + Point(point));
        return mAnswer;
    }
    // The menu number goes into the log, which tells this call from ChooseFromTree. The items
    // offered are not logged by either, so the tests check which menu was shown and where, not its
    // contents.
    QSContextMenuItem ChooseFromMenuResourceTree(std::int32_t menuID, const std::vector<QSContextMenuItem>&,
                                                 const QSPoint& point) override
    {
        mLog.push_back("menu " + std::to_string(menuID) + " at " + Point(point));
        return mAnswer;
    }

    static std::string Point(const QSPoint& p) { return std::to_string(p.x) + "," + std::to_string(p.y); }

private:
    Log& mLog;
    QSContextMenuItem& mAnswer;
};

class MenuFactoryDouble : public QSContextMenuFactory {
public:
    // The factory keeps no pointer to the menu it hands out; each menu writes to the one log here.
    QSContextMenuImp* NewContextMenu() override { return new MenuDouble(log, answer); }
    Log log;
    QSContextMenuItem answer;
};

// A text field's part of the layout: shows its own (spelling) menu through the platform.
class SpellingFieldDouble : public QSAVContainable, public QSMouseListener {
public:
    explicit SpellingFieldDouble(Log& log) : QSAVContainable(nullptr), mLog(log) {}
    void Draw(QSGraphics&, const QSRect&) override {}
    void Print(QSGraphics&) override {}
    void HandleContextMenu(QSMouseEvent& event, const QSPoint& screenPoint, QSContextMenuItem& choice) override
    {
        // Logs the event's own point, which the handler has turned into document coordinates: a
        // click at 3,4 in the window arrives as 103,1004. The menu below is placed by the screen
        // point instead.
        mLog.push_back("field menu at " + MenuDouble::Point(event.GetPoint()) + " clicks " +
                       std::to_string(event.GetClickCount()) + " extra " + std::to_string(event.GetExtraValue()));
        // Menu number 0 means a menu built from the items alone, so the platform double logs "menu
        // of items" rather than a numbered menu.
        choice = QSContextMenu().TrackMenu(0, {Choice("&Suggestion", kAVFirstSuggestionCommand)}, screenPoint);
    }

private:
    Log& mLog;
};

// A part of the layout that takes no mouse (a page's margin).
class PlainPart : public QSAVContainable {
public:
    PlainPart() : QSAVContainable(nullptr) {}
    void Draw(QSGraphics&, const QSRect&) override {}
    void Print(QSGraphics&) override {}
};

class WindowDouble : public QSAVContextMenuWindowInterface, public QSAVUserDictionaryInterface {
public:
    WindowDouble() : context("body", &log)
    {
        // Reformat choices are matched against the elements of this document, so it needs those
        // the rows name. "Narrator" matches none of them and nothing is reformatted.
        QSAVElementList elements;
        for (const char* id : {"V", "C", "D", "P"})
            elements.AddElement(QSAVElement(id, false));
        bare.document.AddElements(elements);
    }

    bool IsPointInSelection(const QSPoint&) override { return inSelection; }
    QSAVSelectionContext* GetFocusedSelectionContext() override { return &context; }
    QSAVContainable* GetContainableAt(const QSPoint&) override { return under; }
    // The two offsets differ, so a point left unconverted, or with x and y mixed up, shows in the
    // field's log line.
    QSPoint WindowToDocument(const QSPoint& p) override { return QSPoint(p.x + 100, p.y + 1000); }
    QSAVDocument* GetDocument() override { return &bare.document; }
    void ReformatSelection(const std::string& element, bool startsScene, bool flag) override
    {
        log.push_back("reformat " + element + (startsScene ? " scene" : "") + (flag ? " flag" : ""));
    }
    std::string GetFocusedFieldText() override { return "teh"; }
    void UnmarkFocusedSelection() override { log.push_back("unmark selection"); }
    void ReplaceWordAtCaret(const std::string& text) override { log.push_back("replace word by " + text); }

    bool IsSpellingAvailable() override { return spelling; }
    void AddWord(const std::string& word) override { log.push_back("learn " + word); }

    editingtest::BareDocument bare;
    // Declared before the context, whose constructor is given its address; members are built in
    // the order of declaration.
    Log log;
    editingtest::ContextDouble context;
    bool inSelection = false;
    QSAVContainable* under = nullptr;
    bool spelling = true;
};

// A fresh set for each row, so logs start empty. The window stands before the field because the
// field takes a reference to the window's log.
struct Fixture {
    // The factory member is already built when this body runs, and its construction alone must
    // have made it the instance the handler's menus come from.
    Fixture() { EXPECT_EQ(QSContextMenuFactory::GetInstance(), factory); }
    ~Fixture() { delete factory; }

    MenuFactoryDouble* factory = new MenuFactoryDouble;
    WindowDouble window;
    SpellingFieldDouble field{window.log};
    PlainPart margin;
};

TEST(ContextualMenuHandler, TheSelectionMenuOrTheMenuOfTheContainableUnderTheClick)
{
    struct Row {
        const char* name;
        bool inSelection;
        bool severalRanges;
        const char* under;  // "field", "margin" or none
        Log wantMenus;
        Log wantWindow;
    };
    // Menu 196 needs both a click in the selection and several ranges: the first row has both, and
    // the field under the click is not asked. With either one missing the field shows its own
    // menu.
    const Row rows[] = {
        {"inside a selection of two paragraphs", true, true, "field", {"menu 196 at 7,8"}, {}},
        {"inside a selection within one paragraph", true, false, "field", {"menu of items at 7,8"},
         {"field menu at 103,1004 clicks 1 extra 5"}},
        {"outside the selection", false, true, "field", {"menu of items at 7,8"},
         {"field menu at 103,1004 clicks 1 extra 5"}},
        {"on a part that takes no mouse", false, false, "margin", {}, {}},
        {"in empty space", false, false, nullptr, {}, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Fixture f;
        f.window.inSelection = r.inSelection;
        f.window.context.severalRanges = r.severalRanges;
        // Null is tested first because a std::string can't be made from it. The cast gives both
        // branches one pointer type, as the two doubles share only a base.
        f.window.under = !r.under ? nullptr : std::string(r.under) == "field" ? static_cast<QSAVContainable*>(&f.field)
                                                                               : &f.margin;
        QSAVContextualMenuHandler handler(f.window, &f.window);
        // Starts with an old command to show that BuildMenuAt clears it even where no menu
        // appears, as in empty space.
        QSContextMenuItem choice = Choice("stale", 57635);
        EXPECT_FALSE(handler.BuildMenuAt(QSPoint(3, 4), QSPoint(7, 8), choice)) << "nothing was chosen";
        EXPECT_EQ(choice.commandID, 0);
        EXPECT_EQ(f.factory->log, r.wantMenus);
        EXPECT_EQ(f.window.log, r.wantWindow);
    }
}

TEST(ContextualMenuHandler, ChoicesCarriedOutHereOrLeftToTheWindow)
{
    struct Row {
        const char* name;
        QSContextMenuItem chosen;
        bool spelling;
        bool wantHandled;
        Log wantWindow;
    };
    // The command decides whether a choice is a reformat, and the text then names the element:
    // "&Dialogue" with 34873 gives D, but with 159 it is left to the window.
    const Row rows[] = {
        {"Reformat, Dialogue", Choice("&Dialogue", 34873), true, true, {"reformat D"}},
        {"Reformat, Video Description", Choice("&Video Description", 34871), true, true, {"reformat V"}},
        {"Reformat by text, not by number", Choice("&Character", 34874), true, true, {"reformat C"}},
        {"Reformat to a name no element has", Choice("Narrator", 34872), true, true, {}},
        {"Learn", Choice("Learn", kAVLearnCommand), true, true, {"learn teh", "unmark selection"}},
        {"Learn without spelling", Choice("Learn", kAVLearnCommand), false, true, {}},
        {"the first suggestion", Choice("the", kAVFirstSuggestionCommand), true, true, {"replace word by the"}},
        {"the ninth suggestion", Choice("tech", kAVLastSuggestionCommand), true, true, {"replace word by tech"}},
        {"Cut goes to the window", Choice("Cu&t", 57635), true, false, {}},
        {"Insert Dialogue goes to the window", Choice("&Dialogue", 159), true, false, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Fixture f;
        // A selection of several ranges brings up the handler's own menu, so no field is needed
        // under the click.
        f.window.inSelection = true;
        f.window.context.severalRanges = true;
        f.window.spelling = r.spelling;
        f.factory->answer = r.chosen;
        QSAVContextualMenuHandler handler(f.window, &f.window);
        QSContextMenuItem choice;
        EXPECT_EQ(handler.BuildMenuAt(QSPoint(3, 4), QSPoint(7, 8), choice), r.wantHandled);
        EXPECT_EQ(choice.commandID, r.chosen.commandID) << "the window posts the command it was given";
        EXPECT_EQ(f.window.log, r.wantWindow);
    }
}

TEST(ContextualMenuHandler, ASuggestionFromTheFieldsOwnMenuReplacesTheWord)
{
    Fixture f;
    f.window.under = &f.field;
    f.factory->answer = Choice("&Suggestion", kAVFirstSuggestionCommand);
    // No dictionary is passed: replacing a word works without one.
    QSAVContextualMenuHandler handler(f.window, nullptr);
    QSContextMenuItem choice;
    EXPECT_TRUE(handler.BuildMenuAt(QSPoint(3, 4), QSPoint(7, 8), choice));
    // The field logs its menu first, so the replacement is the last entry.
    EXPECT_EQ(f.window.log.back(), "replace word by Suggestion") << "the mnemonic mark is not part of the word";

    f.factory->answer = Choice("Learn", kAVLearnCommand);
    // Cleared so that the comparison below sees the second click alone: the field's menu, with no
    // word learned and no selection unmarked.
    f.window.log.clear();
    EXPECT_TRUE(handler.BuildMenuAt(QSPoint(3, 4), QSPoint(7, 8), choice)) << "handled, without a dictionary";
    EXPECT_EQ(f.window.log, (Log{"field menu at 103,1004 clicks 1 extra 5"}));
}

} // namespace
