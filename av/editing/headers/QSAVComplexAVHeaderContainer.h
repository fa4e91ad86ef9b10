// The detailed-header grid of a page: a label and an entry field for every row of the document's header index.
#pragma once

#include "QSAVContainer.h"
#include "QSAVDetailedHeaderGridInterface.h"

#include <cstdint>

class QSAVComplexAVHeaderContainerSpec;
class QSAVDataItemHandle;
class QSAVDocumentContainer;
class QSAVField;
class QSAVHeaderEntryField;
class QSAVHeaderItemIndex;
class QSAVPage;

// The children are the grid's fields in grid order, NumberOfColumns
// label/entry pairs a row. Rows are added and removed whole; a stretch of
// fields shorter than a row at the grid's end is never taken for one.
class QSAVComplexAVHeaderContainer : public QSAVContainer, public QSAVDetailedHeaderGridInterface {
public:
    // Made for the page (which adds it) with a field for each label and entry of the index.
    QSAVComplexAVHeaderContainer(QSAVPage* page, QSAVComplexAVHeaderContainerSpec& spec, QSAVHeaderItemIndex& index);
    ~QSAVComplexAVHeaderContainer() override;

    // The fields, then the grid's outline.
    void Draw(QSGraphics& graphics, const QSRect& update) override;
    void Print(QSGraphics& graphics) override;
    // The specification's location on the page.
    QSRect GetFrame() const override;
    void SetFrame(const QSRect&) override {}

    void RemoveEntryField(std::int32_t listPosition) override;
    void InsertRow(std::int32_t listPosition) override;
    void RemoveRow(std::int32_t listPosition) override;
    // Whether the field starts a row other than the first whose fields are all empty.
    bool IsRowEmpty(const QSAVHeaderEntryField& field) const;
    // The number of grid fields before the field, one of this grid's. Every
    // field's frame asks it, so the numbers are kept, each counted on from the
    // field before, until the grid changes.
    std::int32_t GetGridNumber(const QSAVHeaderEntryField& field) const;
    // A field joined or left the grid's stretch: the kept numbers are out of date.
    void ForgetGridNumbers() { ++mGridNumberStamp; }

private:
    QSAVDocumentContainer* GetDocumentContainer() const;
    QSAVHeaderEntryField* FindFieldAt(std::int32_t listPosition) const;
    // A new grid field for the item after the previous field, appended to the children.
    QSAVHeaderEntryField* MakeField(const QSAVDataItemHandle& item, QSAVField* previous);
    std::int32_t FieldsPerRow() const;
    void NumberGridUpTo(const QSAVHeaderEntryField& field) const;

    QSAVComplexAVHeaderContainerSpec& mSpec;
    QSAVPage* mPage;
    QSAVHeaderItemIndex& mIndex;
    // The stamp of the numbers the fields keep; a field whose stamp differs is counted anew.
    mutable std::uint64_t mGridNumberStamp = 1;
};
