// The element vocabulary of a script (identifiers, display names, numeric codes) and one element definition.
#include "QSAVElement.h"

#include "QSAVConstants.h"
#include "QSNamedValue.h"

#include <array>

namespace {

// A constant table ties each identifier to a display name and a numeric code, and the look-ups by
// identifier or display name scan it from the top, so the first matching row wins. Going from a
// code back to an identifier uses a separate switch, so a code changed in the table must be
// changed there too. An element definition keeps only its identifier and asks the table for the
// display name on each call.
struct ElementRow {
    const char* id;
    const char* displayName;
    std::int32_t code;
};

// Code 2 is not used by the interchange format.
constexpr std::array<ElementRow, 8> kElements{{
    {kAVElementVideo, "Video Description", 1},
    {kAVElementCharacter, "Character", 3},
    {kAVElementParenthetical, "Parenthetical", 4},
    {kAVElementDialogue, "Dialogue", 5},
    {kAVElementHeaderLabel, "Detailed Header Label", 0},
    {kAVElementHeaderValue, "Detailed Header Field", 0},
    {kAVElementHeader, "Header", 0},
    {kAVElementFooter, "Footer", 0},
}};

// The result points into the constant table, so it stays valid for the whole run; null means the
// identifier has no row.
const ElementRow* FindByID(const std::string& elementID)
{
    for (const ElementRow& row : kElements) {
        if (elementID == row.id)
            return &row;
    }
    return nullptr;
}

} // namespace

std::string GetElementDisplayName(const std::string& elementID)
{
    const ElementRow* row = FindByID(elementID);
    return row ? row->displayName : "";
}

std::string GetElementIDForDisplayName(const std::string& displayName)
{
    for (const ElementRow& row : kElements) {
        if (displayName == row.displayName)
            return row.id;
    }
    return "";
}

std::int32_t GetElementCode(const std::string& elementID)
{
    const ElementRow* row = FindByID(elementID);
    return row ? row->code : 0;
}

// Not a full inverse of GetElementCode: Dialogue gives 5 and comes back as Dialogue, but Footer
// gives 0 and comes back as the video element.
std::string GetElementForCode(std::int32_t code)
{
    switch (code) {
    case 3:
        return kAVElementCharacter;
    case 4:
        return kAVElementParenthetical;
    case 5:
        return kAVElementDialogue;
    default:
        return kAVElementVideo;
    }
}

QSAVElement::QSAVElement() = default;

QSAVElement::QSAVElement(const std::string& elementID, bool separatesScene)
    : mElementID(elementID), mDefined(true), mSeparatesScene(separatesScene)
{
}

QSAVElement::~QSAVElement() = default;

void QSAVElement::ReadFromStream(QSIStream& stream)
{
    ReadNamedString(stream, "Element", mElementID);
    ReadNamedBool(stream, "SeparatesScene", mSeparatesScene);
    // The flag has no stored value of its own, so reading has to set it.
    mDefined = true;
}

void QSAVElement::WriteToStream(QSOStream& stream) const
{
    WriteNamedString(stream, "Element", mElementID);
    WriteNamedBool(stream, "SeparatesScene", mSeparatesScene);
}

bool QSAVElement::Equals(const QSAVElement& other) const
{
    // The leading word is left out, so definitions that differ only in it count as equal.
    return mElementID == other.mElementID && mDefined == other.mDefined && mSeparatesScene == other.mSeparatesScene;
}

std::string QSAVElement::GetDisplayName() const
{
    const std::string name = GetElementDisplayName(mElementID);
    return name.empty() ? mElementID : name;
}
