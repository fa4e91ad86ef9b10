// Character attributes with a validity flag each: the common attributes of a mixed selection or a partial change.
#include "QSFontDesc.h"

#include "QSApp.h"
#include "QSNamedValue.h"

namespace {

// Keeps font attributes together with a record of which of them count, so that one object can
// describe a partial change. The setters store the value through QSFontSpec and mark the attribute
// valid; styles are tracked bit by bit in mValidStyles rather than by one flag. The Make functions
// start from a default description and set a single attribute. ApplyTo then copies the valid
// attributes into a target, and IsEqual disregards values that both sides mark as not valid.
constexpr std::int32_t kDefaultSize = 12;

// Without an application object the name is empty, so a description can still be constructed then.
std::string DefaultFontName()
{
    QSApp* app = QSApp::GetApp();
    return app ? app->GetDefaultFontName() : std::string();
}

} // namespace

// The defaults go straight to the base constructor: the setters of this class would mark these
// placeholder values as valid.
QSFontDesc::QSFontDesc()
    : QSFontSpec(DefaultFontName(), kDefaultSize, 0, QSColor::Black(), QSColor::White(), 0, 0)
{
}

QSFontDesc::~QSFontDesc() = default;

QSFontDesc QSFontDesc::FromFontSpec(const QSFontSpec& spec)
{
    QSFontDesc desc;
    desc.SetName(spec.GetName());
    desc.SetSize(spec.GetSize());
    desc.SetStyle(spec.GetStyle());
    // SetStyle has just narrowed the mask to the bits that are on. Widening it makes the off bits
    // count too, so applying the result also clears styles the spec lacks.
    desc.SetValidStyles(kAllStyleBits);
    desc.SetTextColor(spec.GetTextColor());
    desc.SetBackgroundColor(spec.GetBackgroundColor());
    desc.SetCustomStyle(spec.GetCustomStyle());
    desc.SetAdornmentStyle(spec.GetAdornmentStyle());
    return desc;
}

QSFontDesc QSFontDesc::MakeWithName(const std::string& name)
{
    QSFontDesc desc;
    desc.SetName(name);
    return desc;
}

QSFontDesc QSFontDesc::MakeWithSize(std::int32_t size)
{
    QSFontDesc desc;
    desc.SetSize(size);
    return desc;
}

QSFontDesc QSFontDesc::MakeWithAllStyles(std::uint32_t bits)
{
    QSFontDesc desc;
    desc.SetStyle(bits);
    desc.SetValidStyles(kAllStyleBits);
    return desc;
}

QSFontDesc QSFontDesc::MakeWithStylesOn(std::uint32_t bits)
{
    QSFontDesc desc;
    desc.SetStyle(bits);
    return desc;
}

// Value 0 under a mask of the given bits makes ApplyTo clear exactly these. The mask must come
// second, since SetStyle(0) empties it.
QSFontDesc QSFontDesc::MakeWithStylesOff(std::uint32_t bits)
{
    QSFontDesc desc;
    desc.SetStyle(0);
    desc.SetValidStyles(bits);
    return desc;
}

QSFontDesc QSFontDesc::MakeWithTextColor(const QSColor& color)
{
    QSFontDesc desc;
    desc.SetTextColor(color);
    return desc;
}

QSFontDesc QSFontDesc::MakeWithAdornmentStyle(std::int32_t value)
{
    QSFontDesc desc;
    desc.SetAdornmentStyle(value);
    return desc;
}

void QSFontDesc::ReadFromStream(QSIStream& stream)
{
    QSFontSpec::ReadFromStream(stream);
    // The mask travels as a signed integer and is cast back after reading, which keeps its bit
    // pattern.
    auto validStyles = static_cast<std::int32_t>(mValidStyles);
    ReadNamedBool(stream, "FontValid", mFontValid);
    ReadNamedBool(stream, "SizeValid", mSizeValid);
    ReadNamedInt(stream, "ValidStyles", validStyles);
    mValidStyles = static_cast<std::uint32_t>(validStyles);
    ReadNamedBool(stream, "TextColorValid", mTextColorValid);
    ReadNamedBool(stream, "BackgroundColorValid", mBackgroundColorValid);
    ReadNamedBool(stream, "CustomStyleValid", mCustomStyleValid);
    ReadNamedBool(stream, "AdornmentStyleValid", mAdornmentStyleValid);
}

