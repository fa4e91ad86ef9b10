// Reading the docking layout from where the bars are, and putting the bars back where a layout says.
#include "DockState.h"

#include "UserMetrics.h"

#include <QMainWindow>
#include <QToolBar>

#include <algorithm>
#include <map>
#include <set>

namespace mfc {

namespace {

// Turns bar geometry into rows and positions, and replays them as a sequence of Dock calls.
// GetDockState records each bar, groups the shown docked ones by side and lets NumberRows fill in
// row and position. SetDockState matches records to bars by id, floats the floating ones at once,
// then docks the rest sorted by side, row and position. The order matters because a Dock call is
// told only the side and whether to begin a new row.
bool IsVertical(DockSide side) { return side == DockSide::Left || side == DockSide::Right; }

// Rows are counted from the frame's edge: top rows downwards, bottom rows upwards.
int RowCoordinate(const QToolBar& bar, DockSide side)
{
    const QRect r = bar.geometry();
    switch (side) {
    case DockSide::Top:
        return r.top();
    case DockSide::Bottom:
        // Negated so that the smallest value is nearest the edge: bottoms at 599 and 573 give -599
        // and -573, so rows 0 and 1.
        return -r.bottom();
    case DockSide::Left:
        return r.left();
    case DockSide::Right:
        return -r.right();
    }
    return 0;
}

void NumberRows(std::vector<std::pair<BarState*, const QToolBar*>>& side)
{
    if (side.empty())
        return;
    const DockSide which = side.front().first->side;
    std::map<int, int> rowOf;
    for (const auto& [state, bar] : side)
        rowOf[RowCoordinate(*bar, which)] = 0;
    int row = 0;
    // The map is sorted by coordinate, so top bars at 0, 0 and 26 get rows 0, 0 and 1.
    for (auto& [coordinate, number] : rowOf)
        number = row++;
    std::sort(side.begin(), side.end(), [which](const auto& a, const auto& b) {
        const int rowA = RowCoordinate(*a.second, which);
        const int rowB = RowCoordinate(*b.second, which);
        if (rowA != rowB)
            return rowA < rowB;
        return IsVertical(which) ? a.second->geometry().top() < b.second->geometry().top()
                                 : a.second->geometry().left() < b.second->geometry().left();
    });
    int place = 0;
    int previousRow = -1;
    for (auto& [state, bar] : side) {
        state->row = rowOf[RowCoordinate(*bar, which)];
        // Counts up within a row and restarts at 0 in the next: rows 0, 0, 1 give places 0, 1, 0.
        place = state->row == previousRow ? place + 1 : 0;
        previousRow = state->row;
        state->position = place;
    }
}

gdi::Point OnScreen(gdi::Point point)
{
    gdi::Rect work;
    if (!user::GetScreenWorkArea(work) || work.IsEmpty())
        return point;
    // With a work area from 0 to 1920, x = 2500 becomes 1904. The max matters when the area is
    // narrower than 16: std::clamp does not allow an upper bound below the lower one.
    point.x = std::clamp(point.x, work.left, std::max(work.left, work.right - 16));
    point.y = std::clamp(point.y, work.top, std::max(work.top, work.bottom - 16));
    return point;
}

} // namespace

std::vector<BarState> GetDockState(const std::vector<ControlBar*>& bars)
{
    // Sized once and not grown afterwards, because shownBySide holds pointers into it.
    std::vector<BarState> states(bars.size());
    std::map<DockSide, std::vector<std::pair<BarState*, const QToolBar*>>> shownBySide;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const ControlBar& bar = *bars[i];
        BarState& state = states[i];
        state.id = bar.GetId();
        state.visible = bar.IsShown();
        state.floating = bar.IsFloating();
        state.side = bar.GetDockSide();
        if (state.floating) {
            // Where the floating frame was moved to, as Float places it again.
            const QWidget* frame = bar.GetFloatingFrame();
            state.floatPoint = {frame->x(), frame->y()};
        } else if (state.visible) {
            // Hidden docked bars are left out and keep the default row -1.
            shownBySide[state.side].emplace_back(&state, bar.GetBarWindow());
        }
    }
    for (auto& [side, shown] : shownBySide)
        NumberRows(shown);
    return states;
}

void SetDockState(const std::vector<ControlBar*>& bars, const std::vector<BarState>& states)
{
    std::map<int, ControlBar*> byId;
    for (ControlBar* bar : bars)
        byId.emplace(bar->GetId(), bar);
    std::vector<const BarState*> docked;
    std::set<int> seen;
    for (const BarState& state : states) {
        const auto found = byId.find(state.id);
        // Only the first state of an id counts; a repeated id fails to insert and is skipped.
        if (found == byId.end() || !seen.insert(state.id).second)
            continue;
        if (state.floating) {
            found->second->Show(state.visible);
            found->second->Float(OnScreen(state.floatPoint));
        } else {
            docked.push_back(&state);
        }
    }
    // Re-docking in row order rebuilds each side's rows; hidden bars go last.
    std::stable_sort(docked.begin(), docked.end(), [](const BarState* a, const BarState* b) {
        auto key = [](const BarState* s) {
            // Row -1 sorts as the largest number, so hidden bars follow the shown ones of their
            // own side, not of all sides.
            return std::tuple(static_cast<int>(s->side), s->row < 0 ? INT32_MAX : s->row, s->position);
        };
        return key(a) < key(b);
    });
    const BarState* previous = nullptr;
    for (const BarState* state : docked) {
        ControlBar& bar = *byId[state->id];
        // True only when the row changes within a side: top rows 0, 0, 1 pass false, false, true,
        // and the first bar of another side passes false.
        const bool newRow = previous && previous->side == state->side && previous->row != state->row;
        bar.Show(state->visible);
        bar.Dock(state->side, newRow);
        previous = state;
    }
}

} // namespace mfc
