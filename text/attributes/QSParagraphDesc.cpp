// Paragraph attributes with a validity flag each: the common attributes of several paragraphs or a partial change.
#include "QSParagraphDesc.h"


// Pairs each paragraph value inherited from the base class with a flag telling whether that value
// counts. The overriding setters raise the flags, and the factories build on those setters, so a
// description holds exactly what was set on it. The HasSame methods and ApplyTo consult the flags
// before they use a value. Streaming handles the base values first and the flags after them.
QSParagraphDesc::~QSParagraphDesc() = default;

// Copies through the overriding setters, which is what raises all eight flags. If the spec passed
// in is itself a description, its own flags are not looked at, so attributes invalid there come
// out valid here.
QSParagraphDesc QSParagraphDesc::FromParagraphSpec(const QSParagraphSpec& spec)
{
    QSParagraphDesc desc;
    desc.SetStyleSheetID(spec.GetStyleSheetID());
    desc.SetFirstIndent(spec.GetFirstIndent());
    desc.SetLeftIndent(spec.GetLeftIndent());
    desc.SetRightIndent(spec.GetRightIndent());
    desc.SetSpaceBefore(spec.GetSpaceBefore());
    desc.SetSpacing(spec.GetSpacing());
    desc.SetNewPage(spec.GetNewPage());
    desc.SetAlignment(spec.GetAlignment());
    return desc;
}

// The other seven flags stay false, so applying the result changes nothing but the first indent.
QSParagraphDesc QSParagraphDesc::MakeWithFirstIndent(std::int32_t value)
{
    QSParagraphDesc desc;
    desc.SetFirstIndent(value);
    return desc;
}

QSParagraphDesc QSParagraphDesc::MakeWithLeftIndent(std::int32_t value)
{
    QSParagraphDesc desc;
    desc.SetLeftIndent(value);
    return desc;
}

QSParagraphDesc QSParagraphDesc::MakeWithNewPage(bool value)
{
    QSParagraphDesc desc;
    desc.SetNewPage(value);
    return desc;
}

QSParagraphDesc QSParagraphDesc::MakeWithAlignment(std::int32_t value)
{
    QSParagraphDesc desc;
    desc.SetAlignment(value);
    return desc;
}

// These names and their order are the stored format, and the order differs from the base list:
// here the left and right indents come before the first indent. A new flag needs an entry here to
// survive storing.
const QSStoredFields<QSParagraphDesc>& QSParagraphDesc::StoredFields()
{
    static const QSStoredFields<QSParagraphDesc> fields = {
        StoredField<QSParagraphDesc, &QSParagraphDesc::mStyleSheetIDValid>("StyleSheetIDValid"),
        StoredField<QSParagraphDesc, &QSParagraphDesc::mLeftIndentValid>("LeftIndentValid"),
        StoredField<QSParagraphDesc, &QSParagraphDesc::mRightIndentValid>("RightIndentValid"),
        StoredField<QSParagraphDesc, &QSParagraphDesc::mFirstIndentValid>("FirstIndentValid"),
        StoredField<QSParagraphDesc, &QSParagraphDesc::mSpaceBeforeValid>("SpaceBeforeValid"),
        StoredField<QSParagraphDesc, &QSParagraphDesc::mSpacingValid>("SpacingValid"),
        StoredField<QSParagraphDesc, &QSParagraphDesc::mPageBreakValid>("PageBreakValid"),
        StoredField<QSParagraphDesc, &QSParagraphDesc::mAlignmentValid>("AlignmentValid"),
    };
    return fields;
}

void QSParagraphDesc::ReadFromStream(QSIStream& stream)
{
    // The base part fills its members directly, not through the setters, so reading values raises
    // no flags. The flags come only from the stored fields that follow.
    QSParagraphSpec::ReadFromStream(stream);
    ReadStoredFields(stream, StoredFields(), *this);
}

void QSParagraphDesc::WriteToStream(QSOStream& stream) const
{
    QSParagraphSpec::WriteToStream(stream);
    WriteStoredFields(stream, StoredFields(), *this);
}

void QSParagraphDesc::SetStyleSheetID(const QSStyleSheetID& id)
{
    // The base call must stay qualified: an unqualified one would dispatch back to this override
    // and recurse without end.
    QSParagraphSpec::SetStyleSheetID(id);
    mStyleSheetIDValid = true;
}

