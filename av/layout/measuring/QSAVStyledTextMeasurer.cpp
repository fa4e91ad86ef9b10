// Measures field text with the text layer's styled text on the measuring device, the same for screen, print and PDF.
#include "QSAVStyledTextMeasurer.h"

#include "QSAVTextObjectLease.h"
#include "QSFontDesc.h"
#include "QSGenericRect.h"
#include "QSPositionSpec.h"
#include "QSTextCalculate.h"
#include "QSTextStyleRunLoading.h"
#include "QSGlobalRangeSpecs.h"
#include "QSRangeSpec.h"
#include "QSStyledConversions.h"
#include "QSTextUpdateSuspender.h"

#include <algorithm>

namespace {

// Laid out at the measuring device's own size: a window's zoom must not change the pages.
constexpr std::int32_t kMeasuringScale = 100;
// The engine lays text out in the pixels of a 96-dpi device; pages are in points (heights come back rounded up).
constexpr std::int64_t kDevicePerInch = 96;
constexpr std::int64_t kPointsPerInch = 72;
// Tall enough for any field, small enough for the engine's coordinates.
constexpr std::int32_t kPageHeight = 30000;

// Rounded up: a line must never be taken for shorter than it is.
std::int32_t ToPoints(std::int64_t device)
{
    return static_cast<std::int32_t>((device * kPointsPerInch + kDevicePerInch - 1) / kDevicePerInch);
}

const QSRangeSpec& WholeText() { return QSGlobalRangeSpecs::Document(); }

bool IsLineBreak(char c) { return c == '\n' || c == '\r'; }

// The characters laid out. A line break that ends a piece whose paragraph
// goes on opens the next piece's first line: here it only ends the last line.
std::int32_t LaidOutLength(const QSAVMeasuredText& text)
{
    const auto length = static_cast<std::int32_t>(text.text.size());
    return text.continues && length > 0 && IsLineBreak(text.text.back()) ? length - 1 : length;
}

// The text in the element's font with the field's own runs over it, on a
// page as wide as the width. Loaded here rather than through the shared
// loader, which takes the zoom the windows last drew at.
void Load(QSTextCalculate& facet, const QSAVMeasuredText& text, std::int32_t width)
{
    const std::int32_t length = LaidOutLength(text);
    QSTextUpdateSuspender suspended(facet, true);
    facet.SetScale(kMeasuringScale);
    facet.SetWordWrap(text.wrap);
    facet.SetBounds(QSRect(0, 0, std::max(PointsToEngineUnits(width), 1), kPageHeight));
    for (const QSTabStop& tab : text.tabs)
        facet.AddTabStop(PlacedTab(tab, QSRect(0, 0, width, 0)), QSGlobalRangeSpecs::Selection());
    facet.SetParagraphDesc(text.paragraph, WholeText());
    facet.SetFontDesc(QSFontDesc::FromFontSpec(text.font), WholeText(), false);
    facet.ReplaceText(text.text.substr(0, static_cast<std::size_t>(length)), WholeText(), true, false);
    for (const QSTextStyleRun& run : text.runs) {
        const QSGenericRange<int> range = run.GetRange();
        const std::int32_t start = std::clamp(range.start, 0, length);
        const std::int32_t end = std::clamp(range.end, start, length);
        if (start < end)
            facet.SetFontDesc(run.GetFontDesc(), QSRangeSpec(start, end), false);
    }
}

// The text's lines read from the engine, which builds them only as far down
// as they are asked for: to the end, or to the first line below the limit.
// Of the start of a text, the last line is left out: it may end only because
// the start does.
QSAVMeasuredLayout Measure(const QSAVMeasuredText& text, std::int32_t width, std::int32_t limit)
{
    // A leased facet: its wipe at the end of the lease leaves nothing of this text nor its width.
    QSAVTextObjectLease facet;
    Load(facet.Get(), text, width);
    QSAVMeasuredLayout layout;
    layout.length = static_cast<std::int32_t>(text.text.size());
    layout.complete = false;
    const std::int32_t length = LaidOutLength(text);
    const std::int32_t top = facet->GetPageRect().top;
    std::int32_t offset = 0;
    while (offset < length) {
        const std::int32_t end = facet->LineBoundsAt(offset).end;
        if (text.startOnly && end >= length)
            return layout;
        const QSRect line = facet->GetLineRectAt(QSPositionSpec(offset), false, false);
        layout.height = ToPoints(std::int64_t{line.top} - top + line.height);
        layout.lines.push_back({offset, layout.height});
        if (layout.height > limit)
            return layout;
        // A line that does not move on would hold the loop: the rest is taken as fitting.
        if (end <= offset)
            break;
        offset = end;
    }
    if (text.startOnly)
        return layout;
    layout.complete = true;
    layout.height = ToPoints(facet->GetTextHeight());
    return layout;
}

} // namespace

QSAVStyledTextMeasurer& QSAVStyledTextMeasurer::Get()
{
    static QSAVStyledTextMeasurer measurer;
    return measurer;
}

const QSAVMeasuredLayout& QSAVStyledTextMeasurer::LayOut(const QSAVMeasuredText& text, std::int32_t width,
                                                         std::int32_t limit)
{
    // Every field laid out asks at least once: the key is written over the
    // last one rather than into a string of its own.
    MakeMeasuredTextKey(text, mKey);
    if (const QSAVMeasuredLayout* kept = mCache.Find(mKey, width); kept && kept->Covers(limit))
        return *kept;
    return mCache.Store(mKey, width, Measure(text, width, limit));
}

std::optional<std::int32_t> QSAVStyledTextMeasurer::GetTextHeightWithin(const QSAVMeasuredText& text,
                                                                         std::int32_t width, std::int32_t limit)
{
    const QSAVMeasuredLayout& layout = LayOut(text, width, limit);
    return layout.Covers(limit) ? std::optional<std::int32_t>(layout.HeightWithin(limit)) : std::nullopt;
}

std::optional<std::int32_t> QSAVStyledTextMeasurer::GetBreakOffset(const QSAVMeasuredText& text, std::int32_t width,
                                                                    std::int32_t height)
{
    const QSAVMeasuredLayout& layout = LayOut(text, width, height);
    return layout.Covers(height) ? std::optional<std::int32_t>(layout.BreakOffset(height)) : std::nullopt;
}

std::int32_t QSAVStyledTextMeasurer::GetLineHeight(const QSFontSpec& font)
{
    QSAVMeasuredText empty;
    empty.font = font;
    return GetTextHeight(empty, kPageHeight);
}
