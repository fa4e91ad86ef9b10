// The area of the script body: its columns, their labels and the lines and scene separators drawn in it.
#pragma once

#include "QSAVContainerSpec.h"
#include "QSFontSpec.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>


inline constexpr const char kAVMultiColumnSpecTypeName[] = "QSAVMultiColumnContainerSpec";

// Column k has the container id FirstContainerID + k. Column and label
// rectangles are relative to the top-left corner of the body area. The
// stored vectors need not agree in length; the checked look-ups below are
// what the layout uses.
class QSAVMultiColumnContainerSpec : public QSAVContainerSpec {
public:
    // No columns, first container id 0, margins 0, vertical lines and labels drawn.
    QSAVMultiColumnContainerSpec();
    ~QSAVMultiColumnContainerSpec() override;

    // The base values, then "NumberOfColumns", "TopMargin", "BottomMargin",
    // "FirstContainerID", the five vectors ("ColumnRectVector",
    // "ColumnLabelVector", "ColumnLabelRectVector",
    // "ColumnLabelFontSpecVector", "HorizontalLinePositionVector") and the
    // five flags. Label font names are replaced by the installed fonts to use.
    void ReadFromStream(QSIStream& stream) override;
    void WriteToStream(QSOStream& stream) const override;

    void CreateContainers(std::int32_t pageIndex, QSAVPageAreaMakerInterface& maker) override;
    // Every column becomes as tall as the first-page location less half an inch.
    void LocationChanged() override;
    void FirstPageLocationChanged() override { LocationChanged(); }

    std::int32_t GetNumberOfColumns() const { return mNumberOfColumns; }
    void SetNumberOfColumns(std::int32_t count) { mNumberOfColumns = count; }
    std::int32_t GetFirstContainerID() const { return mFirstContainerID; }
    void SetFirstContainerID(std::int32_t id) { mFirstContainerID = id; }
    std::int32_t GetTopMargin() const { return mTopMargin; }
    void SetTopMargin(std::int32_t margin) { mTopMargin = margin; }
    std::int32_t GetBottomMargin() const { return mBottomMargin; }
    void SetBottomMargin(std::int32_t margin) { mBottomMargin = margin; }

    std::vector<QSRect> GetColumnRects() const { return mColumnRects; }
    void SetColumnRects(const std::vector<QSRect>& rects);
    // The rectangle of column index, empty when none is stored for it.
    QSRect GetColumnRect(std::int32_t index) const;
    // Copies one point shorter than stored.
    std::vector<QSRect> GetColumnLabelRects() const;
    void SetColumnLabelRects(const std::vector<QSRect>& rects) { mColumnLabelRects = rects; }
    std::vector<std::string> GetColumnLabels() const { return mColumnLabels; }
    void SetColumnLabels(const std::vector<std::string>& labels) { mColumnLabels = labels; }
    std::vector<QSFontSpec> GetColumnLabelFontSpecs() const { return mColumnLabelFontSpecs; }
    void SetColumnLabelFontSpecs(const std::vector<QSFontSpec>& fonts) { mColumnLabelFontSpecs = fonts; }
    // Labels that have a text, a rectangle and a font: the first this many can be drawn.
    std::int32_t GetColumnLabelCount() const;
    std::vector<std::int32_t> GetHorizontalLinePositions() const { return mHorizontalLinePositions; }
    void SetHorizontalLinePositions(const std::vector<std::int32_t>& positions)
    {
        mHorizontalLinePositions = positions;
    }

    bool GetDrawVerticalLines() const { return mDrawVerticalLines; }
    void SetDrawVerticalLines(bool draw) { mDrawVerticalLines = draw; }
    bool GetPrintVerticalLines() const { return mPrintVerticalLines; }
    void SetPrintVerticalLines(bool print) { mPrintVerticalLines = print; }
    bool GetDrawSceneSeparators() const { return mDrawSceneSeparators; }
    void SetDrawSceneSeparators(bool draw) { mDrawSceneSeparators = draw; }
    bool GetPrintSceneSeparators() const { return mPrintSceneSeparators; }
    void SetPrintSceneSeparators(bool print) { mPrintSceneSeparators = print; }
    bool GetDrawColumnLabels() const { return mDrawColumnLabels; }
    void SetDrawColumnLabels(bool draw) { mDrawColumnLabels = draw; }

    // Span k (first column index, last column index) centres label k's
    // rectangle over those columns; only left edges change. A label is drawn
    // centred in its rectangle, so centring the rectangle (not the text's own
    // width) puts the text at the middle of its columns. Spans naming a
    // missing column or label are passed over.
    void CenterColumnLabels(const std::vector<std::pair<std::int32_t, std::int32_t>>& spans);

private:
    std::int32_t mNumberOfColumns = 0;
    std::int32_t mFirstContainerID = 0;
    std::int32_t mTopMargin = 0;
    std::int32_t mBottomMargin = 0;
    std::vector<QSRect> mColumnRects;
    std::vector<std::string> mColumnLabels;
    std::vector<QSRect> mColumnLabelRects;
    std::vector<QSFontSpec> mColumnLabelFontSpecs;
    std::vector<std::int32_t> mHorizontalLinePositions;
    bool mDrawVerticalLines = true;
    bool mPrintVerticalLines = true;
    bool mDrawSceneSeparators = false;
    bool mPrintSceneSeparators = false;
    bool mDrawColumnLabels = true;
};
