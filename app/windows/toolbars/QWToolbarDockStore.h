// The toolbars' docking layout in the application profile's section "toolbar", one text value a bar.
#pragma once

#include "DockState.h"

#include <string>
#include <vector>

// "id,visible,floating,side,row,position,x,y" in decimal.
std::string FormatBarState(const mfc::BarState& state);
// True only when all eight numbers are there, the id is a toolbar id, the side
// is one of the four and the flags are 0 or 1; the state is left alone otherwise.
bool ParseBarState(const std::string& text, mfc::BarState& state);

// Replaces the stored layout.
void SaveToolbarDockState(const std::vector<mfc::BarState>& states);
// The readable records of the stored layout; false when none is stored.
bool LoadToolbarDockState(std::vector<mfc::BarState>& states);
