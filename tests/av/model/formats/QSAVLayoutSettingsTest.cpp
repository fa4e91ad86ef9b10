// Tests of the Layout dialog's settings: options read from each built-in format, and the conversions applied to one.
#include "QSAVLayoutSettings.h"

#include "ModelTestSupport.h"
#include "QSAVBodyTextFieldRules.h"
#include "QSAVComplexAVHeaderContainerSpec.h"
#include "QSAVConstants.h"
#include "QSAVFormat.h"
#include "QSAVFormatFactory.h"
#include "QSAVHeaderFooterContainerSpec.h"
#include "QSAVMultiColumnContainerSpec.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

using namespace modeltest;

namespace {

using Strings = std::vector<std::string>;
using Rects = std::vector<QSRect>;

// The names of the options that are set.
Strings SetOptions(const QSAVLayoutOptions& o)
{
    // The table's order is the order of the result, so expected lists must name the options in
    // this same sequence.
    const std::pair<const char*, bool> flags[] = {
        {"header", o.GetShowHeader()},
        {"footer", o.GetShowFooter()},
        {"detailed header", o.GetShowDetailedHeader()},
        {"on all pages", o.GetDetailedHeaderOnAllPages()},
        {"scene boxes", o.GetShowSceneBoxes()},
        {"print scene boxes", o.GetPrintSceneBoxes()},
        {"separator", o.GetShowColumnSeparator()},
        {"print separator", o.GetPrintColumnSeparator()},
        {"labels", o.GetShowColumnLabels()},
        {"hole punch", o.GetOffsetForHolePunch()},
        {"wide video", o.GetWideVideoColumn()},
        {"character inline", o.GetCharacterInlineWithDialogue()},
        {"video in own column", o.GetVideoInOwnColumn()},
        {"video shown", o.GetVideoShown()},
    };
    Strings set;
    for (const auto& [name, value] : flags) {
        if (value)
            set.push_back(name);
    }
    return set;
}

// Returns rules that can be changed, so tests use it to set up odd formats as well as to read. It
// throws when the element has no rules, so an element whose rules were removed must not be asked
// for.
QSAVBodyTextFieldRules& Body(QSAVFormat& format, const char* element)
{
    for (const auto& rules : format.GetFieldRulesMgr().GetRulesList()) {
        if (rules->GetElementMapping() == element)
            return dynamic_cast<QSAVBodyTextFieldRules&>(*rules);
    }
    throw std::runtime_error(element);
}

// "C 2/1": the element's container and alignment.
std::string Placed(QSAVFormat& format, const char* element)
{
    const QSAVBodyTextFieldRules& rules = Body(format, element);
    return std::string(element) + " " + std::to_string(rules.GetContainerID()) + "/" +
           std::to_string(rules.GetParagraphSpec().GetAlignment());
}

// Dereferences the body specification without a check, so it is only for formats that have one,
// not for a default-constructed QSAVFormat.
QSAVMultiColumnContainerSpec& Columns(QSAVFormat& format) { return *format.GetPageContainerSpec().GetMultiColumnSpec(); }

std::vector<std::int32_t> Widths(QSAVFormat& format)
{
    std::vector<std::int32_t> widths;
    for (const QSRect& rect : Columns(format).GetColumnRects())
        widths.push_back(rect.width);
    return widths;
}

// The metrics and the factory end with this function while the format lives on, so later
// conversions have to work from the numbers the format holds.
std::unique_ptr<QSAVFormat> TwoColumn()
{
    StartModel();
    FixedMetrics metrics;
    return QSAVFormatFactory(metrics).CreateTwoColumnAVFormat();
}

// Applies a change made to the options the format shows now.
bool Apply(QSAVFormat& format, const std::function<void(QSAVLayoutOptions&)>& change)
{
    // Reads the current options, changes a copy and passes both, so that options the change leaves
    // alone compare equal. The result is false when nothing differs, which the tests use to tell a
    // no-op from a change.
    QSAVLayoutSettings settings(format);
    const QSAVLayoutOptions current = settings.GetCurrentOptions();
    QSAVLayoutOptions wanted = current;
    change(wanted);
    return settings.ApplyOptions(current, wanted);
}

} // namespace

