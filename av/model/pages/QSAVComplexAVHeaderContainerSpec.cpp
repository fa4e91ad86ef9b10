// The area of the detailed header: a grid of label/entry pairs whose height follows the number of entries.
#include "QSAVComplexAVHeaderContainerSpec.h"

#include "QSAVDataItemHandle.h"
#include "QSAVFontDefaults.h"
#include "QSAVLengths.h"
#include "QSAVPageAreaMakerInterface.h"
#include "QSNamedValue.h"
#include "QSStreamObjectVector.h"

#include <algorithm>

namespace {

QSRect WithHeight(QSRect rect, std::int32_t height)
{
    rect.height = height;
    return rect;
}

} // namespace

QSAVComplexAVHeaderContainerSpec::QSAVComplexAVHeaderContainerSpec()
    : mLabelFontSpec(MakeDefaultAVFontSpec()), mDataFontSpec(MakeDefaultAVFontSpec())
{
    SetTypeName(kAVComplexHeaderSpecTypeName);
}

QSAVComplexAVHeaderContainerSpec::~QSAVComplexAVHeaderContainerSpec() = default;

// The base class reads its values first, then the members follow in the order WriteToStream writes
// them; a new member must take the same place in both, since a binary form such as the column
// info's four integers is told apart by position alone.
void QSAVComplexAVHeaderContainerSpec::ReadFromStream(QSIStream& stream)
{
    QSAVContainerSpec::ReadFromStream(stream);
    ReadNamedObject(stream, "DefaultLabelFontSpec", mLabelFontSpec);
    ReadNamedObject(stream, "DefaultDataFontSpec", mDataFontSpec);
    ReadNamedInt(stream, "NumberOfColumns", mNumberOfColumns);
    ReadNamedInt(stream, "RowHeight", mRowHeight);
    QSStreamObjectVector<std::string> entries(mEntries);
    ReadNamedObject(stream, "HeaderEntryVector", entries);
    QSStreamObjectVector<QSAVColumnInfo> infos(mColumnInfos);
    ReadNamedObject(stream, "ColumnInfoVector", infos);
    // This must come before CapEntries, which divides by the column count: a stored 0 becomes 1
    // here, and a stored 40 becomes 15.
    SetNumberOfColumns(mNumberOfColumns);
    CapEntries();
    mRowHeight = BoundToPage(mRowHeight);
    for (QSAVColumnInfo& info : mColumnInfos) {
        info.label = BoundToPage(info.label);
        info.entry = BoundToPage(info.entry);
    }
}

void QSAVComplexAVHeaderContainerSpec::WriteToStream(QSOStream& stream) const
{
    QSAVContainerSpec::WriteToStream(stream);
    WriteNamedObject(stream, "DefaultLabelFontSpec", mLabelFontSpec);
    WriteNamedObject(stream, "DefaultDataFontSpec", mDataFontSpec);
    WriteNamedInt(stream, "NumberOfColumns", mNumberOfColumns);
    WriteNamedInt(stream, "RowHeight", mRowHeight);
    WriteNamedObject(stream, "HeaderEntryVector", QSStreamObjectVector<std::string>(mEntries));
    WriteNamedObject(stream, "ColumnInfoVector", QSStreamObjectVector<QSAVColumnInfo>(mColumnInfos));
}

// The editor never makes more than fifteen rows; a stored header with more would push the body off the page.
void QSAVComplexAVHeaderContainerSpec::CapEntries()
{
    // The product is taken in 64 bits, and it relies on the column count being at least 1.
    const std::int64_t most = std::int64_t{kAVMaxDetailedHeaderRows} * mNumberOfColumns;
    // Only whole rows count, as in GetFittedHeight. With 2 columns, 32 entries make 16 rows and
    // are cut to 30, while 31 make 15 and stay as they are.
    const auto rows = static_cast<std::int64_t>(mEntries.size()) / mNumberOfColumns;
    if (rows > kAVMaxDetailedHeaderRows)
        mEntries.resize(static_cast<std::size_t>(most));
}

void QSAVComplexAVHeaderContainerSpec::CreateContainers(std::int32_t pageIndex, QSAVPageAreaMakerInterface& maker)
{
    if (AdmitsPage(pageIndex))
        maker.MakeDetailedHeader(*this);
}

void QSAVComplexAVHeaderContainerSpec::SetNumberOfColumns(std::int32_t count)
{
    mNumberOfColumns = std::clamp(count, 1, kAVMaxDetailedHeaderColumns);
}

void QSAVComplexAVHeaderContainerSpec::SetHeaderEntries(const std::vector<std::string>& entries)
{
    mEntries = entries;
    FitHeightToEntries();
}

// ComputeDefaultColumnInfos stores just two infos, so with three or more columns the later ones
// get the info without values unless SetColumnInfos supplied more.
QSAVColumnInfo QSAVComplexAVHeaderContainerSpec::GetColumnInfo(std::int32_t column) const
{
    if (column < 0 || static_cast<std::size_t>(column) >= mColumnInfos.size())
        return QSAVColumnInfo();
    return mColumnInfos[static_cast<std::size_t>(column)];
}

