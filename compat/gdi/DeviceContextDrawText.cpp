// Device contexts: text laid out in a rectangle, with line breaking, alignment and ellipses.
#include "DeviceContext.h"

#include "Saturate.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace gdi {
namespace {

// Lays text out in a rectangle, then measures or draws it. Ampersand marks go first, then the text
// is split into lines, and the format flags decide whether these are wrapped or shortened to the
// rectangle's width. The helpers reach no device themselves: they get widths through a callback
// into the device context, so fits are judged with its current font, in logical units. Drawing
// places each finished line and passes it to TextOut between SaveDC and RestoreDC.
constexpr std::string_view kEllipsis = "...";

// "&&" shows one ampersand; a single ampersand only marks the next character.
std::string WithoutPrefixes(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Stepping past the mark makes the append below take the next character unexamined, so
        // "a&&b" gives "a&b". A mark at the very end has nothing to introduce and is dropped.
        if (text[i] == '&' && i + 1 < text.size())
            ++i;
        else if (text[i] == '&')
            continue;
        out += text[i];
    }
    return out;
}

std::vector<std::string> Paragraphs(std::string_view text)
{
    // Starting with one line means empty text still yields an empty line and counts as one line
    // high.
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            lines.emplace_back();
        } else {
            lines.back() += text[i];
        }
    }
    return lines;
}

using WidthOf = std::function<int(std::string_view)>;

// Breaks between words; a word wider than the box stands alone on its line.
void BreakParagraph(const std::string& paragraph, int boxWidth, const WidthOf& widthOf,
                    std::vector<std::string>& lines)
{
    std::size_t start = 0;
    while (start < paragraph.size()) {
        std::size_t end = start;
        std::size_t fit = std::string::npos;
        while (end <= paragraph.size()) {
            const std::size_t space = paragraph.find(' ', end);
            const std::size_t wordEnd = space == std::string::npos ? paragraph.size() : space;
            // The first word is accepted unmeasured, so each line makes progress. At 10 units a
            // character and a box of 50, "aa bb cc" takes "aa bb" (50), refuses "aa bb cc" (80)
            // and leaves "cc" for the next line.
            if (fit != std::string::npos &&
                widthOf(std::string_view(paragraph).substr(start, wordEnd - start)) > boxWidth)
                break;
            fit = wordEnd;
            if (space == std::string::npos)
                break;
            end = space + 1;
        }
        lines.push_back(paragraph.substr(start, fit - start));
        start = fit;
        // Spaces at a break belong to neither line.
        while (start < paragraph.size() && paragraph[start] == ' ')
            ++start;
    }
}

std::vector<std::string> Lines(const std::string& text, unsigned format, int boxWidth, const WidthOf& widthOf)
{
    // Line breaks and DT_WORDBREAK have no effect here; the text stays whole.
    if (format & DT_SINGLELINE)
        return {text};
    std::vector<std::string> lines;
    for (const std::string& paragraph : Paragraphs(text)) {
        if (!(format & DT_WORDBREAK) || widthOf(paragraph) <= boxWidth)
            lines.push_back(paragraph);
        else
            BreakParagraph(paragraph, boxWidth, widthOf, lines);
    }
    return lines;
}

// Shortens a line that does not fit: from its end, or for a path from the part before
// the last separator, so that the file name stays readable.
std::string WithEllipsis(const std::string& line, unsigned format, int boxWidth, const WidthOf& widthOf)
{
    if (widthOf(line) <= boxWidth)
        return line;
    std::string head = line;
    std::string tail;
    if (format & DT_PATH_ELLIPSIS) {
        const std::size_t cut = line.find_last_of("\\/");
        if (cut != std::string::npos) {
            head = line.substr(0, cut);
            // The tail keeps its separator. At 10 units a character and a box of 130,
            // "C:\dir\file.txt" becomes "C...\file.txt".
            tail = line.substr(cut);
        }
    }
    const std::string dots(kEllipsis);
    while (!head.empty() && widthOf(head + dots + tail) > boxWidth)
        head.pop_back();
    // The tail gives way only once the head is used up; the dots themselves stay even in a
    // narrower box.
    while (head.empty() && !tail.empty() && widthOf(dots + tail) > boxWidth)
        tail.pop_back();
    return head + dots + tail;
}

} // namespace

int DeviceContext::DrawText(std::string_view text, Rect* rect, unsigned format, std::string* modified)
{
    if (!rect)
        return 0;
    const std::string shown = (format & DT_NOPREFIX) ? std::string(text) : WithoutPrefixes(text);
    const int lineHeight = GetTextMetrics().height;
    const int boxWidth = SaturatingSub(rect->right, rect->left);
    const WidthOf widthOf = [this](std::string_view s) { return GetTextExtentPoint32(s).cx; };

    std::vector<std::string> lines = Lines(shown, format, boxWidth, widthOf);
    if (format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS)) {
        for (std::string& line : lines)
            line = WithEllipsis(line, format, boxWidth, widthOf);
        if (modified && (format & DT_MODIFYSTRING) && lines.size() == 1)
            *modified = lines.front();
    }

    const int height = SaturateToInt32(std::int64_t{lineHeight} * static_cast<std::int64_t>(lines.size()));
    // Measuring keeps left and top and draws nothing; the old width has already served for
    // wrapping.
    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const std::string& line : lines)
            widest = std::max(widest, widthOf(line));
        rect->right = SaturatingAdd(rect->left, widest);
        rect->bottom = SaturatingAdd(rect->top, height);
        return height;
    }

    int top = rect->top;
    if (format & DT_SINGLELINE) {
        // With top 10, bottom 50 and a line height of 20, the line starts at 20. A line taller
        // than the rectangle starts above it.
        if (format & DT_VCENTER)
            top = SaturateToInt32(rect->top + (std::int64_t{rect->bottom} - rect->top - lineHeight) / 2);
        else if (format & DT_BOTTOM)
            top = SaturatingSub(rect->bottom, lineHeight);
    }
    const int saved = SaveDC();
    // The loop works out left and top edges itself, so the caller's alignment must not shift them
    // again.
    SetTextAlign(TA_LEFT | TA_TOP);
    if (!(format & DT_NOCLIP))
        IntersectClipRect(*rect);
    for (const std::string& line : lines) {
        int left = rect->left;
        if (format & DT_CENTER)
            left = SaturateToInt32(rect->left + (std::int64_t{boxWidth} - widthOf(line)) / 2);
        else if (format & DT_RIGHT)
            left = SaturatingSub(rect->right, widthOf(line));
        TextOut(left, top, line);
        top = SaturatingAdd(top, lineHeight);
    }
    RestoreDC(saved);
    return height;
}

} // namespace gdi
