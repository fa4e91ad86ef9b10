// The docking layout of a frame's control bars, as records a profile can keep.
#pragma once

#include "ControlBar.h"
#include "GdiTypes.h"

#include <vector>

namespace mfc {

// One bar's place. A docked bar is in a row of its side (0 nearest the
// frame's edge) at a place within the row; a hidden docked bar has no row
// of its own (-1) and goes at the end of its side.
struct BarState {
    int id = 0;
    bool visible = false;
    bool floating = false;
    DockSide side = DockSide::Top;
    int row = -1;
    int position = 0;
    gdi::Point floatPoint;
    friend bool operator==(const BarState&, const BarState&) = default;
};

std::vector<BarState> GetDockState(const std::vector<ControlBar*>& bars);
// Bars are found by id. A state whose bar is not there is passed over; a bar
// without a state stays where it is. Floating frames are kept on the screen.
void SetDockState(const std::vector<ControlBar*>& bars, const std::vector<BarState>& states);

} // namespace mfc
