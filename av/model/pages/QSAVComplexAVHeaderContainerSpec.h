// The area of the detailed header: a grid of label/entry pairs whose height follows the number of entries.
#pragma once

#include "QSAVColumnInfo.h"
#include "QSAVContainerSpec.h"
#include "QSFontSpec.h"

#include <cstdint>
#include <string>
#include <vector>

class QSAVDataItemHandle;

inline constexpr const char kAVComplexHeaderSpecTypeName[] = "QSAVComplexAVHeaderContainerSpec";
// A detailed header never grows beyond this many rows, nor beyond this many
// label/entry pairs a row (the editor makes two; more could not be read on a page).
inline constexpr std::int32_t kAVMaxDetailedHeaderRows = 15;
inline constexpr std::int32_t kAVMaxDetailedHeaderColumns = 15;

// NumberOfColumns label/entry pairs share a row of RowHeight points; the
// entries are the label texts, row by row. The height is always
// (entries / NumberOfColumns) rows.
class QSAVComplexAVHeaderContainerSpec : public QSAVContainerSpec {
public:
    // One pair a row, rows of 18 points, no entries, no column infos.
    QSAVComplexAVHeaderContainerSpec();
    ~QSAVComplexAVHeaderContainerSpec() override;

    // The base values, "DefaultLabelFontSpec", "DefaultDataFontSpec",
    // "NumberOfColumns", "RowHeight", "HeaderEntryVector",
    // "ColumnInfoVector". Fonts are read as stored. NumberOfColumns is read
    // into the range 1 to 15 (a row is inserted as that many entries), and
    // entries beyond the fifteenth row are dropped.
    void ReadFromStream(QSIStream& stream) override;
    void WriteToStream(QSOStream& stream) const override;

    void CreateContainers(std::int32_t pageIndex, QSAVPageAreaMakerInterface& maker) override;
    // Fits the height, then recomputes the default column infos.
    void LocationChanged() override;
    void FirstPageLocationChanged() override;
    void OtherPageLocationChanged() override;

    std::int32_t GetNumberOfColumns() const { return mNumberOfColumns; }
    // Kept within 1 to 15: the row arithmetic divides by it. Does not refit.
    void SetNumberOfColumns(std::int32_t count);
    std::int32_t GetRowHeight() const { return mRowHeight; }
    // Does not refit.
    void SetRowHeight(std::int32_t height) { mRowHeight = height; }
    QSFontSpec GetDefaultLabelFontSpec() const { return mLabelFontSpec; }
    void SetDefaultLabelFontSpec(const QSFontSpec& spec) { mLabelFontSpec = spec; }
    QSFontSpec GetDefaultDataFontSpec() const { return mDataFontSpec; }
    void SetDefaultDataFontSpec(const QSFontSpec& spec) { mDataFontSpec = spec; }

    std::vector<std::string> GetHeaderEntries() const { return mEntries; }
    void SetHeaderEntries(const std::vector<std::string>& entries);
    std::vector<QSAVColumnInfo> GetColumnInfos() const { return mColumnInfos; }
    void SetColumnInfos(const std::vector<QSAVColumnInfo>& infos) { mColumnInfos = infos; }
    // The column info of a grid column; both ranges without value when none is stored for it.
    QSAVColumnInfo GetColumnInfo(std::int32_t column) const;

    void AddHeaderEntry(const QSAVDataItemHandle& handle);
    // An index below 1 removes the first entry; one past the last removes nothing.
    void RemoveHeaderEntry(std::int32_t index);
    // Removes NumberOfColumns consecutive entries from the index on.
    void RemoveHeaderRow(std::int32_t index);
    // Inserts NumberOfColumns empty entries at entry (index + 1) / NumberOfColumns,
    // index being the data-list position after which the row's items go.
    void InsertHeaderRow(std::int32_t index);

    // The height the entries need.
    std::int32_t GetFittedHeight() const;
    void FitHeightToEntries();
    // Two columns: label 15% and entry 35% of the width each.
    void ComputeDefaultColumnInfos();

private:
    void CapEntries();

    QSFontSpec mLabelFontSpec;
    QSFontSpec mDataFontSpec;
    std::int32_t mNumberOfColumns = 1;
    std::int32_t mRowHeight = 18;
    std::vector<std::string> mEntries;
    std::vector<QSAVColumnInfo> mColumnInfos;
};
