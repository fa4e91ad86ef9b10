// The undo manager: groups, merging, nesting, undo and redo, failures while applying, menu texts.
#include "CoreServiceDoubles.h"
#include "QSCommand.h"
#include "QSCoreStrings.h"
#include "QSNotificationCenter.h"
#include "QSNotificationNames.h"
#include "QSStringResourceMgr.h"
#include "QSUndoCmdHandler.h"
#include "QSUndoMgr.h"
#include "QSUndoObject.h"
#include "QSUndoable.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Drives the undo manager with scripts and hand-pushed records, and checks stack sizes, posts and
// menu texts. A script opens a group, edits go through the undoable into the group's record, and
// the closing end pushes that record or merges it into the newest one. Undo and redo apply a
// record and put the reverse it returns on the other stack. The constants pick records that return
// no reverse or throw. The last tests look at the same history through the command handler and a
// scope object.
const std::int32_t kNoReverseKind = 9;  // records of this kind have no counterpart
const std::int32_t kFailingKind = 13;   // records of this kind throw when applied

class TestRecord : public QSUndoObject {
public:
    explicit TestRecord(std::int32_t kind) : mKind(kind) {}

    // Copies the input count and the name, so a reverse is no emptier than its source and the redo
    // text shows the same action.
    QSUndoObject* Apply() override {
        if (mKind == kFailingKind)
            throw std::runtime_error("cannot undo");
        if (mKind == kNoReverseKind)
            return nullptr;
        auto* reverse = new TestRecord(mKind);
        reverse->mInputs = mInputs;
        reverse->mName = mName;
        return reverse;
    }
    std::string GetName() override { return mName; }
    void RecordInput(std::int32_t, std::int32_t, const std::string&) override { ++mInputs; }
    bool IsEmpty() override { return mInputs == 0; }
    // Holds only if the manager passes the newest record to itself as previous; another pointer
    // would show up as an extra record in the merge rows.
    bool CanMerge(std::int32_t kind, QSUndoObject* previous) override { return previous == this && kind == mKind; }

    std::string mName = "Typing";

private:
    std::int32_t mKind;
    int mInputs = 0;
};

class TestUndoable : public QSUndoable, public QSSubject {
public:
    QSUndoMgr* GetUndoMgr() override { return &mgr; }
    QSUndoObject* CreateUndoObject(std::int32_t kind) override { return new TestRecord(kind); }

    QSUndoMgr mgr;
};

class PostCounter : public QSObserver {
public:
    // Registered with no particular sender, so it also hears documents created after it.
    PostCounter() { QSNotificationCenter::GetCenter().AddObserver(this, kUndoRedoChangedNotification, nullptr); }
    // The center would otherwise keep a pointer to a destroyed counter, and posts in later tests
    // would go to it.
    ~PostCounter() override { QSNotificationCenter::GetCenter().RemoveObserver(this, ""); }
    void Notify(QSNotification& n) override {
        ++posts;
        lastSender = n.sender;
    }

    int posts = 0;
    QSSubject* lastSender = nullptr;
};

// Runs a script: "B<kind>" begin, "F<kind>" begin with forced merge, "R" record
// an edit, "E" end, "U" undo, "D" redo.
void RunScript(TestUndoable& doc, const std::string& script) {
    std::istringstream in(script);
    std::string op;
    // Words are split at blanks; the first letter picks the action and the digits after it are the
    // kind, so B9 begins a group of kind 9.
    while (in >> op) {
        switch (op[0]) {
        case 'B': doc.mgr.BeginGroup(std::stoi(op.substr(1)), false, &doc); break;
        case 'F': doc.mgr.BeginGroup(std::stoi(op.substr(1)), true, &doc); break;
        case 'R': doc.RecordInput(1, 2, "x"); break;
        case 'E': doc.mgr.EndGroup(&doc); break;
        case 'U': doc.mgr.Undo(); break;
        case 'D': doc.mgr.Redo(); break;
        default: FAIL() << "bad op " << op;
        }
    }
}

} // namespace

