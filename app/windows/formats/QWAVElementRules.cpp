// Whether a format shows an element as a body paragraph.
#include "QWAVElementRules.h"

#include "QSAVBodyTextFieldRules.h"
#include "QSAVFieldRulesMgr.h"

bool IsBodyElementShown(const QSAVFieldRulesMgr& rules, const std::string& elementID)
{
    const auto* body = dynamic_cast<const QSAVBodyTextFieldRules*>(rules.FindRulesForElement(elementID));
    return body && !body->IsHidden();
}
