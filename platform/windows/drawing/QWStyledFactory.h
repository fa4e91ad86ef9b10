// The platform's engine-graphics factory: a QWStyledGraphics on the device of an engine document.
#pragma once

#include "QSStyledFactory.h"

class QWStyledFactory : public QSStyledFactory {
public:
    QSGraphicsImp* CreateGraphics(TeMemHandle document) override;
};
