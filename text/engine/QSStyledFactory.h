// The engine-graphics factory: a graphics implementation on the device of an engine document, for engine callbacks that draw or measure.
#pragma once

#include "QSAbstractSingleton.h"
#include "QSGenericRect.h"
#include "TeMemory.h"

#include <memory>

class QSGraphicsImp;

// Made by the platform layer at start-up. Without one, the text layer's engine
// callbacks draw and measure only what the engine draws itself.
class QSStyledFactory : public QSAbstractSingleton<QSStyledFactory> {
public:
    ~QSStyledFactory() override;
    // A new implementation, owned by the caller.
    virtual QSGraphicsImp* CreateGraphics(TeMemHandle document) = 0;
};

// An implementation that can draw a whole engine document into a rectangle.
class QSStyledGraphicsImp {
public:
    virtual ~QSStyledGraphicsImp();
    virtual void DrawTextDocument(TeMemHandle document, const QSRect& rect) = 0;
};

class QSGraphics;

// A graphics over the factory's implementation for the document; null without a factory.
std::unique_ptr<QSGraphics> MakeStyledGraphics(TeMemHandle document);