TEST(QSAVLayoutSettings, OptionsOfTheBuiltInFormats)
{
    StartModel();
    FixedMetrics metrics;
    QSAVFormatFactory factory(metrics);
    // These fragments are joined in the order SetOptions reports, which is why the scene boxes
    // have to be slotted in between them for the two-column format.
    const Strings areas = {"header", "footer", "detailed header"};
    const Strings lines = {"separator", "print separator", "labels"};
    auto join = [](std::initializer_list<Strings> parts) {
        Strings all;
        for (const Strings& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    // The radio and linear bodies have no separator positions and blank labels, yet the separator
    // and label options read as set: they reflect the body's flags, not whether there is something
    // to draw. The linear format shows V but shares its container with the other elements, so
    // "video in own column" is not set.
    const struct {
        const char* name;
        std::unique_ptr<QSAVFormat> format;
        Strings set;
    } rows[] = {
        {"two columns", factory.CreateTwoColumnAVFormat(),
         join({areas, {"scene boxes", "print scene boxes"}, lines,
               {"wide video", "video in own column", "video shown"}})},
        {"radio without video", factory.CreateRadioTwoColumnFormat(), join({areas, lines, {"character inline"}})},
        {"radio with hidden video", factory.CreateRadioThreeColumnFormat(), join({areas, lines, {"character inline"}})},
        {"linear", factory.CreateLinearFormat(), join({areas, lines, {"video shown"}})},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(SetOptions(QSAVLayoutSettings(*r.format).GetCurrentOptions()), r.set);
    }
}

// Comparing the stored bytes covers the whole written format, so a column reset that happened
// without a changed option would be noticed.
TEST(QSAVLayoutSettings, UnchangedOptionsChangeNothing)
{
    auto format = TwoColumn();
    const std::string before = WriteBinary(*format);
    EXPECT_FALSE(Apply(*format, [](QSAVLayoutOptions&) {}));
    EXPECT_EQ(WriteBinary(*format), before);
}

TEST(QSAVLayoutSettings, PagesOfTheAreas)
{
    // Each row changes one area and checks all three, so that a change leaking into another area
    // fails. The values say on which pages an area appears; hiding means no pages and does not
    // remove the specification.
    const struct {
        const char* name;
        std::function<void(QSAVLayoutOptions&)> change;
        std::int32_t header, footer, detailedHeader;
    } rows[] = {
        {"no page header", [](QSAVLayoutOptions& o) { o.SetShowHeader(false); }, kAVNoPages, kAVAllPages,
         kAVFirstPageOnly},
        {"no page footer", [](QSAVLayoutOptions& o) { o.SetShowFooter(false); }, kAVAllPages, kAVNoPages,
         kAVFirstPageOnly},
        {"no detailed header", [](QSAVLayoutOptions& o) { o.SetShowDetailedHeader(false); }, kAVAllPages,
         kAVAllPages, kAVNoPages},
        {"detailed header on every page", [](QSAVLayoutOptions& o) { o.SetDetailedHeaderOnAllPages(true); },
         kAVAllPages, kAVAllPages, kAVAllPages},
        // The dialog only offers "every page" while the header is shown; hidden wins.
        {"hidden on every page",
         [](QSAVLayoutOptions& o) {
             o.SetShowDetailedHeader(false);
             o.SetDetailedHeaderOnAllPages(true);
         },
         kAVAllPages, kAVAllPages, kAVNoPages},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // A fresh format for each row keeps the changes from adding up.
        auto format = TwoColumn();
        EXPECT_TRUE(Apply(*format, r.change));
        const QSAVPageContainerSpec& page = format->GetPageContainerSpec();
        EXPECT_EQ(QSAVFormat::FindHeaderFooterContainerSpec(page, 0)->GetWhichPages(), r.header);
        EXPECT_EQ(QSAVFormat::FindHeaderFooterContainerSpec(page, 1)->GetWhichPages(), r.footer);
        EXPECT_EQ(page.GetDetailedHeaderSpec()->GetWhichPages(), r.detailedHeader);
    }

    // Shown again, on the first page only.
    auto format = TwoColumn();
    // Two separate calls are needed, because showing the header only counts as a change once it
    // has been hidden. The earlier page choice is not put back from the options: the format ends
    // with the first page only.
    Apply(*format, [](QSAVLayoutOptions& o) { o.SetShowDetailedHeader(false); });
    EXPECT_TRUE(Apply(*format, [](QSAVLayoutOptions& o) { o.SetShowDetailedHeader(true); }));
    EXPECT_EQ(format->GetPageContainerSpec().GetDetailedHeaderSpec()->GetWhichPages(), kAVFirstPageOnly);
}

TEST(QSAVLayoutSettings, BodyFlags)
{
    // Drawing and printing have separate flags. Turning scene boxes off on the screen leaves them
    // printed, and turning off the printed separator leaves it drawn.
    auto format = TwoColumn();
    EXPECT_TRUE(Apply(*format, [](QSAVLayoutOptions& o) {
        o.SetShowSceneBoxes(false);
        o.SetPrintColumnSeparator(false);
        o.SetShowColumnLabels(false);
    }));
    const QSAVMultiColumnContainerSpec& body = Columns(*format);
    EXPECT_FALSE(body.GetDrawSceneSeparators());
    EXPECT_TRUE(body.GetPrintSceneSeparators());
    EXPECT_TRUE(body.GetDrawVerticalLines());
    EXPECT_FALSE(body.GetPrintVerticalLines());
    EXPECT_FALSE(body.GetDrawColumnLabels());
}

// Starts each row from the two-column format and checks the columns, the separator, the elements'
// containers, the labels, and the options read back.
TEST(QSAVLayoutSettings, ColumnConversions)
{
    const QSRect wideVideo(9, 36, 207, 522);
    const QSRect narrowVideo(9, 36, 135, 522);
    // The last column ends at 522 within the body, or at 504 with the hole punch, which takes 18
    // points from it alone: 176 becomes 158 and 360 becomes 342. With the character inline the
    // audio column is split with a gap of 4: 108 + 4 + 176 = 288. A narrow video column is 135
    // wide, but 171 when the character is inline too.
    const struct {
        const char* name;
        bool holePunchBefore;  // set on its own before the conversion
        bool wide, characterInline, holePunch;
        Rects columns;
        std::int32_t line;
        Strings placed;
    } rows[] = {
        {"character inline", false, true, true, false,
         {wideVideo, QSRect(234, 36, 108, 522), QSRect(346, 36, 176, 522)}, 227,
         {"C 1/2", "D 2/0", "P 2/0"}},
        {"character inline, hole punch turned on", false, true, true, true,
         {wideVideo, QSRect(234, 36, 108, 522), QSRect(346, 36, 158, 522)}, 227,
         {"C 1/2", "D 2/0", "P 2/0"}},
        {"narrow video", false, false, false, false, {narrowVideo, QSRect(162, 36, 360, 522)}, 151,
         {"C 1/0", "D 1/0", "P 1/0"}},
        {"narrow video, hole punch turned on", false, false, false, true,
         {narrowVideo, QSRect(162, 36, 342, 522)}, 151, {"C 1/0", "D 1/0", "P 1/0"}},
        {"narrow video, character inline", false, false, true, false,
         {QSRect(9, 36, 171, 522), QSRect(198, 36, 126, 522), QSRect(328, 36, 194, 522)}, 187,
         {"C 1/2", "D 2/0", "P 2/0"}},
        // The reset columns are laid out for the hole punch the format ends with.
        {"narrow video, hole punch kept on", true, false, false, true, {narrowVideo, QSRect(162, 36, 342, 522)}, 151,
         {"C 1/0", "D 1/0", "P 1/0"}},
        {"narrow video, hole punch turned off", true, false, false, false,
         {narrowVideo, QSRect(162, 36, 360, 522)}, 151, {"C 1/0", "D 1/0", "P 1/0"}},
        {"character inline, hole punch kept on", true, true, true, true,
         {wideVideo, QSRect(234, 36, 108, 522), QSRect(346, 36, 158, 522)}, 227,
         {"C 1/2", "D 2/0", "P 2/0"}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        auto format = TwoColumn();
        // Turned on in a call of its own so that the conversion below sees no change in the hole
        // punch. A conversion that narrowed the last column only on a change would then leave it
        // 18 points too wide.
        if (r.holePunchBefore)
            Apply(*format, [](QSAVLayoutOptions& o) { o.SetOffsetForHolePunch(true); });
        EXPECT_TRUE(Apply(*format, [&](QSAVLayoutOptions& o) {
            o.SetWideVideoColumn(r.wide);
            o.SetCharacterInlineWithDialogue(r.characterInline);
            o.SetOffsetForHolePunch(r.holePunch);
        }));
        const QSAVMultiColumnContainerSpec& body = Columns(*format);
        EXPECT_EQ(body.GetNumberOfColumns(), static_cast<std::int32_t>(r.columns.size()));
        EXPECT_EQ(body.GetColumnRects(), r.columns);
        EXPECT_EQ(body.GetHorizontalLinePositions(), std::vector<std::int32_t>{r.line});
        EXPECT_EQ((Strings{Placed(*format, "C"), Placed(*format, "D"), Placed(*format, "P")}), r.placed);
        // V keeps column 0 in each conversion; only C, D and P move.
        EXPECT_EQ(Body(*format, "V").GetContainerID(), 0);
        // The headings stand centred over the video column and over the audio columns
        // (twice the middle, so that half points compare whole).
        const Rects labels = body.GetColumnLabelRects();
        ASSERT_EQ(labels.size(), 2u);
        // Doubling avoids losing half points. The wide video column gives 9 + 9 + 207 = 225, while
        // a label 72 wide can only give an even number, such as 224, hence the tolerance of 1.
        // With an inline character the second label is centred over both audio columns: 234 + 346
        // + 176 = 756, a middle of 378.
        const auto twiceMiddle = [](const QSRect& first, const QSRect& last) {
            return first.left + last.left + last.width;
        };
        EXPECT_NEAR(twiceMiddle(labels[0], labels[0]), twiceMiddle(r.columns.front(), r.columns.front()), 1);
        EXPECT_NEAR(twiceMiddle(labels[1], labels[1]), twiceMiddle(r.columns[1], r.columns.back()), 1);
        // Reads the result with new settings, so the conversion and the detection have to agree. A
        // video column of 171 must still read as narrow, while 207 reads as wide.
        const QSAVLayoutOptions read = QSAVLayoutSettings(*format).GetCurrentOptions();
        EXPECT_EQ(read.GetWideVideoColumn(), r.wide);
        EXPECT_EQ(read.GetCharacterInlineWithDialogue(), r.characterInline);
        EXPECT_EQ(read.GetOffsetForHolePunch(), r.holePunch);
    }
}

// Going inline and back must merge the two audio columns into one of 288 points again, return C, D
// and P to container 1, and reset the alignment of C from 2 to 0.
TEST(QSAVLayoutSettings, CharacterAboveAgain)
{
    auto format = TwoColumn();
    Apply(*format, [](QSAVLayoutOptions& o) { o.SetCharacterInlineWithDialogue(true); });
    EXPECT_TRUE(Apply(*format, [](QSAVLayoutOptions& o) { o.SetCharacterInlineWithDialogue(false); }));
    EXPECT_EQ(Columns(*format).GetColumnRects(), (Rects{QSRect(9, 36, 207, 522), QSRect(234, 36, 288, 522)}));
    EXPECT_EQ((Strings{Placed(*format, "C"), Placed(*format, "D"), Placed(*format, "P")}),
              (Strings{"C 1/0", "D 1/0", "P 1/0"}));
    EXPECT_FALSE(format->IsCharacterInOwnColumn());
}

// With no other option changed, the columns are not laid out anew: only the last one gives up 18
// points, 288 to 270, and gets them back afterwards.
TEST(QSAVLayoutSettings, HolePunchAloneMovesTheLastColumnEdge)
{
    auto format = TwoColumn();
    CountingMediator mediator;
    // Attached after the format is built, so that only the change made by the options is counted.
    // One apply must lead to one notification, not one for each value written.
    format->GetPageContainerSpec().SetMediator(&mediator);
    EXPECT_TRUE(Apply(*format, [](QSAVLayoutOptions& o) { o.SetOffsetForHolePunch(true); }));
    EXPECT_TRUE(format->GetPageContainerSpec().GetOffsetForHolePunch());
    EXPECT_EQ(Widths(*format), (std::vector<std::int32_t>{207, 270}));
    EXPECT_EQ(mediator.changes, 1);
    EXPECT_TRUE(Apply(*format, [](QSAVLayoutOptions& o) { o.SetOffsetForHolePunch(false); }));
    EXPECT_EQ(Widths(*format), (std::vector<std::int32_t>{207, 288}));
    // The mediator is declared after the format and so is destroyed before it. Detaching it keeps
    // the format from holding a pointer to a dead object during its own destruction.
    format->GetPageContainerSpec().SetMediator(nullptr);
}

// Asks the two questions about the video column on bodies whose numbers do not fit together. They
// are separate: a column can be V's own and still not count as wide when its width cannot be
// judged.
TEST(QSAVLayoutSettings, VideoColumnQuestionsOnOddBodies)
{
    // A body of width 0 gives nothing to measure against, so the answer is not wide. Counting from
    // INT_MAX leaves container 0 outside the columns, and adding the count of 2 to it would
    // overflow an int. Counting from -5, container 0 is column 5: inside the huge count, but
    // without a rectangle, so own column but not wide.
    const struct {
        const char* name;
        std::function<void(QSAVFormat&)> change;
        bool ownColumn;
        bool wide;
    } rows[] = {
        {"built-in", [](QSAVFormat&) {}, true, true},
        {"video shares the audio column", [](QSAVFormat& f) { Body(f, "V").SetContainerID(1); }, false, false},
        {"a body without width",
         [](QSAVFormat& f) {
             QSRect area = Columns(f).GetFirstPageLocation();
             area.width = 0;
             Columns(f).SetFirstPageLocation(area);
         },
         true, false},
        {"no rectangle for the video column", [](QSAVFormat& f) { Columns(f).SetColumnRects({}); }, true, false},
        {"columns counted from far away", [](QSAVFormat& f) { Columns(f).SetFirstContainerID(INT_MAX); }, false,
         false},
        {"a count of columns near the end of the range",
         [](QSAVFormat& f) {
             Columns(f).SetFirstContainerID(-5);
             Columns(f).SetNumberOfColumns(INT_MAX);
         },
         true, false},
        {"video in no container", [](QSAVFormat& f) { Body(f, "V").SetContainerID(-1); }, false, false},
        {"hidden video", [](QSAVFormat& f) { Body(f, "V").SetHidden(true); }, false, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        auto format = TwoColumn();
        r.change(*format);
        // Created after the change, so the answers describe the altered body.
        QSAVLayoutSettings settings(*format);
        EXPECT_EQ(settings.IsVideoInOwnColumn(), r.ownColumn);
        EXPECT_EQ(settings.IsWideVideoColumn(), r.wide);
    }
}

TEST(QSAVLayoutSettings, FormatsWithoutBodyOrRules)
{
    // A default-constructed format has neither a body nor rules. Reading its options must give
    // none set, and applying some must skip what is absent instead of failing; the result is still
    // true because the options differ.
    auto bare = std::make_unique<QSAVFormat>();
    QSAVLayoutSettings settings(*bare);
    EXPECT_EQ(SetOptions(settings.GetCurrentOptions()), Strings{});
    EXPECT_TRUE(Apply(*bare, [](QSAVLayoutOptions& o) {
        o.SetShowHeader(true);
        o.SetShowSceneBoxes(true);
        o.SetCharacterInlineWithDialogue(true);
        o.SetOffsetForHolePunch(true);
    }));
    EXPECT_EQ(settings.FindRulesByElementMapping("C"), nullptr);

    // Without Parenthetical rules the others still move.
    auto format = TwoColumn();
    auto& rules = format->GetFieldRulesMgr().GetRulesList();
    // The list is taken by reference, so this removes the P rules from the format itself. P is
    // then left out of the comparison below, since Placed would throw for it.
    std::erase_if(rules, [](const auto& r) { return r->GetElementMapping() == "P"; });
    EXPECT_TRUE(Apply(*format, [](QSAVLayoutOptions& o) { o.SetCharacterInlineWithDialogue(true); }));
    EXPECT_EQ((Strings{Placed(*format, "C"), Placed(*format, "D")}), (Strings{"C 1/2", "D 2/0"}));
}

// The settings need a search of their own because the manager's lookup by element passes over
// hidden rules. Without it, V in the three-column radio format would look the same as V in a
// format that has no such rules.
TEST(QSAVLayoutSettings, HiddenRulesAreFoundByTheirElement)
{
    StartModel();
    FixedMetrics metrics;
    auto radio = QSAVFormatFactory(metrics).CreateRadioThreeColumnFormat();
    QSAVLayoutSettings settings(*radio);
    ASSERT_NE(settings.FindRulesByElementMapping("V"), nullptr);
    EXPECT_EQ(settings.FindRulesByElementMapping("V")->GetFieldID(), 0);
    EXPECT_EQ(radio->GetFieldRulesMgr().FindRulesForElement("V"), nullptr);
}
