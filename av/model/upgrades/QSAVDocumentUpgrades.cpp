// The repairs that bring a document of an earlier release up to date after reading, and the two sequences that run them.
#include "QSAVDocumentUpgrades.h"

#include "QSAVConstants.h"
#include "QSAVDataItemSplit.h"
#include "QSAVDataMgr.h"
#include "QSAVDetailedHeaderTextFieldRules.h"
#include "QSAVDocument.h"
#include "QSAVHeaderFooterTextFieldRules.h"
#include "QSAVInlineStyleDecoder.h"

#include <algorithm>
#include <memory>

namespace {

// The page-area rules that releases before 2.0 lacked.
struct HeaderRulesRow {
    // Selects which of the two rules classes MakeHeaderRules builds.
    bool detailedHeader;
    bool bold;
    const char* element;
    std::int32_t fieldID;
    std::int32_t parentFieldID;
};

// Only the entry row has a parent, the label. The order of the rows does not decide the final
// order of the rules, since they are sorted after being added.
constexpr HeaderRulesRow kHeaderRules[] = {
    {true, false, kAVElementHeaderValue, kAVFieldHeaderEntry, kAVFieldHeaderLabel},
    {true, true, kAVElementHeaderLabel, kAVFieldHeaderLabel, kAVNoFieldID},
    {false, false, kAVElementHeader, kAVFieldHeader, kAVNoFieldID},
    {false, false, kAVElementFooter, kAVFieldFooter, kAVNoFieldID},
};

std::unique_ptr<QSAVFieldRules> MakeHeaderRules(const HeaderRulesRow& row)
{
    const QSFontSpec font(kAVDefaultFontName, 12, row.bold ? kStyleBold : 0, QSColor::Black(), QSColor::White(), 0, 0);
    const QSAVParagraphSpec paragraph;
    if (row.detailedHeader)
        return std::make_unique<QSAVDetailedHeaderTextFieldRules>(font, paragraph, row.element, row.fieldID,
                                                                  row.parentFieldID, false);
    return std::make_unique<QSAVHeaderFooterTextFieldRules>(font, paragraph, row.element, row.fieldID,
                                                            row.parentFieldID, false);
}

// Hands the document its formats again, in their order, after their rules changed.
void ResetFormats(QSAVDocument& document) { document.SetFormats(document.GetFormats()); }

// Every field that FieldIDSortRank does not list shares rank 7, so the sort must be stable or
// those rules would change places among themselves.
void SortRules(QSAVFieldRulesMgr::RulesList& rules)
{
    std::stable_sort(rules.begin(), rules.end(),
                     [](const auto& a, const auto& b) { return CompareRulesByFieldIDRank(*a, *b); });
}

} // namespace

void AssignElementPriorities(QSAVFieldRulesMgr::RulesList& rules)
{
    // Indexed directly by field ID. The range test below keeps the index inside the four entries
    // as long as the IDs from kAVFieldVideo to kAVFieldDialogue are 0 to 3; renumbering them means
    // changing this table too.
    const std::int32_t priorityOfField[] = {0, 2, 3, 1};
    for (const auto& r : rules) {
        const std::int32_t fieldID = r->GetFieldID();
        if (fieldID >= kAVFieldVideo && fieldID <= kAVFieldDialogue)
            r->SetElementPriority(priorityOfField[fieldID]);
    }
}

void FixJustifiedAlignment(QSAVFieldRules& rules)
{
    // The list mixes several kinds of rules; those that are not text rules give null here and are
    // left untouched.
    auto* text = dynamic_cast<QSAVTextFieldRules*>(&rules);
    if (!text || !text->CanEditAlignment())
        return;
    // A copy is edited, so the rules change only when it is handed back with SetParagraphSpec.
    // Here 3 is justified and 0 is left.
    QSAVParagraphSpec spec = text->GetParagraphSpec();
    if (spec.GetAlignment() != 3)
        return;
    spec.SetAlignment(0);
    text->SetParagraphSpec(spec);
}

