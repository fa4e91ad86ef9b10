// Loading a text with its style runs, paragraph description and tab stops into a facet, reading it back, and drawing and measuring such text.
#pragma once

#include "QSGenericRange.h"
#include "QSGenericRect.h"
#include "QSParagraphDesc.h"
#include "QSTabStop.h"
#include "QSTextStyleRun.h"

#include <cstdint>
#include <string>
#include <vector>

class QSFontSpec;
class QSGraphics;
class QSTextCalculate;

// The zoom percent the style-run operations last used (100 at start): drawing
// sets it from its graphics, loading and reading give it to the facet.
std::int32_t GetCurrentStyleScalePercent();
void SetCurrentStyleScalePercent(std::int32_t percent);

// A stop as the engine takes it, in its units: a centred stop at half the
// bounds' width, a right one at the width less 3 (bounds and stops in points).
QSTabStop PlacedTab(const QSTabStop& tab, const QSRect& bounds);

// The text holds "[]" where each embed stands; a run with an embed becomes a
// real embed there, and is skipped when the placeholder is not in the text.
// Runs reaching past the text are cut at its end. Tab stops are placed as
// PlacedTab places them.
void ApplyTextAndStyleRuns(QSTextCalculate& facet, const std::string& text, const std::vector<QSTextStyleRun>& runs,
                           const QSParagraphDesc& paragraph, const std::vector<QSTabStop>& tabs, const QSRect& bounds);

// The text with its embed marks, and the runs that differ from the base font (see below).
void ExtractTextAndStyleRuns(QSTextCalculate& facet, std::string& text, std::vector<QSTextStyleRun>& runs,
                             const QSFontSpec& base);

// Drops the runs without an embed that equal the base font, and marks valid in
// the others only what differs from it (the style bits by exclusive or).
void ReduceStyleRunsToDifferences(std::vector<QSTextStyleRun>& runs, const QSFontSpec& base);

// Draws through a leased drawing facet at the graphics' zoom, with the selection
// shown when it is not empty. Nothing happens for an empty text without runs.
void DrawStyledText(QSGraphics& graphics, const std::string& text, const std::vector<QSTextStyleRun>& runs,
                    const QSParagraphDesc& paragraph, const std::vector<QSTabStop>& tabs, const QSRect& bounds,
                    bool wordWrap, const QSGenericRange<int>& selection);

// The same for a device (printing): the zoom it uses is not remembered.
void DrawStyledTextToDevice(QSGraphics& graphics, const std::string& text, const std::vector<QSTextStyleRun>& runs,
                            const QSParagraphDesc& paragraph, const std::vector<QSTabStop>& tabs, const QSRect& bounds,
                            bool wordWrap);

// The bounds' width and the height the text takes laid out in them.
QSSize MeasureStyledText(const std::string& text, const std::vector<QSTextStyleRun>& runs,
                         const QSParagraphDesc& paragraph, const QSRect& bounds);
