// Tests of link spans: moving with edits, removal, state switching and their file records.
#include "TeDeviceDrawing.h"
#include "TeEditing.h"
#include "TeKeyedFixture.h"

#include <utility>

namespace {

// Link callbacks and drawing hooks are static functions that get no pointer to the fixture, so
// what they observe goes into function-local statics. These outlive a single test, and SetUp must
// reset them or one test's counts would leak into the next.
class TeLinksTest : public TeKeyedTest {
protected:
    void SetUp() override
    {
        TeKeyedTest::SetUp();
        removed().clear();
        redraws() = 0;
    }

    static int& redraws()
    {
        static int count = 0;
        return count;
    }

    // Counts the drawings the document begins.
    static void countDrawing(TeDocument* d, int verb, TeDrawTarget* target, const TeColor* colour)
    {
        // Verb 0 is the beginning of a drawing; other verbs pass uncounted, so a begin and end
        // pair adds one.
        redraws() += verb == 0 ? 1 : 0;
        // The default still runs, so the document draws as it would without the counter.
        te_default_begin_end_drawing(d, verb, target, colour);
    }

    static std::vector<std::string>& removed()
    {
        static std::vector<std::string> names;
        return names;
    }

    // Installed as a span's procedure. It ignores verbs other than removal and keeps a copy of the
    // name, so the test can check it after the span is gone.
    static void noteRemoval(TeDocument*, const TeLinkSpan* span, int verb, std::int32_t, const char* name)
    {
        if (verb == kTeLinkRemoved) {
            removed().push_back(name);
        }
        (void)span;
    }

