// Case-aware measuring: a font's all-capitals or all-lower-case style applied to a text before it is measured or drawn.
#pragma once

#include "QSGenericRect.h"

#include <string>

class QSFontSpec;

// Upper case for the all-capitals style (which wins when both are set), lower case
// for the all-lower-case style, else the text unchanged.
std::string ApplyFontCaseStyle(const std::string& text, const QSFontSpec& font);
// The one-line size on the display, case style applied; an empty text gives 0 x 0.
QSSize MeasureStyledTextOnScreen(const std::string& text, const QSFontSpec& font);
