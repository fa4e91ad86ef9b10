// What the rules of the page areas' fields (page header and footer, detailed header) share: no column, no priority.
#pragma once

#include "QSAVTextFieldRules.h"

// Their fields are placed by the area's specification, not by a column; of
// the paragraph settings only the alignment may be edited.
class QSAVPageAreaTextFieldRules : public QSAVTextFieldRules {
public:
    using QSAVTextFieldRules::QSAVTextFieldRules;

    std::int32_t GetContainerID() const override { return GetRulesContainerID(); }
    void SetElementPriority(std::int32_t) override {}
    std::int32_t GetElementPriority() const override { return kAVLowestElementPriority; }

    bool CanEditAlignment() const override { return true; }
    bool CanEditLineSpacing() const override { return false; }
    bool CanEditSpaceBefore() const override { return false; }
    bool CanEditSpaceAfter() const override { return false; }
    bool CanEditLeftIndent() const override { return false; }
    bool CanEditRightIndent() const override { return false; }
};
