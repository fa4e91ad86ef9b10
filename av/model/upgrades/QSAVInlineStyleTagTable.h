// The inline style tags of releases 1.0 and 1.1: their vocabulary, kinds and partners, and what a tag does to a font description.
#pragma once

#include "QSColor.h"
#include "QSFontDesc.h"
#include "QSFontSpec.h"

#include <cstdint>
#include <map>
#include <string>

// A tag is BEL, a code and "/"; a value tag's code ends in "=" and its value
// stands before the "/".
inline constexpr char kAVInlineTagMark = '\x07';
inline constexpr char kAVInlineTagEnd = '/';

// What ClassifyInlineTag answers.
enum QSAVInlineTagKind : std::int32_t {
    kAVInlineTagStyle = 0,
    kAVInlineTagFontName = 1,
    kAVInlineTagBackground = 2,
    kAVInlineTagTextColor = 3,
    kAVInlineTagFontSize = 4,
    kAVInlineTagMarker = 5,
    kAVInlineTagOther = 6,
};

// The font sizes a tag may set, in points; stored sizes outside are pinned to them.
inline constexpr std::int32_t kAVInlineMinFontSize = 1;
inline constexpr std::int32_t kAVInlineMaxFontSize = kLargestFontSize;

// The style tags (opening in capitals, closing in lower case) and their bits.
class QSAVInlineStyleTagTable {
public:
    static const QSAVInlineStyleTagTable& Get();

    // The pair's style bit for the opening and the closing tag; -1 for any other tag.
    std::int32_t GetStyleBit(const std::string& tag) const;
    // The style bit for an opening tag, 0 for a closing one (and any other tag).
    std::int32_t GetStyleSetting(const std::string& tag) const;
    // The other tag of a style pair; "" for any other tag.
    std::string GetStylePartner(const std::string& tag) const;

private:
    QSAVInlineStyleTagTable();

    std::map<std::string, std::int32_t> mBits;
    std::map<std::string, std::int32_t> mSettings;
    std::map<std::string, std::string> mPartners;
};

// The tag's kind. A tag holding a value code counts as that value tag (font
// name first, then size, text colour, background) before the style and marker
// tags are looked for.
QSAVInlineTagKind ClassifyInlineTag(const std::string& tag);

// The tag that ends what the tag starts (or, for a style tag, the other of its
// pair; for a closing value tag, the opening prefix); "" when there is none.
std::string InlineTagPartner(const std::string& tag);

// The description changed as the opening tag asks. A style tag changes its
// bit only where the description holds it uniformly (the bit is valid). A tag
// whose value cannot be read (an empty font name, a size without digits, a
// colour missing a letter) leaves the description as it is.
QSFontDesc ApplyInlineTag(const QSFontDesc& desc, const std::string& tag);

// The colour of "RrGgBb" in a value tag: the decimal numbers after the first
// "R", the first "G" after it and the first "B" after that, each a 16-bit
// channel as it stands (65535 is full intensity; larger values are pinned to
// it). False, and the colour unchanged, when a letter is missing.
bool ParseInlineColor(const std::string& tag, QSColor& color);
