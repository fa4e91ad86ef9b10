// Makes graphics implementations and paint surfaces.
#include "QSGraphicsFactory.h"

QSGraphicsFactory::~QSGraphicsFactory() = default;
