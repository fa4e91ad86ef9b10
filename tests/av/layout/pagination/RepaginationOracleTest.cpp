// Repagination after random edits gives the same pages as paginating the edited script from scratch.
#include "LayoutFixture.h"
#include "QSAVBodyTextFieldRules.h"
#include "QSAVConstants.h"
#include "QSAVContainerWindowInterface.h"
#include "QSAVFieldRulesMgr.h"
#include "QSAVIdlePaginationCursor.h"
#include "QSAVIdlePaginationNextFieldMessage.h"
#include "QSAVPage.h"
#include "QSMessageDispatcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

using namespace paginationtest;

// Two randomized tests check incremental layout against an oracle. Each seed builds a script, lays
// it out, and then has Editor change one paragraph at a time and repaginate from the place of the
// change. After each step PaginateFromScratch lays the edited script out anew, and the two
// snapshots are compared field by field. The first test compares the whole layout at each step;
// the second shows the script through a window, compares the first two pages at once and the rest
// when the idle turns have run out. Script and edits draw from one seeded engine, so adding or
// reordering a draw changes all that follow.
const char* const kElements[] = {"V", "C", "P", "D"};

// A script in the order writers use: a shot of video, then a few exchanges.
std::vector<Para> RandomScript(std::mt19937& random, int paragraphs)
{
    std::vector<Para> script;
    std::uniform_int_distribution<int> length(1, 700);
    for (int k = 0; k < paragraphs; ++k) {
        // Paragraphs 0, 4, 8 and so on are Video; the others draw index 1 to 3, so C, P or D.
        // Scene starts fall on multiples of 12, which are multiples of 4 too, so a scene always
        // opens with a Video.
        const char* element = kElements[k % 4 == 0 ? 0 : 1 + random() % 3];
        script.push_back({element, X(static_cast<std::size_t>(length(random))), k % 12 == 0});
    }
    return script;
}

std::vector<QSAVField*> Paragraphs(const QSAVDocumentContainer& container)
{
    std::vector<QSAVField*> firsts;
    // Steps from paragraph to paragraph, so a paragraph cut across pages is listed once, by its
    // first piece.
    for (QSAVField* field = container.GetFirstField(); field; field = field->GetNextParagraphField())
        firsts.push_back(field);
    return firsts;
}

std::size_t FirstDifference(const std::vector<Placed>& actual, const std::vector<Placed>& expected)
{
    // The form with both end iterators stops at the end of the shorter layout, so snapshots of
    // unequal length can be compared.
    const auto [a, e] = std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
    return a == actual.end() && e == expected.end() ? expected.size() : static_cast<std::size_t>(a - actual.begin());
}

// The fields around the first difference, repaginated and from scratch.
std::string Around(const std::vector<Placed>& actual, const std::vector<Placed>& expected, std::size_t at)
{
    std::string text;
    // The index is unsigned, so the subtraction is guarded: a difference at 10 prints fields 4 to
    // 13, one at 3 starts from 0.
    const std::size_t from = at > 6 ? at - 6 : 0;
    for (std::size_t k = from; k < at + 4; ++k) {
        // Either side may have run out of fields within the printed range; a dash stands in for
        // them.
        text += std::to_string(k) + ": " + (k < actual.size() ? Describe(actual[k]) : "-") + "  |  " +
                (k < expected.size() ? Describe(expected[k]) : "-") + "\n";
    }
    return text;
}

// The edits a writer makes, each followed by the repagination the editor asks for.
struct Editor {
    LaidOutScript& s;
    std::mt19937& random;

    QSAVField* Pick()
    {
        // Collected again for each pick, because edits create and delete fields and an older list
        // could hold dangling pointers. Delete leaves a lone paragraph alone, which keeps the
        // divisor below above zero.
        const std::vector<QSAVField*> firsts = Paragraphs(*s.container);
        return firsts[random() % firsts.size()];
    }

    std::string Retype()
    {
        QSAVField* field = Pick();
        // Lengths run from 0 to 899, so a paragraph can also become empty.
        const std::size_t length = random() % 900;
        field->SetText(X(length));
        field->InvalidateLayout(true);
        field->RepaginateFrom(kAVRepaginateAfterEdit);
        return "retype a paragraph to " + std::to_string(length) + " characters";
    }

