// Walks the character-format runs of a styled text over a range, with the attributes of each run's format.
#include "QSStyledRunCursor.h"

#include "QSStyledConversions.h"
#include "QSStyledText.h"
#include "TeCharFormatValues.h"
#include "TeDocument.h"
#include "TeEmbeds.h"
#include "TeLayoutAndFormatFlags.h"
#include "TeRuns.h"

#include <algorithm>

namespace {

// Turns the engine's run list and format records into plain descriptions of a text's attributes.
// Opening a cursor locks the document, fits the requested range to the text and finds the run at
// its start. Each later step describes one run and moves on, until a run begins at or past the
// range's end or only the sentinel is left. The record pointer is used across calls, which is why
// the lock lasts until the cursor is destroyed.
constexpr int kCustomStyleEntry = 28;
constexpr int kAdornmentStyleEntry = 29;

} // namespace

QSFontDesc QSStyledRun::GetFontDesc() const
{
    QSFontDesc desc = QSFontDesc::FromFontSpec(QSFontSpec(fontName, pointSize, styleBits, textColor, backgroundColor,
                                                          customStyle, adornmentStyle));
    return desc;
}

QSStyledRun DescribeCharFormat(TeDocument* document, const TeCharFormat& format)
{
    QSStyledRun run;
    // A negative font index falls back to font entry 0.
    const TeFontEntry* font = te_font_record(document, format.fontIndex < 0 ? 0 : format.fontIndex);
    run.fontName = te_font_name_text(font->name, font->flags & kTeFontNameTerminated);
    const std::int32_t size = format.metrics[kTeMetricPointSize];
    // A stored size of 0 takes the engine's default. The shift drops a 16-bit fraction:
    // 0x000C8000, which is 12.5 points, reads as 12.
    run.pointSize = (size ? size : kTeDefaultPointSize) >> 16;
    run.styleBits = te_style_values_to_bits(&format) & kAllStyleBits;
    run.textColor = TeColorToQSColor(format.textColor);
    run.backgroundColor = TeColorToQSColor(format.backColor);
    run.customStyle = format.styles[kCustomStyleEntry];
    run.adornmentStyle = format.styles[kAdornmentStyleEntry];
    run.embed = te_format_embed(&format);
    return run;
}

QSStyledRunCursor::QSStyledRunCursor(QSStyledText& text, const QSRangeSpec& range)
    : mDocument(text.GetDocument()), mRecord(te_lock_document(mDocument))
{
    const QSGenericRange<int> r = text.ResolveRange(range);
    const std::int32_t length = mRecord->textLength;
    // Both ends are brought inside the text, and a reversed range then becomes empty at its start.
    mRange = QSGenericRange<int>(std::clamp(r.start, 0, length), std::clamp(r.end, 0, length));
    if (mRange.end < mRange.start)
        mRange.end = mRange.start;
    te_find_run(mRecord->charRuns, mRange.start, &mRun);
}

QSStyledRunCursor::~QSStyledRunCursor() { te_unlock_document(mDocument); }

bool QSStyledRunCursor::Next(QSStyledRun& run)
{
    // The last record of the run list is its sentinel.
    const std::int32_t last = te_record_count(mRecord->charRuns) - 1;
    if (mRun >= last)
        return false;
    const TeFormatRun current = *te_record<TeFormatRun>(mRecord->charRuns, mRun);
    // The first run is exempt from this test, otherwise an empty range would give no run at all.
    if (!mFirst && current.offset >= mRange.end)
        return false;
    mFirst = false;
    const std::int32_t next = te_record<TeFormatRun>(mRecord->charRuns, mRun + 1)->offset;
    run = DescribeCharFormat(mRecord, *te_char_format_record(mRecord, current.index));
    // A range of 5 to 12 over runs starting at 0, 8 and 20 gives 0 to 8, then 8 to 12.
    run.range = QSGenericRange<int>(current.offset, std::min(next, std::max(mRange.end, current.offset)));
    ++mRun;
    return true;
}
