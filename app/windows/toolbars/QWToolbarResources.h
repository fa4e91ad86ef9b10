// The program's toolbar data: the button catalogue, control widths, default toolbars, shortcuts and command texts.
#pragma once

#include "Accelerator.h"
#include "MenuResource.h"
#include "QWToolbarButton.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class QWToolbarFrame;
class QWToolbarMgr;

struct QWDefaultToolbar {
    std::int32_t nameString = 0;
    bool visible = false;
    std::vector<std::int32_t> commandIds;
};

struct QWToolbarResources {
    std::vector<QWToolbarButton> catalogue;        // categories as their texts
    std::map<std::int32_t, std::int32_t> controlWidths;  // command id to width
    std::vector<QWDefaultToolbar> toolbars;
};

// Read from the data built into the program.
QWToolbarResources LoadToolbarResources();
// The program's own keyboard shortcuts, the initial accelerator table.
std::vector<mfc::Accel> LoadDefaultAccelerators();
// The status-bar prompts and tooltips of the toolbar commands ("prompt\ntooltip"), by command id.
std::map<std::int32_t, std::string> LoadCommandStrings();
// The two parts of a command's text: the status-bar prompt before the line
// break, the tooltip after it; empty where the text has no such part.
std::string GetCommandPrompt(std::int32_t command);
std::string GetCommandTooltip(std::int32_t command);
// The program's menus by menu id; none when the data cannot be read.
std::map<int, std::vector<mfc::MenuItem>> LoadMenuResources();
// The picture strip of the catalogue's buttons.
std::string GetToolbarButtonBitmap();

// What the main frame does with the data: the catalogue and the element box's
// width go to the manager, then the default toolbars are made (ids from the
// first toolbar id), docked, only the first visible.
void SetUpDefaultToolbars(QWToolbarMgr& manager, QWToolbarFrame& frame);
