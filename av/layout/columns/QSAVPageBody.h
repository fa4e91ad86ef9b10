// The page's handle on its multi-column body: how much room a column has, and placing fields in it.
#pragma once

#include "QSGenericRect.h"

#include <cstdint>
#include <memory>
#include <vector>

class QSAVLayoutField;
class QSAVMultiColumnContainer;
class QSAVPage;

// Pagination asks the page body, never the multi-column body itself, so a
// page without a body answers that nothing fits.
class QSAVPageBody {
public:
    explicit QSAVPageBody(QSAVPage* page);
    QSAVPageBody(const QSAVPageBody&) = delete;
    QSAVPageBody& operator=(const QSAVPageBody&) = delete;
    // Deletes the multi-column body.
    virtual ~QSAVPageBody();

    // Replaces (and deletes) the multi-column body unless it is the same one.
    void SetMultiColumnContainer(std::unique_ptr<QSAVMultiColumnContainer> container);
    QSAVMultiColumnContainer* GetMultiColumnContainer() const { return mContainer.get(); }
    QSAVPage* GetPage() const { return mPage; }

    // Whether the body has the field's column.
    bool HasColumnFor(const QSAVLayoutField& field) const;
    // True for equal ids even without a multi-column body.
    bool IsColumnWithinColumn(std::int32_t a, std::int32_t b) const;
    // The width of the field's column and its height below y; (0, 0) without a body or column.
    QSSize GetAvailableSpace(QSAVLayoutField& field, std::int32_t y) const;
    // Fits the field at y in its column and puts it on this page. False (the
    // field left as it was) without a body, for a field of no column of the
    // body, and when it does not fit.
    bool PlaceField(QSAVLayoutField& field, std::int32_t y);
    // Places the field at y even when it is taller than the room left: a
    // field that fits on no empty page is shown cut by the bottom edge rather
    // than pushed on to new pages for ever. False only when the field has no
    // column here.
    bool PlaceFieldClipped(QSAVLayoutField& field, std::int32_t y);
    QSAVLayoutField* FindFirstField() const;
    QSAVLayoutField* FindLastField() const;
    std::vector<QSPoint> GetTopEdge() const;

private:
    std::unique_ptr<QSAVMultiColumnContainer> mContainer;
    QSAVPage* mPage;
};
