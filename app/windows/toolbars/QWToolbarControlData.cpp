// Control data of toolbar controls.
#include "QWToolbarControlData.h"

QWToolbarControlData::~QWToolbarControlData() = default;

QWToolbarComboBoxData::~QWToolbarComboBoxData() = default;