    std::string Insert()
    {
        // Starts from the last piece, so that the new field follows the whole paragraph and does
        // not land between two of its pieces.
        QSAVField* field = Pick()->GetLastPiece();
        const std::string element = kElements[random() % 4];
        QSAVDataItemHandle item = field->GetHandle();
        item.ClearRange();
        const QSAVDataItemHandle inserted = item.InsertAfter(QSAVDataItem(element, X(random() % 500)));
        QSAVFieldRules* rules = s.container->GetFieldRulesMgr()->FindRulesForElement(element);
        // The item stays in the script although no field shows it, as with a Video in the radio
        // formats. No field was added, so no pass is run.
        if (!rules)
            return "insert a " + element + " paragraph the format does not show";
        QSAVField* added = rules->CreateField(inserted, field, *s.container);
        added->RepaginateFrom(kAVRepaginateAfterEdit);
        return "insert a " + element + " paragraph";
    }

    std::string Delete()
    {
        QSAVField* field = Pick();
        // The pass needs a surviving field to start from, chosen while the links are intact. The
        // paragraph before the gap is preferred; the one after it serves only when the first
        // paragraph goes.
        QSAVField* neighbour = field->GetPreviousParagraphField();
        if (!neighbour)
            neighbour = field->GetNextParagraphField();
        if (!neighbour)
            return "nothing to delete";
        // Taken before the fields are deleted, since the item is removed through this handle once
        // they are gone.
        QSAVDataItemHandle item = field->GetHandle();
        item.ClearRange();
        for (QSAVField* piece : CollectPieces(field))
            delete piece;
        item.DeleteItem();
        neighbour->RepaginateFrom(kAVRepaginateAfterEdit);
        return "delete a paragraph";
    }

    static std::vector<QSAVField*> CollectPieces(QSAVField* field)
    {
        // Gathered in full before the caller deletes any piece, because the next piece can't be
        // asked of a deleted one.
        std::vector<QSAVField*> pieces;
        for (QSAVField* piece = field; piece; piece = piece->GetNextPiece())
            pieces.push_back(piece);
        return pieces;
    }
};

TEST(RepaginationOracle, EditsGiveTheLayoutOfAFreshPagination)
{
    const char* const formats[] = {kAVTwoColumnFormatName, kAVLinearFormatName, kAVRadioFormatName};
    for (unsigned seed = 1; seed <= 15; ++seed) {
        // Seed 1 takes the linear format, 2 the radio format and 3 the two-column format, so the
        // 15 seeds give each format five runs.
        const char* format = formats[seed % 3];
        SCOPED_TRACE(std::string(format) + ", seed " + std::to_string(seed));
        std::mt19937 random(seed);
        LaidOutScript s(format, RandomScript(random, 60));
        s.container->RebuildFields();
        Editor editor{s, random};
        // Measurements made by the edits' passes and by the fresh paginations.
        int edited = 0;
        int fresh = 0;
        for (int step = 0; step < 60; ++step) {
            const unsigned kind = random() % 4;
            // The fresh pagination counts on the same measurer, so the counter is read before and
            // after each part to keep the two sums apart.
            const int before = s.measurer.heights;
            // Of the four kinds, 0 inserts, 1 deletes, and 2 and 3 both retype, so about half the
            // edits are retypes.
            const std::string edit = kind == 0 ? editor.Insert() : kind == 1 ? editor.Delete() : editor.Retype();
            edited += s.measurer.heights - before;
            SCOPED_TRACE("step " + std::to_string(step) + ": " + edit);
            std::int32_t pages = 0;
            const int beforeFresh = s.measurer.heights;
            const std::vector<Placed> expected = PaginateFromScratch(s, &pages);
            fresh += s.measurer.heights - beforeFresh;
            const std::vector<Placed> actual = Snapshot(*s.container);
            const std::size_t differ = FirstDifference(actual, expected);
            // Stops the test at the first difference, since later edits would build on a layout
            // already known to be wrong.
            ASSERT_EQ(differ, expected.size()) << Around(actual, expected, differ);
            ASSERT_EQ(s.container->GetPageCount(), pages);
        }
        // The passes stopped early, so the oracle compared layouts the early-stop rule left.
        EXPECT_LT(edited, fresh / 2);
    }
}

