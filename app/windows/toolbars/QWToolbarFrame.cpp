// The main frame as the toolbar manager sees it.
#include "QWToolbarFrame.h"

QWToolbarFrame::~QWToolbarFrame() = default;

void QWToolbarFrame::OnToolbarControlDropDown(int) {}
