// How a styled text scrolls its engine document inside its paint surface: units, scroll-into-view rules and the two scrolling switches.
#include "QSStyledScroller.h"

#include "QSNotificationCenter.h"
#include "QSNotificationNames.h"
#include "QSPositionSpec.h"
#include "QSRangeSpec.h"
#include "QSRectOperations.h"
#include "QSStringUtils.h"
#include "QSStyledText.h"
#include "TeDocument.h"
#include "TeScaling.h"
#include "TeScrolling.h"

#include <algorithm>

namespace {

// The second attribute word's switches.
constexpr std::uint32_t kScrollingDisabled = 0x80000;
constexpr std::uint32_t kAutoScrollDisabled = 0x100000;

// Scroll kinds of the interface to the engine's unit codes; a positive code moves towards the text's start.
std::int16_t UnitCode(std::int32_t kind)
{
    // Kinds come in pairs: 1 and 2 give -1 and 1, 3 and 4 give -2 and 2, while 5 and 6 both give
    // positive codes. Another kind gives 0, so a caller moves one axis alone by passing 0 for the
    // other.
    switch (kind) {
    case 1: return -1;
    case 2: return 1;
    case 3: return -2;
    case 4: return 2;
    case 5: return 3;
    case 6: return 4;
    default: return 0;
    }
}

} // namespace

// GetScrollPosition has the engine clamp the position first, so the surface takes the clamped
// origin, not the one that was asked for.
void QSStyledScroller::SyncSurface() { mText.mPaintSurface.SetOrigin(GetScrollPosition()); }

void QSStyledScroller::Announce()
{
    // A flag of exactly 8 goes out at once although immediate is false, and takes along flags that
    // were still waiting. The notification below is posted even while the listener's notices are
    // switched off.
    mText.NotifyChange(8, false);
    mText.PostNotification(kScrollPositionChangedNotification, true);
}

void QSStyledScroller::SetSwitch(std::uint32_t bit, bool on)
{
    // The engine's bits mean disabled, so switching on clears the bit and switching off sets it.
    // The rest of the word is kept, since both switches share it.
    const std::uint32_t word = te_get_attributes2(mText.GetDocument());
    te_set_attributes2(mText.GetDocument(), on ? (word & ~bit) : (word | bit));
}

bool QSStyledScroller::IsSwitchClear(std::uint32_t bit) { return !(te_get_attributes2(mText.GetDocument()) & bit); }

bool QSStyledScroller::IsScrollingEnabled() { return IsSwitchClear(kScrollingDisabled); }
void QSStyledScroller::SetScrollingEnabled(bool on) { SetSwitch(kScrollingDisabled, on); }
bool QSStyledScroller::IsAutoScrollEnabled() { return IsSwitchClear(kAutoScrollDisabled); }
void QSStyledScroller::SetAutoScrollEnabled(bool on) { SetSwitch(kAutoScrollDisabled, on); }

void QSStyledScroller::ScrollToSelection()
{
    QSDrawPrepScope prep(mText);
    te_scroll_to_offset(mText.GetDocument(), mText.GetSelectionRange().start, 0, 0, false, mText.RedrawMode(1));
    SyncSurface();
}

// Both values are distances to move by, not a position to go to; SetScrollPosition takes a
// position.
void QSStyledScroller::ScrollTo(std::int32_t horizontal, std::int32_t vertical)
{
    mText.PrepareDrawing();
    te_scroll_by_distance(mText.GetDocument(), horizontal, vertical, mText.RedrawMode(1));
    Announce();
}

void QSStyledScroller::ScrollByUnits(std::int32_t horizontalKind, std::int32_t verticalKind)
{
    QSDrawPrepScope prep(mText);
    te_scroll_by_units(mText.GetDocument(), UnitCode(horizontalKind), UnitCode(verticalKind), mText.RedrawMode(1));
    // The surface gets its new origin before the announcement, so a listener that looks at the
    // surface finds it in step with the document.
    SyncSurface();
    Announce();
}

// Works on the start of the range. Mode 1 leaves the scrolling to the engine with margins of a
// quarter view, mode 2 moves only when the character is not fully in view, mode 3 puts it an
// eighth of the view below the top, and another mode puts it at the very top.
void QSStyledScroller::ScrollRangeIntoView(std::int32_t mode, const QSRangeSpec& range)
{
    mText.PrepareDrawing();
    const std::int32_t offset = mText.ResolveRange(range).start;
    // The surface's rectangle is taken out of the zoom because the character rectangle below is
    // asked for unscaled; the two could not be compared otherwise.
    const QSRect view = mText.UnscaleRect(mText.GetPaintSurfaceRect());
    // The layout must be current before the character is measured, or the distance would come from
    // an old line position.
    mText.RelayoutFrom(QSPositionSpec(offset));
    if (mode == 1) {
        if (te_scroll_to_offset(mText.GetDocument(), offset, view.width / 4, view.height / 4, false,
                                mText.RedrawMode(2)))
            Announce();
        return;
    }
    const QSRect character = mText.GetCharRect(QSPositionSpec(offset), true, false);
    if (mode == 2 && Contains(view, character))
        return;
    // A character already inside the view's width gets no side margin, so that a purely vertical
    // scroll does not also shift the text sideways.
    const bool insideHorizontally = view.left < character.left && character.GetRight() < view.GetRight();
    const QSRect target = Inset(view, insideHorizontally ? 0 : view.width / 4, view.height / 8);
    std::int32_t dx = 0;
    // A distance is the wanted place minus the present one. With a view from 0 to 400 and a
    // character at 700, mode 3 gives 50 - 700 = -650, and a mode other than 2 and 3 gives -700.
    std::int32_t dy = view.top - character.top;
    if (mode == 2) {
        const QSRect pinned = PinRectWithin(character, target);
        dx = pinned.left - character.left;
        dy = pinned.top - character.top;
    } else if (mode == 3) {
        dy = target.top - character.top;
    }
    te_scroll_by_distance(mText.GetDocument(), dx, dy, mText.RedrawMode(2));
    Announce();
}

