// The platform's engine-graphics factory: a QWStyledGraphics on the device of an engine document.
#include "QWStyledFactory.h"

#include "QWStyledGraphics.h"

QSGraphicsImp* QWStyledFactory::CreateGraphics(TeMemHandle document)
{
    return new QWStyledGraphics(document);
}
