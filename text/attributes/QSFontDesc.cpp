// Character attributes with a validity flag each: the common attributes of a mixed selection or a partial change.
#include "QSFontDesc.h"

#include "QSApp.h"

namespace {

// Adds to the plain font attributes a record of which of them count. A new description has nothing
// valid; each setter stores its value through the base class and marks it valid, so the Make
// functions yield a change to just one attribute. ApplyTo then merges the valid part into a
// target, and IsEqual compares descriptions by the same flags. Style bits share a mask instead of
// one flag, which makes the order of style calls matter.
constexpr std::int32_t kDefaultSize = 12;

} // namespace

std::string QSFontDesc::DefaultFontName()
{
    QSApp* app = QSApp::GetApp();
    return app ? app->GetDefaultFontName() : std::string();
}

// The defaults go straight to the base constructor and not through the setters, so they are
// present as values without being marked valid.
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
    // Must follow SetStyle, which sets the mask to the style bits themselves. With the calls
    // swapped, a spec that is only bold would end with mask 0x1 and no longer say that italic is
    // off.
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
    // SetStyle alone is enough, as it makes the mask equal to the bits: 0x3 applied to a target
    // style of 0x4 gives 0x7.
    desc.SetStyle(bits);
    return desc;
}

QSFontDesc QSFontDesc::MakeWithStylesOff(std::uint32_t bits)
{
    QSFontDesc desc;
    // Value 0 under a mask of the given bits clears them: 0x2 applied to 0x7 leaves 0x5.
    // SetStyle(0) also empties the mask, so the mask has to be set afterwards.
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

const QSStoredFields<QSFontDesc>& QSFontDesc::StoredFields()
{
    // The order of entries is the stored order. Moving or inserting one would shift the values
    // read from existing binary streams, which carry no names.
    static const QSStoredFields<QSFontDesc> fields = {
        StoredField<QSFontDesc, &QSFontDesc::mFontValid>("FontValid"),
        StoredField<QSFontDesc, &QSFontDesc::mSizeValid>("SizeValid"),
        StoredField<QSFontDesc, &QSFontDesc::mValidStyles>("ValidStyles"),
        StoredField<QSFontDesc, &QSFontDesc::mTextColorValid>("TextColorValid"),
        StoredField<QSFontDesc, &QSFontDesc::mBackgroundColorValid>("BackgroundColorValid"),
        StoredField<QSFontDesc, &QSFontDesc::mCustomStyleValid>("CustomStyleValid"),
        StoredField<QSFontDesc, &QSFontDesc::mAdornmentStyleValid>("AdornmentStyleValid"),
    };
    return fields;
}

void QSFontDesc::ReadFromStream(QSIStream& stream)
{
    // The base values come first, as in WriteToStream; both methods must keep the same sequence.
    QSFontSpec::ReadFromStream(stream);
    ReadStoredFields(stream, StoredFields(), *this);
}

void QSFontDesc::WriteToStream(QSOStream& stream) const
{
    QSFontSpec::WriteToStream(stream);
    WriteStoredFields(stream, StoredFields(), *this);
}

void QSFontDesc::SetName(const std::string& name)
{
    // The qualified call reaches the base setter; an unqualified one would call this override
    // again without end. The flag is raised even when the value does not change, since setting an
    // attribute is what makes it count.
    QSFontSpec::SetName(name);
    mFontValid = true;
}

void QSFontDesc::SetSize(std::int32_t size)
{
    QSFontSpec::SetSize(size);
    mSizeValid = true;
}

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
    // Sizes 10 and 12 compare equal when both are invalid; one valid and one invalid size differ
    // even if the numbers match.
    return validA == validB && (!validA || a == b);
}

} // namespace

bool QSFontDesc::IsEqual(const QSFontDesc& other) const
{
    // With mask 0x1 on both sides, styles 0x1 and 0x3 still differ, because the style test ignores
    // the mask once it is non-zero.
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
    // Needs no condition, as an empty mask keeps the target's style. Target 0x6 with value 0x1 and
    // mask 0x3 keeps 0x4, takes 0x1 and ends as 0x5.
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
