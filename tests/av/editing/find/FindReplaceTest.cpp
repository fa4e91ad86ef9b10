// Tests of find and replace: the matcher, finding across fields with wrap-around, replacing one and all, what the window is told.
#include "EditingTestSupport.h"
#include "QSAVFindReplace.h"
#include "QSAVFindReplaceSite.h"
#include "QSAVIdlePaginationNextFieldMessage.h"
#include "QSAVMessageNames.h"
#include "QSAVSearchableText.h"
#include "QSAVUndoObject.h"
#include "QSMessageDispatcher.h"
#include "QSNotificationCenter.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using editingtest::FieldDouble;
using editingtest::Item;
using editingtest::Log;
using editingtest::Text;

// A body text field over a string; its text is one line per 20 characters high.
class TextFieldDouble : public FieldDouble, public QSAVSearchableText {
public:
    // The shown text is the double's own copy: replacements change it and not the data item behind
    // the handle, so tests read the text member. The log belongs to the window and must outlive
    // the field.
    TextFieldDouble(const QSAVDataItemHandle& handle, QSAVField* previous, QSAVDocumentContainer* container,
                    QSAVFieldRules* rules, std::string name, std::string shown, Log* log)
        : FieldDouble(handle, previous, container, rules, std::move(name), log), text(std::move(shown)), mLog(log)
    {
    }

    std::string GetSearchText() override { return text; }
    // Nothing stands before the text in this double, so an offset found by the search is also the
    // offset to select.
    std::int32_t GetSearchTextStart() override { return 0; }
    // Returns whether the number of lines changed, which is how the caller learns that the field
    // needs a new layout. Whole division decides it: going from 3 to 29 characters changes 0 to 1
    // and returns true, while 3 to 3 returns false.
    bool ReplaceSearchText(const QSGenericRange<int>& range, const std::string& replacement) override
    {
        const std::size_t linesBefore = text.size() / 20;
        text.replace(range.start, range.end - range.start, replacement);
        // The entry carries the full text after the change, so a log comparison checks the result
        // as well as the order of steps.
        mLog->push_back("store " + Name() + " " + text);
        return text.size() / 20 != linesBefore;
    }
    // Tests clear the flag to get a field that can be searched but must refuse a replacement.
    bool IsBodyField() const override { return body; }
    QSMessageDispatcher* GetMessageDispatcher() const override { return dispatcher; }

    std::string text;
    bool body = true;
    // Null until the window sets it. Messages about idle pagination reach the cursor double
    // through this dispatcher.
    QSMessageDispatcher* dispatcher = nullptr;

private:
    Log* mLog;
};

// A field that is not a text field (a scene marker, a picture): searches pass over it.
class OtherFieldDouble : public FieldDouble {
public:
    using FieldDouble::FieldDouble;
};

// Records idle pagination hand-overs.
class IdleCursorDouble : public QSMessageHandler {
public:
    // This is the one message name registered here, and the cast in HandleMessage relies on it: a
    // second name would bring messages of another type.
    explicit IdleCursorDouble(Log& log) : mLog(log) { AddHandledMessageName(kAVIdlePaginationNextFieldName); }
    void HandleMessage(const QSMessage& message) override
    {
        const auto& next = static_cast<const QSAVIdlePaginationNextFieldMessage&>(message);
        // A pass that lays fields out stops idle pagination first.
        mLog.push_back(next.GetField() ? "idle from " + static_cast<FieldDouble*>(next.GetField())->Name() : "idle stops");
    }

private:
    Log& mLog;
};

// Counts the notices that arrive during its own lifetime. The destructor removes it from the
// shared center, which would otherwise keep a pointer to a dead object and call it in a later
// test.
class DocumentChangedCounter : public QSObserver {
public:
    DocumentChangedCounter() { QSNotificationCenter::GetCenter().AddObserver(this, kAVDocumentChangedName, nullptr); }
    ~DocumentChangedCounter() override { QSNotificationCenter::GetCenter().RemoveObserver(this, kAVDocumentChangedName); }
    void Notify(QSNotification&) override { ++count; }
    int count = 0;
};