TEST(QSUndoMgr, GroupsMergeAndNest) {
    struct Row {
        const char* name;
        const char* script;
        std::size_t undo;
        std::size_t redo;
        int posts;
    };
    // Posts count newly pushed records; merges, undo and redo add none. In the row where merging
    // clears redo, two groups post twice, the undo leaves one record on each stack, and the last
    // group merges into the remaining one, giving 1, 0, 2. In the last row undo closes the open
    // group and moves its record to redo; the edit after it is then outside a group and clears
    // both stacks, and the final end finds nothing to close.
    const Row rows[] = {
        {"undo and redo on empty stacks", "U D", 0, 0, 0},
        {"one group", "B1 R E", 1, 0, 1},
        {"accepted action merges into the newest record", "B1 R E B1 R E", 1, 0, 1},
        {"other kind makes a new record", "B1 R E B2 R E", 2, 0, 2},
        {"forced merge ignores CanMerge", "B1 R E F2 R E", 1, 0, 1},
        {"merging clears the redo stack", "B1 R E B2 R E U B1 R E", 1, 0, 2},
        {"nested groups push once", "B1 B2 R E R E", 1, 0, 1},
        {"inner end keeps the group open", "B1 B2 R E", 0, 0, 0},
        {"empty group leaves no trace", "B1 R E U B2 E", 0, 1, 1},
        {"edit outside a group clears both stacks", "B1 R E B2 R E U R", 0, 0, 2},
        {"redo re-applies", "B1 R E U D", 1, 0, 1},
        {"new action clears redo", "B1 R E U B2 R E", 1, 0, 2},
        {"record without counterpart", "B9 R E U", 0, 0, 1},
        {"undo of a merged open group ends the group", "B1 R E B1 U R E", 0, 0, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        PostCounter counter;
        TestUndoable doc;
        RunScript(doc, r.script);
        EXPECT_EQ(doc.mgr.GetUndoCount(), r.undo);
        EXPECT_EQ(doc.mgr.GetRedoCount(), r.redo);
        EXPECT_EQ(counter.posts, r.posts);
    }
}

TEST(QSUndoMgr, PushPostsWithTheUndoableAsSender) {
    PostCounter counter;
    TestUndoable doc;
    RunScript(doc, "B1 R E");
    // The cast gives the QSSubject part of the document, whose address may differ from that of the
    // whole object.
    EXPECT_EQ(counter.lastSender, static_cast<QSSubject*>(&doc));
}

TEST(QSUndoMgr, LevelLimitDropsOldestRecords) {
    TestUndoable doc;
    doc.mgr.SetLevelLimit(2);
    for (std::int32_t kind = 1; kind <= 3; ++kind) {
        auto* record = new TestRecord(kind);
        record->mName = "kind " + std::to_string(kind);
        // Pushed directly, without a group, so the record is kept although it holds no input.
        doc.mgr.PushUndoObject(record);
    }
    ASSERT_EQ(doc.mgr.GetUndoCount(), 2u);
    doc.mgr.Undo();
    doc.mgr.Undo();
    // Kind 1 was dropped when kind 3 came in, so this third undo finds nothing and redo stays at
    // two.
    doc.mgr.Undo();
    EXPECT_EQ(doc.mgr.GetRedoCount(), 2u);

    TestUndoable unlimited;
    for (int i = 0; i < 50; ++i)
        unlimited.mgr.PushUndoObject(new TestRecord(1));
    EXPECT_EQ(unlimited.mgr.GetUndoCount(), 50u);
}

TEST(QSUndoMgr, FailureWhileApplyingClearsHistoryAndReachesTheCaller) {
    // Undoing this record gives a redo record that fails when applied.
    class ReversesToFailure : public TestRecord {
    public:
        ReversesToFailure() : TestRecord(1) {}
        QSUndoObject* Apply() override { return new TestRecord(kFailingKind); }
    };
    struct Row {
        const char* name;
        bool redo;
    };
    const Row rows[] = {{"undo", false}, {"redo", true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TestUndoable doc;
        // An ordinary record below the failing one: if only the failing record were removed, the
        // undo count would be 1, not 0.
        doc.mgr.PushUndoObject(new TestRecord(1));
        if (r.redo) {
            doc.mgr.PushUndoObject(new ReversesToFailure);
            doc.mgr.Undo();
            ASSERT_EQ(doc.mgr.GetRedoCount(), 1u);
            EXPECT_THROW(doc.mgr.Redo(), std::runtime_error);
        } else {
            doc.mgr.PushUndoObject(new TestRecord(kFailingKind));
            EXPECT_THROW(doc.mgr.Undo(), std::runtime_error);
        }
        EXPECT_EQ(doc.mgr.GetUndoCount(), 0u);
        EXPECT_EQ(doc.mgr.GetRedoCount(), 0u);
    }
}

namespace {

class RecordingCommandUI : public QSCommandUIObjectImp {
public:
    RecordingCommandUI(std::string& text, bool& enabled) : mText(text), mEnabled(enabled) {}
    void SetText(const std::string& text) override { mText = text; }
    void Enable(bool enable) override { mEnabled = enable; }
    void SetCheck(bool) override {}
    void SetRadio(bool) override {}
    std::int32_t GetCommandID() override { return 57643; }

private:
    std::string& mText;
    bool& mEnabled;
};

class DocumentHandler : public QSUndoCmdHandler {
public:
    QSUndoMgr* GetUndoMgr() override { return &doc.mgr; }
    QSUndoVeto* GetUndoVeto() override { return veto; }

    TestUndoable doc;
    QSUndoVeto* veto = nullptr;
};

class AlwaysVeto : public QSUndoVeto {
public:
    bool VetoesUndo() override { return true; }
};

// A "Core" list whose texts 17 to 20 are the Undo and Redo menu texts.
class UndoMenuTexts : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<std::string> lines{"##Core"};
        // Fillers take the places before the undo texts, so that the four lines below land where
        // the numbering from kCoreUndoDefault expects them.
        for (int i = 0; i < kCoreUndoDefault; ++i)
            lines.push_back("unused");
        lines.push_back("Can't Undo");
        lines.push_back("Can't Redo");
        lines.push_back("Undo %s");
        // Only %s is replaced and %% becomes one percent sign; %d stays as it is, which shows that
        // this text is not used as a printf format.
        lines.push_back("Redo %s (100%%, %d)");
        source.AddFile("Core.txt", lines);
        mgr = std::make_unique<QSStringResourceMgr>();
    }

    FakeStringListSource source;
    std::unique_ptr<QSStringResourceMgr> mgr;
};

} // namespace

