// How the page layout measures a field's text: its height at a width, where it breaks at a height, and a line's height.
#pragma once

#include "QSAVDataItem.h"
#include "QSAVFontDefaults.h"
#include "QSFontSpec.h"
#include "QSParagraphDesc.h"

#include <cstdint>
#include <string>

// A field's text as it is laid out: what the field shows (a body paragraph's
// prefix and suffix included), the styles over it and the element's paragraph
// settings. Offsets of the runs count in the shown text.
struct QSAVMeasuredText {
    std::string text;
    QSAVStyleRunVector runs;
    // The element's font, under the runs.
    QSFontSpec font = MakeDefaultAVFontSpec();
    // Alignment, first indent and line spacing; the field's frame carries the indents and spacing around it.
    QSParagraphDesc paragraph;
    // False for a text that breaks only at its line breaks (a footer).
    bool wrap = true;
    // Characters shown in front of the item's own text (a prefix).
    std::int32_t decorationBefore = 0;
};

// Screen, print and PDF lay a script out through the same measuring device,
// so the same script gives the same pages on each. Lengths are points.
class QSAVTextMeasurer {
public:
    virtual ~QSAVTextMeasurer() = default;

    // The height of the text laid out at the width; an empty text is one line high.
    virtual std::int32_t GetTextHeight(const QSAVMeasuredText& text, std::int32_t width) = 0;
    // The shown offset where the text breaks so that every line before it
    // lies wholly within the height: a line cut by the bottom edge goes to
    // the next piece. 0 when not even the first line fits; the text's length
    // when all of it fits.
    virtual std::int32_t GetBreakOffset(const QSAVMeasuredText& text, std::int32_t width, std::int32_t height) = 0;
    // The height of one empty line in the font.
    virtual std::int32_t GetLineHeight(const QSFontSpec& font) = 0;
};
