// How a styled text scrolls its engine document inside its paint surface: units, scroll-into-view rules and the two scrolling switches.
#pragma once

#include "QSGenericRange.h"
#include "QSGenericRect.h"

#include <cstdint>

class QSRangeSpec;
class QSStyledText;

// Scrolling keeps the paint surface's origin equal to the document's scroll
// position where it syncs, and announces every change to the text's listener
// (flag 8) and as "Scroll Position Changed".
class QSStyledScroller {
public:
    explicit QSStyledScroller(QSStyledText& text) : mText(text) {}
    QSStyledScroller(const QSStyledScroller&) = delete;
    QSStyledScroller& operator=(const QSStyledScroller&) = delete;

    void ScrollToSelection();
    bool IsScrollingEnabled();
    void SetScrollingEnabled(bool on);
    bool IsAutoScrollEnabled();
    void SetAutoScrollEnabled(bool on);
    void ScrollTo(std::int32_t horizontal, std::int32_t vertical);
    void ScrollByUnits(std::int32_t horizontalKind, std::int32_t verticalKind);
    void ScrollRangeIntoView(std::int32_t mode, const QSRangeSpec& range);
    bool ScrollRectIntoView(const QSRect& rect, const QSRangeSpec& range);
    QSPoint GetScrollPosition();
    void SetScrollPosition(const QSPoint& position);
    QSPoint GetScrollMaximum();
    std::int32_t GetVerticalScrollUnit();
    std::int32_t GetHorizontalScrollUnit();
    void ScrollToBarValues(const QSPoint& values);
    // After a key: brings the end of the selection that moved into view, unless auto-scroll is off.
    void ScrollAfterKey(const QSGenericRange<int>& before);

private:
    void SyncSurface();
    void Announce();
    void SetSwitch(std::uint32_t bit, bool on);
    bool IsSwitchClear(std::uint32_t bit);

    QSStyledText& mText;
};
