// The lines of field texts already laid out, kept by what the text is and the width it was laid out at.
#include "QSAVMeasuredLayoutCache.h"

#include "QSFontDesc.h"

#include <algorithm>

namespace {

// Turns a text and its formatting into a string of bytes, and keeps finished layouts under that
// key. The width is not part of the key: each key holds a list of width and layout pairs, which
// Find and Store search in turn. A kept layout then answers from its lines how tall the text is
// and where it breaks.
void Put(std::string& key, std::int64_t value)
{
    key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

void Put(std::string& key, const std::string& text)
{
    // The length goes first so that neighbouring strings cannot run together: "ab" then "c" gives
    // another key than "a" then "bc".
    Put(key, static_cast<std::int64_t>(text.size()));
    key += text;
}

// Colours and the adornment (the spelling marks) change no line, so they are left out.
void PutFont(std::string& key, const QSFontSpec& font)
{
    Put(key, font.GetName());
    Put(key, font.GetSize());
    Put(key, font.GetStyle());
    Put(key, font.GetCustomStyle());
}

void PutFontDesc(std::string& key, const QSFontDesc& desc)
{
    PutFont(key, desc);
    // One bit for each validity flag: a valid font and custom style without a valid size give 1 |
    // 4 = 5.
    Put(key, (desc.IsFontValid() ? 1 : 0) | (desc.IsSizeValid() ? 2 : 0) | (desc.IsCustomStyleValid() ? 4 : 0));
    Put(key, desc.GetValidStyles());
}

void PutParagraph(std::string& key, const QSParagraphDesc& p)
{
    const std::int64_t values[] = {p.GetStyleSheetID().GetStyleID(), p.GetStyleSheetID().GetParagraphStyleID(),
                                   p.GetFirstIndent(), p.GetLeftIndent(), p.GetRightIndent(), p.GetSpaceBefore(),
                                   p.GetSpacing(), p.GetNewPage() ? 1 : 0, p.GetAlignment()};
    for (const std::int64_t value : values)
        Put(key, value);
    const bool flags[] = {p.IsStyleSheetIDValid(), p.IsFirstIndentValid(), p.IsLeftIndentValid(),
                          p.IsRightIndentValid(),  p.IsSpaceBeforeValid(), p.IsSpacingValid(),
                          p.IsPageBreakValid(),    p.IsAlignmentValid()};
    std::int64_t mask = 0;
    // Each flag shifts the earlier ones up, so the order of the array fixes the bits: of the
    // eight, the style sheet flag ends at 128 and the alignment flag at 1.
    for (const bool flag : flags)
        mask = mask << 1 | (flag ? 1 : 0);
    Put(key, mask);
}

} // namespace

std::int32_t QSAVMeasuredLayout::HeightWithin(std::int32_t limit) const
{
    if (complete && height <= limit)
        return height;
    // The first line to pass the limit gives the answer: bottoms of 10, 20 and 30 with a limit of
    // 25 give 30, enough to show that the text does not fit.
    const auto below = std::find_if(lines.begin(), lines.end(), [&](const Line& line) { return line.bottom > limit; });
    return below == lines.end() ? height : below->bottom;
}

std::int32_t QSAVMeasuredLayout::BreakOffset(std::int32_t available) const
{
    const auto below = std::find_if(lines.begin(), lines.end(), [&](const Line& line) { return line.bottom > available; });
    // The text breaks at the start of the first line that does not fit; a line ending exactly at
    // the available height still fits, and when all fit the break is at the text's end.
    return below == lines.end() ? length : below->start;
}

std::string MakeMeasuredTextKey(const QSAVMeasuredText& text)
{
    std::string key;
    MakeMeasuredTextKey(text, key);
    return key;
}

void MakeMeasuredTextKey(const QSAVMeasuredText& text, std::string& key)
{
    key.clear();
    key.reserve(text.text.size() + 160 + 48 * text.runs.size());
    Put(key, text.text);
    Put(key, (text.wrap ? 1 : 0) | (text.continues ? 2 : 0) | (text.startOnly ? 4 : 0));
    PutFont(key, text.font);
    PutParagraph(key, text.paragraph);
    // The count marks where the tabs stop and the runs begin.
    Put(key, static_cast<std::int64_t>(text.tabs.size()));
    for (const QSTabStop& tab : text.tabs) {
        Put(key, tab.position);
        Put(key, tab.kind);
    }
    Put(key, static_cast<std::int64_t>(text.runs.size()));
    for (const QSTextStyleRun& run : text.runs) {
        Put(key, run.GetRange().start);
        Put(key, run.GetRange().end);
        PutFontDesc(key, run.GetFontDesc());
    }
}

const QSAVMeasuredLayout* QSAVMeasuredLayoutCache::Find(const std::string& key, std::int32_t width) const
{
    const auto found = mTexts.find(key);
    if (found == mTexts.end())
        return nullptr;
    for (const auto& [kept, layout] : found->second) {
        // The pointer goes into the cache's own storage, so a later Store or Clear can invalidate
        // it.
        if (kept == width)
            return &layout;
    }
    return nullptr;
}

const QSAVMeasuredLayout& QSAVMeasuredLayoutCache::Store(const std::string& key, std::int32_t width,
                                                         QSAVMeasuredLayout layout)
{
    if (const auto found = mTexts.find(key); found != mTexts.end()) {
        for (auto& [kept, old] : found->second) {
            // Replacing a layout adds none, so it returns before the count and the size check.
            if (kept == width)
                return old = std::move(layout);
        }
    }
    // A full cache is emptied whole, not entry by entry; mLayouts counts layouts over all texts,
    // so one text at three widths counts as three.
    if (mLayouts >= mMaxLayouts)
        Clear();
    ++mLayouts;
    return mTexts[key].emplace_back(width, std::move(layout)).second;
}

void QSAVMeasuredLayoutCache::Clear()
{
    // Emptied, a map keeps the room of its largest size: the buckets go too.
    std::unordered_map<std::string, Widths>().swap(mTexts);
    mLayouts = 0;
}