// A chain of fields named f0, f1, ... with the context's selection as one range in one field.
class Window : public QSAVFindReplaceSite {
public:
    // A text of "#" makes a field that is no text field.
    explicit Window(const std::vector<std::string>& texts)
    {
        // Each field is given the one made before it, which links the chain the searches walk. The
        // plain pointer stays good when the vector grows, because only the owning pointers move,
        // not the fields.
        QSAVField* previous = nullptr;
        for (std::size_t k = 0; k < texts.size(); ++k) {
            const std::string name = "f" + std::to_string(k);
            // The item is appended for a "#" entry too, so the positions of items and fields stay
            // the same.
            QSAVDataItemHandle handle = data.AppendItem(Item("D", texts[k]));
            std::unique_ptr<FieldDouble> field;
            // This double does not implement QSAVSearchableText, and that is what sets it apart
            // for a search.
            if (texts[k] == "#")
                field = std::make_unique<OtherFieldDouble>(handle, previous, &container, &kinds.dialogue, name);
            else {
                auto text = std::make_unique<TextFieldDouble>(handle, previous, &container, &kinds.dialogue, name,
                                                              texts[k], &log);
                text->dispatcher = &dispatcher;
                field = std::move(text);
            }
            previous = field.get();
            fields.push_back(std::move(field));
        }
        // The cursor listens on the same dispatcher the text fields return and writes to the same
        // log, so layout messages and stores appear in one sequence.
        cursor.SetDispatcher(&dispatcher);
    }
    ~Window() override
    {
        // Fields go from the last to the first, so none outlives the predecessor it was given. The
        // vector's own destructor promises no such order.
        while (!fields.empty())
            fields.pop_back();
    }

    // The cast to a reference throws for a "#" field, so callers must know that the entry is a
    // text field.
    TextFieldDouble& Field(std::size_t k) { return dynamic_cast<TextFieldDouble&>(*fields[k]); }
    void Select(std::size_t k, int start, int end)
    {
        selected = fields[k].get();
        range = QSGenericRange<int>(start, end);
    }
    // Gives the form the tables compare with, such as "f0 (4,7)", or "none" before anything is
    // selected.
    std::string Selection() const
    {
        return selected ? static_cast<FieldDouble*>(selected)->Name() + " " + Text(range) : "none";
    }

    // The first and the last selected field are the same here, so this site can't stand for a
    // selection across fields.
    QSAVField* GetFirstSelectedField() override { return selected; }
    QSAVField* GetLastSelectedField() override { return selected; }
    QSGenericRange<int> GetSelectedRangeInParagraph(QSAVField& field) override
    {
        // A field without the selection answers with an empty range at its start, not with the
        // range of the selected one.
        return &field == selected ? range : QSGenericRange<int>(0, 0);
    }
    // The found occurrence arrives here and simply replaces the stored selection, so Selection()
    // shows what the search chose last.
    void SelectInParagraph(QSAVField& field, const QSGenericRange<int>& r) override
    {
        selected = &field;
        range = r;
    }
    void CollapseSelectionToItsEnd() override { range = {range.end, range.end}; }
    // A window made without texts returns null, which a search without a selection has to cope
    // with.
    QSAVField* GetFirstFieldOfContext() override { return fields.empty() ? nullptr : fields.front().get(); }
    void BeginUndoGroup(std::int32_t kind) override { log.push_back("begin group " + std::to_string(kind)); }
    void EndUndoGroup() override { log.push_back("end group"); }
    void ShowMessage(const std::string& message) override { messages.push_back(message); }

