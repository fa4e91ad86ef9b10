// Tests of formats and the four built-in formats: every number they hold for a line height, their rules and stored forms.
#include "QSAVFormat.h"
#include "QSAVFormatFactory.h"

#include "ModelTestSupport.h"
#include "QSAVBodyTextFieldRules.h"
#include "QSAVComplexAVHeaderContainerSpec.h"
#include "QSAVHeaderFooterContainerSpec.h"
#include "QSAVMultiColumnContainerSpec.h"
#include "QSAVTextFieldRules.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <tuple>

using namespace modeltest;

namespace {

using Strings = std::vector<std::string>;
using Rects = std::vector<QSRect>;

// The order is fixed because the tests pick formats by index: 0 is the two-column AV format, 1 the
// radio format with two columns, 2 the radio format with three, 3 the linear one. The factory is a
// local that is gone once this returns, so the formats must stand without it. The metrics object
// belongs to the caller.
std::vector<std::unique_ptr<QSAVFormat>> BuiltInFormats(QSAVTextMetricsProvider& metrics)
{
    QSAVFormatFactory factory(metrics);
    std::vector<std::unique_ptr<QSAVFormat>> formats;
    formats.push_back(factory.CreateTwoColumnAVFormat());
    formats.push_back(factory.CreateRadioTwoColumnFormat());
    formats.push_back(factory.CreateRadioThreeColumnFormat());
    formats.push_back(factory.CreateLinearFormat());
    return formats;
}

// Gives the element names in the order the manager holds the rules, so a comparison catches a
// swapped pair as well as a missing or extra entry.
Strings RulesOrder(const QSAVFormat& format)
{
    Strings elements;
    for (const auto& rules : format.GetFieldRulesMgr().GetRulesList())
        elements.push_back(rules->GetElementMapping());
    return elements;
}

// Takes the first rules whose mapping equals the element. A missing element throws instead of
// giving null, and the reference cast throws std::bad_cast if the rules are of another type, so a
// caller can use the result unchecked. The reference points into the format's own list and must
// not outlive it.
const QSAVBodyTextFieldRules& BodyRules(const QSAVFormat& format, const char* element)
{
    for (const auto& rules : format.GetFieldRulesMgr().GetRulesList()) {
        if (rules->GetElementMapping() == element)
            return dynamic_cast<const QSAVBodyTextFieldRules&>(*rules);
    }
    throw std::runtime_error(std::string("no rules for ") + element);
}

} // namespace

