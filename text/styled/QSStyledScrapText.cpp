// The text layer's unit of copy and paste: a private styled text with where its range stood in its source.
#include "QSStyledScrapText.h"

#include "QSIStream.h"
#include "QSOStream.h"
#include "QSRangeSpec.h"
#include "QSStyledText.h"

QSStyledScrapBase::~QSStyledScrapBase() = default;

void QSStyledScrapBase::ReadFromStream(QSIStream& stream) { stream.ReadInt32(mKind); }

void QSStyledScrapBase::WriteToStream(QSOStream& stream) const { stream.WriteInt32(mKind); }

QSStyledScrapText::QSStyledScrapText() = default;

QSStyledScrapText::~QSStyledScrapText() = default;

void QSStyledScrapText::SetText(std::unique_ptr<QSStyledText> text) { mText = std::move(text); }

void QSStyledScrapText::ReadFromStream(QSIStream& stream)
{
    mText = std::make_unique<QSStyledText>(nullptr, nullptr);
    QSStyledScrapBase::ReadFromStream(stream);
    stream.ReadObject(*mText);
    stream.ReadObject(mState);
}

void QSStyledScrapText::WriteToStream(QSOStream& stream) const
{
    QSStyledScrapBase::WriteToStream(stream);
    if (mText)
        stream.WriteObject(*mText);
    else
        stream.WriteInt32(-1);
    stream.WriteObject(mState);
}

std::int32_t QSStyledScrapText::PrepareInsertionPoint(QSStyledText& target, std::int32_t offset)
{
    const QSGenericRange<int> paragraph = target.GetParagraphBoundsAt(offset);
    // The paragraph without its carriage return.
    const bool endsWithReturn = paragraph.end > paragraph.start && target.GetCharAt(paragraph.end - 1) == '\r';
    const std::int32_t paragraphEnd = endsWithReturn ? paragraph.end - 1 : paragraph.end;
    const bool atEnd = offset == paragraphEnd;
    const bool atStart = offset == paragraph.start;
    auto insertReturn = [&target](std::int32_t at) { target.ReplaceText("\r", QSRangeSpec(at), false, false); };
    if (!mState.EndsWithReturn)
        insertReturn(offset);
    if (atStart)
        return offset;
    // The last paragraph of the text has no carriage return to paste after: it gets one.
    if (atEnd && mState.EndsWithReturn && offset == target.GetLength())
        insertReturn(offset);
    else if (!atEnd)
        insertReturn(offset);
    return offset + 1;
}
