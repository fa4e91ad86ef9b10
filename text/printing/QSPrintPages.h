// The page loop of every print run: each page started, drawn and ended in turn, the progress moved on.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

class QSPrintContextImp;
class QSPrintProgress;

// Prints the pages (indexes from 0) in the order given and stops after one
// whose drawing answers that it was the last. A page the device could not end
// throws QSException; a failure of the drawing goes on to the caller as it is,
// with the page not ended.
void PrintEachPage(QSPrintContextImp& context, const std::vector<std::int32_t>& pages,
                   const std::function<bool(std::int32_t index)>& drawPage, QSPrintProgress& progress);
