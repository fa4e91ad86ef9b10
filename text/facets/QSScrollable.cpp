// Scrolling a text inside the surface it is shown on.
#include "QSScrollable.h"

QSScrollable::~QSScrollable() = default;
