// The lines of field texts already laid out, kept by what the text is and the width it was laid out at.
#pragma once

#include "QSAVTextMeasurer.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// One text laid out at one width: its height and where each line starts and
// ends, in points from the text's top. Enough to answer the height and a
// break at any height it covers without laying the text out again.
//
// A layout may stop early: at the first line that reaches below the height
// it was asked about, or, for the start of a text, before the start's last
// line, which may end only because the start does.
struct QSAVMeasuredLayout {
    struct Line {
        std::int32_t start;
        std::int32_t bottom;
    };

    // The whole text's height; the last line's bottom when the layout stopped early.
    std::int32_t height = 0;
    std::vector<Line> lines;
    // The text's length: where it breaks when every line fits.
    std::int32_t length = 0;
    // Every line of the text is laid out.
    bool complete = true;

    // Whether the layout answers questions about the height: whole, or laid out past it.
    bool Covers(std::int32_t available) const { return complete || (!lines.empty() && height > available); }
    // The height when it is within the limit, else the bottom of the first line below the limit.
    std::int32_t HeightWithin(std::int32_t limit) const;
    // The start of the first line that reaches below the height; the length when all fit.
    std::int32_t BreakOffset(std::int32_t available) const;
};

// Two levels, as an edit changes a text and a window or format change the
// width: a text whose characters, runs, font or paragraph settings changed is
// another key, so an edit throws away nothing that is still right; each text
// keeps its layouts by width. Grows to a bound and then starts afresh, so a
// long session of typing holds no more than the bound. Not for use from two
// threads at once.
class QSAVMeasuredLayoutCache {
public:
    explicit QSAVMeasuredLayoutCache(std::size_t maxLayouts = 1 << 16) : mMaxLayouts(maxLayouts) {}

    // The layout kept for the text of the key (MakeMeasuredTextKey) at the width, or nullptr.
    const QSAVMeasuredLayout* Find(const std::string& key, std::int32_t width) const;
    const QSAVMeasuredLayout& Store(const std::string& key, std::int32_t width, QSAVMeasuredLayout layout);
    void Clear();
    std::size_t GetLayoutCount() const { return mLayouts; }

private:
    // The layouts of one text: few widths each (a column, a partial field's), so a short list.
    using Widths = std::vector<std::pair<std::int32_t, QSAVMeasuredLayout>>;

    std::unordered_map<std::string, Widths> mTexts;
    std::size_t mLayouts = 0;
    std::size_t mMaxLayouts;
};

// Everything of a measured text that changes its lines, as bytes: texts that lay out alike have equal keys.
std::string MakeMeasuredTextKey(const QSAVMeasuredText& text);
// The same key written over what the string held, in the room it has.
void MakeMeasuredTextKey(const QSAVMeasuredText& text, std::string& key);
