// What the toolbar manager asks of the main frame that owns it.
#pragma once

class QMainWindow;

namespace mfc {
class AcceleratorTable;
}

// Implemented by the main frame.
class QWToolbarFrame {
public:
    virtual ~QWToolbarFrame();

    // The window the toolbars dock on.
    virtual QMainWindow& GetFrameWindow() = 0;
    // The frame's keyboard shortcuts, which the Customize command edits.
    virtual mfc::AcceleratorTable& GetAcceleratorTable() = 0;
    // The list of a toolbar combo box of the command is about to drop down.
    virtual void OnToolbarControlDropDown(int commandId);
};
