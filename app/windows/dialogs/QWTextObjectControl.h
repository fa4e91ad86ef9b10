// The widget that shows a core text-object control in a dialog: a framed, vertically scrolled text area.
#pragma once

#include "Bitmap.h"
#include "QSPaintWindow.h"
#include "QSTextObjectControl.h"
#include "QWCaretBlink.h"
#include "WindowHost.h"

#include <QAbstractScrollArea>

#include <cstdint>
#include <memory>

// The text is drawn into a back buffer by the core control and copied to the
// screen; a one-pixel frame in the window-text colour surrounds the text
// rectangle, which is the client area inset by 3 pixels. The vertical scroll
// bar follows the text at the first paint after the text changed or scrolled.
class QWTextObjectControl : public QAbstractScrollArea,
                            public QSTextObjectControl,
                            public QSPaintWindow,
                            public gdi::WindowHost {
public:
    explicit QWTextObjectControl(QWidget* parent = nullptr);
    ~QWTextObjectControl() override;

    // Called once the dialog has placed the control: shows the vertical bar and
    // makes the control's area the core control's paint surface.
    void Attach();

    void SetText(const std::string& text, const QSRangeSpec& range) override;
    QSRect GetControlRect() override;
    void InvalidateControl() override;

    // Brings the scroll bar to the core control's range and position. Nested calls
    // (a bar change that makes the text scroll again) stop after a few levels.
    void UpdateScrollBar();
    bool IsScrollBarUpdatePending() const { return mUpdateScrollBar; }

    QSRect GetClientRectOnScreen() const override;
    void InvalidateClientRect(const QSRect& rect) override;

    gdi::Bitmap BackBuffer() override { return mBuffer; }
    void BackBufferChanged(const gdi::Rect& deviceRect) override;
    void CaretChanged() override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void OnScrollAction(int action);
    void DrawControl();
    void ResizeBackBuffer();

    gdi::Bitmap mBuffer;
    std::unique_ptr<QWCaretBlink> mBlink;
    bool mAttached = false;
    bool mUpdateScrollBar = false;
    bool mPainting = false;
    std::int32_t mWheelDelta = 0;
};
