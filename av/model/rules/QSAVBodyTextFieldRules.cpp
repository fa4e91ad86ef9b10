// Rules of the script's own elements (video, character, parenthetical, dialogue): column, priority, decoration, hiding.
#include "QSAVBodyTextFieldRules.h"

#include "QSAVFieldMakerInterface.h"
#include "QSNamedValue.h"

// Carries what a body element adds to the text rules: its column, prefix, suffix, hidden state and
// priority. Reading and writing place the base class's values between this class's own, in one
// shared order of names. Hiding takes effect through MapsElement, which the rules manager asks
// when it looks up the rules for an element.
QSAVBodyTextFieldRules::QSAVBodyTextFieldRules() { SetTypeName(kAVBodyRulesTypeName); }

QSAVBodyTextFieldRules::QSAVBodyTextFieldRules(const QSFontSpec& fontSpec, const QSAVParagraphSpec& paragraphSpec,
                                               const std::string& prefix, const std::string& suffix,
                                               const std::string& elementMapping, std::int32_t containerID,
                                               std::int32_t fieldID, std::int32_t parentFieldID,
                                               bool keepWithChildren, std::int32_t elementPriority)
    : QSAVTextFieldRules(fontSpec, paragraphSpec, elementMapping, fieldID, parentFieldID, keepWithChildren),
      mPrefix(prefix),
      mSuffix(suffix),
      mContainerID(containerID),
      mElementPriority(elementPriority)
{
    SetTypeName(kAVBodyRulesTypeName);
}

QSAVBodyTextFieldRules::~QSAVBodyTextFieldRules() = default;

void QSAVBodyTextFieldRules::ReadFromStream(QSIStream& stream)
{
    // The order matches WriteToStream, with the container ahead of the base class's values, so a
    // change to one method needs the same change in the other.
    ReadNamedInt(stream, "ContainerID", mContainerID);
    QSAVTextFieldRules::ReadFromStream(stream);
    ReadNamedString(stream, "Prefix", mPrefix);
    ReadNamedString(stream, "Suffix", mSuffix);
    ReadNamedBool(stream, "IsHidden", mIsHidden);
    ReadNamedInt(stream, "ElementPriority", mElementPriority);
}

void QSAVBodyTextFieldRules::WriteToStream(QSOStream& stream) const
{
    WriteNamedInt(stream, "ContainerID", mContainerID);
    QSAVTextFieldRules::WriteToStream(stream);
    WriteNamedString(stream, "Prefix", mPrefix);
    WriteNamedString(stream, "Suffix", mSuffix);
    WriteNamedBool(stream, "IsHidden", mIsHidden);
    WriteNamedInt(stream, "ElementPriority", mElementPriority);
}

QSAVField* QSAVBodyTextFieldRules::CreateField(const QSAVDataItemHandle& handle, QSAVField* previous,
                                               QSAVFieldMakerInterface& maker)
{
    return maker.MakeBodyField(*this, handle, previous);
}

bool QSAVBodyTextFieldRules::MapsElement(const std::string& elementID) const
{
    // The hidden state is tested first, so a look-up by element passes over hidden rules and goes
    // on to later rules in the list, ending with null when none map the element.
    return !mIsHidden && QSAVTextFieldRules::MapsElement(elementID);
}
