// A control bar of the main window: docked on a side of the frame or floating in a small frame of its own.
#pragma once

#include "GdiTypes.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <string>

class QMainWindow;
class QToolBar;
class QWidget;

namespace mfc {

enum class DockSide { Top = 0, Bottom = 1, Left = 2, Right = 3 };

// The bar holds one content window (a toolbar control). Docked, it is a
// movable bar of the frame with a gripper; floating, it sits in a tool window
// captioned with the bar's text. The bar's id is its name in stored layouts.
class ControlBar {
public:
    ControlBar(QMainWindow& frame, int id, QWidget* content);
    ControlBar(const ControlBar&) = delete;
    ControlBar& operator=(const ControlBar&) = delete;
    // Leaves the frame and closes its floating frame. A bar should go before
    // its frame; one whose frame went first has lost its windows with it.
    ~ControlBar();

    int GetId() const { return mId; }
    QMainWindow& GetFrame() const { return mFrame; }
    // The docked bar's window (it holds the content while docked).
    QToolBar* GetBarWindow() const;
    // The small frame while floating, else null.
    QWidget* GetFloatingFrame() const;

    void SetCaption(const std::string& caption);
    std::string GetCaption() const;

    // Docks on the side, at the end of its last row or on a row of its own.
    void Dock(DockSide side, bool newRow);
    // Floats with the floating frame's top-left corner at the screen point.
    void Float(const gdi::Point& screenTopLeft);
    bool IsFloating() const;
    DockSide GetDockSide() const;
    // Floats a docked bar where it last floated, docks a floating one where it was.
    void ToggleDocking();

    // Shows (without activating a floating frame) or hides the bar.
    void Show(bool show);
    bool IsShown() const { return mShown; }

    // The bar's window (the floating frame when floating) and its content, on the screen.
    gdi::Rect GetWindowScreenRect() const;
    gdi::Rect GetContentScreenRect() const;
    // Moves the floating frame, keeping its size; nothing when docked.
    void MoveFloatingFrame(const gdi::Point& screenTopLeft);
    // The floating frame fits its content again; the frame lays its bars out again.
    void RecalcLayout();

    // Told when the bar turns between rows and a column (docked on a side).
    void SetOrientationHandler(std::function<void(bool vertical)> handler);
    // Told when the user resizes the floating frame: the width the content may take.
    void SetFloatingWidthHandler(std::function<void(int width)> handler);
    // Told when the user hides the bar with the floating frame's close box.
    void SetClosedHandler(std::function<void()> handler);

private:
    class FloatingFrame;

    void TakeFromFrame();
    void PutInFrame(DockSide side, bool newRow);

    QMainWindow& mFrame;
    QPointer<QMainWindow> mFrameAlive;
    int mId;
    QPointer<QToolBar> mBar;
    QPointer<FloatingFrame> mFloating;
    DockSide mSide = DockSide::Top;
    gdi::Point mLastFloatPoint{100, 100};
    bool mShown = false;
    std::function<void(bool)> mOrientationHandler;
    std::function<void(int)> mFloatingWidthHandler;
    std::function<void()> mClosedHandler;
};

} // namespace mfc