std::int32_t FieldIDSortRank(std::int32_t fieldID)
{
    const struct {
        std::int32_t fieldID;
        std::int32_t rank;
    } ranks[] = {
        {kAVFieldHeader, 0}, {kAVFieldHeaderLabel, 1}, {kAVFieldHeaderEntry, 2},   {kAVFieldVideo, 3},
        {kAVFieldCharacter, 4}, {kAVFieldDialogue, 5}, {kAVFieldParenthetical, 6},
    };
    for (const auto& r : ranks) {
        if (r.fieldID == fieldID)
            return r.rank;
    }
    return 7;
}

// Strictly less: two rules of equal rank compare false both ways, which std::stable_sort needs
// from its comparison.
bool CompareRulesByFieldIDRank(const QSAVFieldRules& a, const QSAVFieldRules& b)
{
    return FieldIDSortRank(a.GetFieldID()) < FieldIDSortRank(b.GetFieldID());
}

// Works in three steps whose order matters: missing rules are appended at the end of each list,
// the sort then moves them to their ranks, and the formats are handed back last so the document
// receives the finished lists.
void UpgradeAddHeaderRules(QSAVDocument& document)
{
    for (QSAVFormat* format : document.GetFormats()) {
        QSAVFieldRulesMgr& manager = format->GetFieldRulesMgr();
        for (const HeaderRulesRow& row : kHeaderRules) {
            // A format that has rules of the field keeps them: a second set
            // would only shadow the first.
            if (!manager.FindRulesByFieldID(row.fieldID))
                manager.GetRulesList().push_back(MakeHeaderRules(row));
        }
    }
    UpgradeSortRules(document);
    ResetFormats(document);
}

// Does not hand the formats back itself. Both upgrade sequences call UpgradeJustifiedAlignment
// directly afterwards, which does.
void UpgradeElementPriorities(QSAVDocument& document)
{
    for (QSAVFormat* format : document.GetFormats())
        AssignElementPriorities(format->GetFieldRulesMgr().GetRulesList());
}

void UpgradeJustifiedAlignment(QSAVDocument& document)
{
    for (QSAVFormat* format : document.GetFormats()) {
        for (const auto& rules : format->GetFieldRulesMgr().GetRulesList())
            FixJustifiedAlignment(*rules);
    }
    ResetFormats(document);
}

void UpgradeSortRules(QSAVDocument& document)
{
    for (QSAVFormat* format : document.GetFormats())
        SortRules(format->GetFieldRulesMgr().GetRulesList());
}

void RenumberDataItems(QSAVDataMgr& data)
{
    QSAVDataItemHandle item = data.GetItemAt(0);
    // Counts down from a size read once; whatever Next() gives after the last item is never used.
    for (std::int32_t left = data.GetItemCount(); left > 0; --left, item = item.Next())
        item.SetUniqueID(data.TakeNextUniqueID());
}

void UpgradeBinaryDocument(QSAVDocument& document)
{
    QSAVDataMgr& data = document.GetDataMgr();
    RenumberDataItems(data);
    UpgradeAddHeaderRules(document);
    UpgradeElementPriorities(document);
    UpgradeJustifiedAlignment(document);
    // Tags must become style runs before the split. A cut through tagged text could leave an
    // opening tag in one paragraph and its closing tag in another, where the decoder, working item
    // by item, could not pair them.
    ConvertInlineStyleTags(data);
    SplitDataItemsAtLineBreaks(data);
}

// Adds no header rules and decodes no tags. It sorts the rules explicitly because
// UpgradeAddHeaderRules, which does so in the binary sequence, is not called here.
void UpgradeRelease20Document(QSAVDocument& document)
{
    UpgradeElementPriorities(document);
    UpgradeJustifiedAlignment(document);
    UpgradeSortRules(document);
    RenumberDataItems(document.GetDataMgr());
    SplitDataItemsAtLineBreaks(document.GetDataMgr());
}