    // Reads the records in list order as begin and end pairs. The closing sentinel is included, so
    // expected lists must end with it.
    static std::vector<std::pair<std::int32_t, std::int32_t>> spans(TeMemHandle list)
    {
        std::vector<std::pair<std::int32_t, std::int32_t>> out;
        for (std::int32_t i = 0; i < te_record_count(list); ++i) {
            const auto* span = static_cast<const TeLinkSpan*>(te_record_pointer(list, i, false));
            out.emplace_back(span->begin, span->end);
        }
        return out;
    }
};

// Calls te_fix_links directly with an offset and a signed change, leaving the text itself alone,
// so the span arithmetic is tested apart from the editing code.
TEST_F(TeLinksTest, SpansMoveWithInsertionsAndDeletions)
{
    using Spans = std::vector<std::pair<std::int32_t, std::int32_t>>;
    struct Row {
        const char* name;
        std::int32_t offset;
        std::int32_t change;
        Spans want;  // the span [4, 8) and the sentinel, in a text of 12
        int removals;
    };
    // The sentinel starts at 14, two past the text of 12, and shifts by the whole change. Deleting
    // 4 at 2 takes out [2, 6): the begin of [4, 8) falls back to 2, its end becomes 8 - 4 = 4, and
    // the sentinel lands at 10.
    const Row rows[] = {
        {"typing at the begin moves the span", 4, 2, {{6, 10}, {16, 16}}, 0},
        {"typing inside grows it", 5, 2, {{4, 10}, {16, 16}}, 0},
        {"typing at the end leaves it", 8, 2, {{4, 8}, {16, 16}}, 0},
        {"typing before moves it", 0, 3, {{7, 11}, {17, 17}}, 0},
        {"deleting inside shrinks it", 5, -2, {{4, 6}, {12, 12}}, 0},
        {"deleting over its begin stops at the deletion", 2, -4, {{2, 4}, {10, 10}}, 0},
        {"deleting exactly the span removes it", 4, -4, {{10, 10}}, 1},
        {"deleting around the span removes it", 2, -8, {{6, 6}}, 1},
        {"deleting after leaves it", 9, -2, {{4, 8}, {12, 12}}, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Emptied for each row, so a removal in one row is not counted in the next.
        removed().clear();
        TeDocument* d = documentWithText("012345678901");
        addLink(d, d->linkSources, 4, 8, "span");
        // Record 0 is the added span, ahead of the sentinel.
        static_cast<TeLinkSpan*>(te_record_pointer(d->linkSources, 0, false))->procedure = noteRemoval;
        te_fix_links(d, d->linkSources, r.offset, r.change);
        EXPECT_EQ(spans(d->linkSources), r.want);
        EXPECT_EQ(static_cast<int>(removed().size()), r.removals);
        if (r.removals) {
            EXPECT_EQ(removed().front(), "span");
        }
    }
}

// Ends are exclusive: offset 4 is already past [2, 4), so the search goes on to [6, 9). The last
// argument receives the index of the span found.
TEST_F(TeLinksTest, FindLinkGivesTheFirstSpanEndingAfterTheOffset)
{
    TeDocument* d = documentWithText("012345678901");
    addLink(d, d->linkSources, 2, 4, "a");
    addLink(d, d->linkSources, 6, 9, "b");
    std::int32_t before = -1;
    EXPECT_EQ(te_find_link(d->linkSources, 3, &before)->begin, 2);
    EXPECT_EQ(before, 0);
    EXPECT_EQ(te_find_link(d->linkSources, 4, &before)->begin, 6);
    EXPECT_EQ(before, 1);
    EXPECT_EQ(te_find_link(d->linkSources, 11, &before)->begin, 14) << "the sentinel at the latest";
}

TEST_F(TeLinksTest, StatesSwitchStylesAndRedrawOnlyWhatChanged)
{
    TeDocument* d = documentWithText("012345678901");
    addLink(d, d->linkSources, 2, 4, "a");
    addLink(d, d->linkSources, 6, 9, "b");
    TeDocHooks hooks{};
    te_get_doc_hooks(d->self, &hooks);
    // The other hooks keep the values just read, because the whole structure is written back.
    hooks.beginEndDrawing = countDrawing;
    te_set_doc_hooks(d->self, &hooks, false);
    te_set_link_state(11, d->self, kTeLinkSources, 1, true);
    EXPECT_EQ(redraws(), 0) << "an offset outside every span changes nothing";
    te_set_link_state(7, d->self, kTeLinkSources, 1, true);
    const auto* list = static_cast<const TeLinkSpan*>(te_record_pointer(d->linkSources, 0, false));
    // State 1 shows as style 3 and state 0 as style 0 for these spans.
    EXPECT_EQ(list[1].currentStyle, 3);
    EXPECT_EQ(list[0].currentStyle, 0);
    EXPECT_GT(redraws(), 0);
    const int once = redraws();
    te_set_link_state(7, d->self, kTeLinkSources, 1, true);
    EXPECT_EQ(redraws(), once) << "no change, no redraw";

    // A press on a span: every source back to state 0, the pressed one to state 1.
    const TeLinkSpan pressed = list[0];
    te_default_link_proc(d, &pressed, kTeLinkPress, pressed.begin, "a");
    // Looked up again so that the checks read the list as the press left it. The second span,
    // still in state 1 from before, must have dropped back.
    list = static_cast<const TeLinkSpan*>(te_record_pointer(d->linkSources, 0, false));
    EXPECT_EQ(list[0].currentStyle, 3);
    EXPECT_EQ(list[1].currentStyle, 0);
}

TEST_F(TeLinksTest, NamesOfSixtyFourCharactersGoToAHandle)
{
    // 63 and 64 sit on either side of the limit; 300 is well beyond it.
    for (std::size_t length : {std::size_t{63}, std::size_t{64}, std::size_t{300}}) {
        SCOPED_TRACE(length);
        const TeMemHandle h = plainDocument();
        TeDocument* d = te_lock_document(h);
        putText(d, "0123456789");
        addLink(d, d->linkTargets, 1, 5, std::string(length, 'x'));
        te_unlock_document(h);
        const TeMemHandle back = plainDocument();
        // The name goes through a save and a read into a second document, so the checks below see
        // what the file records rebuilt.
        ASSERT_EQ(readInto(back, saved(h)), 0);
        TeDocument* b = te_lock_document(back);
        const auto* span = static_cast<const TeLinkSpan*>(te_record_pointer(b->linkTargets, 0, false));
        EXPECT_EQ(span->nameHandle != kTeNullHandle, length >= 64);
        EXPECT_EQ(std::string(te_link_name(span)), std::string(length, 'x'));
        EXPECT_EQ(span->procedure, te_ignore_link) << "targets read from a file do nothing";
        te_unlock_document(back);
    }
}

// The same shift reached through a real insertion instead of a direct call to te_fix_links.
TEST_F(TeLinksTest, LinksMoveWithTheEditingCore)
{
    const TeMemHandle h = plainDocument();
    TeDocument* d = te_lock_document(h);
    putText(d, "one two three");
    addLink(d, d->linkSources, 4, 7, "two");
    te_unlock_document(h);
    // Inserting 4 characters exactly at the span's begin pushes it along instead of growing it:
    // [4, 7) becomes [8, 11), and the sentinel goes from 13 + 2 = 15 to 19.
    te_insert_text(h, "and ", 4, 4, kTeInsertPlain, 0, 0);
    d = te_lock_document(h);
    EXPECT_EQ(spans(d->linkSources), (std::vector<std::pair<std::int32_t, std::int32_t>>{{8, 11}, {19, 19}}));
    te_unlock_document(h);
}

} // namespace
