// The Import window of the RTF import: the cells of a wide table row, five columns at a time, and the column each goes to.
#pragma once

#include "Dialog.h"
#include "QSAVMultiColumnImportWindowImp.h"

#include <memory>

class QObject;

// Made once per import by the factory and kept between rows: each row is
// shown with SetRow and answered with Run.
class QWAVMultiColumnImportWindow : public mfc::Dialog, public QSAVMultiColumnImportWindowImp {
public:
    enum ControlId {
        kApply = 1329,
        kScrollBar = 1349,
    };
    static constexpr int kDialogId = 204;
    static constexpr int kVisibleColumns = 5;
    // The combo box and text of each visible column.
    static constexpr int kCombos[kVisibleColumns] = {1333, 1339, 1340, 1341, 1348};
    static constexpr int kTexts[kVisibleColumns] = {1335, 1336, 1337, 1338, 1345};
    static constexpr const char kEmptyCellText[] = "\n\n\n\n<empty>";

    QWAVMultiColumnImportWindow();
    ~QWAVMultiColumnImportWindow() override;

    std::int32_t Run() override;
    void SetRow(const std::vector<std::string>& cells) override;
    void SetTitle(const std::string& title) override;
    void Hide() override;

    std::int32_t GetFirstColumn() const { return mFirstColumn; }
    // One column to the right (+1) or left (-1), within the row; then refreshed.
    void ScrollColumns(int step);

protected:
    void BuildWindow(QDialog& window) override;
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    void Refresh();
    void OnComboChanged(int column);
    void OnScrollAction(int action);
    int MaxFirstColumn() const;

    std::unique_ptr<QObject> mWheel;
};

// Made before the main work starts; the RTF import asks it for its window.
class QWAVMultiColumnImportWindowFactory : public QSAVMultiColumnImportWindowFactory {
public:
    QWAVMultiColumnImportWindowFactory() = default;
    ~QWAVMultiColumnImportWindowFactory() override;

    // None when no window can be made.
    std::unique_ptr<QSAVMultiColumnImportWindowImp> NewImportWindow() override;
};
