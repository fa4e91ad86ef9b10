// The drawers that put a text's engine document onto a graphics, made by a factory the platform layer supplies.
#pragma once

#include "QSAbstractSingleton.h"
#include "QSGenericRect.h"

class QSGraphics;
class QSStyledText;

// Draws the whole document of the text into the rectangle of the graphics,
// choosing between screen, printing and print preview by the graphics' device.
class QSStyledDrawerImp {
public:
    QSStyledDrawerImp() = default;
    QSStyledDrawerImp(const QSStyledDrawerImp&) = delete;
    QSStyledDrawerImp& operator=(const QSStyledDrawerImp&) = delete;
    virtual ~QSStyledDrawerImp();
    virtual void Draw(QSGraphics& graphics, QSStyledText& text, const QSRect& rect) = 0;
};

// Made by the platform layer at start-up; without one, text objects draw nothing.
class QSStyledDrawerFactory : public QSAbstractSingleton<QSStyledDrawerFactory> {
public:
    ~QSStyledDrawerFactory() override;
    // A new drawer, deleted by the caller after use.
    virtual QSStyledDrawerImp* NewDrawer() = 0;
};
