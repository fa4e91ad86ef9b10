// Layout fixtures of each built-in format: the page, top, height and range of every field of a small script.
#include "LayoutFixture.h"
#include "QSAVBodyTextFieldRules.h"
#include "QSAVConstants.h"
#include "QSAVFormat.h"
#include "QSAVMultiColumnContainerSpec.h"

#include <gtest/gtest.h>

namespace {

using namespace paginationtest;

// Two-column AV format, lines 15 high (Dialogue 22 at one and a half):
// columns 533 high on the first page and 651 on later ones, Video 34
// characters a line, audio 47.
TEST(PaginationFixture, TwoColumnAVFormat)
{
    LaidOutScript s(kAVTwoColumnFormatName,
                    {
                        {"V", X(34), true}, {"C", X(10)}, {"D", X(141)},
                        // The Character starts level with its Video, in the other column.
                        {"V", X(680)}, {"C", X(10)},
                        // 25 lines of Dialogue, 18 fit on the first page: split across pages.
                        {"D", X(1175)},
                        {"V", X(34)}, {"C", X(10)}, {"D", X(47)}, {"V", X(850)}, {"C", X(10)}, {"D", X(799)},
                        // No line of this Dialogue fits: it moves to the next page with its Character and Video.
                        {"V", X(34)}, {"C", X(10)}, {"D", X(94)},
                        // A Video taller than a page: three pieces; its Character starts beside the first.
                        {"V", X(3400)}, {"C", X(10)}, {"D", X(47)},
                    });
    s.container->RebuildFields();
    ExpectLayout(Snapshot(*s.container),
                 {
                     {"V", -1, -1, 0, 0, 24}, {"C", -1, -1, 0, 0, 16}, {"D", -1, -1, 0, 16, 75},
                     {"V", -1, -1, 0, 91, 309}, {"C", -1, -1, 0, 91, 16},
                     {"D", 0, 846, 0, 107, 405}, {"D", 846, 1175, 1, 0, 163},
                     {"V", -1, -1, 1, 163, 24}, {"C", -1, -1, 1, 163, 16}, {"D", -1, -1, 1, 179, 31},
                     {"V", -1, -1, 1, 210, 384}, {"C", -1, -1, 1, 210, 16}, {"D", -1, -1, 1, 226, 383},
                     {"V", -1, -1, 2, 0, 24}, {"C", -1, -1, 2, 0, 16}, {"D", -1, -1, 2, 16, 53},
                     {"V", 0, 1292, 2, 69, 579}, {"V", 1292, 2720, 3, 0, 639}, {"V", 2720, 3400, 4, 0, 309},
                     {"C", -1, -1, 2, 69, 16}, {"D", -1, -1, 2, 85, 31},
                 });
    EXPECT_EQ(s.container->GetPageCount(), 5);
}

TEST(PaginationFixture, FormatsWithoutAVideoColumnAndTheLinearFormat)
{
    // Character beside Dialogue, 22 and 59 characters a line, space before 9.
    const std::vector<Para> radio = {
        {"V", X(30), true}, {"C", X(10)}, {"D", X(118)}, {"C", X(10)}, {"D", X(2360)}, {"C", X(10)}, {"D", X(47)},
    };
    const std::vector<Placed> radioLayout = {
        {"C", -1, -1, 0, 0, 15},  {"D", -1, -1, 0, 0, 30},     {"C", -1, -1, 0, 30, 24},    {"D", 0, 1888, 0, 30, 489},
        {"D", 1888, 2360, 1, 0, 120}, {"C", -1, -1, 1, 120, 24}, {"D", -1, -1, 1, 120, 24},
    };
    struct Row {
        const char* format;
        std::vector<Para> script;
        std::vector<Placed> layout;
        std::int32_t pages;
    };
    const Row rows[] = {
        // No Video rules: the Video paragraph has no field.
        {"Radio", radio, radioLayout, 2},
        // Video hidden in its own full-width column.
        {kAVRadioFormatName, radio, radioLayout, 2},
        // One column, elements told apart by indents; the Dialogue that does not
        // fit takes its Character and Video to the next page.
        {kAVLinearFormatName,
         {{"V", X(85), true}, {"C", X(10)}, {"D", X(2190)}, {"V", X(85)}, {"C", X(10)}, {"D", X(219)}},
         {{"V", -1, -1, 0, 0, 15}, {"C", -1, -1, 0, 15, 15}, {"D", -1, -1, 0, 30, 450}, {"V", -1, -1, 1, 0, 15},
          {"C", -1, -1, 1, 15, 15}, {"D", -1, -1, 1, 30, 45}},
         2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.format);
        LaidOutScript s(r.format, r.script);
        s.container->RebuildFields();
        ExpectLayout(Snapshot(*s.container), r.layout);
        EXPECT_EQ(s.container->GetPageCount(), r.pages);
    }
}

TEST(PaginationFixture, PagesLeftEmptyAreRemoved)
{
    LaidOutScript s(kAVTwoColumnFormatName, {{"V", X(34), true}, {"C", X(10)}, {"V", X(3400)}, {"D", X(47)}});
    s.container->RebuildFields();
    ASSERT_EQ(s.container->GetPageCount(), 3);
    QSAVField* tall = s.Field(2);
    tall->SetText(X(34));
    tall->InvalidateLayout(true);
    tall->RepaginateFrom(kAVRepaginateAfterEdit);
    EXPECT_EQ(s.container->GetPageCount(), 1);
    ExpectLayout(Snapshot(*s.container),
                 {{"V", -1, -1, 0, 0, 24}, {"C", -1, -1, 0, 0, 16}, {"V", -1, -1, 0, 24, 24}, {"D", -1, -1, 0, 24, 31}});
}

// A Dialogue of 2000 characters, 47 a line, in lines of the given height
// (space after included), one line a page from the page given on.
std::vector<Placed> OneLineAPage(std::int32_t firstPage, std::int32_t height)
{
    std::vector<Placed> pieces;
    for (std::int32_t start = 0, page = firstPage; start < 2000; start += 47, ++page)
        pieces.push_back({"D", start, std::min(start + 47, 2000), page, 0, height});
    return pieces;
}

std::vector<Placed> Joined(std::vector<Placed> first, const std::vector<Placed>& then)
{
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

// Pagination always ends, whatever a damaged layout or a giant font asks.
TEST(PaginationFixture, FieldsThatFitNowhereEndThePass)
{
    struct Row {
        const char* name;
        std::function<void(QSAVFormat&)> damage;
        std::int32_t lineHeight;
        std::vector<Placed> layout;
        std::int32_t pages;
        bool textStaysOnPages = true;
    };
    const Row rows[] = {
        {"lines taller than any column are placed cut at the top of a column, one a page", [](QSAVFormat&) {}, 700,
         Joined({{"V", -1, -1, 1, 0, 709}, {"C", -1, -1, 1, 0, 701}}, OneLineAPage(2, 1059)), 45},
        {"a column the body does not have leaves its fields off the pages",
         [](QSAVFormat& f) {
             dynamic_cast<QSAVBodyTextFieldRules*>(f.GetFieldRulesMgr().FindRulesForElement("D"))->SetContainerID(7);
         },
         15, {{"V", -1, -1, 0, 0, 24}, {"C", -1, -1, 0, 0, 16}, {"D", -1, -1, -1, 0, 0}}, 1, false},
        {"a body on the first page only fills it and appends no pages",
         [](QSAVFormat& f) { f.GetPageContainerSpec().GetMultiColumnSpec()->SetWhichPages(kAVFirstPageOnly); }, 15,
         {{"V", -1, -1, 0, 0, 24}, {"C", -1, -1, 0, 0, 16}, {"D", 0, 1081, 0, 16, 515}, {"D", 1081, 2000, -1, 0, 0}},
         1, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        LaidOutScript s(kAVTwoColumnFormatName, {{"V", X(34), true}, {"C", X(10)}, {"D", X(2000)}}, r.lineHeight);
        s.textStaysOnPages = r.textStaysOnPages;
        r.damage(*s.container->GetFormat());
        s.container->RebuildFields();
        ExpectLayout(Snapshot(*s.container), r.layout);
        EXPECT_EQ(s.container->GetPageCount(), r.pages);
    }
}

// A paragraph whose suffix wraps onto a line of its own (the Character's
// ":", the Parenthetical's ")"), where that line alone does not fit the page:
// the paragraph's last line of text goes on with it, and the pages before
// hold every other line they can (the fixture's check when the script goes).
// Swept over the room the cue lines before it leave, so that the cut falls
// at each line.
TEST(PaginationFixture, ASuffixWrappedAloneGoesOnWithTheLastLineOfText)
{
    struct Row {
        const char* format;
        const char* element;
        std::int32_t decorations;  // characters the field shows besides the suffix
    };
    const Row rows[] = {{kAVLinearFormatName, "C", 0}, {kAVTwoColumnFormatName, "P", 1}, {kAVLinearFormatName, "P", 1}};
    for (const Row& r : rows) {
        // Characters a line of the element: its text width in characters 6 points wide.
        LaidOutScript probe(r.format, {{"V", "shot", true}, {r.element, "x"}});
        probe.container->RebuildFields();
        QSAVField& field = *probe.Field(1);
        const std::int32_t perLine =
            (field.GetFrame().width - field.GetLeftIndent() - field.GetRightIndent()) / 6;
        ASSERT_GT(perLine, 5);
        // 60 full lines: the suffix on the 61st.
        const std::string text = X(static_cast<std::size_t>(perLine * 60 - r.decorations));
        for (int cue = 1; cue <= 50; ++cue) {
            SCOPED_TRACE(std::string(r.format) + ", " + r.element + " after " + std::to_string(cue) + " lines");
            std::string lines = "ANN";
            for (int k = 1; k < cue; ++k)
                lines += "\nANN";
            LaidOutScript s(r.format, {{"V", "shot", true}, {"C", r.element == std::string("C") ? "" : lines},
                                       {"D", r.element == std::string("C") ? lines : "Hi."}, {r.element, text}});
            s.container->RebuildFields();
            ASSERT_GE(s.container->GetPageCount(), 2);
            ASSERT_EQ(FindPieceFault(*s.container), "");
        }
    }
}

} // namespace
