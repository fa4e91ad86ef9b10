// The engine-graphics factory: a graphics implementation on the device of an engine document, for engine callbacks that draw or measure.
#include "QSStyledFactory.h"

#include "QSGraphics.h"

QSStyledFactory::~QSStyledFactory() = default;
QSStyledGraphicsImp::~QSStyledGraphicsImp() = default;

std::unique_ptr<QSGraphics> MakeStyledGraphics(TeMemHandle document)
{
    QSStyledFactory* factory = QSStyledFactory::GetInstance();
    if (!factory)
        return nullptr;
    return std::make_unique<QSGraphics>(factory->CreateGraphics(document));
}
