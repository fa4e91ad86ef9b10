// Repagination passes: keep-with groups placed again after edits next to them, and passes that always end.
#include "LayoutFixture.h"
#include "QSAVConstants.h"
#include "QSAVFieldRulesMgr.h"
#include "QSAVIdlePaginationCursor.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace paginationtest;

// Edits next to a keep-with group that moved to the next page: the group
// moved for the paragraph after it, so the pass must place the group again.
// Two-column format: 533 points of column on the first page, audio 47
// characters a line, Dialogue lines 22 high with 9 before.
TEST(RepaginationPass, AGroupMovedForTheParagraphAfterItComesBack)
{
    // The last Video and Character end at 511 and 503 on page 1: no line of
    // the Dialogue fits below them, so all three move to page 2.
    const std::vector<Para> script = {
        {"V", X(34), true}, {"C", X(10)}, {"D", X(47 * 21)}, {"V", X(34)}, {"C", X(10)}, {"D", X(47 * 3)},
    };
    struct Row {
        const char* name;
        std::function<QSAVField*(LaidOutScript&)> edit;  // answers the field to repaginate from
    };
    const Row rows[] = {
        {"a Video inserted between the Character and its Dialogue",
         [](LaidOutScript& s) {
             QSAVField* character = s.Field(4);
             QSAVDataItemHandle item = character->GetHandle();
             item.ClearRange();
             const QSAVDataItemHandle inserted = item.InsertAfter(QSAVDataItem("V", X(10)));
             QSAVFieldRules* rules = s.container->GetFieldRulesMgr()->FindRulesForElement("V");
             return rules->CreateField(inserted, character, *s.container);
         }},
        {"the Dialogue deleted",
         [](LaidOutScript& s) {
             QSAVField* dialogue = s.Field(5);
             QSAVField* character = dialogue->GetPreviousField();
             QSAVDataItemHandle item = dialogue->GetHandle();
             item.ClearRange();
             delete dialogue;
             item.DeleteItem();
             return character;
         }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        LaidOutScript s(kAVTwoColumnFormatName, script);
        s.container->RebuildFields();
        ASSERT_EQ(s.Field(3)->GetPage()->GetPageNumber(), 1) << "the group starts on page 2";
        r.edit(s)->RepaginateFrom(kAVRepaginateAfterEdit);
        const std::vector<Placed> expected = PaginateFromScratch(s);
        ASSERT_EQ(expected[3].page, 0) << "the group fits on page 1 after the edit";
        ExpectLayout(Snapshot(*s.container), expected);
    }
}

// Places the field as body fields are placed, then hands back a field to place again.
class BouncingController : public QSAVPaginationController {
public:
    explicit BouncingController(int back) : mBack(back) {}
    QSAVPaginatedField* Paginate(QSAVPaginatedField* field, QSAVPaginatedScriptInterface* script) override
    {
        QSAVSingleTextFieldPaginationController::Get().Paginate(field, script);
        ++placings;
        QSAVPaginatedField* answer = field;
        for (int k = 0; k < mBack && answer->GetPreviousField(); ++k)
            answer = answer->GetPreviousField();
        return answer;
    }
    int placings = 0;

private:
    int mBack;
};

class BouncingField : public BodyField {
public:
    BouncingField(const QSAVDataItemHandle& handle, QSAVBodyTextFieldRules& rules, QSAVField* previous,
                  QSAVDocumentContainer* container, BouncingController& controller)
        : BodyField(handle, rules, previous, container), mController(controller)
    {
    }
    QSAVPaginationController* GetPaginationController() override { return &mController; }

private:
    BouncingController& mController;
};

// Every Dialogue field bounces.
class BouncingContainer : public ScriptContainer {
public:
    BouncingContainer(QSAVDocument* document, QSAVTextMeasurer* measurer, BouncingController& controller)
        : ScriptContainer(document, nullptr, measurer), mController(controller)
    {
    }
    QSAVField* MakeBodyField(QSAVBodyTextFieldRules& rules, const QSAVDataItemHandle& handle,
                             QSAVField* previous) override
    {
        if (handle.GetItem().GetType() == "D")
            return new BouncingField(handle, rules, previous, this, mController);
        return ScriptContainer::MakeBodyField(rules, handle, previous);
    }

private:
    BouncingController& mController;
};

// The page break the Insert Page Break command sets before a paragraph.
TEST(RepaginationPass, AParagraphWithAPageBreakStartsTheNextPage)
{
    struct Row {
        const char* name;
        std::size_t broken;              // the paragraph given the page break
        std::vector<std::int32_t> pages; // the page of each field after pagination
    };
    const Row rows[] = {
        {"a Video starts page 2 at its top", 3, {0, 0, 0, 1, 1, 1}},
        {"a Dialogue takes the Character and Video it keeps with along", 5, {0, 0, 0, 1, 1, 1}},
        {"the first paragraph already stands at the top of a page", 0, {0, 0, 0, 0, 0, 0}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        LaidOutScript s(kAVTwoColumnFormatName, {{"V", X(34), true}, {"C", X(10)}, {"D", X(47)}, {"V", X(34)},
                                                 {"C", X(10)}, {"D", X(47)}});
        s.container->RebuildFields();
        QSAVDataItemHandle item = s.Field(r.broken)->GetHandle();
        QSParagraphDesc desc = item.GetParagraphDesc();
        desc.SetNewPage(true);
        item.SetParagraphDesc(desc);
        s.container->RebuildFields();
        for (std::size_t k = 0; k < r.pages.size(); ++k) {
            ASSERT_NE(s.Field(k)->GetPage(), nullptr) << "field " << k;
            EXPECT_EQ(s.Field(k)->GetPage()->GetPageNumber(), r.pages[k]) << "field " << k;
        }
        if (r.pages[3] == 1) {
            EXPECT_EQ(s.Field(3)->GetFrame().top, 0) << "the moved Video stands at the top of its page";
        }
        ExpectLayout(Snapshot(*s.container), PaginateFromScratch(s));
    }
}

TEST(RepaginationPass, AControllerThatHandsFieldsBackCannotHoldPaginationForEver)
{
    struct Row {
        const char* name;
        int back;
    };
    const Row rows[] = {
        {"the same field", 0},
        {"the field before it", 1},
        {"the head of a group of three", 2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        LaidOutScript s(kAVTwoColumnFormatName, {{"V", X(34), true}, {"C", X(10)}, {"D", X(94)}, {"C", X(10)}});
        BouncingController controller(r.back);
        BouncingContainer container(&s.fixture.document, &s.measurer, controller);
        container.SetFormatName(kAVTwoColumnFormatName);
        container.RebuildFields();
        // The Dialogue is placed once and again at most twice, then the pass goes on to the last field.
        EXPECT_EQ(controller.placings, 1 + QSAVReturningFieldGuard::kMaxReturns);
        const std::vector<Placed> placed = Snapshot(container);
        ASSERT_EQ(placed.size(), 4u);
        EXPECT_EQ(Describe(placed[3]), "C [-1,-1) page 0 y 69 h 16");

        // Idle pagination from the Dialogue ends too, a few fields a turn.
        QSAVIdlePaginationCursor cursor;
        cursor.SetNextField(container.GetFirstField()->GetNextField()->GetNextField());
        int turns = 0;
        while (cursor.GetNextField() && turns < 100) {
            cursor.PlaceSome();
            ++turns;
        }
        EXPECT_EQ(cursor.GetNextField(), nullptr);
    }
}

// The script ends in a group that moves to the next page for its Dialogue,
// which hands the group back to be placed again each time: after every edit
// before it the idle turns place it again, and each time it ends where a
// fresh pagination puts it (after the third edit the Character was left at
// the first page's foot, its Video and Dialogue on the second).
TEST(RepaginationPass, AGroupThatEndsTheScriptMovesAgainAfterEveryEdit)
{
    LaidOutScript s(kAVTwoColumnFormatName, {{"V", X(34), true}, {"C", X(10)}, {"D", X(47 * 21)}, {"V", X(34)},
                                             {"C", X(10)}, {"D", X(47 * 3)}});
    s.container->RebuildFields();
    const std::vector<Placed> expected = PaginateFromScratch(s);
    ASSERT_EQ(expected[4].page, 1) << "the last group starts page 2";
    QSAVIdlePaginationCursor cursor;
    for (int edit = 1; edit <= 4; ++edit) {
        SCOPED_TRACE("after edit " + std::to_string(edit));
        // As an edit above leaves it: the group's Video placed first, below the speech.
        cursor.SetNextField(s.Field(3));
        for (int turns = 0; cursor.GetNextField() && turns < 100; ++turns)
            cursor.PlaceSome();
        ExpectLayout(Snapshot(*s.container), expected);
    }
}

// The cursor lets go of a field that goes away, deleted by pagination or an edit, and goes on
// with the field that followed it, which the turns must still place.
TEST(RepaginationPass, TheIdleCursorNeverHoldsADeletedField)
{
    LaidOutScript s(kAVTwoColumnFormatName, {{"V", X(34), true}, {"C", X(10)}, {"D", X(47)}, {"C", X(10)}});
    s.container->RebuildFields();
    QSAVIdlePaginationCursor cursor;
    QSAVField* dialogue = s.Field(2);
    QSAVField* after = dialogue->GetNextField();
    cursor.SetNextField(dialogue);
    QSAVDataItemHandle item = dialogue->GetHandle();
    delete dialogue;
    item.DeleteItem();
    EXPECT_EQ(cursor.GetNextField(), after);
    EXPECT_EQ(cursor.PlaceSome(), 1);
    EXPECT_EQ(cursor.GetNextField(), nullptr);
}

} // namespace
