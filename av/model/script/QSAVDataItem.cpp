// One paragraph of script text: its element, text, style runs and paragraph formatting, and its stored form.
#include "QSAVDataItem.h"

#include "QSCoreEmbeddedRef.h"
#include "QSNamedValue.h"
#include "QSStreamObjectVector.h"
#include "QSStringUtils.h"

#include <algorithm>
#include <utility>

namespace {

// Marks a font description whose valid-style mask was widened for the spelling adornment.
constexpr std::uint32_t kAdornmentStyleBit = 0x20000000;

bool HasEmbed(const QSTextStyleRun& run) { return run.GetEmbedType() != kCoreNoEmbed; }

// Longer than a string keeps in place: made once, not for every item read or written.
const std::string& SceneSeparatorName()
{
    static const std::string name = "IsSceneSeparator";
    return name;
}

// A run that sets nothing when loaded: no text, or no attribute left valid.
bool IsHollow(const QSTextStyleRun& run)
{
    if (HasEmbed(run))
        return false;
    const QSGenericRange<int> range = run.GetRange();
    return range.start >= range.end || !run.GetFontDesc().IsDifferent(QSFontDesc());
}

bool ContinuesWithSameFont(const QSTextStyleRun& run, const QSTextStyleRun& next)
{
    return !HasEmbed(run) && !HasEmbed(next) && run.GetRange().end == next.GetRange().start &&
           run.GetFontDesc().IsEqual(next.GetFontDesc());
}

// A spelling mark splits the run it falls in, and once the mark is stripped
// the pieces are equal neighbours, or a run that sets nothing where the text
// was plain: they are written as the one run they were before.
void CompactStyleRuns(QSAVStyleRunVector& runs)
{
    QSAVStyleRunVector compact;
    compact.reserve(runs.size());
    for (const QSTextStyleRun& run : runs) {
        if (IsHollow(run))
            continue;
        if (!compact.empty() && ContinuesWithSameFont(compact.back(), run))
            compact.back().SetRange({compact.back().GetRange().start, run.GetRange().end});
        else
            compact.push_back(run);
    }
    runs = std::move(compact);
}

} // namespace

bool ParagraphDescsEqual(const QSParagraphDesc& a, const QSParagraphDesc& b)
{
    const QSStyleSheetID idA = a.GetStyleSheetID();
    const QSStyleSheetID idB = b.GetStyleSheetID();
    return idA.GetStyleID() == idB.GetStyleID() && idA.GetParagraphStyleID() == idB.GetParagraphStyleID() &&
           a.GetFirstIndent() == b.GetFirstIndent() && a.GetLeftIndent() == b.GetLeftIndent() &&
           a.GetRightIndent() == b.GetRightIndent() && a.GetSpaceBefore() == b.GetSpaceBefore() &&
           a.GetSpacing() == b.GetSpacing() && a.GetNewPage() == b.GetNewPage() &&
           a.GetAlignment() == b.GetAlignment();
}

bool StoredRunsEqual(const QSAVStyleRunVector& a, const QSAVStyleRunVector& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const auto& x, const auto& y) {
               return x.GetRange() == y.GetRange() && x.GetFontDesc().IsEqual(y.GetFontDesc()) &&
                      x.GetEmbedType() == y.GetEmbedType();
           });
}

void NormalizeStyleRuns(QSAVStyleRunVector& runs)
{
    for (QSTextStyleRun& run : runs) {
        QSFontDesc desc = run.GetFontDesc();
        const bool maskMarked = (desc.GetValidStyles() & kAdornmentStyleBit) != 0;
        if (!desc.IsAdornmentStyleValid() && !maskMarked)
            continue;
        desc.SetAdornmentStyle(0);
        desc.SetAdornmentStyleValid(false);
        if (maskMarked)
            desc.SetValidStyles(desc.GetValidStyles() & ~kAdornmentStyleBit);
        run.SetFontDesc(desc);
    }
}

QSAVDataItem::QSAVDataItem() = default;

QSAVDataItem::QSAVDataItem(std::string type, std::string data, bool isSceneSeparator, QSAVStyleRunVector styleRuns,
                           std::int32_t uniqueID, const QSParagraphDesc& paragraphDesc)
    : mType(std::move(type)),
      mData(std::move(data)),
      mUniqueID(uniqueID),
      mIsSceneSeparator(isSceneSeparator),
      mStyleRuns(std::move(styleRuns)),
      mParagraphDesc(paragraphDesc)
{
}

QSAVDataItem::~QSAVDataItem() = default;

void QSAVDataItem::SetParagraphDesc(const QSParagraphDesc& desc)
{
    if (!ParagraphDescsEqual(mParagraphDesc, desc))
        mParagraphDesc = desc;
}

void QSAVDataItem::ReadFromStream(QSIStream& stream)
{
    ReadNamedString(stream, "Type", mType);
    ReadNamedString(stream, "Data", mData);
    ReadNamedString(stream, "MetaData", mMetaData);
    ReadNamedInt(stream, "UniqueID", mUniqueID);
    QSStreamObjectVector<QSTextStyleRun> runs(mStyleRuns);
    ReadNamedObject(stream, "StyleRunVector", runs);
    ReadNamedBool(stream, SceneSeparatorName(), mIsSceneSeparator);
    ReadNamedObject(stream, "ParagraphDesc", mParagraphDesc);
    NormalizeStyleRuns(mStyleRuns);
    mData = ReplaceControlCharacters(mData);
}

void QSAVDataItem::WriteToStream(QSOStream& stream) const
{
    QSAVStyleRunVector runs = mStyleRuns;
    NormalizeStyleRuns(runs);
    CompactStyleRuns(runs);
    WriteNamedString(stream, "Type", mType);
    // A whole script is written item after item for the clipboard and for undo: a text
    // without a control character, nearly every one, is written without a copy.
    if (HasReplacedControlCharacters(mData))
        WriteNamedString(stream, "Data", ReplaceControlCharacters(mData));
    else
        WriteNamedString(stream, "Data", mData);
    WriteNamedString(stream, "MetaData", mMetaData);
    WriteNamedInt(stream, "UniqueID", mUniqueID);
    WriteNamedObject(stream, "StyleRunVector", QSStreamObjectVector<QSTextStyleRun>(runs));
    WriteNamedBool(stream, SceneSeparatorName(), mIsSceneSeparator);
    WriteNamedObject(stream, "ParagraphDesc", mParagraphDesc);
}
