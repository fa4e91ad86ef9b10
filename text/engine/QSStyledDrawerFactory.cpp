// The drawers that put a text's engine document onto a graphics, made by a factory the platform layer supplies.
#include "QSStyledDrawerFactory.h"

QSStyledDrawerImp::~QSStyledDrawerImp() = default;
QSStyledDrawerFactory::~QSStyledDrawerFactory() = default;