// Only the text is taken from the handle. The height grows when the entry completes a row: with 2
// columns and rows of 18 points, a third entry leaves it at 18 and a fourth makes it 36.
void QSAVComplexAVHeaderContainerSpec::AddHeaderEntry(const QSAVDataItemHandle& handle)
{
    mEntries.push_back(handle.GetText());
    FitHeightToEntries();
}

// The entries behind the removed one move up one place, so with several columns each of them
// changes its column.
void QSAVComplexAVHeaderContainerSpec::RemoveHeaderEntry(std::int32_t index)
{
    const auto at = static_cast<std::size_t>(std::max(index, 0));
    if (at < mEntries.size())
        mEntries.erase(mEntries.begin() + static_cast<std::ptrdiff_t>(at));
    FitHeightToEntries();
}

void QSAVComplexAVHeaderContainerSpec::RemoveHeaderRow(std::int32_t index)
{
    const std::size_t size = mEntries.size();
    const std::size_t at = std::min(static_cast<std::size_t>(std::max(index, 0)), size);
    // The count is limited to what is left, so the erase stays inside the vector: with 2 columns,
    // 5 entries and index 4, one entry goes; from index 5 on, none.
    const std::size_t count = std::min(static_cast<std::size_t>(mNumberOfColumns), size - at);
    const auto first = mEntries.begin() + static_cast<std::ptrdiff_t>(at);
    mEntries.erase(first, first + static_cast<std::ptrdiff_t>(count));
    FitHeightToEntries();
}

void QSAVComplexAVHeaderContainerSpec::InsertHeaderRow(std::int32_t index)
{
    // Widening before the addition keeps the largest 32-bit index from overflowing; a negative
    // index ends up at the front.
    const std::int64_t steps = std::max<std::int64_t>((std::int64_t{index} + 1) / mNumberOfColumns, 0);
    // A position past the last entry becomes the end, where the new row is appended.
    const auto at = static_cast<std::size_t>(std::min<std::int64_t>(steps, static_cast<std::int64_t>(mEntries.size())));
    mEntries.insert(mEntries.begin() + static_cast<std::ptrdiff_t>(at), static_cast<std::size_t>(mNumberOfColumns),
                    std::string());
    FitHeightToEntries();
}

std::int32_t QSAVComplexAVHeaderContainerSpec::GetFittedHeight() const
{
    // The division drops an unfinished row: 7 entries in 2 columns are 3 rows, at 18 points 54.
    // SetNumberOfColumns keeps the divisor above zero.
    const std::uint64_t rows = mEntries.size() / static_cast<std::uint64_t>(mNumberOfColumns);
    // The 64-bit product is saturated, so a huge row height cannot wrap round to a negative
    // height.
    return SaturateToInt32(static_cast<std::int64_t>(rows) * mRowHeight);
}

void QSAVComplexAVHeaderContainerSpec::FitHeightToEntries()
{
    const QSRect first = GetFirstPageLocation();
    const std::int32_t height = GetFittedHeight();
    // Setting nothing when the height already fits lets this be called from LocationChanged: if
    // the setter reports a change back, the second pass finds equal heights and stops.
    if (first.height != height)
        SetLocation(WithHeight(first, height));
}

// Corrects the first page's rectangle alone, through its own setter, and leaves the other pages'
// location untouched.
void QSAVComplexAVHeaderContainerSpec::FirstPageLocationChanged()
{
    const QSRect first = GetFirstPageLocation();
    const std::int32_t height = GetFittedHeight();
    if (first.height != height)
        SetFirstPageLocation(WithHeight(first, height));
}

void QSAVComplexAVHeaderContainerSpec::OtherPageLocationChanged()
{
    const QSRect other = GetOtherPageLocation();
    const std::int32_t height = GetFittedHeight();
    if (other.height != height)
        SetOtherPageLocation(WithHeight(other, height));
    // This replaces any column infos set through SetColumnInfos, as it does in LocationChanged.
    ComputeDefaultColumnInfos();
}

void QSAVComplexAVHeaderContainerSpec::LocationChanged()
{
    FitHeightToEntries();
    ComputeDefaultColumnInfos();
}

void QSAVComplexAVHeaderContainerSpec::ComputeDefaultColumnInfos()
{
    // The first page's width is used even when the call comes from OtherPageLocationChanged, as
    // one set of infos serves both locations.
    const std::int32_t width = GetFirstPageLocation().width;
    const auto a = static_cast<std::int32_t>(width * 0.15);
    const auto c = static_cast<std::int32_t>(width * 0.35);
    // The last range ends at the width itself and takes up what the truncation lost. A width of
    // 505 gives a = 75 and c = 176: labels at 0 to 75 and 251 to 326, entries at 75 to 251 and 326
    // to 505.
    mColumnInfos = {
        QSAVColumnInfo{{0, a}, {a, a + c}},
        QSAVColumnInfo{{a + c, 2 * a + c}, {2 * a + c, width}},
    };
}
