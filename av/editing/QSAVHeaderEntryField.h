// One label or entry cell of the detailed-header grid; its place follows from its position in the grid.
#pragma once

#include "QSAVPlainTextField.h"

class QSAVComplexAVHeaderContainerSpec;
class QSAVDetailedHeaderTextFieldRules;

// The grid's fields of a page form one stretch of fields linked in grid
// order, label then entry, row by row; walks stay inside the grid.
class QSAVHeaderEntryField : public QSAVPlainTextField {
public:
    QSAVHeaderEntryField(const QSAVDataItemHandle& handle, QSAVDetailedHeaderTextFieldRules& rules,
                         QSAVField* previous, QSAVDocumentContainer* container);
    ~QSAVHeaderEntryField() override;

    // The text is drawn by the editing layer's text field; the cell's outline here.
    void Draw(QSGraphics& graphics, const QSRect& update) override;
    void Print(QSGraphics& graphics) override;
    // From the grid number: the column info's label or entry range, the row's height.
    QSRect GetFrame() const override;
    void SetFrame(const QSRect&) override {}
    QSAVField* GetPreviousField() const override;
    QSAVField* GetNextField() const override;
    // An empty row asked at its first label goes as a whole.
    void RemoveIfEmpty() override;
    QSRect AdjustTextRect(const QSRect& rect) override;
    QSAVPaginationController* GetPaginationController() override { return nullptr; }
    bool IsBodyField() const override { return false; }
    bool CanRemoveWhenEmpty() override;
    void RestoreAfterEdit(const QSAVEditTarget&, QSAVFocusMgr&) override {}
    // "Header Label" or "Header Entry".
    std::string GetStatusBarLabel() const override;
    // A cell is one line.
    QSAVMeasuredText GetMeasuredText() const override;

    void SetSpec(QSAVComplexAVHeaderContainerSpec* spec) { mSpec = spec; }
    // The number of grid fields before this one.
    std::int32_t GetGridNumber() const;

private:
    QSAVComplexAVHeaderContainerSpec* mSpec = nullptr;
};
