// The paragraph attributes of a text: named styles, indents, space before, spacing, new page and alignment.
#include "QSParagraphSpec.h"


// Holds the plain paragraph values and moves them to and from a stream through one shared field
// list. The setters are virtual so that a derived class can record that a value was set, while
// streaming reaches the members directly and bypasses them.
QSParagraphSpec::~QSParagraphSpec() = default;

const QSStoredFields<QSParagraphSpec>& QSParagraphSpec::StoredFields()
{
    // Built on the first call and shared by all objects afterwards. Since reading and writing both
    // use it, a changed name or order affects both directions and no longer matches documents
    // already stored.
    static const QSStoredFields<QSParagraphSpec> fields = {
        StoredField<QSParagraphSpec, &QSParagraphSpec::mStyleSheetID>("StyleSheetID"),
        StoredField<QSParagraphSpec, &QSParagraphSpec::mFirstIndent>("FirstIndent"),
        StoredField<QSParagraphSpec, &QSParagraphSpec::mLeftIndent>("LeftIndent"),
        StoredField<QSParagraphSpec, &QSParagraphSpec::mRightIndent>("SpaceAfter"),
        StoredField<QSParagraphSpec, &QSParagraphSpec::mSpaceBefore>("SpaceBefore"),
        StoredField<QSParagraphSpec, &QSParagraphSpec::mSpacing>("Spacing"),
        StoredField<QSParagraphSpec, &QSParagraphSpec::mNewPage>("NewPage"),
        StoredField<QSParagraphSpec, &QSParagraphSpec::mAlignment>("Alignment"),
    };
    return fields;
}

void QSParagraphSpec::ReadFromStream(QSIStream& stream)
{
    ReadStoredFields(stream, StoredFields(), *this);
}

void QSParagraphSpec::WriteToStream(QSOStream& stream) const
{
    WriteStoredFields(stream, StoredFields(), *this);
}

// The setters store what they get without a range check, so an alignment outside 0 to 3 is kept as
// given.
void QSParagraphSpec::SetStyleSheetID(const QSStyleSheetID& id) { mStyleSheetID = id; }
void QSParagraphSpec::SetFirstIndent(std::int32_t value) { mFirstIndent = value; }
void QSParagraphSpec::SetLeftIndent(std::int32_t value) { mLeftIndent = value; }
void QSParagraphSpec::SetRightIndent(std::int32_t value) { mRightIndent = value; }
void QSParagraphSpec::SetSpaceBefore(std::int32_t value) { mSpaceBefore = value; }
void QSParagraphSpec::SetSpacing(std::int32_t value) { mSpacing = value; }
void QSParagraphSpec::SetNewPage(bool value) { mNewPage = value; }
void QSParagraphSpec::SetAlignment(std::int32_t value) { mAlignment = value; }
