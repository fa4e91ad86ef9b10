// The widget that hosts one editing window: back buffer, scroll bars, mouse, wheel, keys, context menu and focus.
#pragma once

#include "QSAVPasteOutcome.h"
#include "QSAVPlatformWindow.h"
#include "QWCaretBlink.h"
#include "QWClickCounter.h"
#include "WindowHost.h"

#include <QAbstractScrollArea>
#include <QPointer>
#include <QRegion>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class QMdiSubWindow;
class QMimeData;
class QWAVDesktopDragSource;
class QSAVDocument;
class QSAVWindow;
class QSMouseEvent;

// The document window (MDI child frame) that holds the widget, or none.
QMdiSubWindow* FindChildFrameOf(const QWidget* widget);

// The editing window draws into the back buffer through the device layer;
// the widget's paint lets the editing window draw what was invalidated, then
// copies the buffer and draws the caret over it. The focused field's text
// draws on the same buffer, through a paint surface over this window, and
// owns the caret while it is active. Everything the editing window asks of
// the platform comes here.
class QWAVWindow : public QAbstractScrollArea, public QSAVPlatformWindow, public gdi::WindowHost {
public:
    static constexpr int kWheelNotch = 120;
    static constexpr int kWheelLineStep = 12;

    explicit QWAVWindow(QSAVDocument* document, QWidget* parent = nullptr);
    ~QWAVWindow() override;

    virtual QSAVWindow* GetAVWindow() { return mWindow.get(); }

    // The platform window.
    void UpdateScrollBars() override;
    void ScrollContent(const QSPoint& change) override;
    std::int32_t GetShowState() const override;
    QSRect GetFrameRect() const override;
    std::string GetPlatformData() const override { return {}; }
    QSRect GetClientRectOnScreen() const override;
    // The window the writer sees the script in: its child frame, or without
    // one the scroll area, scroll bars included.
    QSRect GetWindowRectOnScreen() const;
    void* GetNativeWindow() const override { return const_cast<QWAVWindow*>(this); }
    void InvalidateRect(const QSRect& rect, bool repaintNow) override;

    // The device layer's window.
    gdi::Bitmap BackBuffer() override { return mBuffer; }
    void BackBufferChanged(const gdi::Rect& deviceRect) override;
    void CaretChanged() override;
    // The caret's blink timer runs: only while a caret shows in the focused window.
    bool IsCaretBlinking() const { return mBlink && mBlink->IsBlinking(); }

    // Wheel steps kept until they make a whole notch: (delta so far, lines to scroll).
    static int TakeWheelNotches(int& accumulated, int delta);
    // The window under a screen point, else the one holding the mouse capture, else none.
    static QWAVWindow* FindAVWindowAtPoint(const QPoint& globalPoint);
    // The scroller's kind for a scroll-bar action (QAbstractSlider::SliderAction).
    static std::int32_t ScrollActionToScrollKind(int action);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // Drags of other programs, and the program's own drag once it has left
    // the program's windows (QWAVWindowDesktopDrag.cpp).
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // Tab belongs to the script (it changes elements), not to the focus chain.
    bool focusNextPrevChild(bool next) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    QSMouseEvent MakeMouseEvent(const QMouseEvent& event, bool withShift) const;
    void ButtonDown(QMouseEvent& event);
    void ButtonUp(QMouseEvent& event);
    void OnScrollAction(Qt::Orientation orientation, int action);
    void ResizeBackBuffer();
    void DrawInvalidated(const QRegion& region);
    void AbandonDrag();
    // This window's frame becomes the active one, the keys and the editing
    // window's messages come here.
    void Activate();
    // The pointer of a drag left this window: its drop outline goes, it no
    // longer scrolls after the drag, and it keeps no last move.
    void DragLeft();
    // A drag's pointer at the point of this window, whichever program's drag
    // it is: the window's last move, which its drop destination tracks.
    // False where no drop would land.
    bool TrackDragAt(const QPoint& point);
    // The program's own drag, in this window, leaves the program's windows:
    // from here on it is the desktop's drag, which other programs may take.
    void DragOutOfProgram();
    // A drag of this program that left its windows, back over this one.
    static bool IsOwnDesktopDrag(const QDropEvent& event);
    // Takes another program's dropped data and drops it; answers how much of it went in.
    // Data refused (withheld, too large) drops nothing: the reason, for the writer, is
    // set in refusal, to be shown once the other program has its answer; tookData tells
    // whether the data was read.
    QSAVPasteOutcome DropOtherProgramsData(const QDropEvent& event, std::string& refusal, bool& tookData);
    // Another program's drag comes over this window: false where it carries nothing a script takes.
    bool BeginOtherProgramsDrag(const QMimeData& data);
    // Whether the drag over this window is still the one that began here: a program that vanished
    // in the middle of its drag left it, and the next one goes on from it without entering.
    bool OtherProgramsDragGoesOn() const;
    void EndOtherProgramsDrag();
    // Answers another program's drag over the point, where a drop would go in.
    void AnswerOtherProgramsDrag(QDragMoveEvent& event, const QSPoint& point);
    // Whether all of another program's dragged text would go in at the point, which its text,
    // read once for the drag, shows.
    bool OtherProgramsDragGoesInWholeAt(const QMimeData& data, const QSPoint& point);

    std::unique_ptr<QSAVWindow> mWindow;
    gdi::Bitmap mBuffer;
    std::unique_ptr<QWCaretBlink> mBlink;
    QRegion mInvalid;
    QWClickCounter mClicks;
    // The last pointer position over this window, for asking again what lies
    // under it after a scroll; during a drag the window it started in sets it.
    QPoint mLastMove;
    bool mHasLastMove = false;
    // During a drag that started here: the window the pointer was over last.
    QPointer<QWAVWindow> mDragTarget;
    // Another program's drag while it is over this window, and the count of drags entered with it.
    std::unique_ptr<QWAVDesktopDragSource> mOtherProgramsDrag;
    unsigned long mOtherProgramsDragEntered = 0;
    // Whether the body takes all of another program's dragged text, once asked during its drag.
    std::optional<bool> mOtherProgramsDragFitsBody;
    bool mPainting = false;
    bool mUpdatingScrollBars = false;
    int mWheel = 0;
};