// Pins the geometry for a line height of 15 points. Rectangles are left, top, width, height, and
// the areas are stacked from one another, so a change to the header or the row height moves the
// body as well.
TEST(QSAVFormatFactory, AreasOfTheTwoColumnFormatForALineHeight)
{
    StartModel();
    FixedMetrics metrics(15);
    const auto formats = BuiltInFormats(metrics);
    const QSAVFormat& av = *formats[0];
    const QSAVPageContainerSpec& page = av.GetPageContainerSpec();
    EXPECT_EQ(page.GetPaperDimensions(), QSRect(0, 0, 612, 792));
    // A margin of 36 points on each side of the paper: 612 - 72 = 540 wide and 792 - 72 = 720
    // high, so the page area ends at 576 across and 756 down.
    EXPECT_EQ(page.GetPageDimensions(), QSRect(36, 36, 540, 720));
    EXPECT_FALSE(page.GetOffsetForHolePunch());
    // The order matters as well as the set, because the page header and footer share one type and
    // are told apart only by which comes first.
    const Strings order{"QSAVHeaderFooterContainerSpec", "QSAVHeaderFooterContainerSpec",
                        "QSAVComplexAVHeaderContainerSpec", "QSAVPaginationContextContainerSpec",
                        "QSAVMultiColumnContainerSpec"};
    Strings types;
    for (const QSAVContainerSpec* spec : page.GetContainerSpecs())
        types.push_back(spec->GetTypeName());
    EXPECT_EQ(types, order);

    // The index counts header/footer specifications alone, in page order: 0 is the header, 1 the
    // footer, and an index past the last gives null.
    const QSAVHeaderFooterContainerSpec* header = QSAVFormat::FindHeaderFooterContainerSpec(page, 0);
    const QSAVHeaderFooterContainerSpec* footer = QSAVFormat::FindHeaderFooterContainerSpec(page, 1);
    EXPECT_EQ(QSAVFormat::FindHeaderFooterContainerSpec(page, 2), nullptr);
    EXPECT_EQ(header->GetID(), "QSHDR");
    EXPECT_EQ(footer->GetID(), "QSFTR");
    // The header lies one point inside the page area: 36 + 1 = 37 for left and top, 540 - 2 = 538
    // for the width. The footer mirrors this at the bottom: 756 - 1 - 15 = 740.
    EXPECT_EQ(header->GetFirstPageLocation(), QSRect(37, 37, 538, 15));
    EXPECT_EQ(header->GetOtherPageLocation(), QSRect(37, 37, 538, 15));
    EXPECT_EQ(footer->GetFirstPageLocation(), QSRect(37, 740, 538, 15));
    EXPECT_EQ(header->GetWhichPages(), kAVAllPages);
    EXPECT_EQ(footer->GetWhichPages(), kAVAllPages);

    const QSAVComplexAVHeaderContainerSpec* detailed = page.GetDetailedHeaderSpec();
    // The height follows from the entries: 14 in 2 columns make 7 rows, each the line height plus
    // 2, so 7 * 17 = 119. The top is 36 + 15 = 51.
    EXPECT_EQ(detailed->GetFirstPageLocation(), QSRect(36, 51, 540, 119));
    EXPECT_EQ(detailed->GetWhichPages(), kAVFirstPageOnly);
    EXPECT_EQ(detailed->GetNumberOfColumns(), 2);
    EXPECT_EQ(detailed->GetRowHeight(), 17);
    EXPECT_EQ(detailed->GetHeaderEntries(),
              (Strings{"Agency", "Writer", "Client", "Producer", "Project", "Director", "Title", "Art Director",
                       "Subject", "Medium", "Job #", "Contact", "Code #", "Draft"}));
    // Each half of the 540 point width is split 81 points in: 0, 81, 270 for the first column and
    // the same shifted by 270 for the second, 270, 351, 540.
    EXPECT_EQ(detailed->GetColumnInfos(),
              (std::vector<QSAVColumnInfo>{{{0, 81}, {81, 270}}, {{270, 351}, {351, 540}}}));

    const QSAVMultiColumnContainerSpec* body = page.GetMultiColumnSpec();
    // On later pages the body starts right under the page header, 37 + 15 = 52, and on the first
    // page under the detailed header, 51 + 119 = 170. Both end at 739, so only top and height
    // differ: 739 - 52 = 687 and 739 - 170 = 569.
    EXPECT_EQ(body->GetOtherPageLocation(), QSRect(36, 52, 540, 687));
    EXPECT_EQ(body->GetFirstPageLocation(), QSRect(36, 170, 540, 569));
    // The body starts at the detailed header's bottom and ends a point above the footer.
    EXPECT_EQ(body->GetFirstPageLocation().top, detailed->GetFirstPageLocation().GetBottom());
    EXPECT_EQ(body->GetFirstPageLocation().GetBottom(), footer->GetFirstPageLocation().top - 1);
    EXPECT_EQ(body->GetNumberOfColumns(), 2);
    // Column rectangles are relative to the body area, not the paper. Their height is the first
    // page's body height less the top margin, 569 - 36 = 533, and the line at 227 falls in the gap
    // between 216, where column 0 ends, and 234, where column 1 starts.
    EXPECT_EQ(body->GetColumnRects(), (Rects{QSRect(9, 36, 207, 533), QSRect(234, 36, 288, 533)}));
    EXPECT_EQ(body->GetHorizontalLinePositions(), std::vector<std::int32_t>{227});
    EXPECT_EQ(body->GetColumnLabels(), (Strings{"VIDEO", "AUDIO"}));
    // The labels' rectangles centred over columns 0 and 1.
    EXPECT_EQ(body->GetColumnLabelRects(), (Rects{QSRect(76, 9, 72, 26), QSRect(342, 9, 72, 26)}));
    ASSERT_EQ(body->GetColumnLabelFontSpecs().size(), 2u);
    EXPECT_EQ(body->GetColumnLabelFontSpecs()[1].GetStyle(), kStyleUnderline);
    EXPECT_EQ(body->GetColumnLabelFontSpecs()[1].GetName(), "Arial");
    EXPECT_TRUE(body->GetDrawSceneSeparators());
    EXPECT_TRUE(body->GetPrintSceneSeparators());
    EXPECT_TRUE(body->GetDrawVerticalLines() && body->GetPrintVerticalLines() && body->GetDrawColumnLabels());
    EXPECT_EQ(body->GetTopMargin(), 36);
    EXPECT_EQ(body->GetBottomMargin(), 36);
    EXPECT_EQ(body->GetFirstContainerID(), 0);
    EXPECT_EQ(body->GetWhichPages(), kAVAllPages);
}

