// Tests of the undo records of data-item edits: grouping and merging, undo and redo on the data list, what the windows are told.
#include "CoreServiceDoubles.h"
#include "EditingTestSupport.h"
#include "QSAVFocusedSelectionInterface.h"
#include "QSAVPlatformDocument.h"
#include "QSAVUndoObject.h"
#include "QSAVUndoRecordMgr.h"
#include "QSAVWindowInterface.h"
#include "QSException.h"
#include "QSPlatformDocument.h"
#include "QSStringResourceMgr.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using editingtest::FixedMetrics;
using editingtest::Item;
using editingtest::Log;

// Flattens a selection into one string so that tests can compare it and log it: the anchor comes
// first, then each range after a bar. A caret at offset 2 of field 7 gives "anchor 7 (2,2) | 7
// (2,2)".
std::string Describe(const QSAVSelectionList& selection)
{
    std::string text = "anchor " + std::to_string(selection.GetAnchor().selectableID) + " " +
                       editingtest::Text(selection.GetAnchor().range);
    for (const QSAVSelectionRange& r : selection)
        text += " | " + std::to_string(r.selectableID) + " " + editingtest::Text(r.range);
    return text;
}

// Logs what the document tells it, as "<name> <call> <text of the item>".
class WindowDouble : public QSAVWindowInterface {
public:
    // The log is held by reference, so two windows given the same one interleave their lines and a
    // test can check the order of calls across windows.
    WindowDouble(std::string name, Log& log) : mName(std::move(name)), mLog(log) {}

    // Logged as "refresh" because undoing a plain text change arrives through this call too, not
    // just a change of the scene flag.
    void OnSceneStartChanged(const QSAVDataItemHandle& item) override { Write("refresh", item); }
    void RemoveItemFields(const QSAVDataItemHandle& item) override { Write("drop", item); }
    void CreateItemFields(const QSAVDataItemHandle& item) override { Write("create", item); }
    // The one logged call that carries no item: the line shows the selection instead, and its
    // place in the log tells whether the paragraphs were dealt with first.
    void RestoreSelection(const QSAVSelectionList& selection) override
    {
        mLog.push_back(mName + " place " + Describe(selection));
    }
    // Empty on purpose: this call and the next leave no line, so the expected logs don't have to
    // mention them.
    void DiscardFocus() override {}
    void UpdateDetailedHeaderLabels() override {}
    // There is no layout behind this double, hence the null container, the zero pages and the
    // default window data.
    QSAVDocumentContainer* GetDocumentContainer() override { return nullptr; }
    std::int32_t GetPageCount() override { return 0; }
    QSAVWindowData CaptureWindowData() override { return QSAVWindowData(); }

private:
    // Reads the item's text at the moment of the call. An undone edit must therefore log the
    // restored text, as in "first refresh Hi", and an item being dropped must still be readable.
    void Write(const char* call, const QSAVDataItemHandle& item)
    {
        mLog.push_back(mName + " " + call + " " + item.GetText());
    }

    std::string mName;
    Log& mLog;
};

// One object plays both platform roles. The document sets the modified flag through it, and tests
// reset the flag and swap the window list directly between actions.
class PlatformDouble : public QSPlatformDocument, public QSAVPlatformDocument {
public:
    void UpdateAllViews() override {}
    void SetModified(bool value) override { modified = value; }
    bool IsModified() override { return modified; }
    std::string GetTitle() override { return ""; }
    void SetTitle(const std::string&) override {}
    std::vector<QSAVWindowInterface*> GetWindows() override { return windows; }

    bool modified = false;
    std::vector<QSAVWindowInterface*> windows;
};

// The focused selection a window would report: the caret at an offset of field 7.
class SelectionDouble : public QSAVFocusedSelectionInterface {
public:
    // Anchor and range are both collapsed at the caret. Field 7 is a fixed identifier unrelated to
    // the items in the list, so restoring this selection can be checked without real fields.
    QSAVSelectionList GetSelectionToRecord() override
    {
        QSAVSelectionList list(7, QSGenericRange<int>(caret, caret));
        list.AddRange(QSAVSelectionRange(7, QSGenericRange<int>(caret, caret)));
        return list;
    }
    // Tests move this by hand; nothing ties it to the length of an item's text.
    int caret = 0;
};

