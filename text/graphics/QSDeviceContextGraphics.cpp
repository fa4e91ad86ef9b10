// What a graphics implementation drawing on a device context offers the text layer: the device, so an engine document can draw on it.
#include "QSDeviceContextGraphics.h"

QSDeviceContextGraphics::~QSDeviceContextGraphics() = default;
