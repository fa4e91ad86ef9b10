// The complete character attributes of a piece of text: font name, size, style bits, colours, custom and adornment style.
#include "QSFontSpec.h"

#include "QSFontDesc.h"
#include "QSStringUtils.h"

#include <algorithm>

// Holds one full set of character attributes and moves it to and from streams. Reading and writing
// both walk the table from StoredFields, so the two cannot get out of step. The setters are
// virtual and only store; QSFontDesc overrides them to track validity as well.
QSFontSpec::QSFontSpec(const std::string& name, std::int32_t size, std::uint32_t style, const QSColor& textColor,
                       const QSColor& backgroundColor, std::int32_t customStyle, std::int32_t adornmentStyle)
    : mName(name),
      mSize(size),
      mStyle(style),
      mTextColor(textColor),
      mBackgroundColor(backgroundColor),
      mCustomStyle(customStyle),
      mAdornmentStyle(adornmentStyle)
{
}

QSFontSpec::~QSFontSpec() = default;

const QSStoredFields<QSFontSpec>& QSFontSpec::StoredFields()
{
    // Entry order is the stored order, which a stream without names depends on, so existing
    // entries must keep their places.
    static const QSStoredFields<QSFontSpec> fields = {
        StoredField<QSFontSpec, &QSFontSpec::mName>("Name"),
        StoredField<QSFontSpec, &QSFontSpec::mSize>("Size"),
        StoredField<QSFontSpec, &QSFontSpec::mStyle>("Style"),
        StoredField<QSFontSpec, &QSFontSpec::mTextColor>("TextColor"),
        StoredField<QSFontSpec, &QSFontSpec::mBackgroundColor>("BackgroundColor"),
        StoredField<QSFontSpec, &QSFontSpec::mCustomStyle>("CustomStyle"),
        StoredField<QSFontSpec, &QSFontSpec::mAdornmentStyle>("AdornmentStyle"),
    };
    return fields;
}

void QSFontSpec::ReadFromStream(QSIStream& stream)
{
    // The bound applies to reading only: a stored 5000 becomes 1638, and -1, the marker font's
    // size, passes unchanged. SetSize and the constructor take any value.
    ReadStoredFields(stream, StoredFields(), *this);
    // A stored size past any the program gives a font would make lines taller than pages and glyphs no device
    // draws in reasonable time.
    mSize = std::clamp(mSize, -kLargestFontSize, kLargestFontSize);
}

void QSFontSpec::WriteToStream(QSOStream& stream) const
{
    WriteStoredFields(stream, StoredFields(), *this);
}

void QSFontSpec::SetName(const std::string& name) { mName = name; }
void QSFontSpec::SetSize(std::int32_t size) { mSize = size; }
void QSFontSpec::SetStyle(std::uint32_t style) { mStyle = style; }
void QSFontSpec::SetTextColor(const QSColor& color) { mTextColor = color; }
void QSFontSpec::SetBackgroundColor(const QSColor& color) { mBackgroundColor = color; }
void QSFontSpec::SetCustomStyle(std::int32_t value) { mCustomStyle = value; }
void QSFontSpec::SetAdornmentStyle(std::int32_t value) { mAdornmentStyle = value; }

const QSFontSpec& QSFontSpec::GetDefaultGuiFont()
{
    // A function-local static, built on the first call, so the returned reference stays valid for
    // later use.
    static const QSFontSpec marker("DefaultGuiFont", -1, 0, QSColor(), QSColor(), 0, 0);
    return marker;
}

std::string DescribeFontSpec(const QSFontSpec& font)
{
    return DescribeFontSpec(font.GetName(), font.GetSize(), font.GetStyle());
}

QSFontSpec QSStreamItemDefault<QSFontSpec>::Make()
{
    // Returning the description as a QSFontSpec copies just its base part: the default name, 12
    // points and black on white remain, the validity flags are dropped.
    return QSFontDesc();
}
