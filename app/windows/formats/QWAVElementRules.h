// Whether a format shows an element as a body paragraph, as the Reformat and teleprompter dialogs ask.
#pragma once

#include <string>

class QSAVFieldRulesMgr;

// The element's rules are body text rules that are not hidden.
bool IsBodyElementShown(const QSAVFieldRulesMgr& rules, const std::string& elementID);
