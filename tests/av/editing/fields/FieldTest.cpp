// Tests of the field base: the cached text height, redrawing of scene parts, changes through the handle, pagination, closing undo merging, pages, labels, the edit target.
#include "QSAVClosableUndoInterface.h"
#include "QSAVEditTarget.h"
#include "QSAVElement.h"
#include "QSAVPage.h"
#include "QSAVPaginationController.h"
#include "QSAVUndoMessage.h"
#include "QSMessageDispatcher.h"
#include "QSUndoObject.h"
#include "QWClipboard.h"
#include "ScriptFixture.h"

#include <gtest/gtest.h>

using namespace editingtest;

namespace {

// The double measures a tenth of the width (200 gives 20, 400 gives 40), so a stale height shows
// up as a wrong number. A change of width alone does not count as a reason to measure again;
// callers have to invalidate.
TEST(Field, TextHeightIsCachedUntilTheLayoutIsInvalidated)
{
    Script s;
    FieldDouble& field = s.Para("f", "D", "text");
    // The 12 is added on top of the cached 20 at each request and never stored with it: asking
    // with true gives 32, and asking with false afterwards gives 20 again.
    field.spaceBefore = 12;
    EXPECT_EQ(field.GetHeight(200, false), 20);
    EXPECT_EQ(field.GetHeight(400, false), 20) << "a new width alone keeps the cached height";
    EXPECT_EQ(field.GetHeight(400, true), 32) << "the space before is added when asked";
    // Passing false must keep the cached height. Had it been dropped, the next call would measure
    // 400 and return 40, as it does after the call with true.
    field.InvalidateLayout(false);
    EXPECT_EQ(field.GetHeight(400, false), 20);
    EXPECT_EQ(field.heightComputations, 1);
    field.InvalidateLayout(true);
    EXPECT_EQ(field.GetHeight(400, false), 40);
    field.SetRange(QSGenericRange<int>(0, 2));
    EXPECT_EQ(field.GetHeight(300, false), 30) << "a new range forgets the height";
    // Six requests cost three measurements: the first at 200, one at 400 after the real
    // invalidation, and one at 300 after the new range.
    EXPECT_EQ(field.heightComputations, 3);
}

// A scene part that logs its redraws.
class ScenePart : public QSAVContainable {
public:
    // The part has no parent, so a redraw request ends in the log. The log can be destroyed before
    // the part, since the test declares it after the script; a destructor of this class must not
    // write to it.
    ScenePart(std::string name, Log* log) : QSAVContainable(nullptr), mName(std::move(name)), mLog(log) {}
    void Draw(QSGraphics&, const QSRect&) override {}
    void Print(QSGraphics&) override {}
    void Invalidate(const QSRect&, std::int32_t flag) override
    {
        mLog->push_back("redraw " + mName + " flag " + std::to_string(flag));
    }

private:
    std::string mName;
    Log* mLog;
};

TEST(Field, RedrawingTheTopOfAFieldRedrawsItsSceneParts)
{
    struct Row {
        const char* name;
        const char* field;
        QSRect rect;
        Log want;
    };
    // The whole log is compared, so the order counts too: marker first, then separator. An empty
    // list demands that no part was redrawn.
    const Row rows[] = {
        {"scene start: marker and separator", "scene", QSRect(0, 0, 10, 10),
         {"redraw marker flag 4", "redraw separator flag 4"}},
        {"shot: marker and separator", "shot", QSRect(0, 0, 10, 10),
         {"redraw marker flag 4", "redraw separator flag 4"}},
        {"continuation of a scene start: the marker only", "scene split.2", QSRect(0, 0, 10, 10),
         {"redraw marker flag 4"}},
        {"a rectangle below the top edge: neither", "scene", QSRect(0, 5, 10, 10), {}},
        {"another element: neither", "dialogue", QSRect(0, 0, 10, 10), {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Script s;
        s.Para("scene", "V", "INT.", true);
        s.Para("shot", "V", "Close up");
        // The ranges cut nine characters into "EXT." and " ROAD". The scene flag belongs to the
        // whole paragraph, yet its second piece may redraw the marker only, because the separator
        // stands above the first piece.
        s.Split("scene split", "V", "EXT. ROAD", {{0, 4}, {4, 9}}, true);
        s.Para("dialogue", "D", "Hi");
        Log log;
        FieldDouble* field = s[r.field];
        // Every row's field gets both parts, even the dialogue. A missing redraw is therefore the
        // field's decision and not the lack of a part to redraw.
        field->GiveSceneParts(std::make_unique<ScenePart>("separator", &log),
                              std::make_unique<ScenePart>("marker", &log));
        field->Invalidate(r.rect, 4);
        EXPECT_EQ(log, r.want);
    }
}

// A separator placed in a page: its frame follows the field, as the scene
// parts' frames do, so leaving the page asks the field where it is.
class FollowingPart : public QSAVContainable {
public:
    FollowingPart(QSAVContainer* parent, const QSAVSceneSeparatorInterface& field)
        : QSAVContainable(parent), mField(field)
    {
    }
    // A node with a frame of its own leaves its parent itself.
    ~FollowingPart() override { LeaveParent(); }
    void Draw(QSGraphics&, const QSRect&) override {}
    void Print(QSGraphics&) override {}
    QSRect GetFrame() const override
    {
        // Once the part has left its page there is no ancestor to measure against, so the frame is
        // empty and the field is not asked.
        if (!GetParent())
            return QSRect();
        const QSPoint at = mField.GetSceneSeparatorPosition(GetParent());
        return QSRect(0, at.y, 500, 1);
    }

private:
    // Held by reference, so the field must still be able to give its position while this part is
    // being destroyed.
    const QSAVSceneSeparatorInterface& mField;
};

TEST(Field, ScenePartsLeaveTheirPageWhileTheFieldCanStillAnswer)
{
    Script s;
    FieldDouble& field = s.Para("f", "V", "INT.", true);
    field.SetFrame(QSRect(72, 100, 300, 20));
    QSAVPage page(nullptr, 0, QSRect(), QSRect());
    // Constructing the part with the page as parent already makes it a child; the field only takes
    // over ownership. The null leaves the field without a marker.
    field.GiveSceneParts(std::make_unique<FollowingPart>(&page, field), nullptr);
    ASSERT_EQ(page.GetChildList().size(), 1u);
    // Deleting the field destroys the part, whose destructor leaves the page and may call back
    // into the field for the frame. The field has to release its parts early in its own
    // destruction, before its position can no longer be computed.
    s.Delete("f");
    EXPECT_TRUE(page.GetChildList().empty());
}

TEST(Field, ChangesGoThroughTheHandleAndAreAnnounced)
{
    Script s;
    FieldDouble& video = s.Para("v", "V", "INT.");
    // Created after the paragraph, so that the recorded codes start with the edits below.
    NoticeRecorder notices;
    video.SetSceneStart(true);
    // Setting the value it already has must stay silent: the two modified codes expected at the
    // end belong to the first call and to SetText.
    video.SetSceneStart(true);
    EXPECT_TRUE(video.IsSceneStart());
    video.SetText("EXT.");
    EXPECT_EQ(video.GetText(), "EXT.");
    video.DeleteDataItem();
    EXPECT_EQ(s.data.GetItemCount(), 0);
    EXPECT_EQ(s.Order(), (std::vector<std::string>{"v"})) << "the field stays until its owner deletes it";
    EXPECT_EQ(notices.codes, (std::vector<std::int32_t>{kAVItemModified, kAVItemModified, kAVItemDeleted}));
}

class ControllerDouble : public QSAVPaginationController {
public:
    // Stores what the field hands over and returns the prepared successor, so the test can check
    // both arguments and that the result comes back unchanged.
    QSAVPaginatedField* Paginate(QSAVPaginatedField* field, QSAVPaginatedScriptInterface* script) override
    {
        placed = field;
        placedIn = script;
        return next;
    }
    QSAVPaginatedField* placed = nullptr;
    QSAVPaginatedScriptInterface* placedIn = nullptr;
    QSAVField* next = nullptr;
};

TEST(Field, PaginatesThroughItsController)
{
    Script s;
    FieldDouble& a = s.Para("a", "D", "one");
    FieldDouble& b = s.Para("b", "D", "two");
    EXPECT_EQ(a.Paginate(), nullptr) << "a field without a controller is not placed";
    ControllerDouble controller;
    controller.next = &b;
    a.controller = &controller;
    EXPECT_EQ(a.Paginate(), &b);
    EXPECT_EQ(controller.placed, &a);
    EXPECT_EQ(controller.placedIn, &s.container);
}

class Record : public QSUndoObject {
public:
    QSUndoObject* Apply() override { return nullptr; }
};

// Joins the two roles the field needs in one object: something the document can keep as undo
// record, and something that can be told to stop merging. A plain Record has only the first.
class ClosableRecord : public Record, public QSAVClosableUndoInterface {
public:
    void CloseMerging() override { closed = true; }
    bool closed = false;
};

TEST(Field, ClosesMergingOnTheDocumentsNewestRecordOnly)
{
    Script s;
    FieldDouble& field = s.Para("f", "D", "x");
    field.CloseUndoMerging();  // no document

    BareDocument bare;
    QSAVDocument& document = bare.document;
    s.container.document = &document;
    field.CloseUndoMerging();  // no record

    auto* older = new ClosableRecord;
    auto* newest = new ClosableRecord;
    // The push order decides which record is the newest. Both pointers are read after the pushes,
    // so the document must keep both records alive.
    document.PushUndoObject(older);
    document.PushUndoObject(newest);
    field.CloseUndoMerging();
    EXPECT_TRUE(newest->closed);
    EXPECT_FALSE(older->closed);

    document.PushUndoObject(new Record);
    field.CloseUndoMerging();  // a record of another kind is left alone
    SUCCEED();
}

class RecordMgrDouble : public QSAVUndoRecordMgrInterface {
public:
    void BeginGroup(std::int32_t) override {}
    void EndGroup() override {}
};

TEST(Field, ReachesTheDocumentsServicesThroughItsContainer)
{
    Script s;
    FieldDouble& field = s.Para("f", "V", "x");
    // Without a document behind the container each service answers null and the label is blank,
    // instead of the field failing.
    EXPECT_EQ(field.GetMessageDispatcher(), nullptr);
    EXPECT_EQ(field.GetUndoRecordMgr(), nullptr);
    EXPECT_EQ(field.GetStatusBarLabel(), "");
    BareDocument bare;
    QSAVDocument& document = bare.document;
    auto* dispatcher = new QSMessageDispatcher;
    document.SetMessageDispatcher(dispatcher);
    s.container.document = &document;
    EXPECT_EQ(field.GetDocument(), &document);
    EXPECT_EQ(field.GetMessageDispatcher(), dispatcher);

    QSAVElementList elements;
    // The label is found through the document's element list, so the field's type "V" has to be
    // added there before a name can appear.
    elements.AddElement(QSAVElement("V", true));
    document.AddElements(elements);
    EXPECT_EQ(field.GetStatusBarLabel(), QSAVElement("V", true).GetDisplayName());

    auto records = std::make_unique<RecordMgrDouble>();
    // The plain pointer is taken before the move, which leaves the unique pointer null.
    QSAVUndoRecordMgrInterface* recordMgr = records.get();
    document.SetUndoRecordMgr(std::move(records));
    EXPECT_EQ(field.GetUndoRecordMgr(), recordMgr);

    // The item has the type "V" that the document now knows, so the blank label results from the
    // missing container and not from an unknown element.
    FieldDouble orphan(s.data.AppendItem(Item("V", "y")), nullptr, nullptr, nullptr);
    EXPECT_EQ(orphan.GetStatusBarLabel(), "");
    EXPECT_EQ(orphan.GetFieldId(), kAVNoFieldID);
    EXPECT_EQ(orphan.GetColumnIndex(), kAVNoContainerID);
}

TEST(Field, LastPageIndexIsThePageOfTheLastPlacedPiece)
{
    SCOPED_TRACE("pieces on pages 0 and 1, the last not placed");
    Script s;
    // Three pieces share ten characters: 0 to 3, 3 to 6 and 6 to 10. Only the first two get a page
    // below.
    s.Split("p", "D", "abcdefghij", {{0, 3}, {3, 6}, {6, 10}});
    QSAVPage first(nullptr, 0, QSRect(), QSRect());
    QSAVPage second(nullptr, 1, QSRect(), QSRect());
    EXPECT_EQ(s["p.2"]->LastPageIndex(), 0) << "no piece has a page";
    s["p.1"]->SetPage(&first);
    s["p.2"]->SetPage(&second);
    // The answer belongs to the whole chain of pieces: the first says 1 although it lies on page
    // 0, and the third says 1 although it has no page.
    EXPECT_EQ(s["p.1"]->LastPageIndex(), 1);
    EXPECT_EQ(s["p.3"]->LastPageIndex(), 1);
}

TEST(Field, RemovableWhenEmpty)
{
    struct Row {
        const char* name;
        const char* field;
        const char* text;
        bool canRemove;
        bool want;
    };
    // Removal needs three things at once: a field before this one, no text, and the field's own
    // consent. Each of the last three rows breaks exactly one of them.
    const Row rows[] = {
        {"an empty field after another", "second", "", true, true},
        {"the first field of the chain never", "first", "", true, false},
        {"a field with text", "second", "x", true, false},
        {"a field that refuses", "second", "", false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Script s;
        s.Para("first", "D", "");
        s.Para("second", "D", "");
        FieldDouble* field = s[r.field];
        field->SetText(r.text);
        field->removableWhenEmpty = r.canRemove;
        EXPECT_EQ(field->IsRemovableWhenEmpty(), r.want);
    }
}

TEST(Field, SceneSeparatorPositionIsOnePointAboveTheFieldInTheAncestor)
{
    Script s;
    FieldDouble& field = s.Para("f", "V", "INT.");
    QSAVPage page(nullptr, 0, QSRect(), QSRect());
    page.SetFrame(QSRect(0, 0, 612, 792));
    page.AddChild(&field);
    field.SetFrame(QSRect(72, 100, 300, 20));
    // The page's frame starts at 0,0, so the field's left and top carry over: 72 stays, and 100
    // less one point gives 99.
    EXPECT_EQ(field.GetSceneSeparatorPosition(&page), QSPoint(72, 99));
    // The script owns the field and the page is destroyed first, so the field is taken out by
    // hand.
    page.RemoveChild(&field);
}

TEST(Field, PastingFromAnEmptyClipboardChangesNothing)
{
    Script s;
    FieldDouble& field = s.Para("f", "D", "x");
    // The clipboard is shared by everything in the process, so leftovers of another test have to
    // go first.
    QWClipboard::Empty();
    field.PasteFromClipboard();
    EXPECT_TRUE(s.log.empty());
}

TEST(EditTarget, RangeAndApplying)
{
    Script s;
    FieldDouble& field = s.Para("f", "D", "text");
    QSAVFocusMgr focusMgr;
    QSAVEditTarget target;
    EXPECT_FALSE(target.GetRemoveIfEmpty());
    EXPECT_FALSE(target.GetRelayout());
    EXPECT_EQ(target.GetRange(), QSGenericRange<int>(0, 0)) << "no field";
    target.Apply(focusMgr);
    // The range is kept even while there is no field to apply it to; it reads as (0,0) until
    // SetField makes (2,4) visible.
    target.SetRange(QSGenericRange<int>(2, 4));
    EXPECT_EQ(target.GetRange(), QSGenericRange<int>(0, 0)) << "still no field";
    target.SetField(&field);
    EXPECT_EQ(target.GetRange(), QSGenericRange<int>(2, 4));
    target.SetRange(QSGenericRange<int>());
    EXPECT_EQ(target.GetRange(), QSGenericRange<int>(0, 0)) << "a range without value";
    target.Apply(focusMgr);
    // One entry covers both calls to Apply: the first, without a field, did nothing, and the
    // second restored the field although its range had no value.
    EXPECT_EQ(s.log, (Log{"restore f"}));
}

} // namespace
