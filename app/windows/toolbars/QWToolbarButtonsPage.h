// The Buttons page of the Customize sheet: the catalogue's buttons by category, to be dragged onto toolbars.
#pragma once

#include "DragImage.h"
#include "GdiTypes.h"
#include "QWPropertyPage.h"
#include "QWToolbarButton.h"

#include <string>
#include <vector>

class QPainter;
class QWToolbarMgr;

class QWToolbarButtonsPage : public QWPropertyPage {
public:
    enum ControlId { kCategoryList = 6513, kButtonArea = 6514, kDescription = 6515 };

    explicit QWToolbarButtonsPage(QWToolbarMgr& manager);
    ~QWToolbarButtonsPage() override;

    const std::string& GetCategory() const { return mCategory; }
    const std::string& GetDescription() const { return mDescription; }
    // The categories the list offers, in the list's (sorted) order.
    std::vector<std::string> GetCategories() const;
    // The buttons of the current category, in catalogue order.
    std::vector<QWToolbarButton> CategoryButtons() const;
    // The button at a point of the button area; an empty button (command id -1) for none.
    QWToolbarButton ButtonAt(const gdi::Point& point) const;

    // The button area's mouse, as the area reports it (points in the area;
    // the screen point of a move or release too).
    void OnAreaPress(const gdi::Point& point);
    void OnAreaMove(const gdi::Point& point, const gdi::Point& screenPoint, bool leftDown);
    void OnAreaRelease(const gdi::Point& screenPoint);
    void PaintArea(QPainter& painter) const;

protected:
    void BuildWindow(QDialog& window) override;
    bool OnInitDialog() override;
    void DoDataExchange(mfc::DataExchange& dx) override;
    void OnDestroy() override;

private:
    class ButtonArea;

    void OnSelectCategory();
    int Columns() const;
    void EndButtonDrag();

    QWToolbarMgr& mManager;
    std::string mCategory;
    std::string mDescription;
    bool mDragging = false;
    mfc::DragImage mDragImage;
};
