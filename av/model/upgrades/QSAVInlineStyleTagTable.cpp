// The inline style tags of releases 1.0 and 1.1: their vocabulary, kinds and partners, and what a tag does to a font description.
#include "QSAVInlineStyleTagTable.h"

#include "QSStringUtils.h"

#include <algorithm>
#include <optional>

namespace {

struct StylePair {
    const char* opening;
    const char* closing;
    std::int32_t bit;
};

// Lookups compare the whole tag, case included, so "B" and "b" are different keys and "S" is not
// mistaken for "SHD" or "SUP".
constexpr StylePair kStylePairs[] = {
    {"B", "b", 1},          {"I", "i", 2},          {"UL", "ul", 4},      {"OUTL", "outl", 8},
    {"SHD", "shd", 16},     {"COND", "cond", 32},   {"EXTD", "extd", 64}, {"DUL", "dul", 128},
    {"WUDL", "wudl", 256},  {"DOT", "dot", 512},    {"S", "s", 2048},     {"SUP", "sup", 4096},
    {"Sub", "sub", 0x2000}, {"UC", "uc", 0x8000},
};

// The value tags: the code that opens one (value follows) and the tag that closes it.
struct ValueTag {
    const char* opening;
    const char* closing;
};

// The "=" belongs to each opening code and keeps them apart: "F=" does not match the start of
// "FG=" or "FS=".
constexpr ValueTag kValueTags[] = {{"FG=", "fg"}, {"BG=", "bg"}, {"F=", "f"}, {"FS=", "fs"}};

// Leaves out the end character, so the result can match a value tag whatever value follows the
// code.
std::string Prefix(const char* code) { return std::string(1, kAVInlineTagMark) + code; }

std::string Tag(const char* code) { return Prefix(code) + kAVInlineTagEnd; }

bool Contains(const std::string& tag, const std::string& part) { return tag.find(part) != std::string::npos; }

// The decimal digits from the position up to the first other byte, pinned to
// the largest value; nothing when there is no digit there.
std::optional<std::int32_t> ReadDecimal(const std::string& tag, std::size_t position, std::int32_t largest)
{
    // Pinning after every digit, in 64 bits, keeps a long row of digits from overflowing: with
    // 65535 as the largest, 70000 becomes 65535 and stays there however many digits follow.
    std::int64_t value = 0;
    std::size_t i = position;
    for (; i < tag.size() && tag[i] >= '0' && tag[i] <= '9'; ++i)
        value = std::min<std::int64_t>(value * 10 + (tag[i] - '0'), largest);
    if (i == position)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

// The value of a value tag: what lies between its code and the closing "/".
std::string TagValue(const std::string& tag, std::size_t codeLength)
{
    // A tag with at least one character after the code has its end at or beyond codeLength, so the
    // subtraction below cannot wrap. For "[BEL]F=Arial/" the code length is 3, the end is 8 and
    // the value is "Arial".
    if (tag.size() < codeLength + 1)
        return {};
    const std::size_t end = tag.back() == kAVInlineTagEnd ? tag.size() - 1 : tag.size();
    return tag.substr(codeLength, end - codeLength);
}

QSFontDesc ApplyStyleTag(QSFontDesc desc, const std::string& tag)
{
    const QSAVInlineStyleTagTable& table = QSAVInlineStyleTagTable::Get();
    const std::int32_t bit = table.GetStyleBit(tag);
    // Where the range mixes characters with and without this style, GetFontDesc has cleared the
    // valid bit, and the mixture stays as it is.
    if (bit <= 0 || (desc.GetValidStyles() & static_cast<std::uint32_t>(bit)) == 0)
        return desc;
    // The bit is cleared first and then set from the tag's setting: with style 5 and bit 4, the
    // opening tag gives 5 and the closing tag 1.
    const std::uint32_t setting = static_cast<std::uint32_t>(table.GetStyleSetting(tag));
    // The plain setter: the description's own would turn the style into its valid mask.
    desc.QSFontSpec::SetStyle((desc.GetStyle() & ~static_cast<std::uint32_t>(bit)) | setting);
    desc.SetValidStyles(desc.GetValidStyles() | static_cast<std::uint32_t>(bit));
    return desc;
}

QSFontDesc ApplyFontNameTag(QSFontDesc desc, const std::string& tag)
{
    const std::string name = TagValue(tag, Prefix("F=").size());
    if (!name.empty())
        desc.SetName(name);
    return desc;
}

QSFontDesc ApplyFontSizeTag(QSFontDesc desc, const std::string& tag)
{
    // A size of 0 is raised to the smallest size, while a tag without digits leaves the size
    // alone.
    if (const auto size = ReadDecimal(tag, Prefix("FS=").size(), kAVInlineMaxFontSize))
        desc.SetSize(std::max(*size, kAVInlineMinFontSize));
    return desc;
}

QSFontDesc ApplyColorTag(QSFontDesc desc, const std::string& tag, bool text)
{
    QSColor color;
    if (!ParseInlineColor(tag, color))
        return desc;
    if (text)
        desc.SetTextColor(color);
    else
        desc.SetBackgroundColor(color);
    return desc;
}

} // namespace

const QSAVInlineStyleTagTable& QSAVInlineStyleTagTable::Get()
{
    // Built on the first call and shared afterwards; the language guarantees a single
    // initialisation even when threads call at once.
    static const QSAVInlineStyleTagTable table;
    return table;
}

QSAVInlineStyleTagTable::QSAVInlineStyleTagTable()
{
    // Both tags of a pair share the bit and differ only in the setting, which is how a closing tag
    // can clear what its opening tag sets. "B" stores bit 1 with setting 1, "b" stores bit 1 with
    // setting 0.
    for (const StylePair& pair : kStylePairs) {
        const std::string opening = Tag(pair.opening);
        const std::string closing = Tag(pair.closing);
        mBits[opening] = pair.bit;
        mBits[closing] = pair.bit;
        mSettings[opening] = pair.bit;
        mSettings[closing] = 0;
        mPartners[opening] = closing;
        mPartners[closing] = opening;
    }
}

std::int32_t QSAVInlineStyleTagTable::GetStyleBit(const std::string& tag) const
{
    const auto it = mBits.find(tag);
    return it == mBits.end() ? -1 : it->second;
}

// The 0 for an unknown tag looks the same as that for a closing tag, so a caller must check
// GetStyleBit first, as ApplyStyleTag does.
std::int32_t QSAVInlineStyleTagTable::GetStyleSetting(const std::string& tag) const
{
    const auto it = mSettings.find(tag);
    return it == mSettings.end() ? 0 : it->second;
}

std::string QSAVInlineStyleTagTable::GetStylePartner(const std::string& tag) const
{
    const auto it = mPartners.find(tag);
    return it == mPartners.end() ? std::string() : it->second;
}

QSAVInlineTagKind ClassifyInlineTag(const std::string& tag)
{
    if (Contains(tag, Prefix("F=")))
        return kAVInlineTagFontName;
    if (Contains(tag, Prefix("FS=")))
        return kAVInlineTagFontSize;
    if (Contains(tag, Prefix("FG=")))
        return kAVInlineTagTextColor;
    if (Contains(tag, Prefix("BG=")))
        return kAVInlineTagBackground;
    if (QSAVInlineStyleTagTable::Get().GetStyleBit(tag) != -1)
        return kAVInlineTagStyle;
    if (Contains(tag, Tag("EP")) || Contains(tag, Tag("ED")))
        return kAVInlineTagMarker;
    return kAVInlineTagOther;
}

// A value code must stand at the start of the tag here, whereas ClassifyInlineTag finds it
// anywhere. A tag that has one only further in gets no partner, and the decoder passes over it.
std::string InlineTagPartner(const std::string& tag)
{
    std::string partner = QSAVInlineStyleTagTable::Get().GetStylePartner(tag);
    if (!partner.empty())
        return partner;
    for (const ValueTag& value : kValueTags) {
        if (StartsWith(tag, Prefix(value.opening)))
            return Tag(value.closing);
        // The answer is a bare prefix, because the value of the opening tag is not known. It never
        // equals a complete tag, which ends in the end character.
        if (tag == Tag(value.closing))
            return Prefix(value.opening);
    }
    return {};
}

// Closing value tags are classified as other and fall to the default, so only the opening one
// changes the description.
QSFontDesc ApplyInlineTag(const QSFontDesc& desc, const std::string& tag)
{
    switch (ClassifyInlineTag(tag)) {
    case kAVInlineTagStyle:
        return ApplyStyleTag(desc, tag);
    case kAVInlineTagFontName:
        return ApplyFontNameTag(desc, tag);
    case kAVInlineTagFontSize:
        return ApplyFontSizeTag(desc, tag);
    case kAVInlineTagTextColor:
        return ApplyColorTag(desc, tag, true);
    case kAVInlineTagBackground:
        return ApplyColorTag(desc, tag, false);
    default:
        return desc;
    }
}

bool ParseInlineColor(const std::string& tag, QSColor& color)
{
    // A missing letter is carried forward as npos, so the single test on b covers all three.
    // Searching G only after R passes over the G of the codes "FG=" and "BG=": "FG=R65535G0B128"
    // gives 65535, 0 and 128.
    const std::size_t r = tag.find('R');
    const std::size_t g = r == std::string::npos ? r : tag.find('G', r);
    const std::size_t b = g == std::string::npos ? g : tag.find('B', g);
    if (b == std::string::npos)
        return false;
    // A channel without digits reads as 0.
    auto channel = [&](std::size_t letter) { return ReadDecimal(tag, letter + 1, 65535).value_or(0); };
    color = QSColor(channel(r), channel(g), channel(b));
    return true;
}