void QSParagraphDesc::SetFirstIndent(std::int32_t value)
{
    QSParagraphSpec::SetFirstIndent(value);
    // Raised even when the value equals the default, so setting 0 differs from never setting the
    // indent.
    mFirstIndentValid = true;
}

void QSParagraphDesc::SetLeftIndent(std::int32_t value)
{
    QSParagraphSpec::SetLeftIndent(value);
    mLeftIndentValid = true;
}

void QSParagraphDesc::SetRightIndent(std::int32_t value)
{
    QSParagraphSpec::SetRightIndent(value);
    mRightIndentValid = true;
}

void QSParagraphDesc::SetSpaceBefore(std::int32_t value)
{
    QSParagraphSpec::SetSpaceBefore(value);
    mSpaceBeforeValid = true;
}

void QSParagraphDesc::SetSpacing(std::int32_t value)
{
    QSParagraphSpec::SetSpacing(value);
    mSpacingValid = true;
}

void QSParagraphDesc::SetNewPage(bool value)
{
    QSParagraphSpec::SetNewPage(value);
    // The new-page value is guarded by the flag named after the page break; the two names belong
    // to one attribute.
    mPageBreakValid = true;
}

void QSParagraphDesc::SetAlignment(std::int32_t value)
{
    QSParagraphSpec::SetAlignment(value);
    mAlignmentValid = true;
}

bool QSParagraphDesc::HasSameStyleSheetID(const QSParagraphDesc& other) const
{
    // The id comparison ignores sign and the character style: paragraph styles 5 and -5 agree.
    return mStyleSheetIDValid && other.mStyleSheetIDValid &&
           GetStyleSheetID().HasSameParagraphStyle(other.GetStyleSheetID());
}

bool QSParagraphDesc::HasSameFirstIndent(const QSParagraphDesc& other) const
{
    // Two invalid attributes do not count as the same, so a default description differs even from
    // itself.
    return mFirstIndentValid && other.mFirstIndentValid && GetFirstIndent() == other.GetFirstIndent();
}

bool QSParagraphDesc::HasSameLeftIndent(const QSParagraphDesc& other) const
{
    return mLeftIndentValid && other.mLeftIndentValid && GetLeftIndent() == other.GetLeftIndent();
}

bool QSParagraphDesc::HasSameRightIndent(const QSParagraphDesc& other) const
{
    return mRightIndentValid && other.mRightIndentValid && GetRightIndent() == other.GetRightIndent();
}

bool QSParagraphDesc::HasSameSpaceBefore(const QSParagraphDesc& other) const
{
    return mSpaceBeforeValid && other.mSpaceBeforeValid && GetSpaceBefore() == other.GetSpaceBefore();
}

bool QSParagraphDesc::HasSameSpacing(const QSParagraphDesc& other) const
{
    return mSpacingValid && other.mSpacingValid && GetSpacing() == other.GetSpacing();
}

bool QSParagraphDesc::HasSameNewPage(const QSParagraphDesc& other) const
{
    return mPageBreakValid && other.mPageBreakValid && GetNewPage() == other.GetNewPage();
}

bool QSParagraphDesc::HasSameAlignment(const QSParagraphDesc& other) const
{
    return mAlignmentValid && other.mAlignmentValid && GetAlignment() == other.GetAlignment();
}

// With only a left indent of 36 valid, a target with first indent 18 and left indent 0 ends up
// with 18 and 36.
void QSParagraphDesc::ApplyTo(QSParagraphSpec& target) const
{
    // The qualified setter calls bypass virtual dispatch. A plain call on a target that is a
    // description would run its override and raise its flag too. The id is copied whole, including
    // its character style and consistency mark.
    if (mStyleSheetIDValid)
        target.QSParagraphSpec::SetStyleSheetID(GetStyleSheetID());
    if (mFirstIndentValid)
        target.QSParagraphSpec::SetFirstIndent(GetFirstIndent());
    if (mLeftIndentValid)
        target.QSParagraphSpec::SetLeftIndent(GetLeftIndent());
    if (mRightIndentValid)
        target.QSParagraphSpec::SetRightIndent(GetRightIndent());
    if (mSpaceBeforeValid)
        target.QSParagraphSpec::SetSpaceBefore(GetSpaceBefore());
    if (mSpacingValid)
        target.QSParagraphSpec::SetSpacing(GetSpacing());
    if (mPageBreakValid)
        target.QSParagraphSpec::SetNewPage(GetNewPage());
    if (mAlignmentValid)
        target.QSParagraphSpec::SetAlignment(GetAlignment());
}