// A window showing one page of the script, whose idle turns go on where a pass left off.
class ViewOfOnePage : public QSAVContainerWindowInterface, public QSMessageHandler {
public:
    ViewOfOnePage() { AddHandledMessageName(kAVIdlePaginationNextFieldName); }
    QSAVFocusMgr* GetFocusMgr() override { return nullptr; }
    QSRect GetWindowFrame() const override { return QSRect(0, 0, 700, 800); }
    QSRect GetVisibleContentRect() const override { return visible; }
    void UpdateScrollBars() override {}
    void RegisterSpecColleagues() override {}
    QSAVEditingWindowInterface* GetEditingWindow() override { return nullptr; }
    void HandleMessage(const QSMessage& message) override
    {
        // Takes over the field a pass stopped at, where the next idle turn will go on.
        if (const auto* next = dynamic_cast<const QSAVIdlePaginationNextFieldMessage*>(&message))
            cursor.SetNextField(next->GetField());
    }
    void IdleUntilDone()
    {
        // A turn answers how many fields it placed; zero means that nothing is left.
        while (cursor.PlaceSome() > 0) {
        }
    }

    QSRect visible;
    QSAVIdlePaginationCursor cursor;
};

std::size_t CountOnPagesUpTo(const std::vector<Placed>& layout, std::int32_t page)
{
    return static_cast<std::size_t>(std::count_if(layout.begin(), layout.end(), [page](const Placed& p) {
        // Fields with a negative page are not counted. Pages 0, 0, 1, 1, 2 with a limit of 1 give
        // 4, which the caller uses as the length of the layout's leading part.
        return p.page >= 0 && p.page <= page;
    }));
}

// Edits seen through a window: the pages in view are final right after each edit, also when
// the idle turns have not finished what earlier edits left them, and once the turns are over
// the whole script is laid out as from scratch.
TEST(RepaginationOracle, EditsInAWindowLeaveTheRestToIdleTurnsAndEndInAFreshLayout)
{
    const char* const formats[] = {kAVTwoColumnFormatName, kAVLinearFormatName, kAVRadioFormatName};
    for (unsigned seed = 1; seed <= 9; ++seed) {
        const char* format = formats[seed % 3];
        SCOPED_TRACE(std::string(format) + ", seed " + std::to_string(seed));
        std::mt19937 random(seed);
        // Declared before the script, which receives a pointer to it, so that the view is
        // destroyed after the script.
        ViewOfOnePage view;
        LaidOutScript s(format, RandomScript(random, 120), 15, &view);
        // Connected before the first layout, so that messages sent from then on can reach the
        // cursor.
        view.SetDispatcher(s.fixture.document.GetMessageDispatcher());
        s.container->RebuildFields();
        // Leaves pages beyond the one in view, without which the idle turns would have little to
        // do.
        ASSERT_GT(s.container->GetPageCount(), 4);
        view.visible = s.container->GetPage(1)->GetFrame();
        // Only the upper half of page 1, the second page, is in view, so the visible area ends
        // well before page 2.
        view.visible.height /= 2;
        Editor editor{s, random};
        for (int step = 0; step < 40; ++step) {
            const unsigned kind = random() % 4;
            const std::string edit = kind == 0 ? editor.Insert() : kind == 1 ? editor.Delete() : editor.Retype();
            SCOPED_TRACE("step " + std::to_string(step) + ": " + edit);
            // Taken before any idle turn, so it shows what the edit's own pass left.
            const std::vector<Placed> shown = Snapshot(*s.container);
            // The fresh pagination's own pass tells the same document's window to stop.
            QSAVPaginatedField* idleFrom = view.cursor.GetNextField();
            std::int32_t pages = 0;
            const std::vector<Placed> expected = PaginateFromScratch(s, &pages);
            // Without this the idle turns below would not resume where the edit's pass or earlier
            // turns stopped, and the remaining fields would keep their old places.
            view.cursor.SetNextField(idleFrom);
            const std::size_t inView = CountOnPagesUpTo(expected, 1);
            // The comparison below reads this many fields from the shown layout, so it must have
            // at least as many.
            ASSERT_GE(shown.size(), inView);
            EXPECT_TRUE(std::equal(expected.begin(), expected.begin() + static_cast<std::ptrdiff_t>(inView),
                                   shown.begin()))
                << Around(shown, expected, FirstDifference(shown, expected));
            // Mostly a few idle turns only, so that later edits meet a part the turns have not reached.
            if (step % 8 != 7) {
                // Runs zero, one or two turns. Steps 7, 15, 23, 31 and 39 skip this branch and
                // finish the layout, so the last step ends in a full comparison.
                for (unsigned turn = random() % 3; turn > 0; --turn)
                    view.cursor.PlaceSome();
                continue;
            }
            view.IdleUntilDone();
            const std::vector<Placed> actual = Snapshot(*s.container);
            const std::size_t differ = FirstDifference(actual, expected);
            ASSERT_EQ(differ, expected.size()) << Around(actual, expected, differ);
            ASSERT_EQ(s.container->GetPageCount(), pages);
        }
    }
}

} // namespace