TEST_F(UndoMenuTexts, NamesAreSubstitutedLiterallyNeverFormatted) {
    struct Row {
        const char* name;
        std::string actionName;
        std::string wantUndo;
        std::string wantRedo;
    };
    // In a printf format, %n writes through a pointer argument; as part of a name it must come out
    // letter for letter.
    const Row rows[] = {
        {"plain name", "Typing", "Undo Typing", "Redo Typing (100%, %d)"},
        {"name holding conversions", "%s%n%x", "Undo %s%n%x", "Redo %s%n%x (100%, %d)"},
        {"empty name", "", "Undo ", "Redo  (100%, %d)"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TestUndoable doc;
        EXPECT_EQ(doc.mgr.GetUndoName(), "");
        auto* record = new TestRecord(1);
        record->mName = r.actionName;
        doc.mgr.PushUndoObject(record);
        EXPECT_EQ(doc.mgr.GetUndoName(), r.wantUndo);
        doc.mgr.Undo();
        EXPECT_EQ(doc.mgr.GetRedoName(), r.wantRedo);
    }
}

TEST_F(UndoMenuTexts, CommandUpdateShowsStateAndText) {
    std::string text;
    bool enabled = true;
    QSCommandUIObject ui(new RecordingCommandUI(text, enabled));
    DocumentHandler handler;

    handler.OnUpdateUndo(ui);
    EXPECT_EQ(text, "Can't Undo");
    EXPECT_FALSE(enabled);

    RunScript(handler.doc, "B1 R E");
    handler.OnUpdateUndo(ui);
    EXPECT_EQ(text, "Undo Typing");
    EXPECT_TRUE(enabled);

    AlwaysVeto veto;
    // A step is available here, so only the veto can disable the command; it is removed again
    // before the next condition is tried.
    handler.veto = &veto;
    handler.OnUpdateUndo(ui);
    EXPECT_FALSE(enabled);
    handler.veto = nullptr;

    handler.SetEnabled(false);
    handler.OnUpdateUndo(ui);
    EXPECT_FALSE(enabled);
    handler.SetEnabled(true);

    handler.OnUpdateRedo(ui);
    EXPECT_EQ(text, "Can't Redo");
    // Moves the only step to the redo stack, so Redo becomes available under the same name.
    handler.OnUndo();
    handler.OnUpdateRedo(ui);
    EXPECT_TRUE(enabled);
    EXPECT_EQ(text, "Redo Typing (100%, %d)");
}

TEST(QSUndoScope, OpensAGroupForItsLifetime) {
    TestUndoable doc;
    {
        // Opens the group here and closes it at the end of the block; without the edit below, the
        // record would be empty and dropped.
        QSUndoScope scope(&doc, 1, false);
        EXPECT_TRUE(doc.mgr.IsGroupOpen());
        doc.RecordInput(0, 1, "a");
    }
    EXPECT_FALSE(doc.mgr.IsGroupOpen());
    EXPECT_EQ(doc.mgr.GetUndoCount(), 1u);
}
