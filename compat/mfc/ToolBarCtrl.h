// The toolbar control: a row of buttons and separators described by records, with pictures, hit testing and an insert mark.
#pragma once

#include "GdiTypes.h"

#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace mfc {

class ImageList;

constexpr std::uint8_t TBSTATE_ENABLED = 0x04;
constexpr std::uint8_t TBSTYLE_BUTTON = 0x00;
constexpr std::uint8_t TBSTYLE_SEP = 0x01;
constexpr std::uint8_t TBSTYLE_DROPDOWN = 0x08;

// One item as the control keeps it. For a separator the bitmap is its width
// (0 takes the standard width); a separator with a command stands under a
// control laid over it.
struct TBButton {
    int bitmap = 0;
    int command = 0;
    std::uint8_t state = TBSTATE_ENABLED;
    std::uint8_t style = TBSTYLE_BUTTON;
    std::intptr_t data = 0;
    std::intptr_t string = 0;
};

// Where a dragged button would go: before or after the item at the index.
struct TBInsertMark {
    int index = -1;
    bool after = false;
    friend bool operator==(const TBInsertMark&, const TBInsertMark&) = default;
};

// Hears the mouse before the control acts on it. Points are in the control's
// coordinates for a press, on the screen for moves and releases (which come
// while a drag holds the mouse). True means the event was used up.
class ToolBarMouseHandler {
public:
    virtual ~ToolBarMouseHandler();
    virtual bool OnLeftButtonDown(const gdi::Point& point, bool altHeld) = 0;
    virtual bool OnMouseMove(const gdi::Point& screenPoint) = 0;
    virtual bool OnLeftButtonUp(const gdi::Point& screenPoint) = 0;
    virtual void OnDoubleClick() = 0;
};

class ToolBarCtrl {
public:
    explicit ToolBarCtrl(QWidget* parent = nullptr);
    ToolBarCtrl(const ToolBarCtrl&) = delete;
    ToolBarCtrl& operator=(const ToolBarCtrl&) = delete;
    ~ToolBarCtrl();

    // The control's window; it goes with the control unless a parent took it.
    QWidget* GetWidget() const;

    // The lists are not owned and must outlive the control; hot and disabled may be null.
    void SetImageLists(const ImageList* normal, const ImageList* hot, const ImageList* disabled);
    void SetButtonSize(gdi::Size size);
    gdi::Size GetButtonSize() const { return mButtonSize; }
    // One column instead of rows.
    void SetVertical(bool vertical);
    bool IsVertical() const { return mVertical; }
    // Rows no wider than the width (at least one item a row); 0 keeps one row.
    void SetWrapWidth(int width);
    int GetWrapWidth() const { return mWrapWidth; }
    // The size the items take when laid out at the width (0: one row).
    gdi::Size CalcSize(int wrapWidth) const;

    bool AddButtons(const std::vector<TBButton>& buttons);
    // False (nothing changes) for an index beyond the count.
    bool InsertButton(int index, const TBButton& button);
    bool DeleteButton(int index);
    // Replaces the record at the index (its window is made anew).
    bool SetButton(int index, const TBButton& button);
    int GetButtonCount() const;
    bool GetButton(int index, TBButton& button) const;
    // In the control's coordinates; empty for an index out of range.
    gdi::Rect GetItemRect(int index) const;
    // The item under the point (separators too); -1 for none.
    int HitTest(const gdi::Point& point) const;
    // The item of the point's row nearest to it and the side of it the point
    // lies on. False for a point outside the control or a control without items.
    bool InsertMarkHitTest(const gdi::Point& point, TBInsertMark& mark) const;
    void SetInsertMark(const TBInsertMark& mark);
    TBInsertMark GetInsertMark() const { return mInsertMark; }

    void SetShowTooltips(bool show);
    bool GetShowTooltips() const { return mShowTooltips; }

    // What a button press runs; the main window's command router when unset.
    void SetCommandHandler(std::function<void(int command)> handler);
    void SetTooltipSource(std::function<std::string(int command)> source);
    // The status-bar prompt shown while the pointer rests on a button.
    void SetPromptSource(std::function<std::string(int command)> source);
    void SetMouseHandler(ToolBarMouseHandler* handler) { mMouse = handler; }
    // Runs after every layout, so controls laid over separators can follow them.
    void SetLayoutHandler(std::function<void()> handler) { mLayoutHandler = std::move(handler); }

    // Every mouse event goes to the control's window until released.
    void CaptureMouse();
    void ReleaseMouse();

private:
    class Widget;
    struct Item;

    void MakeItemWindow(Item& item);
    void RefreshItemImages(Item& item);
    void Relayout();
    std::vector<gdi::Rect> LayOut(int wrapWidth) const;
    gdi::Size ItemSize(const TBButton& button) const;
    void RunCommand(int command);

    QPointer<Widget> mWidget;
    std::vector<std::unique_ptr<Item>> mItems;
    const ImageList* mNormal = nullptr;
    const ImageList* mHot = nullptr;
    const ImageList* mDisabled = nullptr;
    gdi::Size mButtonSize{23, 22};
    bool mVertical = false;
    int mWrapWidth = 0;
    TBInsertMark mInsertMark;
    bool mShowTooltips = true;
    std::function<void(int)> mCommandHandler;
    std::function<std::string(int)> mTooltipSource;
    std::function<std::string(int)> mPromptSource;
    std::function<void()> mLayoutHandler;
    ToolBarMouseHandler* mMouse = nullptr;
};

// Whether an item is a separator, with or without a control over it.
inline bool IsSeparator(const TBButton& button) { return (button.style & TBSTYLE_SEP) != 0; }

} // namespace mfc
