// Tab and Enter: the element each key moves to or creates and its hint, then the keys through real script paragraphs, header cells and page headers.
#include "BodyFieldFixture.h"
#include "QSAVBodyTextFieldRules.h"
#include "QSAVComplexAVHeaderContainer.h"
#include "QSAVFieldRulesMgr.h"
#include "QSAVHeaderEntryField.h"
#include "QSAVTabEnterKeyHandler.h"
#include "QSAVUndoObject.h"
#include "QSAVUndoRecordMgr.h"
#include "QSKeyMap.h"

#include <gtest/gtest.h>

namespace {

using namespace bodytest;

using Range = QSGenericRange<int>;

// Picks which chooser a table row calls. These are not the key codes that the handler takes.
enum Key { kEnter, kTab };

// Video, Character, Parenthetical, Dialogue shown; one letter each, "-" hidden.
std::array<bool, 4> Shown(const char* mask)
{
    return {mask[0] != '-', mask[1] != '-', mask[2] != '-', mask[3] != '-'};
}

// Builds the elements a document defines. Leaving out the Parenthetical gives a document in which
// a neighbouring paragraph can name an element that the list does not hold.
QSAVElementList BodyElements(bool withParenthetical = true)
{
    QSAVElementList list;
    for (const char* id : {"V", "C", "P", "D"}) {
        if (withParenthetical || std::string(id) != "P")
            list.AddElement(QSAVElement(id, false));
    }
    return list;
}

// Checks the choice alone: the choosers get a plain description of the situation and need no
// window, field or focus.
TEST(TabEnterRules, ElementCreateOrMoveAndHint)
{
    struct Row {
        const char* name;
        Key key;
        std::int32_t fieldID;
        const char* shown;
        bool caretInside;
        const char* previous;
        const char* next;
        bool control;   // held when the key arrived
        bool shift;
        const char* want;  // "" for no element
        // True when the key has to make a new paragraph, false when it moves to one that is
        // already there.
        bool create;
        bool wantScene;
        const char* hint;
    };
    // Tab without a neighbour walks a cycle, Video to Character to Dialogue and back to Video,
    // skipping hidden elements; a Parenthetical goes on to Video. From Character with mask "-CP-",
    // Dialogue and Video are skipped and the walk comes back to Character. From Parenthetical with
    // "--P-" all three are hidden and no element is left. Control+Enter starts a scene only while
    // Video is shown; otherwise it acts as plain Enter.
    const Row rows[] = {
        {"Enter after Video keeps the scene flag off", kEnter, 0, "VCPD", false, "", "", false, false, "V", true, false,
         "Video Description"},
        {"Control+Enter after Video starts a scene", kEnter, 0, "VCPD", false, "", "", true, false, "V", true, true,
         "Video Description"},
        {"Enter at the end of Dialogue makes a Character", kEnter, 3, "VCPD", false, "", "", false, false, "C", true,
         false, "Character"},
        {"... or Dialogue with Character hidden", kEnter, 3, "V-PD", false, "", "", false, false, "D", true, false,
         "Dialogue"},
        {"Enter inside Dialogue makes Dialogue", kEnter, 3, "VCPD", true, "", "", false, false, "D", true, false,
         "Dialogue"},
        {"Control+Enter in Dialogue starts a scene", kEnter, 3, "VCPD", false, "", "", true, false, "V", true, true,
         "Video Description"},
        {"Control+Enter in Dialogue without Video is plain Enter", kEnter, 3, "-CPD", false, "", "", true, false, "C",
         true, false, "Character"},
        {"Enter in Character moves to a following Parenthetical", kEnter, 1, "VCPD", false, "", "P", false, false, "P",
         false, false, "Next Parenthetical"},
        {"Enter in Character moves to a following Dialogue", kEnter, 1, "VCPD", false, "", "D", false, false, "D",
         false, false, "Next Dialogue"},
        {"Enter in Character before Video makes Dialogue", kEnter, 1, "VCPD", false, "", "V", false, false, "D", true,
         false, "Dialogue"},
        {"... or Character with Dialogue hidden", kEnter, 1, "VCP-", false, "", "", false, false, "C", true, false,
         "Character"},
        {"Enter in Parenthetical makes Dialogue", kEnter, 2, "VCPD", false, "", "", false, false, "D", true, false,
         "Dialogue"},
        {"... Character without Dialogue", kEnter, 2, "VCP-", false, "", "", false, false, "C", true, false,
         "Character"},
        {"... Parenthetical without either", kEnter, 2, "V-P-", false, "", "", false, false, "P", true, false,
         "Parenthetical"},
        {"Enter in a header cell adds a row", kEnter, 7, "VCPD", false, "", "", false, false, "QSHL", true, false,
         "Detailed Header Label"},
        {"Enter in the page header is no element", kEnter, 4, "VCPD", false, "", "", false, false, "", false, false, ""},
        {"Tab moves to the next paragraph", kTab, 0, "VCPD", false, "", "C", false, false, "C", false, false,
         "Next Character"},
        {"Shift+Tab moves to the previous paragraph", kTab, 1, "VCPD", false, "V", "D", false, true, "V", false, false,
         "Previous Video Description"},
        {"Shift+Tab in the first paragraph is no element", kTab, 0, "VCPD", false, "", "C", false, true, "", false,
         false, ""},
        {"Tab after the last Video makes Character", kTab, 0, "VCPD", false, "C", "", false, false, "C", true, false,
         "Character"},
        {"... Dialogue with Character hidden", kTab, 0, "V-PD", false, "", "", false, false, "D", true, false,
         "Dialogue"},
        {"Tab after the last Character makes Dialogue", kTab, 1, "VCPD", false, "", "", false, false, "D", true, false,
         "Dialogue"},
        {"Tab after the last Dialogue makes Video", kTab, 3, "VCPD", false, "", "", false, false, "V", true, false,
         "Video Description"},
        {"... Character with Video hidden", kTab, 3, "-CPD", false, "", "", false, false, "C", true, false,
         "Character"},
        {"Tab after the last Parenthetical makes Video", kTab, 2, "VCPD", false, "", "", false, false, "V", true, false,
         "Video Description"},
        {"Tab after Character with Dialogue and Video hidden comes round to Character", kTab, 1, "-CP-", false, "", "",
         false, false, "C", true, false, "Character"},
        {"Tab with every cycle element hidden ends with no element", kTab, 2, "--P-", false, "", "", false, false, "",
         true, false, ""},
        {"Tab in the page footer is no element", kTab, 5, "VCPD", false, "", "", false, false, "", false, false, ""},
    };
    const QSAVElementList elements = BodyElements();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QSAVTabEnterSituation s;
        s.fieldID = r.fieldID;
        s.shown = Shown(r.shown);
        // Matters for Enter in Dialogue: inside the text the new paragraph is Dialogue again, at
        // the end it is a Character.
        s.caretInsideText = r.caretInside;
        s.previousElement = r.previous;
        s.nextElement = r.next;
        // Derives the neighbour's field ID from its element, so the two cannot disagree in a row.
        // "C" has no entry and gives -1, so the row where Tab moves to a following Character has
        // to work from the element ID alone.
        s.nextFieldID = std::string(r.next) == "P" ? 2 : std::string(r.next) == "D" ? 3 : std::string(r.next) == "V" ? 0 : -1;
        // Control reaches only the Enter chooser and Shift only the Tab chooser.
        const QSAVTabEnterChoice got = r.key == kEnter ? ChooseEnterElement(s, elements, r.control, false)
                                                       : ChooseTabElement(s, elements, r.shift);
        EXPECT_EQ(got.element.GetElementID(), r.want);
        // With no element chosen, the other two values have no meaning and are not compared.
        if (!got.IsNone()) {
            EXPECT_EQ(got.create, r.create);
            EXPECT_EQ(got.element.SeparatesScene(), r.wantScene);
        }
        // The prefix appears only for a move: a following Dialogue gives "Next Dialogue", while
        // making one gives just "Dialogue".
        EXPECT_EQ(DescribeTabEnterChoice(got, r.shift ? "Previous " : "Next "), r.hint);
    }
}

