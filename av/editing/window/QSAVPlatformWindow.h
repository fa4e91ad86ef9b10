// What an editing window needs of the widget that hosts it: scroll bars, moving pixels, its frame and repainting.
#pragma once

#include "QSAVScrollBarUpdater.h"
#include "QSGenericRect.h"
#include "QSPaintWindow.h"

#include <cstdint>
#include <string>

// The only road from an editing window to the platform: the window never
// touches a widget itself, so it runs in tests over a double of this. The
// focused field's text draws on the same window through a paint surface.
class QSAVPlatformWindow : public QSAVScrollBarUpdater, public QSPaintWindow {
public:
    enum ShowState : std::int32_t { kNormal = 0, kMinimised = 1, kMaximised = 2 };

    ~QSAVPlatformWindow() override = default;

    // Range 0 to the scroller's scaled content size, page its frame size,
    // position its scroll offset, on both scroll bars.
    void UpdateScrollBars() override = 0;
    // Moves the shown content by the change of scroll offset (the pixels
    // move the other way) and repaints what was uncovered.
    void ScrollBy(const QSPoint& change) override { ScrollContent(change); }
    virtual void ScrollContent(const QSPoint& change) = 0;
    // The frame's show state (ShowState).
    virtual std::int32_t GetShowState() const = 0;
    // The frame's normal-position rectangle, also while minimised or maximised.
    virtual QSRect GetFrameRect() const = 0;
    // A text kept in the stored window record; empty when the platform has none.
    virtual std::string GetPlatformData() const = 0;
    QSRect GetClientRectOnScreen() const override = 0;
    // The host's own widget, for dialogs that need a parent; opaque here.
    virtual void* GetNativeWindow() const = 0;
    // A rectangle in client coordinates; repaintNow asks for the repaint before returning.
    virtual void InvalidateRect(const QSRect& rect, bool repaintNow) = 0;
    void InvalidateClientRect(const QSRect& rect) override { InvalidateRect(rect, false); }
};
