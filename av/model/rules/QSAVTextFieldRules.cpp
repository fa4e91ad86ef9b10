// Rules of fields that show text: the element's font, paragraph settings and tab stops.
#include "QSAVTextFieldRules.h"

#include "QSAVFontDefaults.h"
#include "QSNamedValue.h"

// Adds a font and paragraph settings to the stored form of the field rules. Reading and writing
// both let the base class go first, then take the font before the paragraph settings. Tab stops
// take no part, so a read leaves them as they were.
QSAVTextFieldRules::QSAVTextFieldRules() : mFontSpec(MakeDefaultAVFontSpec()) {}

QSAVTextFieldRules::QSAVTextFieldRules(const QSFontSpec& fontSpec, const QSAVParagraphSpec& paragraphSpec,
                                       const std::string& elementMapping, std::int32_t fieldID,
                                       std::int32_t parentFieldID, bool keepWithChildren)
    : QSAVFieldRules(elementMapping, fieldID, parentFieldID, keepWithChildren),
      mFontSpec(fontSpec),
      mParagraphSpec(paragraphSpec)
{
}

QSAVTextFieldRules::~QSAVTextFieldRules() = default;

void QSAVTextFieldRules::ReadFromStream(QSIStream& stream)
{
    QSAVFieldRules::ReadFromStream(stream);
    ReadNamedObject(stream, "FontSpec", mFontSpec);
    ReadNamedObject(stream, "ParagraphSpec", mParagraphSpec);
    // Has to follow the read of the font, whose name it maps; a later write then stores the mapped
    // name.
    mFontSpec.SetName(MapStoredFontName(mFontSpec.GetName()));
}

void QSAVTextFieldRules::WriteToStream(QSOStream& stream) const
{
    QSAVFieldRules::WriteToStream(stream);
    WriteNamedObject(stream, "FontSpec", mFontSpec);
    WriteNamedObject(stream, "ParagraphSpec", mParagraphSpec);
}
