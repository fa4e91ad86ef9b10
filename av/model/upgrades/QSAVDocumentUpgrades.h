// The repairs that bring a document of an earlier release up to date after reading, and the two sequences that run them.
#pragma once

#include "QSAVFieldRulesMgr.h"

#include <cstdint>

class QSAVDataMgr;
class QSAVDocument;
class QSAVFieldRules;

// Rules of Video 0, Character 2, Parenthetical 3 and Dialogue 1; others untouched.
void AssignElementPriorities(QSAVFieldRulesMgr::RulesList& rules);
// Justified text rules (whose alignment may be edited) become left aligned.
void FixJustifiedAlignment(QSAVFieldRules& rules);
// header 0, label 1, entry 2, Video 3, Character 4, Dialogue 5, Parenthetical 6, any other 7.
std::int32_t FieldIDSortRank(std::int32_t fieldID);
bool CompareRulesByFieldIDRank(const QSAVFieldRules& a, const QSAVFieldRules& b);

// Gives every format the rules of the detailed-header entry and label, the
// page header and the footer it lacks (Arial 12, the label bold), then sorts
// the rules.
void UpgradeAddHeaderRules(QSAVDocument& document);
void UpgradeElementPriorities(QSAVDocument& document);
void UpgradeJustifiedAlignment(QSAVDocument& document);
// Sorts every format's rules by FieldIDSortRank; rules of equal rank keep their order.
void UpgradeSortRules(QSAVDocument& document);
// Gives every item, in list order, the list's next UniqueID, without notice:
// whatever the file stored (duplicates, zeros) is gone.
void RenumberDataItems(QSAVDataMgr& data);

// After reading a binary document of release 1.0 or 1.1.
void UpgradeBinaryDocument(QSAVDocument& document);
// After reading an XML document of release 2.0.
void UpgradeRelease20Document(QSAVDocument& document);
