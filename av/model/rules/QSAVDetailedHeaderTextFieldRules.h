// Rules of the label and entry fields of the detailed header.
#pragma once

#include "QSAVPageAreaTextFieldRules.h"

// Declares the page area rules used for the detailed header, which are stored under their own type
// name and choose their own field maker.
inline constexpr const char kAVDetailedHeaderRulesTypeName[] = "QSAVDetailedHeaderTextFieldRules";

class QSAVDetailedHeaderTextFieldRules : public QSAVPageAreaTextFieldRules {
public:
    QSAVDetailedHeaderTextFieldRules();
    QSAVDetailedHeaderTextFieldRules(const QSFontSpec& fontSpec, const QSAVParagraphSpec& paragraphSpec,
                                     const std::string& elementMapping, std::int32_t fieldID,
                                     std::int32_t parentFieldID, bool keepWithChildren);
    ~QSAVDetailedHeaderTextFieldRules() override;

    QSAVField* CreateField(const QSAVDataItemHandle& handle, QSAVField* previous,
                           QSAVFieldMakerInterface& maker) override;
    // Although these are page area rules, they answer false here, so code that asks this question
    // treats them apart from the page header and footer.
    bool IsHeaderFooterRules() const override { return false; }
};
