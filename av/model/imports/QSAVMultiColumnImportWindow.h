// The handle through which the RTF import asks the user how the columns of a wide table row map to elements.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QSAVMultiColumnImportWindowImp;

// Owns a window made by the factory; without a factory every operation does
// nothing, Run answers kImportMappingCancel and the mapping is empty.
class QSAVMultiColumnImportWindow {
public:
    QSAVMultiColumnImportWindow();
    QSAVMultiColumnImportWindow(const QSAVMultiColumnImportWindow&) = delete;
    QSAVMultiColumnImportWindow& operator=(const QSAVMultiColumnImportWindow&) = delete;
    ~QSAVMultiColumnImportWindow();

    void SetRow(const std::vector<std::string>& cells);
    std::int32_t Run();
    void SetTitle(const std::string& title);
    void SetRowCount(std::int32_t rows);
    void SetTableCount(std::int32_t tables);
    std::vector<std::string> GetMapping() const;

private:
    std::unique_ptr<QSAVMultiColumnImportWindowImp> mImp;
};
