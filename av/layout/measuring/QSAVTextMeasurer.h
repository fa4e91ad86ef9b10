// How the page layout measures a field's text: its height at a width, where it breaks at a height, and a line's height.
#pragma once

#include "QSAVDataItem.h"
#include "QSAVFontDefaults.h"
#include "QSFontSpec.h"
#include "QSParagraphDesc.h"
#include "QSTabStop.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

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
    // The field's tab stops (a page header's or footer's centred and right
    // ones): a line that holds a tab breaks where the field breaks it.
    std::vector<QSTabStop> tabs;
    // Characters shown in front of the item's own text (a prefix).
    std::int32_t decorationBefore = 0;
    // The paragraph goes on in a later piece: a line break that ends this
    // text begins that piece's first line, not an empty line of this one.
    bool continues = false;
    // Only the first characters of what the field shows: the last line of
    // this text may end only because the text does, so it counts for nothing.
    bool startOnly = false;
};

// The characters a question about a long text is first asked with; the
// asker doubles them while they do not reach far enough down to answer.
inline constexpr std::int32_t kAVFirstMeasuredStretch = 4096;

// Screen, print and PDF lay a script out through the same measuring device,
// so the same script gives the same pages on each. Lengths are points.
//
// A page of a long paragraph must not cost the whole rest of the paragraph:
// the fit test and the cut ask only about the room they have, with only the
// first characters of the text, and the text is laid out no further down
// than the question needs.
class QSAVTextMeasurer {
public:
    virtual ~QSAVTextMeasurer() = default;

    // The height of a whole text laid out at the width; an empty text is one line high.
    std::int32_t GetTextHeight(const QSAVMeasuredText& text, std::int32_t width)
    {
        return GetTextHeightWithin(text, width, std::numeric_limits<std::int32_t>::max()).value_or(0);
    }
    // The text's height when it is at most the limit; otherwise the bottom of
    // its first line that reaches below the limit, found without laying out
    // the text further down. None when the text is only a start whose whole
    // lines stay within the limit.
    virtual std::optional<std::int32_t> GetTextHeightWithin(const QSAVMeasuredText& text, std::int32_t width,
                                                            std::int32_t limit) = 0;
    // The shown offset where the text breaks so that every line before it
    // lies wholly within the height: a line cut by the bottom edge goes to
    // the next piece. 0 when not even the first line fits; the text's length
    // when all of it fits. The text below the height is not laid out. None
    // when the text is only a start whose whole lines stay within the height.
    virtual std::optional<std::int32_t> GetBreakOffset(const QSAVMeasuredText& text, std::int32_t width,
                                                       std::int32_t height) = 0;
    // The height of one empty line in the font.
    virtual std::int32_t GetLineHeight(const QSFontSpec& font) = 0;
};
