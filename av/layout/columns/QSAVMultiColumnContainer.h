// The body of a page: its columns, the fit test that pagination relies on, and the column frame, labels and lines.
#pragma once

#include "QSAVContainer.h"
#include "QSMessageDispatcher.h"
#include "QSMouseListener.h"

#include <cstdint>
#include <string>
#include <vector>

class QSAVColumnContainer;
class QSAVLayoutField;
class QSAVMultiColumnContainerSpec;
class QSAVPage;

// Column k has the id FirstContainerID + k; a field's column index is such
// an id. The columns are the first children, in index order; the scene
// separators of the scenes that start in the body follow them.
//
// A stored specification may name more columns than it has rectangles for:
// only columns with a rectangle are made, so a damaged count cannot make
// millions of them.
class QSAVMultiColumnContainer : public QSAVContainer, public QSMessageHandler, public QSMouseListener {
public:
    // Under the page, with its columns; registered with the dispatcher of the page's document.
    QSAVMultiColumnContainer(QSAVPage* page, QSAVMultiColumnContainerSpec& spec);
    ~QSAVMultiColumnContainer() override;

    // The columns and their fields, then the column frame.
    void Draw(QSGraphics& graphics, const QSRect& update) override;
    void Print(QSGraphics& graphics) override;
    // The body's location on its page; empty on no page.
    QSRect GetFrame() const override;
    void SetFrame(const QSRect&) override {}
    // Whether column b lies horizontally inside column a; false for an id that is not a column here.
    virtual bool IsColumnWithinColumn(std::int32_t a, std::int32_t b) const;
    // Fits the field at y (its top in the column) when it fits and puts it
    // there; false, with nothing changed, when it does not.
    virtual bool FitField(QSAVLayoutField& field, std::int32_t y);
    // Puts the field at y whether or not it fits: it is cut by the column's bottom.
    void PutField(QSAVLayoutField& field, std::int32_t y);

    // A point in the strip beside a column's fields, up to the lines that
    // frame the column, finds the field of the nearest column at its height:
    // the writer sees the column reach those lines.
    QSAVContainable* FindContainableAt(const QSPoint& point) override;
    QSAVContainable* FindContainableForCursorAt(const QSPoint& point) override;

    std::vector<std::string> GetHandledMessageNames() const override;
    void HandleMessage(const QSMessage& message) override;
    // A press in a body that holds a field starts the editing side's
    // rubber-band gesture; an empty body tracks nothing.
    QSMouseListener* HandleMouseDown(QSMouseEvent& event) override;
    void HandleContextMenu(QSMouseEvent& event, const QSPoint& screenPoint, QSContextMenuItem& choice) override;

    std::int32_t GetFirstContainerID() const { return mFirstContainerID; }
    std::int32_t GetColumnCount() const { return static_cast<std::int32_t>(mColumns.size()); }
    bool HasColumn(std::int32_t columnID) const;
    // The column of the id; none for an id that is not a column here.
    QSAVColumnContainer* GetColumn(std::int32_t columnID) const;
    // The width of the field's column and its height below y; (0, 0) for a field of no column here.
    QSSize GetAvailableSpace(QSAVLayoutField& field, std::int32_t y) const;
    QSAVLayoutField* FindFirstField() const;
    QSAVLayoutField* FindLastField() const;
    // The index of the column whose document bounds hold the point; -1 for none.
    std::int32_t GetColumnAtPoint(const QSPoint& point) const;
    // A document point in the strip beside a column, up to the lines that
    // frame the body, moved sideways into the column a click there goes to
    // (as FindContainableAt finds it); any other point as it is.
    QSPoint ColumnPointAt(const QSPoint& documentPoint) const;
    // The ends of the top edge in window coordinates.
    std::vector<QSPoint> GetTopEdge() const;
    // The elements the document container allows in the column under the document point.
    std::vector<std::string> GetElementsInColumnAtPoint(const QSPoint& point) const;
    // Lines, labels and the column separators within the bounds; with a clip (window
    // coordinates, as the bounds), only the parts of the lines inside it are stroked.
    void DrawColumnFrame(QSGraphics& graphics, const QSRect& bounds, const QSRect* clip = nullptr);

private:
    void AttachSceneParts(QSAVLayoutField& field, std::int32_t oldTop);
    QSAVContainable* FindBesideColumns(const QSPoint& point, Search search);
    QSAVColumnContainer* NearestColumnBeside(const QSPoint& point) const;
    void DrawColumnLabels(QSGraphics& graphics, const QSRect& bounds);

    std::int32_t mFirstContainerID;
    QSAVMultiColumnContainerSpec& mSpec;
    QSAVPage* mPage;
    std::vector<QSAVColumnContainer*> mColumns;
};
