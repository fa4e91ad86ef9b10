// The paragraph settings of one element in a format: alignment, indents, spacing around and between lines.
#include "QSAVParagraphSpec.h"

#include "QSAVLengths.h"
#include "QSNamedValue.h"

// Holds seven integers that describe a paragraph's layout, moves them through named stream values
// and turns them into the description the text engine takes. The five lengths pass through
// BoundToPage on reading only, so what the constructor or a setter gives is kept as it is.
// Equality compares all seven values, while ToParagraphDesc passes on only alignment and line
// spacing, so two unequal specs can give the same description.
QSAVParagraphSpec::QSAVParagraphSpec(std::int32_t alignment, std::int32_t firstIndent, std::int32_t leftIndent,
                                     std::int32_t rightIndent, std::int32_t spaceBefore, std::int32_t spaceAfter,
                                     std::int32_t lineSpacing)
    : mAlignment(alignment),
      mFirstIndent(firstIndent),
      mLeftIndent(leftIndent),
      mRightIndent(rightIndent),
      mSpaceBefore(spaceBefore),
      mSpaceAfter(spaceAfter),
      mLineSpacing(lineSpacing)
{
}

QSAVParagraphSpec::~QSAVParagraphSpec() = default;

void QSAVParagraphSpec::ReadFromStream(QSIStream& stream)
{
    ReadNamedInt(stream, "Alignment", mAlignment);
    ReadNamedInt(stream, "FirstIndent", mFirstIndent);
    ReadNamedInt(stream, "LeftIndent", mLeftIndent);
    ReadNamedInt(stream, "RightIndent", mRightIndent);
    ReadNamedInt(stream, "SpaceBefore", mSpaceBefore);
    ReadNamedInt(stream, "SpaceAfter", mSpaceAfter);
    ReadNamedInt(stream, "LineSpacing", mLineSpacing);
    // Alignment is a code and line spacing a 16.16 factor (0x18000 is 98304), so a page limit has
    // no meaning for them and they stay out of the loop. A length absent from the stream is
    // bounded too, from the value it had before.
    for (std::int32_t* length : {&mFirstIndent, &mLeftIndent, &mRightIndent, &mSpaceBefore, &mSpaceAfter})
        *length = BoundToPage(*length);
}

void QSAVParagraphSpec::WriteToStream(QSOStream& stream) const
{
    WriteNamedInt(stream, "Alignment", mAlignment);
    WriteNamedInt(stream, "FirstIndent", mFirstIndent);
    WriteNamedInt(stream, "LeftIndent", mLeftIndent);
    WriteNamedInt(stream, "RightIndent", mRightIndent);
    WriteNamedInt(stream, "SpaceBefore", mSpaceBefore);
    WriteNamedInt(stream, "SpaceAfter", mSpaceAfter);
    WriteNamedInt(stream, "LineSpacing", mLineSpacing);
}

QSParagraphDesc QSAVParagraphSpec::ToParagraphDesc() const
{
    // Reading does not check the alignment, so an unknown code survives a load and a save and
    // turns into left only here.
    const bool known = mAlignment == kAlignCentre || mAlignment == kAlignRight || mAlignment == kAlignJustify;
    QSParagraphDesc desc;
    desc.SetAlignment(known ? mAlignment : kAlignLeft);
    desc.SetFirstIndent(0);
    desc.SetLeftIndent(0);
    desc.SetSpaceBefore(0);
    desc.SetSpacing(mLineSpacing);
    return desc;
}

bool QSAVParagraphSpec::operator==(const QSAVParagraphSpec& other) const
{
    return mAlignment == other.mAlignment && mFirstIndent == other.mFirstIndent &&
           mLeftIndent == other.mLeftIndent && mRightIndent == other.mRightIndent &&
           mSpaceBefore == other.mSpaceBefore && mSpaceAfter == other.mSpaceAfter &&
           mLineSpacing == other.mLineSpacing;
}