// A document with a record manager, two windows and a focused selection, over a data list the test fills.
struct UndoFixture {
    // Builds the document in the order the tests rely on: platform and windows first, then the
    // record manager, then the starting paragraphs.
    explicit UndoFixture(const std::vector<std::string>& texts = {})
    {
        document.AttachPlatformDocument(&platform);
        platform.windows = {&first, &second};
        auto manager = std::make_unique<QSAVUndoRecordMgr>(document);
        // The raw pointer is taken before the move, because the unique_ptr is null afterwards and
        // the document owns the manager.
        records = manager.get();
        document.SetUndoRecordMgr(std::move(manager));
        // From here on the manager reads the selections before and after each action from this
        // double.
        records->SetWindow(&selection);
        // Filled outside any group: not recorded.
        for (const std::string& text : texts)
            Data().AppendItem(Item("D", text));
    }

    QSAVDataMgr& Data() { return document.GetDataMgr(); }
    // An index equal to the item count is also used, as a place to insert at: with three items,
    // At(3).InsertBefore adds at the end.
    QSAVDataItemHandle At(int index) { return Data().GetItemAt(index); }

    // One action: the changes made inside one undo group of the kind.
    void Act(std::int32_t kind, const std::function<void()>& changes)
    {
        // The selection before the action is the one at this point and the one after it is taken
        // once the changes have run, so changes that move the caret must do so inside the group.
        document.BeginUndoGroup(kind);
        changes();
        document.EndUndoGroup();
    }
    // A key press that appends a character to the text of the item.
    void Type(int index, char c)
    {
        Act(kAVUndoTyping, [&] {
            // The whole text is set anew, so what the record sees is a modified paragraph, not an
            // inserted character.
            At(index).SetText(At(index).GetText() + c);
            // Moved inside the group, so that the record's selection after the key lies one past
            // the selection before it.
            ++selection.caret;
        });
    }
    void Backspace(int index)
    {
        Act(kAVUndoBackspace, [&] {
            std::string text = At(index).GetText();
            // The text must not be empty here, since pop_back on an empty string is undefined; a
            // test has to start with enough letters for its Backspaces.
            text.pop_back();
            At(index).SetText(text);
            --selection.caret;
        });
    }

    // Every item as "type:text:scene:id".
    std::vector<std::string> State()
    {
        // Walks the list by handles until one is invalid. An unchanged first paragraph "a" reads
        // "D:a:-:0". With the identifier included, a paragraph brought back under a new one counts
        // as a difference.
        std::vector<std::string> items;
        for (QSAVDataItemHandle h = At(0); h.IsValid(); h = h.Next())
            items.push_back(h.GetType() + ":" + h.GetText() + ":" + (h.IsSceneSeparator() ? "s" : "-") + ":" +
                            std::to_string(h.GetUniqueID()));
        return items;
    }
    // Null when the top object is of another type, so tests dereference it only once they have
    // filed a record.
    QSAVUndoObject* Newest() { return dynamic_cast<QSAVUndoObject*>(document.GetTopUndoObject()); }

    // The order of these members matters: they are built from top to bottom, so the metrics exist
    // before the document that takes them and the log before the windows that refer to it.
    FixedMetrics metrics;
    PlatformDouble platform;
    QSAVDocument document{metrics};
    Log log;
    WindowDouble first{"first", log};
    WindowDouble second{"second", log};
    SelectionDouble selection;
    // Not owned: the document holds the manager, and this pointer is valid as long as the document
    // keeps it.
    QSAVUndoRecordMgr* records = nullptr;
};

