// The platform's text drawer: puts a text's engine document on a graphics' device, on screen or on a printed page, and its factory.
#pragma once

#include "QSStyledDrawerFactory.h"

#include <cstdint>

// A graphics without a device-context implementation (or without a device yet)
// has nothing to draw on: the drawer then draws nothing.
class QWStyledDrawerImp : public QSStyledDrawerImp {
public:
    // Printed pages: from the text's start, the rectangle in points and the text's
    // layout in engine units (96 an inch), at its true size on the page. Elsewhere: the rectangle is the text's visible and page area
    // at the graphics' zoom. The text's scale and the graphics' zoom are given back.
    void Draw(QSGraphics& graphics, QSStyledText& text, const QSRect& rect) override;
};

class QWStyledDrawerFactory : public QSStyledDrawerFactory {
public:
    QSStyledDrawerImp* NewDrawer() override;
};

// value * mul1 * mul2 / (div1 * div2), exact, rounded half away from zero; a zero
// divisor and a result beyond 32 bits give the 32-bit limit of the result's sign.
std::int32_t MulMulDivDiv(std::int32_t value, std::int32_t mul1, std::int32_t mul2, std::int32_t div1,
                          std::int32_t div2);
