// A plain text with complete character attributes per character: where the older documents' inline tags are turned into style runs.
#include "QSAVStyledTextBuffer.h"

#include <algorithm>
#include <map>

namespace {

// Decides when two fonts share one entry and when a stretch needs no run. An attribute left out
// here would let fonts that differ in it be merged.
bool SameFont(const QSFontSpec& a, const QSFontSpec& b)
{
    return a.GetName() == b.GetName() && a.GetSize() == b.GetSize() && a.GetStyle() == b.GetStyle() &&
           a.GetTextColor() == b.GetTextColor() && a.GetBackgroundColor() == b.GetBackgroundColor() &&
           a.GetCustomStyle() == b.GetCustomStyle() && a.GetAdornmentStyle() == b.GetAdornmentStyle();
}

// Clears the flags of the attributes in which the font differs from the description.
void KeepCommonAttributes(QSFontDesc& desc, const QSFontSpec& font)
{
    // Flags only go from valid to invalid, and the values stay those of the first character, so
    // fonts can be folded in one after another in any order.
    desc.SetFontValid(desc.IsFontValid() && desc.GetName() == font.GetName());
    desc.SetSizeValid(desc.IsSizeValid() && desc.GetSize() == font.GetSize());
    // The exclusive or marks the style bits that differ: styles 5 and 4 differ in bit 1, so only
    // that bit stops being valid.
    desc.SetValidStyles(desc.GetValidStyles() & ~(desc.GetStyle() ^ font.GetStyle()));
    desc.SetTextColorValid(desc.IsTextColorValid() && desc.GetTextColor() == font.GetTextColor());
    desc.SetBackgroundColorValid(desc.IsBackgroundColorValid() &&
                                 desc.GetBackgroundColor() == font.GetBackgroundColor());
    desc.SetCustomStyleValid(desc.IsCustomStyleValid() && desc.GetCustomStyle() == font.GetCustomStyle());
    desc.SetAdornmentStyleValid(desc.IsAdornmentStyleValid() &&
                                desc.GetAdornmentStyle() == font.GetAdornmentStyle());
}

} // namespace

QSFontDesc ReduceToDifferences(const QSFontSpec& font, const QSFontSpec& base)
{
    QSFontDesc desc = QSFontDesc::FromFontSpec(font);
    desc.SetFontValid(font.GetName() != base.GetName());
    desc.SetSizeValid(font.GetSize() != base.GetSize());
    // A bit that the base has and the font lacks is valid too, but off: font style 2 over base
    // style 1 makes both bits valid, so applying the run also removes the base's style.
    desc.SetValidStyles(font.GetStyle() ^ base.GetStyle());
    desc.SetTextColorValid(!(font.GetTextColor() == base.GetTextColor()));
    desc.SetBackgroundColorValid(!(font.GetBackgroundColor() == base.GetBackgroundColor()));
    desc.SetCustomStyleValid(font.GetCustomStyle() != base.GetCustomStyle());
    desc.SetAdornmentStyleValid(font.GetAdornmentStyle() != base.GetAdornmentStyle());
    return desc;
}

// The base font takes index 0, which SetText relies on when it resets the characters.
QSAVStyledTextBuffer::QSAVStyledTextBuffer(const QSFontSpec& baseFont) : mFonts{baseFont} {}

void QSAVStyledTextBuffer::SetText(const std::string& text)
{
    mText = text;
    // One index into mFonts for each byte of the text. Fonts from earlier texts stay in the table
    // and are found again by Intern.
    mFontOf.assign(text.size(), 0);
}

std::int32_t QSAVStyledTextBuffer::Clamp(std::int32_t offset) const { return std::clamp(offset, 0, GetLength()); }

QSFontDesc QSAVStyledTextBuffer::GetFontDesc(std::int32_t start, std::int32_t end) const
{
    start = Clamp(start);
    end = Clamp(end);
    if (mText.empty())
        return QSFontDesc::FromFontSpec(mFonts.front());
    // An empty range answers with the font of the character at its start, or of the last character
    // when the start is at the end of the text.
    if (start >= end)
        return QSFontDesc::FromFontSpec(mFonts[mFontOf[std::min(start, GetLength() - 1)]]);
    QSFontDesc desc = QSFontDesc::FromFontSpec(mFonts[mFontOf[start]]);
    for (std::int32_t i = start + 1; i < end; ++i) {
        // A neighbour with the same index has the same font and cannot clear a flag, so the full
        // comparison is made only where the index changes.
        if (mFontOf[i] != mFontOf[i - 1])
            KeepCommonAttributes(desc, mFonts[mFontOf[i]]);
    }
    return desc;
}

void QSAVStyledTextBuffer::SetFontDesc(const QSFontDesc& desc, std::int32_t start, std::int32_t end)
{
    // Every character of one font becomes the same new font: work it out once.
    std::map<std::int32_t, std::int32_t> changed;
    for (std::int32_t i = Clamp(start); i < Clamp(end); ++i) {
        auto [it, isNew] = changed.try_emplace(mFontOf[i], 0);
        if (isNew) {
            // A copy, for two reasons: changing the table entry would alter every other character
            // that uses it, and Intern may append to mFonts, which can invalidate references into
            // it.
            QSFontSpec font = mFonts[mFontOf[i]];
            desc.ApplyTo(font);
            it->second = Intern(font);
        }
        mFontOf[i] = it->second;
    }
}

// Equal fonts always get the same index, so elsewhere comparing indices is enough to compare
// fonts. Entries are only appended, which keeps the indices already stored in mFontOf valid.
std::int32_t QSAVStyledTextBuffer::Intern(const QSFontSpec& font)
{
    const auto it = std::find_if(mFonts.begin(), mFonts.end(), [&](const QSFontSpec& f) { return SameFont(f, font); });
    if (it != mFonts.end())
        return static_cast<std::int32_t>(it - mFonts.begin());
    mFonts.push_back(font);
    return static_cast<std::int32_t>(mFonts.size() - 1);
}

// Joins neighbours of equal index into the longest stretches and skips those in the base font. For
// "abcd" with only "cd" bold over a plain base, the single run is 2 to 4.
QSAVStyleRunVector QSAVStyledTextBuffer::ExtractStyleRuns(const QSFontSpec& base) const
{
    QSAVStyleRunVector runs;
    for (std::int32_t start = 0; start < GetLength();) {
        std::int32_t end = start + 1;
        while (end < GetLength() && mFontOf[end] == mFontOf[start])
            ++end;
        const QSFontSpec& font = mFonts[mFontOf[start]];
        if (!SameFont(font, base))
            runs.emplace_back(ReduceToDifferences(font, base), QSGenericRange<int>(start, end));
        start = end;
    }
    return runs;
}
