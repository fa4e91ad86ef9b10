// One toolbar of the main frame: a named, numbered control bar whose buttons can be dragged between toolbars and which carries combo boxes.
#pragma once

#include "ControlBar.h"
#include "DragImage.h"
#include "GdiTypes.h"
#include "QWToolbarButton.h"
#include "QWToolbarButtonDrop.h"
#include "QWToolbarControl.h"
#include "ToolBarCtrl.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QMainWindow;
class QWToolbarMgr;

namespace mfc {
class CommandRouter;
class ImageList;
}

class QWToolbar : private mfc::ToolBarMouseHandler, private QWToolbarButtonList {
public:
    // The toolbar's place when made.
    struct Placement {
        bool visible = false;
        bool docked = true;
    };

    QWToolbar();
    QWToolbar(const QWToolbar&) = delete;
    QWToolbar& operator=(const QWToolbar&) = delete;
    ~QWToolbar() override;

    // Makes the bar on the frame: the buttons (the placeholder when there are
    // none), combo boxes over their buttons, then docked (at the end of the
    // top rows when visible) or floating at (100, 100).
    void Setup(QWToolbarMgr& manager, const std::string& name, QMainWindow& frame, const mfc::ImageList& normal,
               const mfc::ImageList& hot, const mfc::ImageList& disabled, const std::vector<QWToolbarButton>& buttons,
               gdi::Size imageSize, Placement placement, std::int32_t id, bool userDefined);

    const std::string& GetName() const { return mName; }
    // The name is made unique among the manager's toolbars (this one included).
    void SetName(const std::string& name);
    std::int32_t GetId() const { return mId; }
    bool IsUserDefined() const { return mUserDefined; }
    bool IsVisible() const { return mVisible; }
    // Shows (without activating) or hides the bar.
    void SetVisible(bool visible);

    // Every button as the control holds it: a combo box reads as the
    // separator under it, carrying its command and its width as the image.
    std::vector<QWToolbarButton> GetButtons() const;
    // One button; the separator under a control reads as a combo box.
    QWToolbarButton GetButtonAt(int index) const override;
    int GetButtonCount() const override;
    // Controls after the place follow their buttons.
    bool InsertButtonAt(int index, const QWToolbarButton& button) override;
    bool DeleteButtonAt(int index) override;
    bool HasRealButtons() const;
    void AddPlaceholder();

    // Starts dragging the button at the point (the control's coordinates);
    // false for a separator or a point on no button.
    bool BeginButtonDrag(const gdi::Point& point);
    bool IsDraggingButton() const { return mDragging; }
    int GetDragIndex() const { return mDragIndex; }
    QWToolbarButton GetDraggedButton() const;
    void RemoveDraggedButton();
    // Inserts the button at the insert mark, with the separator rule of a drop next to its own place.
    void DropButton(const QWToolbarButton& button);
    // The drag is over, wherever the button went.
    void EndButtonDrag();

    // Where a dragged button would go, for a point on the screen; cleared outside the toolbar.
    void UpdateInsertMark(const gdi::Point& screenPoint);
    mfc::TBInsertMark GetInsertMark() const;

    void AddComboBox(int index, const QWToolbarButton& button);
    void PlaceControls();
    void EnableControls(bool enable);
    void SendToControls(std::int32_t commandId, const QWControlMessage& message);
    const std::vector<std::unique_ptr<QWToolbarControl>>& GetControls() const { return mControls; }
    // The buttons' and controls' commands are enabled, checked and labelled.
    void UpdateCommandUI(mfc::CommandRouter& router);

    void SetShowTooltips(bool show);
    bool IsFloating() const;
    // The buttons' area on the screen (empty while hidden).
    gdi::Rect GetClientScreenRect() const;
    void MoveFloatingFrame(const gdi::Point& screenTopLeft);
    void RecalcLayout();

    mfc::ControlBar& GetBar() const { return *mBar; }
    mfc::ToolBarCtrl& GetCtrl() const { return *mCtrl; }

private:
    bool OnLeftButtonDown(const gdi::Point& point, bool altHeld) override;
    bool OnMouseMove(const gdi::Point& screenPoint) override;
    bool OnLeftButtonUp(const gdi::Point& screenPoint) override;
    void OnDoubleClick() override;

    bool IsCustomizing() const;
    QWToolbarControl* FindControl(int index) const;
    bool NeedsRowOfItsOwn(QMainWindow& frame) const;
    void RunCommand(int command);

    std::string mName;
    int mDragIndex = -1;
    bool mDragging = false;
    QWToolbarMgr* mManager = nullptr;
    std::int32_t mId = 0;
    bool mVisible = false;
    bool mUserDefined = false;
    const mfc::ImageList* mNormal = nullptr;
    // Destroyed in reverse: the controls, then the control, then the bar.
    std::unique_ptr<mfc::ControlBar> mBar;
    std::unique_ptr<mfc::ToolBarCtrl> mCtrl;
    std::vector<std::unique_ptr<QWToolbarControl>> mControls;
    mfc::DragImage mDragImage;
};
