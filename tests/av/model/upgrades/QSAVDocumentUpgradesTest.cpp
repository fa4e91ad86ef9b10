// Tests of the repairs made to documents of earlier releases after reading: rules order, alignment, priorities and UniqueIDs.
#include "QSAVDocumentUpgrades.h"

#include "DocumentTestSupport.h"
#include "FormatsTestSupport.h"
#include "QSAVBodyTextFieldRules.h"
#include "QSAVHeaderFooterTextFieldRules.h"

#include <gtest/gtest.h>

using namespace formatstest;

namespace {

// Only the field ID, the element and the alignment vary between the rules of these tests;
// alignment is the first value of the paragraph spec, and the others stay 0.
std::unique_ptr<QSAVBodyTextFieldRules> Body(std::int32_t fieldID, const char* element, std::int32_t alignment = 0)
{
    return std::make_unique<QSAVBodyTextFieldRules>(MakeDefaultAVFontSpec(), QSAVParagraphSpec(alignment, 0, 0, 0, 0, 0, 0),
                                                    "", "", element, 0, fieldID, kAVNoFieldID, false, 9);
}

std::unique_ptr<QSAVHeaderFooterTextFieldRules> Footer(std::int32_t alignment)
{
    return std::make_unique<QSAVHeaderFooterTextFieldRules>(MakeDefaultAVFontSpec(),
                                                            QSAVParagraphSpec(alignment, 0, 0, 0, 0, 0, 0), "QSFTR",
                                                            kAVFieldFooter, kAVNoFieldID, false);
}

} // namespace

TEST(QSAVDocumentUpgrades, SortsRulesByFieldKindKeepingTheOrderOfEqualKinds)
{
    StartModel();
    // Each pair is a field ID and its rank. The IDs 5, 8 and -1 share rank 7, so kinds without a
    // place of their own in the order come last together.
    const std::pair<std::int32_t, std::int32_t> ranks[] = {{4, 0}, {6, 1}, {7, 2}, {0, 3}, {1, 4},
                                                           {3, 5}, {2, 6}, {5, 7}, {8, 7}, {-1, 7}};
    for (const auto& [fieldID, rank] : ranks)
        EXPECT_EQ(FieldIDSortRank(fieldID), rank) << "field " << fieldID;

    modeltest::DocumentFixture fixture;
    QSAVFormat& format = *fixture.document.GetFormats().front();
    // This is a reference into the document's own format, so the rules put in here are the ones
    // that UpgradeSortRules sorts, and the new order is read back through it.
    auto& rules = format.GetFieldRulesMgr().GetRulesList();
    // The format may already hold rules, and the expected order names just the eight added below.
    rules.clear();
    // Two rules of kind 9 and two of kind 8 (rank 7 all four) between the others.
    const std::pair<std::int32_t, const char*> stored[] = {{9, "a"}, {2, "P"}, {8, "b"}, {5, "QSFTR"}, {0, "V"},
                                                           {9, "c"}, {4, "QSHDR"}, {8, "d"}};
    for (const auto& [fieldID, element] : stored)
        rules.push_back(Body(fieldID, element));
    UpgradeSortRules(fixture.document);
    std::vector<std::string> order;
    for (const auto& r : rules)
        order.push_back(r->GetElementMapping());
    // QSHDR (rank 0), V (3) and P (6) move to the front. The rest share rank 7, the footer of kind
    // 5 included, so they keep their stored order a, b, QSFTR, c, d; a sort that is not stable
    // could shuffle them.
    EXPECT_EQ(order, (std::vector<std::string>{"QSHDR", "V", "P", "a", "b", "QSFTR", "c", "d"}));
}

TEST(QSAVDocumentUpgrades, JustifiedBecomesLeftWhereAlignmentIsEditable)
{
    StartModel();
    // Alignment 3 is the one that must turn into 0; the rows with 1 and 2 guard against a repair
    // that resets every alignment.
    const struct {
        const char* name;
        std::unique_ptr<QSAVFieldRules> rules;
        std::int32_t want;
    } rows[] = {
        {"justified body", Body(0, "V", 3), 0},
        {"centred body", Body(0, "V", 1), 1},
        {"right body", Body(1, "C", 2), 2},
        {"justified footer", Footer(3), 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // The row is const, but that covers only the unique_ptr and not the rules it owns, so the
        // repair can change them in place.
        FixJustifiedAlignment(*r.rules);
        // Body and footer rules are both reached through QSAVTextFieldRules. The cast to a
        // reference throws std::bad_cast for rules of another type, which fails the test instead
        // of reading a wrong object.
        EXPECT_EQ(dynamic_cast<QSAVTextFieldRules&>(*r.rules).GetParagraphSpec().GetAlignment(), r.want);
    }
}

TEST(QSAVDocumentUpgrades, PrioritiesOfTheScriptElements)
{
    QSAVFieldRulesMgr::RulesList rules;
    for (const std::int32_t fieldID : {0, 1, 2, 3, 8})
        rules.push_back(Body(fieldID, "x"));
    AssignElementPriorities(rules);
    std::vector<std::int32_t> priorities;
    for (const auto& r : rules)
        priorities.push_back(r->GetElementPriority());
    // The priorities stand in the order of the field IDs 0, 1, 2, 3, 8. They do not follow the
    // IDs: field 3 gets 1 and so comes before fields 1 and 2, which get 2 and 3.
    EXPECT_EQ(priorities, (std::vector<std::int32_t>{0, 2, 3, 1, 9}));
}

TEST(QSAVDocumentUpgrades, RenumberingContinuesFromTheStoredCounter)
{
    StartModel();
    QSAVDataMgr data;
    // The stored IDs are a duplicate pair and a zero, and the counter of 40 is far above them, so
    // numbering from 1 or from the highest ID would show. A failed read ends the test here,
    // because the checks below need the three items.
    ASSERT_TRUE(texttest::ReadXml(texttest::XmlDocument(
                                       "<L><DataItemList><Size>3</Size>"
                                       "<ListItem_1><UniqueID>5</UniqueID></ListItem_1>"
                                       "<ListItem_2><UniqueID>5</UniqueID></ListItem_2>"
                                       "<ListItem_3><UniqueID>0</UniqueID></ListItem_3></DataItemList>"
                                       "<NextUniqueID>40</NextUniqueID></L>"),
                                   "L", data));
    // The recorder is made after reading, so it sees only what the renumbering sends.
    modeltest::NoticeRecorder notices;
    RenumberDataItems(data);
    std::vector<std::int32_t> ids;
    for (std::int32_t i = 0; i < data.GetItemCount(); ++i)
        ids.push_back(data.GetItemAt(i).GetUniqueID());
    // Every item gets a new ID, even the first 5, which alone would have been usable; the counter
    // ends one past the last ID given out.
    EXPECT_EQ(ids, (std::vector<std::int32_t>{40, 41, 42}));
    EXPECT_EQ(data.GetNextUniqueID(), 43);
    // Renumbering is silent: listeners are not told of the changed IDs.
    EXPECT_TRUE(notices.notices.empty());
}
