// The core document: file state, its dispatcher, forwarding to the platform document, disk full.
#include "CoreServiceDoubles.h"
#include "QSDocument.h"
#include "QSException.h"
#include "QSMessage.h"
#include "QSMessageDispatcher.h"
#include "QSPlatformDocument.h"
#include "QSUndoObject.h"
#include "QSUndoable.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace {

// Drives a document against a fake platform side that stores or counts what it is told, so a test
// can read back what the document forwarded. Later tests replay one-letter scripts of actions,
// undos, redos and saves, and compare the modified flag with the undo position of the last save.
// The platform side is attached before titles, changes or disk errors are passed on to it.
class FakePlatformDocument : public QSPlatformDocument {
public:
    void UpdateAllViews() override { ++updates; }
    void SetModified(bool m) override { modified = m; }
    bool IsModified() override { return modified; }
    std::string GetTitle() override { return title; }
    void SetTitle(const std::string& t) override { title = t; }

    int updates = 0;
    bool modified = false;
    std::string title = "Script.qvx";
};

class TestDocument : public QSDocument {
public:
    void ReadFromStream(QSIStream&) override {}
    void WriteToStream(QSOStream&) override {}
    bool CanOpen(QSIStream&) override { return true; }
    std::int32_t GetPageCount() override { return 1; }
};

class Handler : public QSMessageHandler {
public:
    Handler() { AddHandledMessageName("M"); }
    void HandleMessage(const QSMessage&) override {}
};

} // namespace

TEST(QSDocument, AttachingResetsTheFileStateUntilTheOpenSetsIt) {
    FakePlatformDocument platform;
    TestDocument doc;
    EXPECT_TRUE(doc.IsReadOnly());
    EXPECT_TRUE(doc.IsInUseElsewhere());
    // All three flags get the opposite of what attaching sets, so the checks below can pass only
    // if attaching resets them.
    doc.SetReadOnly(false);
    doc.SetInUseElsewhere(false);
    doc.SetOpenedFromTemplate(true);
    doc.AttachPlatformDocument(&platform);
    EXPECT_TRUE(doc.IsReadOnly()) << "a document without a file saves through Save As";
    EXPECT_TRUE(doc.IsInUseElsewhere());
    EXPECT_FALSE(doc.IsOpenedFromTemplate());

    doc.SetReadOnly(false);
    doc.SetInUseElsewhere(false);
    EXPECT_FALSE(doc.IsReadOnly());

    doc.SetTitle("Other.qvx");
    doc.SetModified(true);
    doc.UpdateAllViews();
    EXPECT_EQ(doc.GetTitle(), "Other.qvx");
    EXPECT_TRUE(platform.modified);
    EXPECT_EQ(platform.updates, 1);
    // The document is its own undo manager; the cast selects that base so that the pointers
    // compare.
    EXPECT_EQ(doc.GetUndoMgr(), static_cast<QSUndoMgr*>(&doc));
    EXPECT_EQ(doc.GetUndoVeto(), nullptr);
}

TEST(QSDocument, DestroyingTheDocumentDetachesHandlersOfItsDispatcher) {
    // Declared outside the block so that it outlives the document and its dispatcher pointer can
    // be read afterwards.
    Handler handler;
    {
        TestDocument doc;
        doc.SetMessageDispatcher(new QSMessageDispatcher);
        handler.SetDispatcher(doc.GetMessageDispatcher());
    }
    EXPECT_EQ(handler.GetDispatcher(), nullptr);
}

TEST(QSDocument, DiskFullAlertsThenThrows) {
    RecordingDialogFactory dialogs;
    FakePlatformDocument platform;
    TestDocument doc;
    doc.AttachPlatformDocument(&platform);
    try {
        doc.ReportDiskFull();
        // Without this, a normal return would skip the catch block and its check unnoticed.
        ADD_FAILURE() << "returned normally";
    } catch (const QSDiskFullException& e) {
        EXPECT_EQ(e.GetCode(), 0);
    }
    ASSERT_EQ(dialogs.alerts.size(), 1u);
    EXPECT_EQ(dialogs.alerts[0].message,
              "Cannot save the file 'Script.qvx'. The selected disk is full.\nSave the file to another location.");
}

TEST(QSDocument, SecurityValueStartsFalse) {
    TestDocument doc;
    EXPECT_FALSE(doc.GetSecurityValue());
    doc.SetSecurityValue(true);
    EXPECT_TRUE(doc.GetSecurityValue());
}

