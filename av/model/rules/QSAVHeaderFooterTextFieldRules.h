// Rules of the page header and footer fields.
#pragma once

#include "QSAVPageAreaTextFieldRules.h"

inline constexpr const char kAVHeaderFooterRulesTypeName[] = "QSAVHeaderFooterTextFieldRules";

// Both constructors give the rules a centred and a right tab stop; the field
// that shows the header or footer places them across its width. They are not stored.
class QSAVHeaderFooterTextFieldRules : public QSAVPageAreaTextFieldRules {
public:
    QSAVHeaderFooterTextFieldRules();
    QSAVHeaderFooterTextFieldRules(const QSFontSpec& fontSpec, const QSAVParagraphSpec& paragraphSpec,
                                   const std::string& elementMapping, std::int32_t fieldID,
                                   std::int32_t parentFieldID, bool keepWithChildren);
    ~QSAVHeaderFooterTextFieldRules() override;

    QSAVField* CreateField(const QSAVDataItemHandle& handle, QSAVField* previous,
                           QSAVFieldMakerInterface& maker) override;
    bool IsHeaderFooterRules() const override { return true; }

private:
    void AddTabStops();
};
