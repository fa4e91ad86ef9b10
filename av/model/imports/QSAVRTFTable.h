// The plain pieces an RTF file is reduced to: paragraphs, and tables of rows of cells, text only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Text in Windows-1252; a line break inside a cell is a line feed.
class QSAVRTFCell {
public:
    QSAVRTFCell() = default;
    explicit QSAVRTFCell(std::string text) : mText(std::move(text)) {}

    const std::string& GetText() const { return mText; }

private:
    std::string mText;
};

class QSAVRTFRow {
public:
    void AddCell(const QSAVRTFCell& cell) { mCells.push_back(cell); }
    std::vector<QSAVRTFCell> GetCells() const { return mCells; }
    std::int32_t GetCellCount() const { return static_cast<std::int32_t>(mCells.size()); }
    bool IsEmpty() const { return mCells.empty(); }

private:
    std::vector<QSAVRTFCell> mCells;
};

class QSAVRTFTable {
public:
    void AddRow(const QSAVRTFRow& row) { mRows.push_back(row); }
    std::vector<QSAVRTFRow> GetRows() const { return mRows; }
    std::int32_t GetRowCount() const { return static_cast<std::int32_t>(mRows.size()); }
    bool IsEmpty() const { return mRows.empty(); }
    void Clear() { mRows.clear(); }

private:
    std::vector<QSAVRTFRow> mRows;
};

// Text in Windows-1252; a line break inside the paragraph is a line feed.
class QSAVRTFParagraph {
public:
    QSAVRTFParagraph() = default;
    explicit QSAVRTFParagraph(std::string text) : mText(std::move(text)) {}

    const std::string& GetText() const { return mText; }

private:
    std::string mText;
};