namespace {

// A step of the history; steps of kind 1 take in typing, a failing one throws when applied.
class Step : public QSUndoObject {
public:
    explicit Step(std::int32_t kind) : mKind(kind) {}
    // The reverse has the same kind, so an undone step can be redone, undone again and still merge
    // by the same rule.
    QSUndoObject* Apply() override {
        if (mKind == kFailingKind)
            throw std::runtime_error("cannot undo");
        return new Step(mKind);
    }
    // Never empty, so EndGroup keeps the step although Act records no input.
    bool IsEmpty() override { return false; }
    bool CanMerge(std::int32_t kind, QSUndoObject*) override { return kind == 1 && mKind == 1; }

    static constexpr std::int32_t kFailingKind = 13;

private:
    std::int32_t mKind;
};

// A document whose records the test's actions make.
class SavedDocument : public TestDocument, public QSUndoable {
public:
    SavedDocument() { AttachPlatformDocument(&platform); }
    QSUndoMgr* GetUndoMgr() override { return this; }
    QSUndoObject* CreateUndoObject(std::int32_t kind) override { return new Step(kind); }

    // "T" typing (merges into typing), "P" another kind of action, "U" undo,
    // "D" redo, "S" the file is saved, "X" a change no record holds, "G" a
    // group that reports its change itself.
    void Run(const std::string& script) {
        for (char op : script) {
            switch (op) {
            case 'T': Act(1, false); break;
            // With no steps the kind is 2, with one it is 3, so neighbouring actions differ in
            // kind; neither can merge, as CanMerge accepts only kind 1.
            case 'P': Act(2 + static_cast<std::int32_t>(GetUndoCount() % 2), false); break;
            case 'G': Act(2 + static_cast<std::int32_t>(GetUndoCount() % 2), true); break;
            case 'U': Undo(); break;
            case 'D': Redo(); break;
            case 'S': NoteModifiedFlag(false); break;
            case 'X': SetModified(true); break;
            default: break;
            }
        }
    }

    FakePlatformDocument platform;

private:
    // The change is reported between begin and end, so it belongs to the open step and undoing
    // that step takes it back.
    void Act(std::int32_t kind, bool reportsChange) {
        BeginGroup(kind, false, this);
        if (reportsChange)
            SetModified(true);
        EndGroup(this);
    }
};

} // namespace

TEST(QSDocument, ModifiedFollowsTheUndoPositionOfTheLastSave) {
    struct Row {
        const char* name;
        const char* script;
        bool modified;
        std::size_t undo;
    };
    // In TSTU the save sits at one step; the next typing may not merge into it, so there are two,
    // and undo returns to one, the save. In PPSUUP the save sits at two, but the new action after
    // two undos replaces the steps that led there, so the document stays modified at one. In PSXUD
    // redo returns to the saved position, yet the change made by X is held by no step and still
    // counts.
    const Row rows[] = {
        {"as made", "", false, 0},
        {"an action", "P", true, 1},
        {"saved", "PS", false, 1},
        {"saved, then undone", "PSU", true, 0},
        {"undone and redone back to the save", "PSUD", false, 1},
        {"undone back to the document as made", "PPUU", false, 0},
        {"typing after a save starts a step of its own", "TSTU", false, 1},
        {"and typing on merges into it", "TSTTU", false, 1},
        {"a new action after undoing past the save", "PPSUUP", true, 1},
        {"and undoing that one", "PPSUUPU", true, 0},
        {"a change no record holds", "PSXUD", true, 1},
        {"a change reported inside its own step", "SGU", false, 0},
        {"saved again after such a change", "PXSUD", false, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        SavedDocument doc;
        doc.Run(r.script);
        EXPECT_EQ(doc.platform.modified, r.modified);
        EXPECT_EQ(doc.IsAtSavePoint(), !r.modified);
        EXPECT_EQ(doc.GetUndoCount(), r.undo);
    }
}

TEST(QSDocument, AFailedUndoLeavesTheDocumentModified) {
    SavedDocument doc;
    doc.PushUndoObject(new Step(Step::kFailingKind));
    // Marks the document saved with the step in place, so the flag checked below can come only
    // from the failed undo.
    doc.NoteModifiedFlag(false);
    EXPECT_THROW(doc.Undo(), std::runtime_error);
    EXPECT_TRUE(doc.platform.modified) << "the script may be half restored";
}
