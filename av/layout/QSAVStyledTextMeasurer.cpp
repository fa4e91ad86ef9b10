// Measures field text with the text layer's styled text on the measuring device, the same for screen, print and PDF.
#include "QSAVStyledTextMeasurer.h"

#include "QSAVTextObjectLease.h"
#include "QSFontDesc.h"
#include "QSGenericRect.h"
#include "QSPositionSpec.h"
#include "QSTextCalculate.h"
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

// The text in the element's font with the field's own runs over it, on a
// page as wide as the width. Loaded here rather than through the shared
// loader, which takes the zoom the windows last drew at.
void Load(QSTextCalculate& facet, const QSAVMeasuredText& text, std::int32_t width)
{
    QSTextUpdateSuspender suspended(facet, true);
    facet.SetScale(kMeasuringScale);
    facet.SetWordWrap(text.wrap);
    facet.SetBounds(QSRect(0, 0, std::max(PointsToEngineUnits(width), 1), kPageHeight));
    facet.SetParagraphDesc(text.paragraph, WholeText());
    facet.SetFontDesc(QSFontDesc::FromFontSpec(text.font), WholeText(), false);
    facet.ReplaceText(text.text, WholeText(), true, false);
    const auto length = static_cast<std::int32_t>(text.text.size());
    for (const QSTextStyleRun& run : text.runs) {
        const QSGenericRange<int> range = run.GetRange();
        const std::int32_t start = std::clamp(range.start, 0, length);
        const std::int32_t end = std::clamp(range.end, start, length);
        if (start < end)
            facet.SetFontDesc(run.GetFontDesc(), QSRangeSpec(start, end), false);
    }
}

// The text's height and its lines, read from the engine once. The engine
// builds its lines when asked for the height; line rectangles read before
// would be stale.
QSAVMeasuredLayout Measure(const QSAVMeasuredText& text, std::int32_t width)
{
    // A leased facet: its wipe at the end of the lease leaves nothing of this text nor its width.
    QSAVTextObjectLease facet;
    Load(facet.Get(), text, width);
    QSAVMeasuredLayout layout;
    layout.height = ToPoints(facet->GetTextHeight());
    layout.length = static_cast<std::int32_t>(text.text.size());
    const std::int32_t top = facet->GetPageRect().top;
    std::int32_t offset = 0;
    while (offset < layout.length) {
        const QSRect line = facet->GetLineRectAt(QSPositionSpec(offset), false, false);
        layout.lines.push_back({offset, ToPoints(std::int64_t{line.top} - top + line.height)});
        const std::int32_t end = facet->LineBoundsAt(offset).end;
        // A line that does not move on would hold the loop: the rest is taken as fitting.
        if (end <= offset)
            break;
        offset = end;
    }
    return layout;
}

} // namespace

QSAVStyledTextMeasurer& QSAVStyledTextMeasurer::Get()
{
    static QSAVStyledTextMeasurer measurer;
    return measurer;
}

const QSAVMeasuredLayout& QSAVStyledTextMeasurer::LayOut(const QSAVMeasuredText& text, std::int32_t width)
{
    const std::string key = MakeMeasuredTextKey(text);
    if (const QSAVMeasuredLayout* kept = mCache.Find(key, width))
        return *kept;
    return mCache.Store(key, width, Measure(text, width));
}

std::int32_t QSAVStyledTextMeasurer::GetTextHeight(const QSAVMeasuredText& text, std::int32_t width)
{
    return LayOut(text, width).height;
}

std::int32_t QSAVStyledTextMeasurer::GetBreakOffset(const QSAVMeasuredText& text, std::int32_t width,
                                                    std::int32_t height)
{
    return LayOut(text, width).BreakOffset(height);
}

std::int32_t QSAVStyledTextMeasurer::GetLineHeight(const QSFontSpec& font)
{
    QSAVMeasuredText empty;
    empty.font = font;
    return GetTextHeight(empty, kPageHeight);
}