void QSFontDesc::WriteToStream(QSOStream& stream) const
{
    QSFontSpec::WriteToStream(stream);
    WriteNamedBool(stream, "FontValid", mFontValid);
    WriteNamedBool(stream, "SizeValid", mSizeValid);
    WriteNamedInt(stream, "ValidStyles", static_cast<std::int32_t>(mValidStyles));
    WriteNamedBool(stream, "TextColorValid", mTextColorValid);
    WriteNamedBool(stream, "BackgroundColorValid", mBackgroundColorValid);
    WriteNamedBool(stream, "CustomStyleValid", mCustomStyleValid);
    WriteNamedBool(stream, "AdornmentStyleValid", mAdornmentStyleValid);
}

void QSFontDesc::SetName(const std::string& name)
{
    QSFontSpec::SetName(name);
    mFontValid = true;
}

void QSFontDesc::SetSize(std::int32_t size)
{
    QSFontSpec::SetSize(size);
    mSizeValid = true;
}

// The bits serve as value and mask at once, so this call alone can only turn styles on. A
// different mask has to be set afterwards, because each call here overwrites it.
void QSFontDesc::SetStyle(std::uint32_t bits)
{
    QSFontSpec::SetStyle(bits);
    mValidStyles = bits;
}

void QSFontDesc::SetTextColor(const QSColor& color)
{
    QSFontSpec::SetTextColor(color);
    mTextColorValid = true;
}

void QSFontDesc::SetBackgroundColor(const QSColor& color)
{
    QSFontSpec::SetBackgroundColor(color);
    mBackgroundColorValid = true;
}

void QSFontDesc::SetCustomStyle(std::int32_t value)
{
    QSFontSpec::SetCustomStyle(value);
    mCustomStyleValid = true;
}

void QSFontDesc::SetAdornmentStyle(std::int32_t value)
{
    QSFontSpec::SetAdornmentStyle(value);
    mAdornmentStyleValid = true;
}

namespace {

// Equal flags, and equal values where the flag says they matter.
template <class T>
bool SameAttribute(bool validA, bool validB, const T& a, const T& b)
{
    // Two sizes of 12 and 14 are equal if neither is valid; two sizes of 12 differ if just one is.
    return validA == validB && (!validA || a == b);
}

} // namespace

bool QSFontDesc::IsEqual(const QSFontDesc& other) const
{
    return SameAttribute(mFontValid, other.mFontValid, GetName(), other.GetName()) &&
           SameAttribute(mSizeValid, other.mSizeValid, GetSize(), other.GetSize()) &&
           mValidStyles == other.mValidStyles && (mValidStyles == 0 || GetStyle() == other.GetStyle()) &&
           SameAttribute(mTextColorValid, other.mTextColorValid, GetTextColor(), other.GetTextColor()) &&
           SameAttribute(mBackgroundColorValid, other.mBackgroundColorValid, GetBackgroundColor(),
                         other.GetBackgroundColor()) &&
           SameAttribute(mCustomStyleValid, other.mCustomStyleValid, GetCustomStyle(), other.GetCustomStyle()) &&
           SameAttribute(mAdornmentStyleValid, other.mAdornmentStyleValid, GetAdornmentStyle(),
                         other.GetAdornmentStyle());
}

void QSFontDesc::ApplyTo(QSFontSpec& target) const
{
    // The plain setters: a target that is itself a description keeps its flags
    // (its style setter would otherwise turn the merged style into its mask).
    if (mFontValid)
        target.QSFontSpec::SetName(GetName());
    if (mSizeValid)
        target.QSFontSpec::SetSize(GetSize());
    // Bits outside the mask stay as the target has them. With target 0110, mask 0011 and own style
    // 0001, the target keeps 0100 and gains 0001, giving 0101.
    target.QSFontSpec::SetStyle((target.GetStyle() & ~mValidStyles) | (GetStyle() & mValidStyles));
    if (mTextColorValid)
        target.QSFontSpec::SetTextColor(GetTextColor());
    if (mBackgroundColorValid)
        target.QSFontSpec::SetBackgroundColor(GetBackgroundColor());
    if (mCustomStyleValid)
        target.QSFontSpec::SetCustomStyle(GetCustomStyle());
    if (mAdornmentStyleValid)
        target.QSFontSpec::SetAdornmentStyle(GetAdornmentStyle());
}
