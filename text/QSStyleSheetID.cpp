// The pair of named engine styles (character and paragraph) that a text keeps for a paragraph description.
#include "QSStyleSheetID.h"

#include "QSNamedValue.h"

QSStyleSheetID::QSStyleSheetID(std::int32_t styleID, std::int32_t paragraphStyleID, bool consistent)
    : mConsistent(consistent), mStyleID(styleID), mParagraphStyleID(paragraphStyleID)
{
}

QSStyleSheetID::~QSStyleSheetID() = default;

void QSStyleSheetID::ReadFromStream(QSIStream& stream)
{
    ReadNamedInt(stream, "StyleID", mStyleID);
    ReadNamedInt(stream, "ParagraphStyleID", mParagraphStyleID);
    ReadNamedBool(stream, "Consistent", mConsistent);
}

void QSStyleSheetID::WriteToStream(QSOStream& stream) const
{
    WriteNamedInt(stream, "StyleID", mStyleID);
    WriteNamedInt(stream, "ParagraphStyleID", mParagraphStyleID);
    WriteNamedBool(stream, "Consistent", mConsistent);
}

bool QSStyleSheetID::HasSameParagraphStyle(const QSStyleSheetID& other) const
{
    // Compared in 64 bits: the absolute value of the smallest int32 does not fit.
    const std::int64_t a = mParagraphStyleID, b = other.mParagraphStyleID;
    return (a < 0 ? -a : a) == (b < 0 ? -b : b);
}
