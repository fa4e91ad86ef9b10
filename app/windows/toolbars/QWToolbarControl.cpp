// Toolbar controls.
#include "QWToolbarControl.h"

QWToolbarControl::~QWToolbarControl() = default;
