// Where a copied range stood in its text: paragraph, word and sentence boundaries and carriage returns, for smart pasting.
#include "QSSmartCopyPasteState.h"

#include "QSIStream.h"
#include "QSNestedRangeSpec.h"
#include "QSOStream.h"
#include "QSPositionSpec.h"
#include "QSRangeSpec.h"
#include "QSStyledText.h"

#include <array>

namespace {

// A whole sentence is copied: from a sentence start to its trimmed end, to a sentence's trimmed
// end from at or before its start, or across a sentence that lies between the two ends.
bool CoversSentence(QSStyledText& text, std::int32_t s, std::int32_t e)
{
    const QSSentence first = text.GetSentenceAt(QSPositionSpec(s));
    const QSSentence last = text.GetSentenceAt(QSPositionSpec(e));
    if (first.GetStart() == s)
        return e >= first.GetTrimmedRange().end;
    const QSGenericRange<int> trimmed = last.GetTrimmedRange();
    if (trimmed.end > trimmed.start && trimmed.end == e)
        return s <= last.GetStart();
    return first.GetRange().end < last.GetRange().start;
}

} // namespace

QSSmartCopyPasteState::QSSmartCopyPasteState(QSStyledText& text, const QSRangeSpec& range)
{
    const QSGenericRange<int> r = text.ResolveRange(range);
    const std::int32_t s = r.start;
    const std::int32_t e = r.end;
    const QSGenericRange<int> startParagraph = text.ResolveRange(QSParagraphRangeSpec(0, QSRangeSpec(s)));
    const QSGenericRange<int> endParagraph = text.ResolveRange(QSParagraphRangeSpec(1, QSRangeSpec(e)));
    StartsAtParagraphStart = s == startParagraph.start;
    EndsAtParagraphEnd = e == startParagraph.end || e == endParagraph.end;
    EndsWithReturn = e > 0 && text.GetCharAt(e - 1) == '\r';
    StartsWithReturn = text.GetCharAt(s) == '\r';
    WordBreakBefore = s == 0 || text.IsWordBreakAt(s - 1);
    WordBreakAfter = e >= text.GetLength() || text.IsWordBreakAt(e);
    CoversWholeSentence = CoversSentence(text, s, e);
}

QSSmartCopyPasteState::~QSSmartCopyPasteState() = default;

void QSSmartCopyPasteState::ReadFromStream(QSIStream& stream)
{
    for (bool* flag : {&StartsAtParagraphStart, &EndsAtParagraphEnd, &WordBreakBefore, &WordBreakAfter,
                       &CoversWholeSentence, &StartsWithReturn, &EndsWithReturn})
        stream.ReadBool(*flag);
}

void QSSmartCopyPasteState::WriteToStream(QSOStream& stream) const
{
    for (bool flag : {StartsAtParagraphStart, EndsAtParagraphEnd, WordBreakBefore, WordBreakAfter,
                      CoversWholeSentence, StartsWithReturn, EndsWithReturn})
        stream.WriteBool(flag);
}

bool QSSmartCopyPasteState::operator==(const QSSmartCopyPasteState& other) const
{
    return StartsAtParagraphStart == other.StartsAtParagraphStart && EndsAtParagraphEnd == other.EndsAtParagraphEnd &&
           WordBreakBefore == other.WordBreakBefore && WordBreakAfter == other.WordBreakAfter &&
           StartsWithReturn == other.StartsWithReturn && EndsWithReturn == other.EndsWithReturn &&
           CoversWholeSentence == other.CoversWholeSentence;
}
