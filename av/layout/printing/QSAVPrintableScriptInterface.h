// What printing the script asks of the window's document container: repaginating, the page count and printing a page.
#pragma once

#include <cstdint>

class QSGraphics;

// The document container of the editing layer implements it, so the print job
// of this layer reaches the pages without knowing the editing window.
class QSAVPrintableScriptInterface {
public:
    virtual ~QSAVPrintableScriptInterface() = default;

    // The whole document, so a print always shows the current layout.
    virtual void RepaginateAll() = 0;
    virtual std::int32_t GetPageCount() const = 0;
    // The page of the index (from 0) on the graphics, origin at the paper corner.
    virtual void PrintPage(QSGraphics& graphics, std::int32_t index) = 0;
};
