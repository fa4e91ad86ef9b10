// Turns the tagged text of an older document into plain text with style runs, item by item.
#include "QSAVInlineStyleDecoder.h"

#include "QSAVConstants.h"
#include "QSAVDataMgr.h"
#include "QSAVFontDefaults.h"
#include "QSAVInlineStyleTagTable.h"

#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace {

struct TagRecord {
    std::string tag;
    // In the text without tags.
    std::int32_t position;
};

// Splits tagged text into its plain text and its tags in order.
std::string StripTags(const std::string& text, std::vector<TagRecord>& tags)
{
    std::string plain;
    plain.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != kAVInlineTagMark) {
            plain += text[i];
            continue;
        }
        // The search runs to the next end character whatever lies between, so a second mark before
        // it becomes part of the same tag.
        const std::size_t end = text.find(kAVInlineTagEnd, i);
        if (end == std::string::npos)
            continue;
        // The position is the length of the plain text so far: in "ab[BEL]B/cd[BEL]b/" the tags
        // get 2 and 4, which is the range of "cd" in the result.
        tags.push_back({text.substr(i, end - i + 1), static_cast<std::int32_t>(plain.size())});
        i = end;
    }
    return plain;
}

// The closing tag of a style pair counts as a style too, but a closing value tag is classified as
// other and so never starts a pair.
bool TakesPartner(const std::string& tag)
{
    switch (ClassifyInlineTag(tag)) {
    case kAVInlineTagStyle:
    case kAVInlineTagFontName:
    case kAVInlineTagBackground:
    case kAVInlineTagTextColor:
    case kAVInlineTagFontSize:
        return true;
    default:
        return false;
    }
}

} // namespace

QSAVInlineStyleDecoder::QSAVInlineStyleDecoder(QSAVStyledTextBuffer& buffer, const QSFontSpec& baseFont)
    : mBuffer(buffer), mBaseFont(baseFont)
{
}

void QSAVInlineStyleDecoder::ApplyTaggedText(const std::string& text)
{
    std::vector<TagRecord> tags;
    mBuffer.SetText(StripTags(text, tags));

    // The tags still waiting for the tag they pair with, by text, in order.
    std::map<std::string, std::set<std::size_t>> waiting;
    for (std::size_t i = 0; i < tags.size(); ++i)
        waiting[tags[i].tag].insert(i);

    // Each tag leaves the waiting sets when its turn comes, so all indices below i are gone and
    // the smallest waiting partner lies after the tag. With B, B, b, b the first B takes the first
    // b and the second B the second.
    for (std::size_t i = 0; i < tags.size(); ++i) {
        const TagRecord& opening = tags[i];
        auto& same = waiting[opening.tag];
        // Erasing nothing means that an earlier tag has already claimed this one as its partner.
        if (same.erase(i) == 0 || !TakesPartner(opening.tag))
            continue;
        const auto partners = waiting.find(InlineTagPartner(opening.tag));
        if (partners == waiting.end() || partners->second.empty())
            continue;
        const std::size_t closing = *partners->second.begin();
        partners->second.erase(partners->second.begin());
        const std::int32_t start = opening.position;
        const std::int32_t end = tags[closing].position;
        if (start < end)
            mBuffer.SetFontDesc(ApplyInlineTag(mBuffer.GetFontDesc(start, end), opening.tag), start, end);
    }
}

QSFontSpec MakeInlineStyleBaseFont() { return MakeDefaultAVFontSpec(); }

void ConvertInlineStyleTags(QSAVDataMgr& data)
{
    const QSFontSpec base = MakeInlineStyleBaseFont();
    // One buffer serves all items, since its SetText puts every character back to the base font.
    // Extracting against that same base leaves unformatted text without runs.
    QSAVStyledTextBuffer buffer(base);
    QSAVInlineStyleDecoder decoder(buffer, base);
    const std::int32_t count = data.GetItemCount();
    QSAVDataItemHandle item = data.GetItemAt(0);
    for (std::int32_t index = 0; index < count; ++index, item = item.Next()) {
        decoder.ApplyTaggedText(item.GetText());
        if (item.GetType() == kAVElementVideo)
            item.SetSceneSeparator(true);
        // The text goes in before the runs, whose offsets count in the text without tags.
        item.SetText(buffer.GetText());
        item.SetStyleRuns(buffer.ExtractStyleRuns(base));
    }
}
