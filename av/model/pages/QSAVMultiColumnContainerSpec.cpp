// The area of the script body: its columns, their labels and the lines and scene separators drawn in it.
#include "QSAVMultiColumnContainerSpec.h"

#include "QSAVFontDefaults.h"
#include "QSAVLengths.h"
#include "QSAVPageAreaMakerInterface.h"
#include "QSIStream.h"
#include "QSNamedValue.h"
#include "QSOStream.h"
#include "QSStreamObjectVector.h"

#include <algorithm>

namespace {

// The label fonts as a stored vector: "VectorSize", then "Object_" + n. Each
// item starts as the default font, which an absent element leaves in place.
class FontSpecVector : public QSStreamObject {
public:
    // Keeps a reference, so reading fills the caller's vector directly, and that vector must
    // outlive this object.
    explicit FontSpecVector(std::vector<QSFontSpec>& fonts) : mFonts(fonts) {}

    void ReadFromStream(QSIStream& stream) override
    {
        std::int32_t count = 0;
        ReadNamedInt(stream, "VectorSize", count);
        // The count comes from the stream, so it is checked before the old fonts are cleared and
        // before the loop relies on it.
        stream.CheckItemCount(count, 4);
        mFonts.clear();
        // Names count from 1: a VectorSize of 2 reads "Object_1" and "Object_2", matching the
        // increment before use in WriteToStream.
        for (std::int32_t i = 1; i <= count; ++i) {
            QSFontSpec font = MakeDefaultAVFontSpec();
            ReadNamedObject(stream, "Object_" + std::to_string(i), font);
            mFonts.push_back(font);
        }
    }

    void WriteToStream(QSOStream& stream) const override
    {
        WriteNamedInt(stream, "VectorSize", static_cast<std::int32_t>(mFonts.size()));
        std::int32_t i = 0;
        for (const QSFontSpec& font : mFonts)
            WriteNamedObject(stream, "Object_" + std::to_string(++i), font);
    }

private:
    std::vector<QSFontSpec>& mFonts;
};

// The sign is tested before the cast, because -1 as a size_t would be a huge number. With three
// items, 0 to 2 pass.
template <class T>
bool HasIndex(const std::vector<T>& items, std::int32_t index)
{
    return index >= 0 && static_cast<std::size_t>(index) < items.size();
}

} // namespace

QSAVMultiColumnContainerSpec::QSAVMultiColumnContainerSpec() { SetTypeName(kAVMultiColumnSpecTypeName); }

QSAVMultiColumnContainerSpec::~QSAVMultiColumnContainerSpec() = default;

// Values go straight into the members and are corrected once the last one is read. LocationChanged
// is not called, so the stored column heights stand until SetLocation or SetFirstPageLocation
// runs.
void QSAVMultiColumnContainerSpec::ReadFromStream(QSIStream& stream)
{
    QSAVContainerSpec::ReadFromStream(stream);
    ReadNamedInt(stream, "NumberOfColumns", mNumberOfColumns);
    ReadNamedInt(stream, "TopMargin", mTopMargin);
    ReadNamedInt(stream, "BottomMargin", mBottomMargin);
    ReadNamedInt(stream, "FirstContainerID", mFirstContainerID);
    QSStreamObjectVector<QSRect> columnRects(mColumnRects);
    ReadNamedObject(stream, "ColumnRectVector", columnRects);
    QSStreamObjectVector<std::string> labels(mColumnLabels);
    ReadNamedObject(stream, "ColumnLabelVector", labels);
    QSStreamObjectVector<QSRect> labelRects(mColumnLabelRects);
    ReadNamedObject(stream, "ColumnLabelRectVector", labelRects);
    FontSpecVector labelFonts(mColumnLabelFontSpecs);
    ReadNamedObject(stream, "ColumnLabelFontSpecVector", labelFonts);
    QSStreamObjectVector<std::int32_t> linePositions(mHorizontalLinePositions);
    ReadNamedObject(stream, "HorizontalLinePositionVector", linePositions);
    ReadNamedBool(stream, "DrawVerticalLines", mDrawVerticalLines);
    ReadNamedBool(stream, "DrawSceneSeparators", mDrawSceneSeparators);
    ReadNamedBool(stream, "DrawColumnLabels", mDrawColumnLabels);
    ReadNamedBool(stream, "PrintVerticalLines", mPrintVerticalLines);
    ReadNamedBool(stream, "PrintSceneSeparators", mPrintSceneSeparators);
    for (QSFontSpec& font : mColumnLabelFontSpecs)
        font.SetName(MapStoredFontName(font.GetName()));
    mTopMargin = BoundToPage(mTopMargin);
    mBottomMargin = BoundToPage(mBottomMargin);
    // Both lists hold rectangles relative to the body area and get the same bounds; going through
    // pointers changes the members themselves, not copies.
    for (std::vector<QSRect>* rects : {&mColumnRects, &mColumnLabelRects}) {
        for (QSRect& rect : *rects)
            rect = BoundToPage(rect);
    }
    for (std::int32_t& position : mHorizontalLinePositions)
        position = BoundToPage(position);
}

