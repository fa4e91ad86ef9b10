// Rules of the page header and footer fields.
#include "QSAVHeaderFooterTextFieldRules.h"

#include "QSAVFieldMakerInterface.h"

namespace {

// Makes the rules of page headers and footers, which differ from other page area rules by their
// two tab stops, their type name and their field maker. Both constructors run the same set-up, so
// rules made empty and rules made with values start with equal stops.
constexpr std::int32_t kCentredTab = 2;
constexpr std::int32_t kRightTab = 3;

} // namespace

QSAVHeaderFooterTextFieldRules::QSAVHeaderFooterTextFieldRules()
{
    SetTypeName(kAVHeaderFooterRulesTypeName);
    // The stops are not part of the stored form, so rules made here to be read into must get them
    // now.
    AddTabStops();
}

QSAVHeaderFooterTextFieldRules::QSAVHeaderFooterTextFieldRules(const QSFontSpec& fontSpec,
                                                               const QSAVParagraphSpec& paragraphSpec,
                                                               const std::string& elementMapping,
                                                               std::int32_t fieldID, std::int32_t parentFieldID,
                                                               bool keepWithChildren)
    : QSAVPageAreaTextFieldRules(fontSpec, paragraphSpec, elementMapping, fieldID, parentFieldID, keepWithChildren)
{
    SetTypeName(kAVHeaderFooterRulesTypeName);
    AddTabStops();
}

QSAVHeaderFooterTextFieldRules::~QSAVHeaderFooterTextFieldRules() = default;

void QSAVHeaderFooterTextFieldRules::AddTabStops()
{
    // Both positions start at 0 because the width is not known here.
    SetTabStops({QSTabStop(0, kCentredTab, true), QSTabStop(0, kRightTab, true)});
}

QSAVField* QSAVHeaderFooterTextFieldRules::CreateField(const QSAVDataItemHandle& handle, QSAVField* previous,
                                                       QSAVFieldMakerInterface& maker)
{
    return maker.MakeHeaderFooterField(*this, handle, previous);
}