// Checks what differs from the two-column AV format, and that the detailed header above the body
// stays the same.
TEST(QSAVFormatFactory, BodiesOfTheOtherFormats)
{
    StartModel();
    FixedMetrics metrics(15);
    const auto formats = BuiltInFormats(metrics);
    struct Row {
        std::size_t format;
        const char* name;
        std::int32_t columns;
        Rects columnRects;
    };
    // Whole vectors are compared, so rectangles beyond the column count are pinned too: "Radio"
    // counts 2 columns but holds a third rectangle of no width. In "Radio Format" column 0 spans
    // the full 513 points and overlaps the other two; it is the container of the hidden V element.
    const Row rows[] = {
        {1, "Radio", 2, {QSRect(9, 36, 135, 522), QSRect(162, 36, 360, 522), QSRect(0, 0, 0, 522)}},
        {2, "Radio Format", 3, {QSRect(9, 36, 513, 522), QSRect(9, 36, 135, 522), QSRect(162, 36, 360, 522)}},
        {3, "Linear Format", 1, {QSRect(9, 36, 513, 522)}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const QSAVFormat& format = *formats[r.format];
        EXPECT_EQ(format.GetName(), r.name);
        const QSAVMultiColumnContainerSpec* body = format.GetPageContainerSpec().GetMultiColumnSpec();
        EXPECT_EQ(body->GetNumberOfColumns(), r.columns);
        EXPECT_EQ(body->GetColumnRects(), r.columnRects);
        // These bodies end at 54 + 684 = 738 and 180 + 558 = 738, a point higher than in the
        // two-column AV format. On the first page they leave 10 points under the detailed header,
        // which ends at 170. The column height is again 558 - 36 = 522.
        EXPECT_EQ(body->GetOtherPageLocation(), QSRect(36, 54, 540, 684));
        EXPECT_EQ(body->GetFirstPageLocation(), QSRect(36, 180, 540, 558));
        EXPECT_TRUE(body->GetHorizontalLinePositions().empty());
        EXPECT_FALSE(body->GetDrawSceneSeparators() || body->GetPrintSceneSeparators());
        // The labels are present but blank, and there are three label rectangles for two labels.
        // The last is an empty one with height -1, which is pinned as it is held.
        EXPECT_EQ(body->GetColumnLabels(), (Strings{"", ""}));
        EXPECT_EQ(body->GetColumnLabelRects(),
                  (Rects{QSRect(54, 9, 72, 26), QSRect(360, 9, 72, 26), QSRect(0, 0, 0, -1)}));
        EXPECT_EQ(body->GetColumnLabelFontSpecs().size(), 2u);
        // Header, footer and detailed header are those of every built-in format.
        const QSAVComplexAVHeaderContainerSpec* detailed = format.GetPageContainerSpec().GetDetailedHeaderSpec();
        EXPECT_EQ(detailed->GetFirstPageLocation(), QSRect(36, 51, 540, 119));
        EXPECT_EQ(detailed->GetHeaderEntries().size(), 14u);
        EXPECT_EQ(detailed->GetWhichPages(), kAVFirstPageOnly);
    }
}

// Splits the expectations in three: the order of the rules, what varies by format, and what an
// element keeps in whichever format it appears.
TEST(QSAVFormatFactory, FieldRulesOfEachFormat)
{
    StartModel();
    FixedMetrics metrics(15);
    const auto formats = BuiltInFormats(metrics);
    EXPECT_EQ(RulesOrder(*formats[0]), (Strings{"QSHDR", "QSHL", "QSHV", "V", "C", "D", "P", "QSFTR"}));
    EXPECT_EQ(RulesOrder(*formats[1]), (Strings{"QSHDR", "QSHL", "QSHV", "C", "D", "P", "QSFTR"}));
    EXPECT_EQ(RulesOrder(*formats[2]), (Strings{"QSHDR", "QSHL", "QSHV", "V", "C", "D", "P", "QSFTR"}));
    EXPECT_EQ(RulesOrder(*formats[3]), (Strings{"QSHDR", "QSHL", "QSHV", "V", "C", "D", "P", "QSFTR"}));

    struct Row {
        std::size_t format;
        const char* element;
        std::int32_t container;
        bool hidden;
        std::int32_t size;
        std::uint32_t style;
        QSAVParagraphSpec paragraph;
    };
    // Format 1 has no row for V because it has no such rules, and BodyRules would throw for it. V
    // in format 2 does have rules, only hidden ones.
    const Row rows[] = {
        {0, "V", 0, false, 12, 0, {0, 0, 2, 0, 0, 9, 0}},
        {0, "C", 1, false, 12, 0, {0, 0, 2, 0, 0, 1, 0}},
        {0, "D", 1, false, 12, 0, {0, 0, 2, 0, 0, 9, 0x18000}},
        {0, "P", 1, false, 12, 0, {0, 0, 2, 0, 0, 1, 0x18000}},
        {1, "C", 0, false, 12, 0x8000, {0, 0, 2, 0, 9, 0, 0}},
        {1, "D", 1, false, 12, 0x8000, {0, 0, 2, 0, 9, 0, 0}},
        {1, "P", 1, false, 12, 0, {0, 0, 2, 0, 9, 0, 0}},
        {2, "V", 0, true, 14, 2, {0, 0, 2, 0, 9, 0, 0}},
        {2, "C", 1, false, 12, 0x8000, {0, 0, 2, 0, 9, 0, 0}},
        {2, "D", 2, false, 12, 0x8000, {0, 0, 2, 0, 9, 0, 0}},
        {2, "P", 2, false, 12, 0, {0, 0, 2, 0, 9, 0, 0}},
        {3, "V", 0, false, 12, 0x8001, {0, 0, 0, 0, 9, 0, 0}},
        {3, "C", 0, false, 12, 0x8000, {0, 0, 36, 0, 0, 0, 0}},
        {3, "D", 0, false, 12, 0, {0, 0, 72, 0, 0, 0, 0}},
        {3, "P", 0, false, 12, 0, {0, 0, 54, 0, 0, 0, 0}},
    };
    struct ElementPlace {
        std::int32_t fieldID, parent, priority;
        const char *prefix, *suffix;
    };
    // The parents form a chain by field ID: V (0) has none, C (1) hangs under V, P (2) under C, D
    // (3) under P. Priority is a separate order, V, D, C, P, which decides how the elements of one
    // container are listed.
    const std::map<std::string, ElementPlace> places{
        {"V", {0, -1, 0, "", ""}}, {"C", {1, 0, 2, "", ":"}}, {"P", {2, 1, 3, "(", ")"}}, {"D", {3, 2, 1, "", ""}}};
    for (const Row& r : rows) {
        SCOPED_TRACE(formats[r.format]->GetName() + " " + r.element);
        const QSAVBodyTextFieldRules& rules = BodyRules(*formats[r.format], r.element);
        const ElementPlace& place = places.at(r.element);
        EXPECT_EQ(rules.GetContainerID(), r.container);
        EXPECT_EQ(rules.IsHidden(), r.hidden);
        EXPECT_EQ(rules.GetFontSpec().GetName(), "Arial");
        EXPECT_EQ(rules.GetFontSpec().GetSize(), r.size);
        EXPECT_EQ(rules.GetFontSpec().GetStyle(), r.style);
        EXPECT_TRUE(rules.GetParagraphSpec() == r.paragraph);
        EXPECT_EQ(rules.GetFieldID(), place.fieldID);
        EXPECT_EQ(rules.GetParentFieldID(), place.parent);
        EXPECT_EQ(rules.GetElementPriority(), place.priority);
        EXPECT_EQ(rules.GetPrefix(), place.prefix);
        EXPECT_EQ(rules.GetSuffix(), place.suffix);
        EXPECT_FALSE(rules.GetKeepWithChildren());
    }

    // The page rules are the same in every format.
    for (const auto& format : formats) {
        SCOPED_TRACE(format->GetName());
        const QSAVFieldRulesMgr& manager = format->GetFieldRulesMgr();
        // Each entry holds field ID, element, parent, style and whether the rules are for a page
        // header or footer. The IDs 4 to 7 continue after the body elements' 0 to 3, and QSHV has
        // QSHL (6) as its parent.
        const std::tuple<std::int32_t, const char*, std::int32_t, std::uint32_t, bool> pageRules[] = {
            {4, "QSHDR", -1, 0, true}, {6, "QSHL", -1, kStyleBold, false}, {7, "QSHV", 6, 0, false},
            {5, "QSFTR", -1, 0, true}};
        for (const auto& [fieldID, element, parent, style, headerFooter] : pageRules) {
            // The pointer cast gives null both when no rules have the ID and when they are of
            // another type, so the one assertion below covers both cases before the pointer is
            // used.
            const auto* rules = dynamic_cast<const QSAVTextFieldRules*>(manager.FindRulesByFieldID(fieldID));
            ASSERT_NE(rules, nullptr);
            EXPECT_EQ(rules->GetElementMapping(), element);
            EXPECT_EQ(rules->GetParentFieldID(), parent);
            EXPECT_EQ(rules->GetFontSpec().GetStyle(), style);
            EXPECT_EQ(rules->IsHeaderFooterRules(), headerFooter);
            EXPECT_TRUE(rules->GetParagraphSpec() == QSAVParagraphSpec());
        }
        // The hierarchy names V even in the radio format that has no V rules, so it cannot be
        // taken as a list of the rules present.
        EXPECT_EQ(format->GetElementHierarchy(), (Strings{"V", "C", "P", "D"}));
    }
}

TEST(QSAVFormat, ChildElementsAndTheCharacterColumn)
{
    StartModel();
    FixedMetrics metrics(15);
    const auto formats = BuiltInFormats(metrics);
    struct Row {
        std::size_t format;
        std::int32_t container;
        Strings elements;
    };
    // Elements come back by priority, not in the order of the rules list: the linear format lists
    // V, C, D, P but answers V, D, C, P for container 0. Hidden rules are left out, so container 0
    // of format 2 is empty, as are container -1 and one past the last column.
    const Row rows[] = {
        {0, 0, {"V"}},      {0, 1, {"D", "C", "P"}}, {0, -1, {}},         {1, 0, {"C"}},
        {1, 1, {"D", "P"}}, {2, 0, {}},             {2, 1, {"C"}},        {2, 2, {"D", "P"}},
        {3, 0, {"V", "D", "C", "P"}},                {3, 1, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(formats[r.format]->GetName() + " " + std::to_string(r.container));
        EXPECT_EQ(formats[r.format]->GetChildElements(r.container), r.elements);
        EXPECT_EQ(formats[r.format]->GetFirstChildElement(r.container), r.elements.empty() ? "" : r.elements[0]);
    }
    // True where C and D sit in different containers: 0 and 1 in format 1, 1 and 2 in format 2. In
    // formats 0 and 3 they share one.
    const bool ownColumn[] = {false, true, true, false};
    for (std::size_t i = 0; i < formats.size(); ++i)
        EXPECT_EQ(formats[i]->IsCharacterInOwnColumn(), ownColumn[i]) << formats[i]->GetName();

    QSAVFormat& radio = *formats[1];
    // Field ID 3 is D. With D hidden there is no dialogue for C to stand beside, so the answer
    // turns false although the containers are unchanged. This alters the shared format and
    // therefore has to come after the loop above.
    dynamic_cast<QSAVHidableInterface&>(*radio.GetFieldRulesMgr().FindRulesByFieldID(3)).SetHidden(true);
    EXPECT_FALSE(radio.IsCharacterInOwnColumn());
    EXPECT_FALSE(QSAVFormat().IsCharacterInOwnColumn());
}

// A second line height shows that the areas are computed from the metrics and are not constants
// that happen to fit 15.
TEST(QSAVFormatFactory, LineHeightIsAskedPerSpecificationAndFollowed)
{
    StartModel();
    FixedMetrics metrics(20);
    QSAVFormatFactory factory(metrics);
    const auto av = factory.CreateTwoColumnAVFormat();
    // Counts the requests made while building a single format, so it has to be checked before the
    // factory builds anything else. Caching the height or asking more often would change the
    // number.
    EXPECT_EQ(metrics.lineHeightCalls, 3);
    const QSAVPageContainerSpec& page = av->GetPageContainerSpec();
    EXPECT_EQ(page.GetDetailedHeaderSpec()->GetFirstPageLocation(), QSRect(36, 56, 540, 154));
    // The footer now starts at 756 - 1 - 20 = 735, so the bodies end at 734: 57 + 677 on later
    // pages, 210 + 524 on the first. The 210 is 56 + 7 * 22, seven rows of 20 + 2 points under the
    // page header.
    EXPECT_EQ(page.GetMultiColumnSpec()->GetOtherPageLocation(), QSRect(36, 57, 540, 717 - 40));
    EXPECT_EQ(page.GetMultiColumnSpec()->GetFirstPageLocation(), QSRect(36, 50 + 160, 540, 704 - 180));
    EXPECT_EQ(page.GetMultiColumnSpec()->GetColumnRects()[0].height, 668 - 180);

    EXPECT_EQ(factory.GetFont(kAVUnderlineFontKey).GetStyle(), kStyleUnderline);
    // A key of 99 is expected to yield a usable font, Arial 12, and not to fail.
    EXPECT_EQ(factory.GetFont(99).GetName(), "Arial");
    EXPECT_EQ(factory.GetFont(99).GetSize(), 12);
}

// Each format is written in both forms, read back from each, and then written in both again.
// Comparing across the forms shows that neither loses something the other keeps.
TEST(QSAVFormat, BuiltInFormatsRoundTrip)
{
    StartModel();
    FixedMetrics metrics(15);
    for (const auto& format : BuiltInFormats(metrics)) {
        SCOPED_TRACE(format->GetName());
        const std::string binary = WriteBinary(*format);
        const std::string xml = WriteXml("Format_1", *format);
        for (bool asXml : {false, true}) {
            SCOPED_TRACE(asXml ? "XML" : "binary");
            QSAVFormat back;
            // Only the XML reader reports success. The assertion ends the test on failure, so a
            // format that was half read is not compared.
            if (asXml)
                ASSERT_TRUE(ReadXml(xml, "Format_1", back));
            else
                ReadBinary(binary, back);
            EXPECT_EQ(back.GetName(), format->GetName());
            EXPECT_EQ(RulesOrder(back), RulesOrder(*format));
            EXPECT_EQ(WriteBinary(back), binary);
            EXPECT_EQ(WriteXml("Format_1", back), xml);
        }
        // Pins the element names and their order, which equal round trips alone would not catch if
        // reader and writer changed together. The name is searched for with its spaces, as in
        // "Radio Format", so Compact has to leave text content intact.
        const std::string compact = Compact(xml);
        EXPECT_NE(compact.find("<Format_1><Name>" + format->GetName() + "</Name><DefaultElement/><PageContainerSpec>"),
                  std::string::npos)
            << compact.substr(0, 200);
        EXPECT_NE(compact.find("</FieldRules><ElementHierarchy><VectorSize>4</VectorSize>"), std::string::npos);
    }
}

// Reads small hand-written documents that lack parts a full format has, and checks what the format
// falls back to.
TEST(QSAVFormat, StoredFormatsWithoutHierarchyOrDefaultElement)
{
    StartModel();
    struct Row {
        const char* name;
        std::string body;
        Strings hierarchy;
    };
    // A missing hierarchy and one stored with size 0 both end as V, C, P, D. One that has entries
    // replaces the default entirely, so a single C is not merged with it.
    const Row rows[] = {
        {"no hierarchy", "<F><Name>Mine</Name><DefaultElement>D</DefaultElement></F>", {"V", "C", "P", "D"}},
        {"empty hierarchy", "<F><Name>Mine</Name><ElementHierarchy><VectorSize>0</VectorSize></ElementHierarchy></F>",
         {"V", "C", "P", "D"}},
        {"own hierarchy",
         "<F><Name>Mine</Name><ElementHierarchy><VectorSize>1</VectorSize><Object_1>C</Object_1></ElementHierarchy>"
         "</F>",
         {"C"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QSAVFormat format;
        ASSERT_TRUE(ReadXml(XmlDocument(r.body), "F", format));
        EXPECT_EQ(format.GetName(), "Mine");
        EXPECT_EQ(format.GetElementHierarchy(), r.hierarchy);
        EXPECT_TRUE(format.GetFieldRulesMgr().GetRulesList().empty());
        // The first document stores D as its default element, yet an empty element is written
        // back: the stored value is accepted on reading but not kept.
        EXPECT_NE(Compact(WriteXml("F", format)).find("<DefaultElement/>"), std::string::npos);
    }
}