// Keeps the line at the range's end visible and clear of a rectangle given in screen coordinates.
// Returns whether it scrolled.
bool QSStyledScroller::ScrollRectIntoView(const QSRect& rect, const QSRangeSpec& range)
{
    mText.PrepareDrawing();
    auto toScreen = [this](const QSRect& r) {
        const QSPoint topLeft = mText.LocalToScreen(QSPoint(r.left, r.top));
        const QSPoint bottomRight = mText.LocalToScreen(QSPoint(r.GetRight(), r.GetBottom()));
        return QSRect(topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y);
    };
    const QSRect surface = toScreen(mText.GetPaintSurfaceRect());
    const std::int32_t end = mText.ResolveRange(range).end;
    mText.RelayoutFrom(QSPositionSpec(end));
    const std::int32_t above = std::max(rect.top - surface.top, 0);
    const std::int32_t below = std::max(surface.GetBottom() - rect.GetBottom(), 0);
    const QSRect line = toScreen(mText.GetLineRect(QSPositionSpec(end), true, true));
    if (Contains(surface, line) && !Intersects(line, rect))
        return false;
    bool scroll = true;
    std::int32_t dy = 0;
    // The line goes to the larger free side, a sixth of the way into it. For a surface from 0 to
    // 600 and a rectangle from 400 to 500, above is 400 and below is 100; a line at 450 gets 66 -
    // 450 = -384.
    if (above > below) {
        if (line.top > surface.top && line.top < rect.top - above / 6)
            scroll = false;
        else
            dy = surface.top + above / 6 - line.top;
    } else {
        // Equal room on both sides also comes here. With the rectangle from 100 to 200 in the same
        // surface, a line at 150 gets 200 + 66 - 150 = 116.
        if (line.top > rect.GetBottom() && line.top < surface.GetBottom() - below / 6)
            scroll = false;
        else
            dy = rect.GetBottom() + below / 6 - line.top;
    }
    if (scroll) {
        TeScale scale{};
        te_get_scale(mText.GetDocument(), &scale);
        // The distance was measured on the screen; the negated factor takes the zoom out of it, as
        // the engine scrolls by unscaled distances.
        te_scale_value(-scale.factor, 0, &dy);
        te_scroll_by_distance(mText.GetDocument(), 0, dy, mText.RedrawMode(1));
    }
    mText.NotifyChange(8, false);
    return scroll;
}

// Reading may itself move the document, because the engine clamps the position before it reports
// it.
QSPoint QSStyledScroller::GetScrollPosition()
{
    te_clamp_scroll_position(mText.GetDocument(), 0);
    std::int16_t h = 0;
    std::int16_t v = 0;
    te_get_scroll_values(mText.GetDocument(), &h, &v, nullptr, nullptr);
    return QSPoint(h, v);
}

void QSStyledScroller::SetScrollPosition(const QSPoint& position)
{
    ScrollToBarValues(position);
    Announce();
}

QSPoint QSStyledScroller::GetScrollMaximum()
{
    te_clamp_scroll_position(mText.GetDocument(), 0);
    std::int16_t h = 0;
    std::int16_t v = 0;
    te_get_scroll_values(mText.GetDocument(), nullptr, nullptr, &h, &v);
    return QSPoint(h, v);
}

std::int32_t QSStyledScroller::GetVerticalScrollUnit()
{
    std::int16_t h = 0, v = 0, he = 0, ve = 0;
    te_get_scroll_steps(mText.GetDocument(), &h, &v, &he, &ve);
    return v;
}

std::int32_t QSStyledScroller::GetHorizontalScrollUnit()
{
    std::int16_t h = 0, v = 0, he = 0, ve = 0;
    te_get_scroll_steps(mText.GetDocument(), &h, &v, &he, &ve);
    return h;
}

// Moves without an announcement, which SetScrollPosition adds. The engine takes 16-bit values, so
// larger ones do not survive the casts.
void QSStyledScroller::ScrollToBarValues(const QSPoint& values)
{
    te_scroll_to_bar_values(mText.GetDocument(), static_cast<std::int16_t>(values.x),
                            static_cast<std::int16_t>(values.y), false, mText.RedrawMode(1));
}

void QSStyledScroller::ScrollAfterKey(const QSGenericRange<int>& before)
{
    if (!IsAutoScrollEnabled())
        return;
    const QSGenericRange<int> now = mText.GetSelectionRange();
    if (now == before)
        return;
    // Typing that takes the selection from 5-5 to 6-6 follows the end; extending it backwards from
    // 10-20 to 9-20 follows the start.
    const bool onlyStartMoved = now.end == before.end;
    ScrollRangeIntoView(2, QSRangeSpec(onlyStartMoved ? now.start : now.end));
}
