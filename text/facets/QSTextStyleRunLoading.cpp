// Loading a text with its style runs, paragraph description and tab stops into a facet, reading it back, and drawing and measuring such text.
#include "QSTextStyleRunLoading.h"

#include "QSApp.h"
#include "QSColor.h"
#include "QSCoreEmbeddedRef.h"
#include "QSFontDesc.h"
#include "QSFontSpec.h"
#include "QSGlobalRangeSpecs.h"
#include "QSGraphics.h"
#include "QSPositionSpec.h"
#include "QSRangeSpec.h"
#include "QSStyledConversions.h"
#include "QSStyledTextObject.h"
#include "QSTextCalculate.h"
#include "QSTextDraw.h"
#include "QSTextFacetPool.h"
#include "QSTextUpdateSuspender.h"

#include <algorithm>

namespace {

std::int32_t& ScalePercent()
{
    static std::int32_t percent = 100;
    return percent;
}

const QSRangeSpec& WholeText() { return QSGlobalRangeSpecs::Document(); }

// The font every loaded text starts from.
QSFontDesc DefaultFontDesc()
{
    QSApp* app = QSApp::GetApp();
    const QSFontSpec spec(app ? app->GetDefaultFontName() : std::string("Arial"), 12, 0,
                          QSColor::GetSystemWindowText(), QSColor::GetSystemWindow(), 0, 0);
    return QSFontDesc::FromFontSpec(spec);
}

QSGenericRange<int> ClampedTo(const QSGenericRange<int>& range, std::int32_t length)
{
    return QSGenericRange<int>(std::min(range.start, length), std::min(range.end, length));
}

// A run with an embed is loaded only where the text holds the embed's placeholder.
void ApplyEmbedRun(QSTextCalculate& facet, const QSTextStyleRun& run, std::int32_t length)
{
    const std::int32_t start = run.GetRange().start;
    // In 64 bits: a stored start near the largest integer must not wrap round into the text.
    const std::int64_t end = std::int64_t{start} + facet.GetEmbedLength();
    const QSGenericRange<int> whole = facet.ResolveRange(WholeText());
    if (start < whole.start || end > whole.end)
        return;
    if (facet.GetText(QSRangeSpec(start, static_cast<std::int32_t>(end)), false, true) != facet.GetEmbedPlaceholder())
        return;
    facet.DeleteText(QSRangeSpec(start, static_cast<std::int32_t>(end)));
    facet.InsertEmbeddedRef(run.GetEmbeddedRef(), QSPositionSpec(start));
    facet.SetFontDesc(run.GetFontDesc(), QSRangeSpec(ClampedTo(run.GetRange(), length)), true);
}

bool IsEmbedRun(const QSTextStyleRun& run) { return run.GetEmbedType() != kCoreNoEmbed; }

// Only what differs from the base is marked valid; the values stay.
QSFontDesc DifferencesFrom(const QSFontDesc& desc, const QSFontSpec& base)
{
    QSFontDesc reduced = desc;
    reduced.SetFontValid(desc.GetName() != base.GetName());
    reduced.SetSizeValid(desc.GetSize() != base.GetSize());
    reduced.SetValidStyles(desc.GetStyle() ^ base.GetStyle());
    reduced.SetTextColorValid(!desc.GetTextColor().IsEqual(base.GetTextColor()));
    reduced.SetBackgroundColorValid(!desc.GetBackgroundColor().IsEqual(base.GetBackgroundColor()));
    reduced.SetCustomStyleValid(desc.GetCustomStyle() != base.GetCustomStyle());
    reduced.SetAdornmentStyleValid(desc.GetAdornmentStyle() != base.GetAdornmentStyle());
    return reduced;
}

bool IsEmptyCall(const std::string& text, const std::vector<QSTextStyleRun>& runs)
{
    return text.empty() && runs.empty();
}

} // namespace

namespace {

// A field's text in the window: bounds in points, laid out in engine units as
// the page layout measured it, drawn at the windows' zoom.
void SetWindowScale(QSTextCalculate& facet, std::int32_t zoom)
{
    if (auto* styled = dynamic_cast<QSStyledTextObject*>(&facet.GetTextObject()))
        styled->GetStyledText().SetScreenScale(zoom);
    else
        facet.SetScale(zoom);
}

} // namespace

QSTabStop PlacedTab(const QSTabStop& tab, const QSRect& bounds)
{
    QSTabStop placed = tab;
    if (tab.kind == 2)
        placed.position = bounds.width / 2;
    else if (tab.kind == 3)
        placed.position = bounds.width - 3;
    placed.position = PointsToEngineUnits(placed.position);
    return placed;
}

std::int32_t GetCurrentStyleScalePercent() { return ScalePercent(); }
void SetCurrentStyleScalePercent(std::int32_t percent) { ScalePercent() = percent; }