TEST(TabEnterRules, AnElementTheDocumentDoesNotDefineIsNoElement)
{
    QSAVTabEnterSituation s;
    s.fieldID = 1;
    s.shown = Shown("VCPD");
    s.nextElement = "P";
    s.nextFieldID = 2;
    // The next paragraph is a Parenthetical, which Enter would normally move to, but the element
    // list lacks it. The result is no element at all, not a fallback to making Dialogue.
    const QSAVTabEnterChoice enter = ChooseEnterElement(s, BodyElements(false), false, false);
    EXPECT_TRUE(enter.IsNone());
    EXPECT_EQ(DescribeTabEnterChoice(enter, "Next "), "");
    EXPECT_TRUE(ChooseTabElement(s, BodyElements(false), false).IsNone());
}

// V "shot" | C "ANN" (suffix ":") | D "hello" | V "next"
const std::vector<Para> kScript = {{"V", "shot", true}, {"C", "ANN"}, {"D", "hello"}, {"V", "next"}};

// Stands in for the keyboard: a test sets the two modifier flags, and the handler learns of them
// through a callback. The flags keep their value from one key to the next until the test changes
// them.
struct KeyScript : ContextScript {
    using ContextScript::ContextScript;

    QSAVTabEnterKeyHandler Handler()
    {
        // The handler asks for a modifier by number: 4 is answered from the control flag, 9 from
        // the shift flag and any other with false. The callback holds a pointer to this script, so
        // a handler must not outlive it.
        return QSAVTabEnterKeyHandler(window, [this](int selector) {
            return (selector == 4 && control) || (selector == 9 && shift);
        });
    }
    // Replaces any selection with the given range in one field before focusing it, so it cannot be
    // used to press a key over several selected fields. Shift goes to HandleKey directly as well
    // as through the callback.
    bool Press(QSAVField* field, Range caret, std::int32_t key)
    {
        context.SelectRangeInField(field, QSRangeSpec(caret.start, caret.end));
        Focus(field);
        return Handler().HandleKey(key, shift);
    }
    // As the window presses it: inside a typing undo group, with changes recorded.
    bool PressRecorded(QSAVField* field, Range caret, std::int32_t key)
    {
        // Made once and then kept, so a second key in the same script does not throw away the
        // records of the first.
        if (!fixture.document.GetUndoRecordMgr())
            fixture.document.SetUndoRecordMgr(std::make_unique<QSAVUndoRecordMgr>(fixture.document));
        fixture.document.BeginUndoGroup(kAVUndoTyping);
        const bool consumed = Press(field, caret, key);
        // The group is closed whether or not the key was consumed; an early return above would
        // leave it open for the next key.
        fixture.document.EndUndoGroup();
        return consumed;
    }
    // Sets the flag on the rules with this field ID and passes over rules of other types. The
    // paragraphs already in the script stay listed by Texts.
    void Hide(std::int32_t fieldID)
    {
        for (auto& rules : container->GetFieldRulesMgr()->GetRulesList()) {
            if (auto* body = dynamic_cast<QSAVBodyTextFieldRules*>(rules.get()); body && body->GetFieldID() == fieldID)
                body->SetHidden(true);
        }
    }

