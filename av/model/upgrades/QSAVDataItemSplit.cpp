// Splits script paragraphs that hold line breaks into one paragraph per line, their style runs with them.
#include "QSAVDataItemSplit.h"

#include "QSAVConstants.h"
#include "QSAVDataMgr.h"

#include <algorithm>
#include <string>

// Splits paragraphs at their line breaks in one forward pass over the data list. A step cuts an
// item at its first break and inserts what follows as a new item further on, so the same pass
// reaches that remainder later and cuts it again. The style runs are read before the text is
// replaced, then clipped once for each half and moved to that half's own start.
QSAVStyleRunVector ApplyStyleRunsFromOffset(const QSAVStyleRunVector& runs, std::int32_t offset, std::int32_t length)
{
    QSAVStyleRunVector clipped;
    if (length <= 0)
        return clipped;
    const std::int32_t end = offset + length;
    for (const QSTextStyleRun& run : runs) {
        const QSGenericRange<int> r = run.GetRange();
        // Ranges are half open, so a run that only touches the window is left out: with offset 4
        // and length 3, a run 0 to 4 is skipped and a run 2 to 6 becomes 0 to 2.
        if (r.start >= end || r.end <= offset)
            continue;
        clipped.emplace_back(run.GetFontDesc(),
                             QSGenericRange<int>(std::max(r.start, offset) - offset, std::min(r.end, end) - offset),
                             run.GetEmbeddedRef());
    }
    return clipped;
}

QSAVDataItemHandle FindSplitInsertionPoint(const QSAVDataItemHandle& item)
{
    if (item.GetType() != kAVElementVideo)
        return item;
    QSAVDataItemHandle last = item;
    // When another video item or the end of the list follows directly, the loop leaves the item
    // itself as the answer.
    for (QSAVDataItemHandle next = item.Next(); next.IsValid(); next = next.Next()) {
        if (next.GetType() == kAVElementVideo)
            break;
        last = next;
    }
    return last;
}

namespace {

// Splits one paragraph at its first line break, when it has one.
void SplitAtFirstLineBreak(QSAVDataItemHandle& item)
{
    const std::string text = item.GetText();
    const std::size_t lineBreak = text.find_first_of("\r\n");
    if (text.size() < 2 || lineBreak == std::string::npos)
        return;
    // Taken before the text changes, because both halves are clipped from offsets into the full
    // text.
    const QSAVStyleRunVector runs = item.GetAllStyleRuns();
    // Skips the whole series of breaks: in "ab\r\n\ncd" the break is at 2 and the rest at 5, so no
    // empty paragraph arises between the halves.
    const std::size_t rest = text.find_first_not_of("\r\n", lineBreak);
    item.SetText(text.substr(0, lineBreak));
    item.SetStyleRuns(ApplyStyleRunsFromOffset(runs, 0, static_cast<std::int32_t>(lineBreak)));
    if (rest == std::string::npos)
        return;
    const std::string second = text.substr(rest);
    QSAVDataItemHandle added = FindSplitInsertionPoint(item).InsertAfter(QSAVDataItem(item.GetType(), second));
    added.SetStyleRuns(
        ApplyStyleRunsFromOffset(runs, static_cast<std::int32_t>(rest), static_cast<std::int32_t>(second.size())));
}

} // namespace

void SplitDataItemsAtLineBreaks(QSAVDataMgr& data)
{
    // The count grows as the pass inserts: new paragraphs are visited too.
    QSAVDataItemHandle item = data.GetItemAt(0);
    for (std::int32_t index = 0; index < data.GetItemCount(); ++index, item = item.Next())
        SplitAtFirstLineBreak(item);
}
