// Rules of the label and entry fields of the detailed header.
#include "QSAVDetailedHeaderTextFieldRules.h"

#include "QSAVFieldMakerInterface.h"

// Gives the fields of the detailed header their own rules class, which differs from the other page
// area rules in its type name and in the kind of field it makes. Both constructors set the type
// name in their body, once the base class has been built.
QSAVDetailedHeaderTextFieldRules::QSAVDetailedHeaderTextFieldRules()
{
    SetTypeName(kAVDetailedHeaderRulesTypeName);
}

QSAVDetailedHeaderTextFieldRules::QSAVDetailedHeaderTextFieldRules(const QSFontSpec& fontSpec,
                                                                   const QSAVParagraphSpec& paragraphSpec,
                                                                   const std::string& elementMapping,
                                                                   std::int32_t fieldID, std::int32_t parentFieldID,
                                                                   bool keepWithChildren)
    : QSAVPageAreaTextFieldRules(fontSpec, paragraphSpec, elementMapping, fieldID, parentFieldID, keepWithChildren)
{
    SetTypeName(kAVDetailedHeaderRulesTypeName);
}

QSAVDetailedHeaderTextFieldRules::~QSAVDetailedHeaderTextFieldRules() = default;

QSAVField* QSAVDetailedHeaderTextFieldRules::CreateField(const QSAVDataItemHandle& handle, QSAVField* previous,
                                                         QSAVFieldMakerInterface& maker)
{
    // Passing this object as its own class is what ties the rules to the header entry maker; the
    // maker returns the new field, which the caller must delete.
    return maker.MakeHeaderEntryField(*this, handle, previous);
}