    bool control = false;
    bool shift = false;
};

// The fields have no focus object of their own here, so the caret is read from the selection.
TEST(TabEnterKeys, EnterAtTheEndOfDialogueCreatesTheNextElement)
{
    KeyScript s(kScript);
    s.context.SelectRangeInField(s.Field(2), QSRangeSpec(5, 5));
    s.Focus(s.Field(2));
    // The two hints show both outcomes from the same caret: Enter would make a Character, so its
    // name stands alone, while Tab would move to the Video that follows, so it has "Next" before
    // it.
    EXPECT_EQ(s.Handler().GetEnterHint(), "Character");
    EXPECT_EQ(s.Handler().GetTabHint(), "Next Video Description");
    s.shift = true;
    EXPECT_EQ(s.Handler().GetTabHint(), "Previous Character");
    // Without this reset the Enter below would arrive with Shift held.
    s.shift = false;

    ASSERT_TRUE(s.Press(s.Field(2), {5, 5}, kKeyEnter));
    EXPECT_EQ(s.Texts(), (std::vector<std::string>{"V:shot", "C:ANN", "D:hello", "C:", "V:next"}));
    // The index is looked up after the key. Field 3 is now the new empty Character, and "next" has
    // moved on to 4.
    EXPECT_EQ(s.context.GetFirstSelectedField(), s.Field(3));
    EXPECT_EQ(s.Field(3)->GetSelectedRange(), Range(0, 0));
}