void QSAVMultiColumnContainerSpec::WriteToStream(QSOStream& stream) const
{
    QSAVContainerSpec::WriteToStream(stream);
    WriteNamedInt(stream, "NumberOfColumns", mNumberOfColumns);
    WriteNamedInt(stream, "TopMargin", mTopMargin);
    WriteNamedInt(stream, "BottomMargin", mBottomMargin);
    WriteNamedInt(stream, "FirstContainerID", mFirstContainerID);
    WriteNamedObject(stream, "ColumnRectVector", QSStreamObjectVector<QSRect>(mColumnRects));
    WriteNamedObject(stream, "ColumnLabelVector", QSStreamObjectVector<std::string>(mColumnLabels));
    WriteNamedObject(stream, "ColumnLabelRectVector", QSStreamObjectVector<QSRect>(mColumnLabelRects));
    // FontSpecVector takes a reference it may write through, which a const method cannot form from
    // the member, hence the copy. It has to live until the write below is done.
    std::vector<QSFontSpec> fonts = mColumnLabelFontSpecs;
    WriteNamedObject(stream, "ColumnLabelFontSpecVector", FontSpecVector(fonts));
    WriteNamedObject(stream, "HorizontalLinePositionVector",
                     QSStreamObjectVector<std::int32_t>(mHorizontalLinePositions));
    WriteNamedBool(stream, "DrawVerticalLines", mDrawVerticalLines);
    WriteNamedBool(stream, "DrawSceneSeparators", mDrawSceneSeparators);
    WriteNamedBool(stream, "DrawColumnLabels", mDrawColumnLabels);
    WriteNamedBool(stream, "PrintVerticalLines", mPrintVerticalLines);
    WriteNamedBool(stream, "PrintSceneSeparators", mPrintSceneSeparators);
}

void QSAVMultiColumnContainerSpec::CreateContainers(std::int32_t pageIndex, QSAVPageAreaMakerInterface& maker)
{
    if (AdmitsPage(pageIndex))
        maker.MakeMultiColumnBody(*this);
}

// Column heights follow the first-page location only.
void QSAVMultiColumnContainerSpec::LocationChanged()
{
    // A location 648 points high gives columns of 612. The subtraction is done in 64 bits because
    // SetLocation does not bound its argument, and a height near the lower end of 32 bits would
    // overflow.
    const std::int32_t height = SaturateToInt32(std::int64_t{GetFirstPageLocation().height} - kAVHalfInch);
    for (QSRect& column : mColumnRects)
        column.height = height;
}

// Does not tell the mediator and leaves the labels where they are, so CenterColumnLabels has to
// run again when labels should follow the new columns. The heights given here last until the next
// LocationChanged overwrites them.
void QSAVMultiColumnContainerSpec::SetColumnRects(const std::vector<QSRect>& rects)
{
    if (rects != mColumnRects)
        mColumnRects = rects;
}

QSRect QSAVMultiColumnContainerSpec::GetColumnRect(std::int32_t index) const
{
    // With NumberOfColumns 3 but only two stored rectangles, index 2 gets an empty rectangle
    // instead of reading past the end.
    return HasIndex(mColumnRects, index) ? mColumnRects[static_cast<std::size_t>(index)] : QSRect();
}

std::vector<QSRect> QSAVMultiColumnContainerSpec::GetColumnLabelRects() const
{
    // The copy is shortened, not the member, so a stored height of 20 comes out as 19 on every
    // call. Handing the result back to SetColumnLabelRects would store the 19, and the next call
    // would give 18.
    std::vector<QSRect> rects = mColumnLabelRects;
    for (QSRect& rect : rects)
        rect.height = SaturateToInt32(std::int64_t{rect.height} - 1);
    return rects;
}

std::int32_t QSAVMultiColumnContainerSpec::GetColumnLabelCount() const
{
    // The shortest list decides: three texts, two rectangles and three fonts make two labels.
    // CenterColumnLabels also relies on this to keep its index inside mColumnLabelRects.
    return static_cast<std::int32_t>(
        std::min({mColumnLabels.size(), mColumnLabelRects.size(), mColumnLabelFontSpecs.size()}));
}

void QSAVMultiColumnContainerSpec::CenterColumnLabels(const std::vector<std::pair<std::int32_t, std::int32_t>>& spans)
{
    const std::int32_t labels = GetColumnLabelCount();
    for (std::int32_t k = 0; k < labels && static_cast<std::size_t>(k) < spans.size(); ++k) {
        const auto [firstIndex, lastIndex] = spans[static_cast<std::size_t>(k)];
        // Both ends are checked before either is used; a label passed over keeps its present left
        // edge, and later labels are still centred.
        if (!HasIndex(mColumnRects, firstIndex) || !HasIndex(mColumnRects, lastIndex))
            continue;
        const QSRect& first = mColumnRects[static_cast<std::size_t>(firstIndex)];
        const QSRect& last = mColumnRects[static_cast<std::size_t>(lastIndex)];
        QSRect& label = mColumnLabelRects[static_cast<std::size_t>(k)];
        // The free width left beside the label. Columns from left 100 to a last one at left 300,
        // width 100, with a label 60 wide: 300 + 100 - 60 - 100 = 240. A label wider than its
        // columns makes this negative and so sticks out on both sides. Widening the first operand
        // carries the whole sum in 64 bits.
        const std::int64_t span = std::int64_t{last.left} + last.width - label.width - first.left;
        // Half of 240 added to 100 puts the label at 220, running to 280 around the middle 250.
        // The old left edge plays no part, so repeating the call changes nothing. An odd remainder
        // is dropped: 241 also gives 120.
        label.left = SaturateToInt32(first.left + span / 2);
    }
}
