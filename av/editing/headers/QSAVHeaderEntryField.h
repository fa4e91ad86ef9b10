// One label or entry cell of the detailed-header grid; its place follows from its position in the grid.
#pragma once

#include "QSAVPageAreaTextField.h"

class QSAVComplexAVHeaderContainerSpec;
class QSAVDetailedHeaderTextFieldRules;

// The grid's fields of a page form one stretch of fields linked in grid
// order, label then entry, row by row; walks stay inside the grid.
class QSAVHeaderEntryField : public QSAVPageAreaTextField {
public:
    QSAVHeaderEntryField(const QSAVDataItemHandle& handle, QSAVDetailedHeaderTextFieldRules& rules,
                         QSAVField* previous, QSAVDocumentContainer* container);
    ~QSAVHeaderEntryField() override;

    // The text, then the cell's outline.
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
    // The first pasted item (or another program's lines) as one line of text,
    // cut to the row; the grid keeps its size.
    QSAVPasteOutcome PasteScrap(QSAVScrap& scrap, bool selectPasted) override;
    bool WouldTakeWhole(QSAVScrap& scrap, std::int32_t offset) override;
    // The window's detailed-header selection; none without a window.
    QSAVSelectionContext* GetSelectionContext() override;
    // A detailed-header text focus; none without a window.
    std::unique_ptr<QSAVFocusable> CreateFocus(QSAVFocusMgr& focusMgr) override;
    bool CanRemoveWhenEmpty() override;
    void RestoreAfterEdit(const QSAVEditTarget&, QSAVFocusMgr&) override {}
    // "Header Label" or "Header Entry".
    std::string GetStatusBarLabel() const override;

    void SetSpec(QSAVComplexAVHeaderContainerSpec* spec) { mSpec = spec; }
    // The number of grid fields before this one, as the grid that holds the
    // field (or the nearest field before it) keeps them.
    std::int32_t GetGridNumber() const;

private:
    friend class QSAVComplexAVHeaderContainer;

    QSAVComplexAVHeaderContainerSpec* mSpec = nullptr;
    // The grid number as the grid last counted it, and that count's stamp
    // (0: never counted).
    mutable std::int32_t mGridNumber = 0;
    mutable std::uint64_t mGridNumberStamp = 0;
};