TEST(TabEnterKeys, EnterInsideVideoSplitsOrInsertsAbove)
{
    struct Row {
        const char* name;
        Range caret;
        std::vector<std::string> texts;
        std::size_t caretField;
    };
    // A caret at 2 cuts "shot" into "sh" and "ot". A selection from 2 to 4 reaches the end of the
    // text, and there Enter neither cuts nor deletes: it puts an empty Video above, as it does at
    // the start. In all three rows the caret ends in the second paragraph, which in the last two
    // is the original text pushed down by one.
    const Row rows[] = {
        {"in the middle the second half gets the caret", {2, 2}, {"V:sh", "V:ot", "C:ANN", "D:hello", "V:next"}, 1},
        {"at the start an empty Video goes above", {0, 0}, {"V:", "V:shot", "C:ANN", "D:hello", "V:next"}, 1},
        {"a selection to the end keeps its text and goes above", {2, 4},
         {"V:", "V:shot", "C:ANN", "D:hello", "V:next"}, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        KeyScript s(kScript);
        ASSERT_TRUE(s.Press(s.Field(0), r.caret, kKeyEnter));
        EXPECT_EQ(s.Texts(), r.texts);
        EXPECT_EQ(s.context.GetFirstSelectedField(), s.Field(r.caretField));
        EXPECT_EQ(s.Field(r.caretField)->GetSelectedRange(), Range(0, 0));
        // When an empty Video goes above, the scene start has to pass from the old paragraph to
        // the new one, or the scene would begin one paragraph too late.
        EXPECT_TRUE(s.Field(0)->IsSceneStart()) << "the scene still starts at the top";
    }
}

TEST(TabEnterKeys, ControlEnterInsideDialoguePutsASceneBetweenTheHalves)
{
    KeyScript s(kScript);
    s.control = true;
    ASSERT_TRUE(s.Press(s.Field(2), {2, 2}, kKeyEnter));
    // "hello" is cut at 2 and the new Video goes between "he" and "llo". The second half stays a
    // Dialogue, and the caret goes to the Video rather than to that half.
    EXPECT_EQ(s.Texts(), (std::vector<std::string>{"V:shot", "C:ANN", "D:he", "V:", "D:llo", "V:next"}));
    EXPECT_TRUE(s.Field(3)->IsSceneStart());
    EXPECT_EQ(s.context.GetFirstSelectedField(), s.Field(3));
}

TEST(TabEnterKeys, TabThatMovesChangesNothing)
{
    KeyScript s(kScript);
    const std::vector<std::string> before = s.Texts();
    const std::int32_t items = s.Data().GetItemCount();
    // Cleared after the script is built, so the check further down sees only what the keys do.
    s.fixture.platform.modified = false;

    ASSERT_TRUE(s.PressRecorded(s.Field(1), {1, 1}, kKeyTab));
    EXPECT_EQ(s.context.GetFirstSelectedField(), s.Field(2));
    EXPECT_EQ(s.Field(2)->GetSelectedRange(), Range(0, 0));

    // Stays set for the next two keys, the move back and the one that has nowhere to go.
    s.shift = true;
    ASSERT_TRUE(s.PressRecorded(s.Field(2), {3, 3}, kKeyTab));
    EXPECT_EQ(s.context.GetFirstSelectedField(), s.Field(1));

    // Shift+Tab in the first paragraph: consumed, the selection stays.
    ASSERT_TRUE(s.PressRecorded(s.Field(0), {1, 3}, kKeyTab));
    // Press itself selected 1 to 3, so finding the same range shows that the key did not collapse
    // it.
    EXPECT_EQ(s.context.GetFirstSelectedField(), s.Field(0));
    EXPECT_EQ(s.Field(0)->GetSelectedRange(), Range(1, 3));
    EXPECT_EQ(s.Focused(), s.Field(0));

    EXPECT_EQ(s.Texts(), before);
    // The item count would give away an item added to the data even if the listed texts looked the
    // same.
    EXPECT_EQ(s.Data().GetItemCount(), items);
    EXPECT_FALSE(s.fixture.platform.modified) << "moving is no change to the document";

    // A Tab that makes a paragraph is one.
    s.shift = false;
    // Tab at the end of the last Video makes a Character. It also proves that the flag can be
    // raised through this path, so its being false above means something.
    ASSERT_TRUE(s.PressRecorded(s.Field(3), {4, 4}, kKeyTab));
    EXPECT_TRUE(s.fixture.platform.modified);
}

TEST(TabEnterKeys, TabAtTheEndOfTheScriptWalksTheCycle)
{
    struct Row {
        const char* name;
        std::vector<std::int32_t> hidden;
        const char* created;  // "" when nothing is made
    };
    // The caret is in the last Video, so the walk begins with Character and goes on to Dialogue,
    // then back to Video. With all three hidden it ends without a paragraph.
    const Row rows[] = {
        {"Video makes Character", {}, "C:"},
        {"Character hidden makes Dialogue", {kAVFieldCharacter}, "D:"},
        {"the whole cycle hidden makes nothing", {kAVFieldVideo, kAVFieldCharacter, kAVFieldDialogue}, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        KeyScript s(kScript);
        for (std::int32_t id : r.hidden)
            s.Hide(id);
        // The key is consumed in each row, even in the one where nothing is made.
        ASSERT_TRUE(s.Press(s.Field(3), {4, 4}, kKeyTab));
        std::vector<std::string> want = {"V:shot", "C:ANN", "D:hello", "V:next"};
        if (*r.created)
            want.push_back(r.created);
        EXPECT_EQ(s.Texts(), want);
        if (*r.created) {
            // Read only when a paragraph was made, because there is no fifth field otherwise.
            EXPECT_FALSE(s.Field(4)->IsSceneStart());
        }
    }
}

TEST(TabEnterKeys, SeveralSelectedFieldsActOnTheLast)
{
    KeyScript s(kScript);
    s.context.SelectRangeInField(s.Field(0), QSRangeSpec(1, 1));
    s.context.ExtendSelectionTo(s.Field(1));
    // The focus is put on the Video on purpose, while the selection ends in the Character. A
    // handler that went by the focus would give a hint for the wrong paragraph.
    s.Focus(s.Field(0));
    EXPECT_EQ(s.Handler().GetEnterHint(), "Next Dialogue") << "from the Character, not the Video";
    // Calls the handler directly, since Press would first shrink the selection to one field. From
    // the Character, Tab moves to the Dialogue at index 2; from the Video it would have stopped at
    // 1.
    ASSERT_TRUE(s.Handler().HandleKey(kKeyTab, false));
    EXPECT_EQ(s.context.GetFirstSelectedField(), s.Field(2));
}

TEST(TabEnterKeys, NoFocusNoHintAndNoKey)
{
    KeyScript s(kScript);
    // Nothing has been focused or selected in this script yet, so the handler has to cope with
    // having no field at all.
    EXPECT_EQ(s.Handler().GetTabHint(), "");
    EXPECT_EQ(s.Handler().GetEnterHint(), "");
    EXPECT_FALSE(s.Handler().HandleKey(kKeyEnter, false));
}

TEST(TabEnterKeys, HeaderKeysReachTheTextAndHeaderCellsGrowARow)
{
    KeyScript s(kScript);
    QSAVPage* page = s.container->GetFirstPage();
    ASSERT_NE(page, nullptr);
    auto* header = dynamic_cast<QSAVField*>(page->FindHeaderField());
    ASSERT_NE(header, nullptr);
    // In the page header both keys come back unused, which leaves them for the text itself.
    for (std::int32_t key : {std::int32_t(kKeyEnter), std::int32_t(kKeyTab)}) {
        s.Focus(header);
        EXPECT_FALSE(s.Handler().HandleKey(key, false));
    }

    auto* grid = dynamic_cast<QSAVComplexAVHeaderContainer*>(page->FindComplexAVHeaderContainer());
    ASSERT_NE(grid, nullptr);
    std::vector<QSAVField*> cells;
    // Other kinds of children are left out, so the counts here and after the key compare header
    // cells only.
    for (QSAVContainable* child : grid->GetChildList())
        if (auto* field = dynamic_cast<QSAVHeaderEntryField*>(child))
            cells.push_back(field);
    ASSERT_GE(cells.size(), 8u);
    const std::size_t before = cells.size();
    // The first cell of the first row; its row ends where the next top begins.
    QSAVField* first = cells[0];
    // Counts the cells that share the first one's top edge. This works only while the child list
    // runs row by row from the first cell; the bound on the size ends the loop if there is just
    // one row.
    std::size_t rowLength = 1;
    while (rowLength < cells.size() && cells[rowLength]->GetFrame().top == first->GetFrame().top)
        ++rowLength;
    QSAVField* lastOfRow = cells[rowLength - 1];
    s.Focus(first);
    ASSERT_TRUE(s.Handler().HandleKey(kKeyEnter, false));
    // Counted again from the grid, because the list of cells was gathered before the key and does
    // not know the new ones.
    std::size_t after = 0;
    for (QSAVContainable* child : grid->GetChildList())
        after += dynamic_cast<QSAVHeaderEntryField*>(child) ? 1 : 0;
    // One Enter adds a whole row, as many cells as the row it was pressed in, not a single cell.
    EXPECT_EQ(after, before + rowLength);
    // Header cells make no focus object here; the new row follows the old one's last cell.
    ASSERT_NE(lastOfRow->GetNextField(), nullptr);
    EXPECT_EQ(lastOfRow->GetNextField()->GetText(), "");
    EXPECT_EQ(lastOfRow->GetNextField()->GetElementId(), "QSHL");
}

} // namespace