void ApplyTextAndStyleRuns(QSTextCalculate& facet, const std::string& text, const std::vector<QSTextStyleRun>& runs,
                           const QSParagraphDesc& paragraph, const std::vector<QSTabStop>& tabs, const QSRect& bounds)
{
    // Resumed also when a step throws, so the facet never goes back to its pool suspended.
    QSTextUpdateSuspender suspended(facet, true);
    SetWindowScale(facet, ScalePercent());
    facet.SetBounds(bounds);
    for (const QSTabStop& tab : tabs)
        facet.AddTabStop(PlacedTab(tab, bounds), QSGlobalRangeSpecs::Selection());
    facet.SetParagraphDesc(paragraph, WholeText());
    facet.SetFontDesc(DefaultFontDesc(), WholeText(), true);
    facet.ReplaceText(text, WholeText(), false, false);
    const auto length = static_cast<std::int32_t>(text.size());
    for (const QSTextStyleRun& run : runs) {
        if (IsEmbedRun(run))
            ApplyEmbedRun(facet, run, length);
        else
            facet.SetFontDesc(run.GetFontDesc(), QSRangeSpec(ClampedTo(run.GetRange(), length)), true);
    }
}

void ExtractTextAndStyleRuns(QSTextCalculate& facet, std::string& text, std::vector<QSTextStyleRun>& runs,
                             const QSFontSpec& base)
{
    SetWindowScale(facet, ScalePercent());
    text = facet.GetText(WholeText(), false, false);
    runs.clear();
    for (QSTextStyleRunIterator it = facet.BeginStyleRuns(); it != facet.EndStyleRuns(); ++it) {
        // An empty text answers one empty run at its start: it is no run of the text.
        const QSGenericRange<int> range = it.GetRun().GetRange();
        if (range.start < range.end)
            runs.push_back(it.GetRun());
    }
    ReduceStyleRunsToDifferences(runs, base);
}

void ReduceStyleRunsToDifferences(std::vector<QSTextStyleRun>& runs, const QSFontSpec& base)
{
    const QSFontDesc baseDesc = QSFontDesc::FromFontSpec(base);
    std::vector<QSTextStyleRun> kept;
    kept.reserve(runs.size());
    for (QSTextStyleRun& run : runs) {
        if (IsEmbedRun(run)) {
            kept.push_back(run);
        } else if (run.GetFontDesc().IsDifferent(baseDesc)) {
            run.SetFontDesc(DifferencesFrom(run.GetFontDesc(), base));
            kept.push_back(run);
        }
    }
    runs = std::move(kept);
}

void DrawStyledText(QSGraphics& graphics, const std::string& text, const std::vector<QSTextStyleRun>& runs,
                    const QSParagraphDesc& paragraph, const std::vector<QSTabStop>& tabs, const QSRect& bounds,
                    bool wordWrap, const QSGenericRange<int>& selection)
{
    if (IsEmptyCall(text, runs))
        return;
    QSTextFacetLease<QSTextDraw> facet;
    ApplyTextAndStyleRuns(facet.Get(), text, runs, paragraph, tabs, bounds);
    const std::int32_t zoom = graphics.GetScalePercent();
    if (zoom != ScalePercent()) {
        ScalePercent() = zoom;
        SetWindowScale(facet.Get(), zoom);
    }
    if (selection.start < selection.end)
        facet->SetSelection(QSRangeSpec(selection), false);
    facet->SetWordWrap(wordWrap);
    facet->SetVisibleRect(bounds);
    facet->Draw(graphics, bounds);
}

void DrawStyledTextToDevice(QSGraphics& graphics, const std::string& text, const std::vector<QSTextStyleRun>& runs,
                            const QSParagraphDesc& paragraph, const std::vector<QSTabStop>& tabs, const QSRect& bounds,
                            bool wordWrap)
{
    if (IsEmptyCall(text, runs))
        return;
    // The bounds are in points: the text is laid out in engine units at the width
    // the page layout measured it with; the drawer takes the bounds in points and
    // draws the engine units at their true size.
    QSTextFacetLease<QSTextDraw> facet;
    facet->SetWordWrap(wordWrap);
    facet->SetVisibleRect(graphics.IsPrinting() ? PointsToEngineUnits(bounds) : bounds);
    ApplyTextAndStyleRuns(facet.Get(), text, runs, paragraph, tabs, bounds);
    facet->SetScale(graphics.GetScalePercent());
    facet->DrawToDevice(graphics, bounds);
}

QSSize MeasureStyledText(const std::string& text, const std::vector<QSTextStyleRun>& runs,
                         const QSParagraphDesc& paragraph, const QSRect& bounds)
{
    QSTextFacetLease<QSTextCalculate> facet;
    ApplyTextAndStyleRuns(facet.Get(), text, runs, paragraph, {}, bounds);
    return QSSize(bounds.width, facet->GetTextHeight());
}
