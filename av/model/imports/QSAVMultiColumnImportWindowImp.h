// The column-mapping window of the RTF import as the platform shows it, and the factory that makes it.
#pragma once

#include "QSAbstractSingleton.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The user's answers: stop the import, map this row only, or map this row and the following rows.
inline constexpr std::int32_t kImportMappingCancel = 0;
inline constexpr std::int32_t kImportMappingNext = 1;
inline constexpr std::int32_t kImportMappingApply = 2;

// One element identifier per column of the row shown: "V" ("Video Column"),
// "D" ("Audio Column") or empty ("Skip"). The platform's Import dialog shows
// a few columns at a time from the first column shown.
class QSAVMultiColumnImportWindowImp {
public:
    QSAVMultiColumnImportWindowImp();
    QSAVMultiColumnImportWindowImp(const QSAVMultiColumnImportWindowImp&) = delete;
    QSAVMultiColumnImportWindowImp& operator=(const QSAVMultiColumnImportWindowImp&) = delete;
    virtual ~QSAVMultiColumnImportWindowImp();

    // Modal; answers one of the choices above.
    virtual std::int32_t Run() = 0;
    virtual std::vector<std::string> GetMapping() const { return mMapping; }
    // Shows the row's cells; the mapping gets one entry per cell, the entries
    // beyond the earlier ones empty.
    virtual void SetRow(const std::vector<std::string>& cells);
    virtual void SetTitle(const std::string& title) = 0;
    virtual void Hide() = 0;
    virtual void SetRowCount(std::int32_t rows) { mRowCount = rows; }
    virtual void SetTableCount(std::int32_t tables) { mTableCount = tables; }
    virtual void ResetFirstColumn() { mFirstColumn = 0; }

protected:
    std::vector<std::string> mCells;
    std::vector<std::string> mMapping;
    std::int32_t mFirstColumn = 0;
    std::int32_t mChoice = kImportMappingCancel;
    std::int32_t mTableCount = 0;
    std::int32_t mRowCount = 0;
};

// Made by the application at start-up. Without one no window is shown: a row
// that needs the user's mapping ends the import as if cancelled.
class QSAVMultiColumnImportWindowFactory : public QSAbstractSingleton<QSAVMultiColumnImportWindowFactory> {
public:
    ~QSAVMultiColumnImportWindowFactory() override;

    virtual std::unique_ptr<QSAVMultiColumnImportWindowImp> NewImportWindow() = 0;

protected:
    QSAVMultiColumnImportWindowFactory() = default;
};
