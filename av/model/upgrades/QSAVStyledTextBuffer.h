// A plain text with complete character attributes per character: where the older documents' inline tags are turned into style runs.
#pragma once

#include "QSAVDataItem.h"
#include "QSFontDesc.h"
#include "QSFontSpec.h"

#include <cstdint>
#include <string>
#include <vector>

// Stands in for a text object where only characters and their fonts matter:
// it lays nothing out and needs no application window.
class QSAVStyledTextBuffer {
public:
    explicit QSAVStyledTextBuffer(const QSFontSpec& baseFont);

    // Replaces the whole text; every character takes the base font.
    void SetText(const std::string& text);
    const std::string& GetText() const { return mText; }
    std::int32_t GetLength() const { return static_cast<std::int32_t>(mText.size()); }

    // The attributes the characters of the range share are valid, the mixed
    // ones not. The range is clamped to the text; an empty one gives the font
    // of the character at its start (the base font in an empty text).
    QSFontDesc GetFontDesc(std::int32_t start, std::int32_t end) const;
    // Applies the valid attributes to the characters of the range, clamped to the text.
    void SetFontDesc(const QSFontDesc& desc, std::int32_t start, std::int32_t end);

    // One run per stretch of equal fonts, reduced to its differences from the
    // base: a run equal to it is left out; the others keep their values with
    // only the attributes that differ marked valid (the style mask holds the
    // bits that differ).
    QSAVStyleRunVector ExtractStyleRuns(const QSFontSpec& base) const;

private:
    std::int32_t Intern(const QSFontSpec& font);
    std::int32_t Clamp(std::int32_t offset) const;

    std::string mText;
    // Each distinct font once; mFontOf holds an index into it per character.
    std::vector<QSFontSpec> mFonts;
    std::vector<std::int32_t> mFontOf;
};

// The description of a run reduced to what differs from the base font.
QSFontDesc ReduceToDifferences(const QSFontSpec& font, const QSFontSpec& base);
