// Rules of the label and entry fields of the detailed header.
#pragma once

#include "QSAVTextFieldRules.h"

inline constexpr const char kAVDetailedHeaderRulesTypeName[] = "QSAVDetailedHeaderTextFieldRules";

class QSAVDetailedHeaderTextFieldRules : public QSAVTextFieldRules {
public:
    QSAVDetailedHeaderTextFieldRules();
    QSAVDetailedHeaderTextFieldRules(const QSFontSpec& fontSpec, const QSAVParagraphSpec& paragraphSpec,
                                     const std::string& elementMapping, std::int32_t fieldID,
                                     std::int32_t parentFieldID, bool keepWithChildren);
    ~QSAVDetailedHeaderTextFieldRules() override;

    std::int32_t GetContainerID() const override { return GetRulesContainerID(); }
    QSAVField* CreateField(const QSAVDataItemHandle& handle, QSAVField* previous,
                                           QSAVFieldMakerInterface& maker) override;
    // The value handed in is dropped, so after setting 3 the getter still answers
    // kAVLowestElementPriority.
    void SetElementPriority(std::int32_t) override {}
    std::int32_t GetElementPriority() const override { return kAVLowestElementPriority; }
    // Tells these rules apart from QSAVHeaderFooterTextFieldRules, which answers the priority and
    // editing questions alike; a page owner makes a header or footer field by the identifier's
    // rules only when they are header/footer rules.
    bool IsHeaderFooterRules() const override { return false; }

    // Alignment alone is open to editing; line spacing, space before and after and both indents
    // are refused, whatever paragraph specification the constructor was given.
    bool CanEditAlignment() const override { return true; }
    bool CanEditLineSpacing() const override { return false; }
    bool CanEditSpaceBefore() const override { return false; }
    bool CanEditSpaceAfter() const override { return false; }
    bool CanEditLeftIndent() const override { return false; }
    bool CanEditRightIndent() const override { return false; }
};