// The rule in short: typing joins typing, Backspace or Delete; Backspace and Delete each join only
// their own kind, and no longer once typing has joined. Other kinds stand alone, and closing a
// record ends merging for good.
TEST(UndoObject, CanMergeTable)
{
    struct Row {
        const char* name;
        std::int32_t recordKind;
        // Kinds merged into the record before the one asked about.
        std::vector<std::int32_t> mergedBefore;
        bool closed;
        std::int32_t kind;
        bool want;
    };
    const Row rows[] = {
        {"typing after typing", kAVUndoTyping, {}, false, kAVUndoTyping, true},
        {"Backspace after Backspace", kAVUndoBackspace, {}, false, kAVUndoBackspace, true},
        {"Delete after Delete", kAVUndoDelete, {}, false, kAVUndoDelete, true},
        {"typing after Backspace", kAVUndoBackspace, {}, false, kAVUndoTyping, true},
        {"typing after Delete", kAVUndoDelete, {}, false, kAVUndoTyping, true},
        {"Backspace after typing", kAVUndoTyping, {}, false, kAVUndoBackspace, false},
        {"Delete after Backspace", kAVUndoBackspace, {}, false, kAVUndoDelete, false},
        {"paste after paste", kAVUndoPaste, {}, false, kAVUndoPaste, false},
        {"typing after paste", kAVUndoPaste, {}, false, kAVUndoTyping, false},
        {"typing after change case", kAVUndoChangeCase, {}, false, kAVUndoTyping, false},
        {"Backspace once typing joined the Backspace", kAVUndoBackspace, {kAVUndoTyping}, false, kAVUndoBackspace,
         false},
        {"Delete once typing joined the Delete", kAVUndoDelete, {kAVUndoTyping}, false, kAVUndoDelete, false},
        {"typing once typing joined the Backspace", kAVUndoBackspace, {kAVUndoTyping}, false, kAVUndoTyping, true},
        {"typing into a closed typing record", kAVUndoTyping, {}, true, kAVUndoTyping, false},
        {"typing into a closed Backspace record", kAVUndoBackspace, {}, true, kAVUndoTyping, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        UndoFixture f;
        // Built directly and not filed with the document, so the table tests the merging rule
        // without any change being recorded.
        QSAVUndoObject record(r.recordKind, f.Data(), f.document);
        // CanMerge is more than a question: a yes also notes the kind as merged. This loop makes
        // no other call, yet after a yes to typing a Backspace record refuses the next Backspace.
        for (std::int32_t kind : r.mergedBefore)
            ASSERT_TRUE(record.CanMerge(kind, &record));
        // Closed after the loop, because a closed record would refuse the kinds that are to be
        // merged first.
        if (r.closed)
            record.CloseMerging();
        EXPECT_EQ(record.CanMerge(r.kind, &record), r.want);
    }
}

// Counts the records that real edits leave behind, where the table above only asks the rule.
// Backspace, a letter, Backspace gives two: the letter joins the first record, and the second
// Backspace then has to start its own.
TEST(UndoRecordMgr, KeyPressesMakeTheRecordsAWriterExpects)
{
    struct Row {
        const char* name;
        std::function<void(UndoFixture&)> keys;
        std::size_t wantRecords;
    };
    const Row rows[] = {
        {"three characters typed", [](UndoFixture& f) { f.Type(0, 'a'), f.Type(0, 'b'), f.Type(0, 'c'); }, 1},
        {"Backspace twice, then typing",
         [](UndoFixture& f) { f.Backspace(0), f.Backspace(0), f.Type(0, 'x'), f.Type(0, 'y'); }, 1},
        {"a Backspace after typing that joined Backspaces",
         [](UndoFixture& f) { f.Backspace(0), f.Type(0, 'x'), f.Backspace(0); }, 2},
        {"typing, then Backspace", [](UndoFixture& f) { f.Type(0, 'a'), f.Backspace(0); }, 2},
        {"typing after a click closed the record",
         [](UndoFixture& f) {
             f.Type(0, 'a');
             // Stands in for the click: the doubles have no mouse handling, so the record is
             // closed directly.
             f.Newest()->CloseMerging();
             f.Type(0, 'b');
         },
         2},
        {"paste after paste",
         [](UndoFixture& f) {
             // Each paste sits in a group of its own; two inserts in one group would give a single
             // record whatever the merging rule says.
             f.Act(kAVUndoPaste, [&] { f.At(0).InsertBefore(Item("D", "one")); });
             f.Act(kAVUndoPaste, [&] { f.At(0).InsertBefore(Item("D", "two")); });
         },
         2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Four letters leave enough for the two Backspaces of a row, and the caret starts at their
        // end.
        UndoFixture f({"text"});
        f.selection.caret = 4;
        const std::vector<std::string> before = f.State();
        r.keys(f);
        EXPECT_EQ(f.document.GetUndoCount(), r.wantRecords);
        // Undoes however many records the row made, so a wrong count and a wrong restore show up
        // as separate failures.
        while (f.document.CanUndo())
            f.document.Undo();
        EXPECT_EQ(f.State(), before) << "undoing every record restores the text";
    }
}

TEST(UndoRecordMgr, OneUndoOfTypingRestoresTheTextAndTheSelectionBeforeTheFirstKey)
{
    UndoFixture f({"Hi"});
    f.selection.caret = 2;
    // Three separate groups that merge into one record, while the caret goes from 2 to 5.
    f.Type(0, '!'), f.Type(0, '!'), f.Type(0, '?');
    ASSERT_EQ(f.At(0).GetText(), "Hi!!?");
    ASSERT_EQ(f.document.GetUndoCount(), 1u);
    EXPECT_EQ(Describe(f.Newest()->GetSelectionBefore()), "anchor 7 (2,2) | 7 (2,2)");
    EXPECT_EQ(Describe(f.Newest()->GetSelectionAfter()), "anchor 7 (5,5) | 7 (5,5)");
    EXPECT_EQ(f.Newest()->GetItemRecords().size(), 1u) << "the paragraph is copied once, at the first key";

    // Drops what was logged so far, so that the comparison below sees the calls of the undo alone.
    f.log.clear();
    f.document.Undo();
    EXPECT_EQ(f.At(0).GetText(), "Hi");
    // Every window has refreshed the paragraph before the selection is placed in either of them.
    EXPECT_EQ(f.log, (Log{"first refresh Hi", "second refresh Hi", "first place anchor 7 (2,2) | 7 (2,2)",
                          "second place anchor 7 (2,2) | 7 (2,2)"}))
        << "each window refreshes the paragraph once, not once a key";

    f.log.clear();
    f.document.Redo();
    EXPECT_EQ(f.At(0).GetText(), "Hi!!?");
    EXPECT_EQ(f.log.back(), "second place anchor 7 (5,5) | 7 (5,5)") << "redo places the selection after the typing";
}

// Inner groups neither file a record nor leave their kind behind; only the outermost group decides
// both.
TEST(UndoRecordMgr, NestedGroupsGiveOneRecordOfTheOuterKind)
{
    UndoFixture f({"a", "b"});
    f.document.BeginUndoGroup(kAVUndoPaste);
    f.At(0).SetText("a1");
    f.Act(kAVUndoTyping, [&] { f.At(1).SetText("b1"); });
    f.Act(kAVUndoChangeElement, [&] { f.At(1).SetType("V"); });
    EXPECT_EQ(f.document.GetUndoCount(), 0u) << "nothing is filed before the outermost close";
    f.document.EndUndoGroup();

    ASSERT_EQ(f.document.GetUndoCount(), 1u);
    EXPECT_EQ(f.Newest()->GetKind(), kAVUndoPaste);
    // Three, not two: the text of "a", the text of "b", and the type change of "b", which is kept
    // separately although the text of "b" was already copied.
    EXPECT_EQ(f.Newest()->GetItemRecords().size(), 3u);
    f.document.Undo();
    // Identifiers are handed out from 0 in the order the paragraphs were appended, and undo leaves
    // them as they were.
    EXPECT_EQ(f.State(), (std::vector<std::string>{"D:a:-:0", "D:b:-:1"}));
}

// Only a change makes a document modified, and every change, merged or not, makes the redo history stale.
TEST(UndoRecordMgr, ModifiedFlagAndRedoHistoryFollowRecordedChangesOnly)
{
    // A true wantRedo means the redo history survives the action. The last row makes a real change
    // but records nothing, so it affects neither the flag nor the history.
    struct Row {
        const char* name;
        std::function<void(UndoFixture&)> action;
        bool wantModified;
        bool wantRedo;
    };
    const Row rows[] = {
        {"a key that only moves the caret", [](UndoFixture& f) { f.Act(kAVUndoTyping, [] {}); }, false, true},
        {"a command that changes nothing", [](UndoFixture& f) { f.Act(kAVUndoPaste, [] {}); }, false, true},
        {"setting the text it already has",
         [](UndoFixture& f) { f.Act(kAVUndoTyping, [&] { f.At(0).SetText(f.At(0).GetText()); }); }, false, true},
        {"typing merged into the typing record", [](UndoFixture& f) { f.Type(0, 'z'); }, true, false},
        {"a paste of its own", [](UndoFixture& f) { f.Act(kAVUndoPaste, [&] { f.At(0).SetText("p"); }); }, true,
         false},
        {"a change outside any group", [](UndoFixture& f) { f.At(0).SetText("lost"); }, false, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        UndoFixture f({"one"});
        f.Type(0, 'a');  // the newest undo record: typing, open to merging
        // A paste cannot join the typing record, so undoing it moves a record of its own to the
        // redo history and leaves the typing record newest and still open. The row that types "z"
        // then merges without adding a record, and must clear the redo history all the same.
        f.Act(kAVUndoPaste, [&] { f.At(0).InsertAfter(Item("D", "pasted")); });
        f.document.Undo();
        ASSERT_TRUE(f.document.CanRedo());
        // The edits of the setup have set the flag; it is reset so that the check sees the row's
        // action alone.
        f.platform.modified = false;

        r.action(f);
        EXPECT_EQ(f.platform.modified, r.wantModified);
        EXPECT_EQ(f.document.CanRedo(), r.wantRedo);
    }
}

TEST(UndoRecordMgr, ChangesOfAnotherDocumentAreNotRecorded)
{
    UndoFixture f({"mine"});
    UndoFixture other({"theirs"});
    f.document.BeginUndoGroup(kAVUndoPaste);
    // Made while a group is open in the first document, so its manager has to tell the two data
    // lists apart.
    other.At(0).SetText("changed");
    f.document.EndUndoGroup();
    EXPECT_EQ(f.document.GetUndoCount(), 0u);
    EXPECT_FALSE(f.platform.modified);
}

// Each action is undone, redone and undone again: every state must come back exactly, UniqueIDs included.
TEST(UndoObject, ApplyThenInverseRestoresTheDataList)
{
    struct Row {
        std::string name;
        std::function<void(UndoFixture&)> edit;
    };
    // A vector, because the loop below adds the rows for each position.
    std::vector<Row> rows = {
        {"modify the text", [](UndoFixture& f) { f.At(1).SetText("changed"); }},
        {"modify twice", [](UndoFixture& f) { f.At(1).SetText("x"), f.At(1).SetText("xy"); }},
        {"scene flag", [](UndoFixture& f) { f.At(0).SetSceneSeparator(true); }},
        {"type change", [](UndoFixture& f) { f.At(2).SetType("V"); }},
        {"type change then text", [](UndoFixture& f) { f.At(2).SetType("C"), f.At(2).SetText("BOB"); }},
        {"modify then delete the same item", [](UndoFixture& f) { f.At(1).SetText("gone"), f.At(1).DeleteItem(); }},
        // A position names another item once something went in before it: its copy is needed too.
        {"modify, insert before it, modify the item now at its position", [](UndoFixture& f) {
             // Starting from zero, one, two, the insert makes the list (in), zero, x, two, so
             // position 1 now holds "zero". If the copy of "one" counted as covering position 1,
             // the text "zero" would be lost.
             f.At(1).SetText("x");
             f.At(0).InsertBefore(Item("P", "(in)"));
             f.At(1).SetText("zero changed");
         }},
        {"modify, delete before it, modify the item now at its position", [](UndoFixture& f) {
             // The same trap the other way: after the delete the list is x, two, and position 1
             // holds "two", which has not been copied yet.
             f.At(1).SetText("x");
             f.At(0).DeleteItem();
             f.At(1).SetText("two changed");
         }},
        {"modify, change the type, modify again", [](UndoFixture& f) {
             // The type change comes between two edits of one item, so undo has to go back through
             // the later text, the type and the earlier text in that order.
             f.At(2).SetText("a"), f.At(2).SetType("V"), f.At(2).SetText("b");
         }},
        {"two items modified in turn", [](UndoFixture& f) {
             f.At(1).SetText("a"), f.At(2).SetText("b"), f.At(1).SetText("c"), f.At(2).SetText("d");
         }},
        {"delete everything", [](UndoFixture& f) {
             // Every delete happens at position 0. Undone newest first, "two" goes back, then
             // "one" in front of it, then "zero"; any other order would scramble the list.
             while (f.Data().GetItemCount() > 0)
                 f.At(0).DeleteItem();
         }},
        {"insert then change the new item", [](UndoFixture& f) { f.At(1).InsertBefore(Item("V", "new")).SetText("newer"); }},
        {"a paste of two paragraphs", [](UndoFixture& f) {
             // The handle moves on to the inserted paragraph, so p2 lands after p1 and the list
             // becomes zero, one, p1, p2, two.
             QSAVDataItemHandle after = f.At(1);
             after = after.InsertAfter(Item("V", "p1"));
             after.InsertAfter(Item("D", "p2"));
         }},
        {"a join: append and delete the next", [](UndoFixture& f) {
             f.At(0).SetText(f.At(0).GetText() + f.At(1).GetText());
             f.At(1).DeleteItem();
         }},
    };
    // Insert and delete at every position of the list.
    for (int position = 0; position <= 3; ++position) {
        rows.push_back({"insert at " + std::to_string(position),
                        [position](UndoFixture& f) { f.At(position).InsertBefore(Item("P", "(new)")); }});
        // Position 3 is the end of the list: something can be inserted there, but there is no item
        // to delete.
        if (position < 3)
            rows.push_back({"delete at " + std::to_string(position),
                            [position](UndoFixture& f) { f.At(position).DeleteItem(); }});
    }
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        UndoFixture f({"zero", "one", "two"});
        const std::vector<std::string> before = f.State();
        // One group around the whole edit, so that rows with several changes still give the single
        // record checked below.
        f.Act(kAVUndoPaste, [&] { r.edit(f); });
        const std::vector<std::string> after = f.State();
        // Catches a row whose edit did nothing, for which the checks after it would pass without
        // testing anything.
        ASSERT_NE(after, before);
        ASSERT_EQ(f.document.GetUndoCount(), 1u);

        f.document.Undo();
        EXPECT_EQ(f.State(), before);
        f.document.Redo();
        EXPECT_EQ(f.State(), after);
        // The second undo shows that redoing leaves the record fit to be undone again, with
        // nothing used up.
        f.document.Undo();
        EXPECT_EQ(f.State(), before);
        EXPECT_TRUE(f.document.CanRedo());
    }
}

TEST(UndoObject, WindowsAreToldWhatChangedNewestFirst)
{
    struct Row {
        const char* name;
        std::function<void(UndoFixture&)> edit;
        // Holds the calls about items only; the line for the selection is the same in every row
        // and is added below.
        Log wantOnUndo;
    };
    const Row rows[] = {
        {"modified", [](UndoFixture& f) { f.At(0).SetText("new"); }, {"first refresh zero"}},
        {"inserted", [](UndoFixture& f) { f.At(0).InsertAfter(Item("V", "in")); }, {"first drop in"}},
        {"deleted", [](UndoFixture& f) { f.At(1).DeleteItem(); }, {"first create one"}},
        {"type changed", [](UndoFixture& f) { f.At(1).SetType("V"); }, {"first drop one", "first create one"}},
        {"pasted two", [](UndoFixture& f) {
             // p2 goes in first and p1 then goes between it and "one", so p1 is the newer change
             // though it stands earlier. The expected log drops p1 first, which shows that undo
             // follows the order of the changes and not of the list.
             f.At(1).InsertAfter(Item("V", "p2"));
             f.At(1).InsertAfter(Item("V", "p1"));
         },
         {"first drop p1", "first drop p2"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        UndoFixture f({"zero", "one"});
        // A single window keeps the expected logs to one line for each call.
        f.platform.windows = {&f.first};
        f.Act(kAVUndoPaste, [&] { r.edit(f); });
        f.log.clear();
        f.document.Undo();
        Log want = r.wantOnUndo;
        want.push_back("first place anchor 7 (0,0) | 7 (0,0)");
        EXPECT_EQ(f.log, want);
    }
}

// With "last" gone the list has one item, so its recorded position 1 equals the item count and no
// item stands there to insert before.
TEST(UndoObject, UndoingTheDeletionOfTheLastParagraphPutsItBackAtTheEnd)
{
    UndoFixture f({"first", "last"});
    f.Act(kAVUndoCut, [&] { f.At(1).DeleteItem(); });
    f.document.Undo();
    EXPECT_EQ(f.State(), (std::vector<std::string>{"D:first:-:0", "D:last:-:1"}));
    EXPECT_EQ(f.log.front(), "first create last");
    EXPECT_EQ(f.log[1], "second create last") << "every window shows the paragraph again";
}

TEST(UndoObject, RedoOfAPasteOfTwoParagraphsShowsBothInOrderInEveryWindow)
{
    UndoFixture f({"before"});
    // InsertAfter returns the new paragraph, so the second call puts p2 after p1.
    f.Act(kAVUndoPaste, [&] { f.At(0).InsertAfter(Item("V", "p1")).InsertAfter(Item("D", "p2")); });
    f.document.Undo();
    f.log.clear();
    f.document.Redo();
    EXPECT_EQ(f.State(), (std::vector<std::string>{"D:before:-:0", "V:p1:-:1", "D:p2:-:2"}));
    // Redo runs the changes oldest first, so p1 exists before p2 is placed after it. Each
    // paragraph is created in every window before the next one, and the selections come last.
    EXPECT_EQ(f.log, (Log{"first create p1", "second create p1", "first create p2", "second create p2",
                          "first place anchor 7 (0,0) | 7 (0,0)", "second place anchor 7 (0,0) | 7 (0,0)"}));
}

// A record whose positions no longer fit the list is a failure the undo command
// reports: nothing is restored at a wrong place and both histories go.
TEST(UndoObject, StalePositionsThrowAndClearTheHistories)
{
    struct Row {
        const char* name;
        std::function<void(UndoFixture&)> edit;
    };
    const Row rows[] = {
        {"modified item gone", [](UndoFixture& f) { f.At(2).SetText("x"); }},
        {"inserted item gone", [](UndoFixture& f) { f.At(2).InsertAfter(Item("D", "x")); }},
        {"deleted item's place gone", [](UndoFixture& f) { f.At(2).DeleteItem(); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        UndoFixture f({"a", "b", "c"});
        f.Act(kAVUndoPaste, [&] { r.edit(f); });
        // A second record, undone next, so that both histories hold something when the failing
        // undo runs; otherwise the check that redo is cleared would prove nothing.
        f.Act(kAVUndoPaste, [&] { f.At(0).SetText("kept"); });
        f.document.Undo();
        // Changed behind the history's back, as an unrecorded change would.
        f.Data().Clear();
        // The record left to undo refers to position 2 or the place after it, and the list is now
        // empty.
        EXPECT_THROW(f.document.Undo(), QSException);
        EXPECT_FALSE(f.document.CanUndo());
        EXPECT_FALSE(f.document.CanRedo());
    }
}

TEST(UndoObject, NamesOfTheUndoCommand)
{
    FakeStringListSource source;
    // Reads the program's own string file from the source tree, so the expected names are checked
    // against the real text.
    std::ifstream file(std::string(TAVRIN_SOURCE_DIR) + "/resources/Data/Resources/Core.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        // getline keeps the carriage return of a file with Windows line ends, and it would
        // otherwise become part of a name.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    // A file that cannot be opened gives no lines at all, and the test stops here instead of
    // failing once for every name.
    ASSERT_FALSE(lines.empty());
    source.AddFile("Core.txt", lines);
    // Made once the source has its lines, and kept in scope until the names are asked for, though
    // nothing below uses it by name.
    QSStringResourceMgr strings;

    struct Row {
        std::int32_t kind;
        const char* want;
    };
    // Typing, Backspace and Delete share one name, which suits records where typing has joined a
    // Backspace. The last row is a kind without a name and gives an empty string.
    const Row rows[] = {
        {kAVUndoTyping, "Typing"},         {kAVUndoBackspace, "Typing"},  {kAVUndoDelete, "Typing"},
        {kAVUndoPaste, "Paste"},           {kAVUndoFont, "Font Change"},  {kAVUndoAlignment, "Alignment"},
        {kAVUndoJoinScenes, "Join Scenes"}, {kAVUndoClear, "Clear"},      {kAVUndoCut, "Cut"},
        {kAVUndoDrop, "Drag and Drop"},    {kAVUndoPageBreak, "Page Break"},
        {kAVUndoChangeCase, "Change Case"}, {kAVUndoChangeElement, "Change Element"},
        {kAVUndoSceneToggle, "Toggle Scene/Shot"}, {kAVUndoInsert, "Insert"},
        {kAVUndoReplace, "Replace"},        {kAVUndoReplaceAll, "Replace All"}, {7, ""},
    };
    UndoFixture f;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.kind);
        // The record is temporary and holds no changes, so the name comes from the kind alone.
        EXPECT_EQ(QSAVUndoObject(r.kind, f.Data(), f.document).GetName(), r.want);
    }
}

} // namespace
