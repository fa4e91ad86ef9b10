// Rules of the page header and footer fields.
#pragma once

#include "QSAVTextFieldRules.h"

inline constexpr const char kAVHeaderFooterRulesTypeName[] = "QSAVHeaderFooterTextFieldRules";

// Both constructors give the rules a centred and a right tab stop; the field
// that shows the header or footer places them across its width. They are not stored.
class QSAVHeaderFooterTextFieldRules : public QSAVTextFieldRules {
public:
    QSAVHeaderFooterTextFieldRules();
    QSAVHeaderFooterTextFieldRules(const QSFontSpec& fontSpec, const QSAVParagraphSpec& paragraphSpec,
                                   const std::string& elementMapping, std::int32_t fieldID,
                                   std::int32_t parentFieldID, bool keepWithChildren);
    ~QSAVHeaderFooterTextFieldRules() override;

    std::int32_t GetContainerID() const override { return GetRulesContainerID(); }
    QSAVField* CreateField(const QSAVDataItemHandle& handle, QSAVField* previous,
                                           QSAVFieldMakerInterface& maker) override;
    void SetElementPriority(std::int32_t) override {}
    std::int32_t GetElementPriority() const override { return kAVLowestElementPriority; }
    bool IsHeaderFooterRules() const override { return true; }

    bool CanEditAlignment() const override { return true; }
    bool CanEditLineSpacing() const override { return false; }
    bool CanEditSpaceBefore() const override { return false; }
    bool CanEditSpaceAfter() const override { return false; }
    bool CanEditLeftIndent() const override { return false; }
    bool CanEditRightIndent() const override { return false; }

private:
    void AddTabStops();
};
