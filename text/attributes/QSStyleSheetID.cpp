// The pair of named engine styles (character and paragraph) that a text keeps for a paragraph description.
#include "QSStyleSheetID.h"


QSStyleSheetID::QSStyleSheetID(std::int32_t styleID, std::int32_t paragraphStyleID, bool consistent)
    : mConsistent(consistent), mStyleID(styleID), mParagraphStyleID(paragraphStyleID)
{
}

QSStyleSheetID::~QSStyleSheetID() = default;

const QSStoredFields<QSStyleSheetID>& QSStyleSheetID::StoredFields()
{
    static const QSStoredFields<QSStyleSheetID> fields = {
        StoredField<QSStyleSheetID, &QSStyleSheetID::mStyleID>("StyleID"),
        StoredField<QSStyleSheetID, &QSStyleSheetID::mParagraphStyleID>("ParagraphStyleID"),
        StoredField<QSStyleSheetID, &QSStyleSheetID::mConsistent>("Consistent"),
    };
    return fields;
}

void QSStyleSheetID::ReadFromStream(QSIStream& stream)
{
    ReadStoredFields(stream, StoredFields(), *this);
}

void QSStyleSheetID::WriteToStream(QSOStream& stream) const
{
    WriteStoredFields(stream, StoredFields(), *this);
}

bool QSStyleSheetID::HasSameParagraphStyle(const QSStyleSheetID& other) const
{
    // Compared in 64 bits: the absolute value of the smallest int32 does not fit.
    const std::int64_t a = mParagraphStyleID, b = other.mParagraphStyleID;
    return (a < 0 ? -a : a) == (b < 0 ? -b : b);
}
