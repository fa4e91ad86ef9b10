// Tests of the field chain: linking and unlinking, the head of the chain, pieces of a split paragraph, and the walks over scenes, shots and columns.
#include "QSAVFieldChain.h"
#include "QSAVFieldMessage.h"
#include "ScriptFixture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace editingtest;

namespace {

using Names = std::vector<std::string>;

// Chain order comes from the field named as previous, not from the order of the items. The new
// item is appended at the end of the data in each row, so after "a" the chain reads a, new, b, c
// while the data still ends with "four".
TEST(FieldChain, NewFieldsLinkInAfterTheirPreviousField)
{
    struct Row {
        const char* name;
        const char* after;
        Names want;
    };
    const Row rows[] = {
        {"after the last field it becomes the last", "c", {"a", "b", "c", "new"}},
        {"after a middle field it sits between it and its old next", "a", {"a", "new", "b", "c"}},
        {"after the first field", "b", {"a", "b", "new", "c"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Script s;
        s.Para("a", "V", "one");
        s.Para("b", "D", "two");
        s.Para("c", "D", "three");
        s.Add("new", s.data.AppendItem(Item("D", "four")), s[r.after]);
        EXPECT_EQ(s.Order(), r.want);
        EXPECT_EQ(s.container.fields.size(), 4u) << "every field registers with the container";
    }
}

// Order and the container's list are checked separately because deletion must update both. In the
// last row, Order has to cope with a chain that has no head and return an empty list.
TEST(FieldChain, DeletingAFieldMendsTheChainAndTheHead)
{
    struct Row {
        const char* name;
        Names paragraphs;
        const char* deleted;
        Names want;
    };
    const Row rows[] = {
        {"the first field: its next becomes the head", {"a", "b", "c"}, "a", {"b", "c"}},
        {"a middle field", {"a", "b", "c"}, "b", {"a", "c"}},
        {"the last field", {"a", "b", "c"}, "c", {"a", "b"}},
        {"the only field: no head is left", {"a"}, "a", {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Script s;
        // The name doubles as the paragraph's text, and the names are added in row order, so the
        // chain before the deletion matches the list in the row.
        for (const std::string& name : r.paragraphs)
            s.Para(name, "D", name);
        s.Delete(r.deleted);
        EXPECT_EQ(s.Order(), r.want);
        EXPECT_EQ(s.container.fields.size(), r.want.size()) << "the field left the container";
    }
}

// Records, at the moment a field announces that it goes away, which field it
// was and what the chain around it looked like.
class GoingAwayWatcher : public QSObserver {
public:
    // Listening starts in the constructor and lasts for the object's lifetime. The callback runs
    // inside the deletion, while the notice is being delivered, so it can see a state that is gone
    // by the time Delete returns.
    explicit GoingAwayWatcher(std::function<void(QSAVPaginatedField*)> look) : mLook(std::move(look))
    {
        QSNotificationCenter::GetCenter().AddObserver(this, kAVFieldWillGoAwayName, nullptr);
    }
    ~GoingAwayWatcher() override { QSNotificationCenter::GetCenter().RemoveObserver(this, ""); }
    void Notify(QSNotification& notification) override
    {
        // The notice carries no sender, so an observer has to take the field from the message.
        EXPECT_EQ(notification.sender, nullptr);
        // The cast is unchecked. It holds because this observer registers for the one notification
        // name whose message is a QSAVFieldMessage; adding another name here would need a test of
        // the name first.
        mLook(static_cast<QSAVFieldMessage*>(notification.message)->GetField());
    }

private:
    std::function<void(QSAVPaginatedField*)> mLook;
};

// Checking the chain after Delete would not prove the order of events, since it is mended by then
// in either case. The callback therefore copies the chain and the registration state at the moment
// of the notice.
TEST(FieldChain, AFieldGoingAwayIsAnnouncedWhenNoWalkReachesItAnyMore)
{
    Script s;
    s.Para("a", "D", "one");
    s.Para("b", "D", "two");
    s.Para("c", "D", "three");
    // The pointer is taken while the name can still be looked up. After the deletion it serves
    // only for comparing addresses and must not be dereferenced.
    QSAVField* b = s["b"];
    std::vector<QSAVPaginatedField*> announced;
    Names chainAtNotice;
    // Starts as true so that a notice that never comes fails the test instead of passing by
    // default.
    bool stillRegistered = true;
    // Declared after the script and the variables it captures by reference, so it is destroyed
    // before them and its callback cannot run on dead locals while the script is torn down.
    GoingAwayWatcher watcher([&](QSAVPaginatedField* field) {
        announced.push_back(field);
        chainAtNotice = s.Order();
        stillRegistered = std::find(s.container.fields.begin(), s.container.fields.end(), field) !=
                          s.container.fields.end();
    });
    s.Delete("b");
    EXPECT_EQ(announced, (std::vector<QSAVPaginatedField*>{b}));
    EXPECT_EQ(chainAtNotice, (Names{"a", "c"}));
    EXPECT_FALSE(stillRegistered);
}

// A paragraph "abcdefghijklmnopqrst" split into pieces (0, 5), (5, 12) and
// (12, 20) between two whole paragraphs.
struct SplitScript : Script {
    SplitScript()
    {
        Para("before", "C", "NAME");
        // Ranges are half-open, each starting where the previous one ends: "abcde", "fghijkl" and
        // "mnopqrst" cover the 20 characters without gap or overlap. The pieces get the names p.1,
        // p.2 and p.3.
        Split("p", "D", "abcdefghijklmnopqrst", {{0, 5}, {5, 12}, {12, 20}});
        Para("after", "D", "end");
    }
};

TEST(FieldChain, PiecesOfAParagraph)
{
    SplitScript s;
    struct Row {
        const char* name;
        std::function<QSAVField*(SplitScript&)> step;
        const char* want;
    };
    // The expected "none" is what NameOf gives for a null field. The whole paragraphs on both
    // sides show that piece walks stop at the paragraph's ends, while paragraph walks step over
    // the remaining pieces: from p.1 past p.2 and p.3 to "after".
    const Row rows[] = {
        {"first piece from the last", [](SplitScript& t) { return t["p.3"]->GetFirstPiece(); }, "p.1"},
        {"last piece from the first", [](SplitScript& t) { return t["p.1"]->GetLastPiece(); }, "p.3"},
        {"a whole paragraph is its own first piece", [](SplitScript& t) { return t["after"]->GetFirstPiece(); },
         "after"},
        {"a whole paragraph is its own last piece", [](SplitScript& t) { return t["before"]->GetLastPiece(); },
         "before"},
        {"previous piece", [](SplitScript& t) { return t["p.2"]->GetPreviousPiece(); }, "p.1"},
        {"no previous piece before the first", [](SplitScript& t) { return t["p.1"]->GetPreviousPiece(); }, "none"},
        {"no next piece after the last", [](SplitScript& t) { return t["p.3"]->GetNextPiece(); }, "none"},
        {"next paragraph skips the pieces", [](SplitScript& t) { return t["p.1"]->GetNextParagraphField(); },
         "after"},
        {"previous paragraph skips the pieces", [](SplitScript& t) { return t["p.3"]->GetPreviousParagraphField(); },
         "before"},
        {"no paragraph after the last", [](SplitScript& t) { return t["after"]->GetNextParagraphField(); }, "none"},
        {"no paragraph before the first", [](SplitScript& t) { return t["before"]->GetPreviousParagraphField(); },
         "none"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(Script::NameOf(r.step(s)), r.want);
    }
    // Starting from the middle piece shows that the collection goes back to the first piece before
    // it runs forward.
    EXPECT_EQ(Script::Names(CollectParagraphPieces(s["p.2"])), (Names{"p.1", "p.2", "p.3"}));
    EXPECT_EQ(Script::Names(CollectParagraphPieces(s["after"])), (Names{"after"}));
    EXPECT_TRUE(CollectParagraphPieces(nullptr).empty());

    EXPECT_TRUE(s["p.1"]->IsFirstPiece());
    EXPECT_FALSE(s["p.2"]->IsFirstPiece());
    EXPECT_TRUE(s["after"]->IsFirstPiece());
    // True for p.1 although "before" precedes it, so this does not ask whether a field is the head
    // of the whole field chain.
    EXPECT_TRUE(s["p.1"]->IsFirstInChain());
    EXPECT_FALSE(s["p.3"]->IsFirstInChain());
    EXPECT_TRUE(s["p.3"]->IsLastPiece());
    EXPECT_FALSE(s["p.1"]->IsLastPiece());
    EXPECT_TRUE(s["p.2"]->IsPartial());
    EXPECT_FALSE(s["after"]->IsPartial());
}

// Two conditions have to hold together: the element is V and the field is its paragraph's first
// piece. No paragraph here is added with the scene flag, so the answer tells whether a scene could
// start there, not whether one does.
TEST(FieldChain, OnlyTheBeginningOfAVideoParagraphCanStartAScene)
{
    Script s;
    s.Para("whole video", "V", "INT. HOUSE");
    s.Split("split video", "V", "a long description", {{0, 7}, {7, 18}});
    s.Para("dialogue", "D", "Hello");
    struct Row {
        const char* field;
        bool want;
    };
    const Row rows[] = {
        {"whole video", true},
        {"split video.1", true},
        {"split video.2", false},
        {"dialogue", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.field);
        EXPECT_EQ(s[r.field]->CanStartScene(), r.want);
    }
}

// d0 before any scene; scene v1 with c1 and d1; shot v2 split in two pieces
// with d2; scene v3 with d3.
struct ScenesScript : Script {
    // The resulting chain is d0, v1, c1, d1, v2.1, v2.2, d2, v3, d3. The rows of several tests
    // depend on this order; d0 supplies the cases without a scene, and the split v2 shows where a
    // walk stops at a piece rather than at a paragraph's beginning.
    ScenesScript()
    {
        Para("d0", "D", "before");
        Para("v1", "V", "INT. HOUSE", true);
        Para("c1", "C", "ANN");
        Para("d1", "D", "Hello.");
        Split("v2", "V", "Close on the door", {{0, 8}, {8, 17}});
        Para("d2", "D", "Who is it?");
        Para("v3", "V", "EXT. STREET", true);
        Para("d3", "D", "Bye.");
    }
};

TEST(FieldChain, SceneAndShotWalks)
{
    ScenesScript s;
    using Walk = QSAVField* (*)(QSAVField*);
    struct Row {
        const char* name;
        Walk walk;
        const char* from;
        const char* want;
    };
    // Backward walks stop at the nearest Video field, even a later piece: d2 gives v2.2, not v2.1.
    // From d1 the nearest is v1, a scene start, so FindShotStart gives null where
    // FindShotOrSceneStart gives v1. Column walks pass over fields of other columns: from d2 back
    // over both pieces of v2 to d1.
    const Row rows[] = {
        {"shot start: the Video field heading the shot", FindShotStart, "d2", "v2.2"},
        {"shot start of a Video field is itself", FindShotStart, "v2.1", "v2.1"},
        {"no shot before the scene start", FindShotStart, "d1", "none"},
        {"no shot at the start of the chain", FindShotStart, "d0", "none"},
        {"scene start over a shot", FindSceneStart, "d2", "v1"},
        {"a scene start is its own", FindSceneStart, "v3", "v3"},
        {"no scene at the start of the chain", FindSceneStart, "d0", "none"},
        {"shot or scene: the shot", FindShotOrSceneStart, "d2", "v2.2"},
        {"shot or scene: the scene when no shot", FindShotOrSceneStart, "d1", "v1"},
        {"last before the next Video field", FindLastBeforeNextVideo, "c1", "d1"},
        {"from a Video field", FindLastBeforeNextVideo, "v1", "d1"},
        {"stops at the end of the chain", FindLastBeforeNextVideo, "d3", "d3"},
        {"previous in the same column", FindPreviousFieldInColumn, "d2", "d1"},
        {"next in the same column", FindNextFieldInColumn, "v1", "v2.1"},
        {"none before the first of a column", FindPreviousFieldInColumn, "d0", "none"},
        {"none after the last of a column", FindNextFieldInColumn, "v3", "none"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(Script::NameOf(r.walk(s[r.from])), r.want);
        // Null in gives null out, so the result of one walk can be handed to another without a
        // check between them.
        EXPECT_EQ(r.walk(nullptr), nullptr);
    }
}

TEST(FieldChain, SceneAndShotCollections)
{
    ScenesScript s;
    using Collect = std::vector<QSAVField*> (*)(QSAVField*);
    struct Row {
        const char* name;
        Collect collect;
        const char* from;
        Names want;
    };
    // After the starting field, a split paragraph counts once, by its first piece: the scene lists
    // v2.1 and not v2.2. A shot begins with the field its start walk finds, so from d2 it is v2.2,
    // d2, but from v2.1 it is v2.1, d2.
    const Row rows[] = {
        {"the scene's paragraphs up to the next scene", CollectSceneFields, "d2", {"v1", "c1", "d1", "v2.1", "d2"}},
        {"the last scene ends with the chain", CollectSceneFields, "v3", {"v3", "d3"}},
        {"no scene before the first scene start", CollectSceneFields, "d0", {}},
        {"the shot from a field in it", CollectShotFields, "d2", {"v2.2", "d2"}},
        {"the shot from its Video field", CollectShotFields, "v2.1", {"v2.1", "d2"}},
        {"a scene start heads its shot when asked from itself", CollectShotFields, "v1", {"v1", "c1", "d1"}},
        {"no shot when the scene start comes first", CollectShotFields, "d1", {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(Script::Names(r.collect(s[r.from])), r.want);
    }
}

TEST(FieldChain, OrderAndElementSearches)
{
    ScenesScript s;
    // The order is strict: a field is not before itself, and a null on either side gives false.
    EXPECT_TRUE(IsBefore(s["v1"], s["d2"]));
    EXPECT_FALSE(IsBefore(s["d2"], s["v1"]));
    EXPECT_FALSE(IsBefore(s["d2"], s["d2"]));
    EXPECT_FALSE(IsBefore(nullptr, s["d2"]));
    EXPECT_FALSE(IsBefore(s["d2"], nullptr));

    // The search starts from the field passed in, not from the object it is called on. Nothing
    // precedes d0, yet the backward search made through it finds v2.2 from d2.
    QSAVField* any = s["d0"];
    EXPECT_EQ(Script::NameOf(any->FindNextFieldOfElement("D", s["c1"])), "d1");
    EXPECT_EQ(Script::NameOf(any->FindPreviousFieldOfElement("V", s["d2"])), "v2.2");
    EXPECT_EQ(any->FindPreviousFieldOfElement("VV", s["d2"]), nullptr) << "the element must match exactly";
    // The starting field is left out of the search: d3 is itself a D field, but none follows it.
    EXPECT_EQ(any->FindNextFieldOfElement("D", s["d3"]), nullptr);
    EXPECT_EQ(any->FindNextFieldOfElement("D", nullptr), nullptr);
}

TEST(FieldChain, FieldsWithoutAColumnMatchByTheirLeftEdge)
{
    Script s;
    FieldDouble& wide = s.Para("wide", "D", "x");
    FieldDouble& edge = s.Para("edge", "D", "x");
    FieldDouble& header = s.Para("header", "QSHDR", "x");
    FieldDouble& later = s.Para("later", "D", "x");
    // A field matches when the header's left edge, 100, lies in its horizontal span, near edge
    // included. Wide covers 50 to 150 and matches; edge covers 90 to 100 and just misses; later
    // starts at 100 and matches though only 1 wide. Going back from the header, the nearer edge
    // field is therefore skipped for wide.
    wide.SetFrame(QSRect(50, 0, 100, 10));
    edge.SetFrame(QSRect(90, 20, 10, 10));
    header.SetFrame(QSRect(100, 40, 10, 10));
    later.SetFrame(QSRect(100, 60, 1, 10));
    // The header's left edge (100) lies on the edge field's far edge, which does not count.
    EXPECT_EQ(Script::NameOf(FindPreviousFieldInColumn(&header)), "wide");
    EXPECT_EQ(Script::NameOf(FindNextFieldInColumn(&header)), "later");
}

} // namespace
