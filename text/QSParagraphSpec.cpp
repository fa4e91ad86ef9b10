// The paragraph attributes of a text: named styles, indents, space before, spacing, new page and alignment.
#include "QSParagraphSpec.h"

#include "QSNamedValue.h"

// Stores the paragraph attributes as plain values and moves them to and from a stream as named
// entries, with reader and writer listing the same names in the same order.
QSParagraphSpec::~QSParagraphSpec() = default;

// The entry named SpaceAfter carries mRightIndent, here and in WriteToStream. Names, order and
// value kinds have to change in both methods together, or a written spec no longer reads back into
// the same members.
void QSParagraphSpec::ReadFromStream(QSIStream& stream)
{
    ReadNamedObject(stream, "StyleSheetID", mStyleSheetID);
    ReadNamedInt(stream, "FirstIndent", mFirstIndent);
    ReadNamedInt(stream, "LeftIndent", mLeftIndent);
    ReadNamedInt(stream, "SpaceAfter", mRightIndent);
    ReadNamedInt(stream, "SpaceBefore", mSpaceBefore);
    ReadNamedInt(stream, "Spacing", mSpacing);
    ReadNamedBool(stream, "NewPage", mNewPage);
    ReadNamedInt(stream, "Alignment", mAlignment);
}

void QSParagraphSpec::WriteToStream(QSOStream& stream) const
{
    WriteNamedObject(stream, "StyleSheetID", mStyleSheetID);
    WriteNamedInt(stream, "FirstIndent", mFirstIndent);
    WriteNamedInt(stream, "LeftIndent", mLeftIndent);
    WriteNamedInt(stream, "SpaceAfter", mRightIndent);
    WriteNamedInt(stream, "SpaceBefore", mSpaceBefore);
    WriteNamedInt(stream, "Spacing", mSpacing);
    WriteNamedBool(stream, "NewPage", mNewPage);
    WriteNamedInt(stream, "Alignment", mAlignment);
}

// The setters take values as they come, with no range check or clamping, and unlike those of
// QSFontDesc they record no validity.
void QSParagraphSpec::SetStyleSheetID(const QSStyleSheetID& id) { mStyleSheetID = id; }
void QSParagraphSpec::SetFirstIndent(std::int32_t value) { mFirstIndent = value; }
void QSParagraphSpec::SetLeftIndent(std::int32_t value) { mLeftIndent = value; }
void QSParagraphSpec::SetRightIndent(std::int32_t value) { mRightIndent = value; }
void QSParagraphSpec::SetSpaceBefore(std::int32_t value) { mSpaceBefore = value; }
void QSParagraphSpec::SetSpacing(std::int32_t value) { mSpacing = value; }
void QSParagraphSpec::SetNewPage(bool value) { mNewPage = value; }
void QSParagraphSpec::SetAlignment(std::int32_t value) { mAlignment = value; }