    QSAVDataMgr data;
    editingtest::Kinds kinds;
    editingtest::ContainerDouble container;
    std::vector<std::unique_ptr<FieldDouble>> fields;
    QSAVField* selected = nullptr;
    QSGenericRange<int> range{0, 0};
    // Declared before the cursor, which binds a reference to it, and so also destroyed after it.
    Log log;
    Log messages;
    QSMessageDispatcher dispatcher;
    IdleCursorDouble cursor{log};
    // Declared last, so all that the site's methods use already exists when the object under test
    // is built, and still exists when it goes.
    QSAVFindReplace find{*this};
};

QSAVFindOptions Options(bool matchCase, bool wholeWord, bool forward = true)
{
    // The values fill the struct by position: case, whole word, direction. Reordering its members
    // would silently change every table below.
    return QSAVFindOptions{matchCase, wholeWord, forward};
}

TEST(FindInTextField, MatchesByCaseWordAndDirection)
{
    struct Row {
        const char* name;
        std::string text;
        std::int32_t position;
        std::string find;
        QSAVFindOptions options;
        std::int32_t want;
    };
    // A forward match may start at the position, and a backward one must end by it. In "a cat sat"
    // the second "at" covers 7 to 9, so from 9 it is found, but from 8 the answer is 3. In "ba a
    // a" the match at 1 is refused for the "b" before it, and the one at 3 overlaps it, so the
    // search must go on by one character, not by the length of the find text.
    const Row rows[] = {
        {"forward from the start", "a cat sat", 0, "at", Options(true, false), 3},
        {"forward from inside the first occurrence", "a cat sat", 4, "at", Options(true, false), 7},
        {"forward at the very end finds nothing", "a cat", 5, "at", Options(true, false), -1},
        {"backward: the last occurrence wholly before the position", "a cat sat", 9, "at", Options(true, false, false), 7},
        {"backward: one that ends past the position does not count", "a cat sat", 8, "at", Options(true, false, false), 3},
        {"backward from 0 finds nothing", "cat", 0, "cat", Options(true, false, false), -1},
        {"match case refuses another case", "Cat cat", 0, "cat", Options(true, false), 4},
        {"without match case", "a CAT", 0, "cat", Options(false, false), 2},
        {"case of accented letters by the Windows-1252 tables", "caf\xC9", 0, "caf\xE9", Options(false, false), 0},
        {"whole word skips the word inside concatenate", "concatenate cat", 0, "cat", Options(false, true), 12},
        {"whole word backward skips it too", "cat concatenate", 15, "cat", Options(false, true, false), 0},
        {"whole word refuses a word's end", "bobcat", 0, "cat", Options(false, true), -1},
        {"whole word refuses a word's start", "cats", 0, "cat", Options(false, true), -1},
        {"whole word of a phrase forward", "ice cream", 0, "ice cream", Options(false, true), 0},
        {"whole word of a phrase backward", "ice cream", 9, "ice cream", Options(false, true, false), 0},
        {"whole word inside a rejected occurrence", "ba a a", 0, "a a", Options(false, true), 3},
        {"an accented letter is part of the word", "caf\xE9 cafe", 0, "caf", Options(false, true), -1},
        {"empty find text", "text", 0, "", Options(false, false), -1},
        {"find text longer than the text", "ab", 0, "abc", Options(false, false), -1},
        {"position past the end", "abc", 99, "c", Options(false, false, false), 2},
        {"negative position", "abc", -5, "a", Options(false, false), 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Positions outside the text are brought to its nearest end: 99 in "abc" still finds the
        // "c" at 2 going backward, and -5 finds the "a" at 0 going forward.
        EXPECT_EQ(FindInTextField(r.text, r.position, r.find, r.options), r.want);
    }
}

TEST(FindReplace, FindNextMovesThroughTheFieldsAndWrapsRound)
{
    struct Row {
        const char* name;
        std::vector<std::string> texts;
        std::size_t field;
        int start, end;
        bool forward;
        std::string want;
    };
    // A forward search goes on from the end of the selection and a backward one from its start. In
    // "cat cat" with (0,3) selected, forward therefore gives (4,7) instead of the same word again.
    // With a single field, the wrap has to search that field a second time from its other end.
    const Row rows[] = {
        {"in the same field after the selection", {"cat cat", "x"}, 0, 0, 3, true, "f0 (4,7)"},
        {"in a following field, searched from its start", {"cat", "x", "a cat"}, 0, 0, 3, true, "f2 (2,5)"},
        {"from the last field round to the first", {"cat", "x", "dog"}, 2, 0, 0, true, "f0 (0,3)"},
        {"backward in the same field", {"cat cat", "x"}, 0, 4, 7, false, "f0 (0,3)"},
        {"backward into a previous field, searched from its end", {"x cat", "dog"}, 1, 0, 0, false, "f0 (2,5)"},
        {"backward finds a match at the very end of a field", {"cat", "dog"}, 1, 0, 0, false, "f0 (0,3)"},
        {"backward from the first field round to the last", {"dog", "x", "cat"}, 0, 0, 0, false, "f2 (0,3)"},
        {"a field that is no text field is passed over", {"x", "#", "cat"}, 0, 0, 0, true, "f2 (0,3)"},
        {"a field alone wraps inside itself", {"cat dog"}, 0, 4, 7, true, "f0 (0,3)"},
        {"a field alone wraps inside itself backward", {"dog cat"}, 0, 0, 3, false, "f0 (4,7)"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Window w(r.texts);
        w.Select(r.field, r.start, r.end);
        // Messages are allowed here, so the empty list checked below shows that a successful
        // search, wrapped or not, says nothing to the user.
        EXPECT_TRUE(w.find.FindNextOccurrence("cat", Options(false, true, r.forward), true));
        EXPECT_EQ(w.Selection(), r.want);
        EXPECT_TRUE(w.messages.empty());
    }
}

TEST(FindReplace, NothingFoundShowsOneMessageAndKeepsTheSelection)
{
    struct Row {
        const char* name;
        std::vector<std::string> texts;
        bool forward;
        bool showMessage;
        std::size_t wantMessages;
    };
    // One message is expected however many fields were searched: the wrap must end once all of
    // them have been tried, and not report each field.
    const Row rows[] = {
        {"several fields forward", {"a", "b", "c"}, true, true, 1},
        {"several fields backward", {"a", "b", "c"}, false, true, 1},
        {"one field", {"abc"}, true, true, 1},
        {"without message", {"a", "b"}, true, false, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Window w(r.texts);
        w.Select(0, 1, 1);
        EXPECT_FALSE(w.find.FindNextOccurrence("zebra", Options(false, false, r.forward), r.showMessage));
        EXPECT_EQ(w.Selection(), "f0 (1,1)");
        // The count is asserted before the first message is read, so a missing one ends the test
        // instead of reading past the end.
        ASSERT_EQ(w.messages.size(), r.wantMessages);
        if (r.wantMessages) {
            EXPECT_EQ(w.messages[0], "No instances of \"zebra\" were found.");
        }
    }
    Window w({"a"});
    w.Select(0, 0, 0);
    // The empty find text returns false without a message even though messages are asked for,
    // unlike a text that was looked for and not found.
    EXPECT_FALSE(w.find.FindNextOccurrence("", Options(false, false), true)) << "an empty find text finds nothing";
    EXPECT_TRUE(w.messages.empty());
}

TEST(FindReplace, WithoutSelectionTheSearchStartsAtTheFirstFieldOfTheContext)
{
    // Nothing is selected, so the search asks the site for its first field and goes on from there
    // to f1. The upper-case find text matches because case is ignored.
    Window w({"dog", "cat"});
    EXPECT_TRUE(w.find.FindNextOccurrence("CAT", Options(false, false), true));
    EXPECT_EQ(w.Selection(), "f1 (0,3)");
    Window empty({});
    EXPECT_FALSE(empty.find.FindNextOccurrence("cat", Options(false, false), true));
}

TEST(FindReplace, ReplaceReplacesOnlyTheFindTextAndMovesOn)
{
    struct Row {
        const char* name;
        int start, end;
        std::string find;
        bool matchCase;
        bool findNext;
        bool wantReplaced;
        std::string wantText;
        std::string wantSelection;
    };
    // The selection is replaced only if it equals the find text under the given options. Without
    // find next, the new text stays selected at (0,3); with it, the search goes on behind the new
    // text and finds (4,7). A refused selection still moves on when find next is set, so the
    // return value tells of the replacement, not of a find.
    const Row rows[] = {
        {"the selection is the find text", 0, 3, "Cat", true, false, true, "dog cat", "f0 (0,3)"},
        {"and find next selects the next one", 0, 3, "Cat", false, true, true, "dog cat", "f0 (4,7)"},
        {"without match case", 0, 3, "CAT", false, false, true, "dog cat", "f0 (0,3)"},
        {"match case refuses Cat and moves on", 0, 3, "cat", true, true, false, "Cat cat", "f0 (4,7)"},
        {"a selection that is not the find text only moves on", 1, 2, "cat", false, true, false, "Cat cat", "f0 (4,7)"},
        {"nor moves without find next", 1, 2, "cat", false, false, false, "Cat cat", "f0 (1,2)"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Window w({"Cat cat"});
        DocumentChangedCounter changed;
        w.Select(0, r.start, r.end);
        EXPECT_EQ(w.find.ReplaceOccurrence("dog", r.find, Options(r.matchCase, true), r.findNext, false), r.wantReplaced);
        EXPECT_EQ(w.Field(0).text, r.wantText);
        EXPECT_EQ(w.Selection(), r.wantSelection);
        EXPECT_EQ(changed.count, r.wantReplaced ? 1 : 0) << "replacing marks the document modified";
        if (r.wantReplaced) {
            // The whole log is compared, so the store has to lie between the start and the end of
            // the group. No layout entry appears, because both texts have seven characters and the
            // line count stays the same.
            EXPECT_EQ(w.log, (Log{"begin group 20004", "store f0 dog cat", "end group"})) << "undoable";
        }
    }
}

TEST(FindReplace, ReplaceWorksOnBodyFieldsOnly)
{
    Window w({"cat"});
    // The selection is exactly the find text, so the flag is the only thing left that can refuse
    // the replacement.
    w.Field(0).body = false;
    w.Select(0, 0, 3);
    EXPECT_FALSE(w.find.ReplaceOccurrence("dog", "cat", Options(true, false), true, true));
    EXPECT_EQ(w.Field(0).text, "cat");
    // The second window has no selection at all, so there is no field to replace in and the call
    // returns false.
    Window none({"cat"});
    EXPECT_FALSE(none.find.ReplaceOccurrence("dog", "cat", Options(true, false), true, true));
}

// The field is laid out again from within the replacing step, as after a
// typed key, by a pass that first stops idle pagination: handed to idle
// pagination only, it stayed as it stood when a later pass stopped that.
TEST(FindReplace, AReplacementThatChangesTheHeightLaysTheFieldOutAgain)
{
    Window w({"x", "cat", "y"});
    w.Select(1, 0, 3);
    ASSERT_TRUE(w.find.ReplaceOccurrence("a much longer text than a cat", "cat", Options(false, false), false, false));
    // The new text has 29 characters against 3, which changes the line count from 0 to 1. The
    // layout entry must come after the store, whose text it measures, and before the group ends.
    EXPECT_EQ(w.log, (Log{"begin group 20004", "store f1 a much longer text than a cat", "idle stops", "end group"}));

    Window same({"cat"});
    same.Select(0, 0, 3);
    ASSERT_TRUE(same.find.ReplaceOccurrence("dog", "cat", Options(false, false), false, false));
    // An equally long word leaves the line count at 0, so no layout pass may run. Only this entry
    // is counted, as the order of the rest is checked above.
    EXPECT_EQ(std::count(same.log.begin(), same.log.end(), "idle stops"), 0);
}

TEST(FindReplace, ReplaceAllCountsEachOccurrenceOnceAndEnds)
{
    struct Row {
        const char* name;
        std::vector<std::string> texts;
        std::string find, replacement;
        QSAVFindOptions options;
        std::int32_t wantCount;
        std::vector<std::string> wantTexts;
        std::string wantMessage;
    };
    // The search has to go on behind each replacement. In "banana" every "a" becomes "aa", giving
    // "baanaanaa" and 3 replacements, and the field after "#" adds the fourth. Reading the new
    // text again would find "a" without end, and the same goes for CATCAT when case is ignored.
    const Row rows[] = {
        {"a by aa", {"banana", "#", "a"}, "a", "aa", Options(true, false), 4, {"baanaanaa", "#", "aa"},
         "4 instances of \"a\" were replaced with \"aa\"."},
        {"a replacement holding the find text in another case", {"Cat cat"}, "cat", "CATCAT", Options(false, false), 2,
         {"CATCAT CATCAT"}, "2 instances of \"cat\" were replaced with \"CATCAT\"."},
        {"whole words only", {"cat concatenate cat"}, "cat", "dog", Options(false, true), 2, {"dog concatenate dog"},
         "2 instances of \"cat\" were replaced with \"dog\"."},
        {"one", {"x", "the cat"}, "cat", "dog", Options(false, false), 1, {"x", "the dog"},
         "1 instance of \"cat\" was replaced with \"dog\"."},
        {"by nothing", {"a-b-c"}, "-", "", Options(false, false), 2, {"abc"},
         "2 instances of \"-\" were replaced with \"\"."},
        {"none", {"dog"}, "cat", "dog", Options(false, false), 0, {"dog"}, "No instances of \"cat\" were found."},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Window w(r.texts);
        DocumentChangedCounter changed;
        // The caret starts inside the last field, so occurrences in earlier fields, and those
        // before the caret or around it, are only counted if the whole context is covered.
        w.Select(r.texts.size() - 1, 1, 1);
        EXPECT_EQ(w.find.ReplaceAllOccurrences(r.replacement, r.find, r.options, true), r.wantCount);
        for (std::size_t k = 0; k < r.texts.size(); ++k) {
            // Field() throws for an entry that is no text field, so "#" is left out of the
            // comparison.
            if (r.texts[k] != "#") {
                EXPECT_EQ(w.Field(k).text, r.wantTexts[k]);
            }
        }
        EXPECT_EQ(w.messages, (Log{r.wantMessage}));
        EXPECT_EQ(w.Selection(), "f" + std::to_string(r.texts.size() - 1) + " (1,1)") << "the caret goes back";
        // Four replacements still give one change notice, and a run that replaces nothing must not
        // mark the document as modified.
        EXPECT_EQ(changed.count, r.wantCount ? 1 : 0);
        // Groups are counted by their kind, so the check doesn't depend on how many stores lie
        // between. Without a match no group may be opened, or the user would get an undo step that
        // does nothing.
        const std::size_t groups =
            std::count(w.log.begin(), w.log.end(), "begin group " + std::to_string(kAVUndoReplaceAll));
        EXPECT_EQ(groups, r.wantCount ? 1u : 0u) << "one undo step for all replacements";
    }
}

TEST(FindReplace, ReplaceAllWithoutFindTextOrSelectionDoesNothing)
{
    Window w({"cat"});
    // Without a selection nothing is replaced although "cat" is there. This differs from finding,
    // which then starts at the first field.
    EXPECT_EQ(w.find.ReplaceAllOccurrences("dog", "cat", Options(false, false), true), 0);
    w.Select(0, 0, 0);
    EXPECT_EQ(w.find.ReplaceAllOccurrences("dog", "", Options(false, false), true), 0);
    EXPECT_EQ(w.Field(0).text, "cat");
    // Messages were asked for in both calls, so the empty list shows that these early returns are
    // silent, while a real search without a match is not.
    EXPECT_TRUE(w.messages.empty());
}

} // namespace
