// Splits script paragraphs that hold line breaks into one paragraph per line, their style runs with them.
#pragma once

#include "QSAVDataItem.h"

#include <cstdint>

class QSAVDataItemHandle;
class QSAVDataMgr;

// The runs that overlap the window of length characters from the offset,
// clipped to it and moved to start at 0.
QSAVStyleRunVector ApplyStyleRunsFromOffset(const QSAVStyleRunVector& runs, std::int32_t offset, std::int32_t length);

// Where the second half of a split paragraph goes: after the paragraph
// itself, or, for a Video Description, after the audio paragraphs that follow
// it (so the second half of a shot comes after the audio of the first).
QSAVDataItemHandle FindSplitInsertionPoint(const QSAVDataItemHandle& item);

// Every paragraph of two or more characters that holds a carriage return or a
// line feed ends at the first of them; the text after the run of line breaks
// there becomes a new paragraph of the same element (not a scene start, with
// a default paragraph description) after FindSplitInsertionPoint, and is split
// again in its turn. Every change is announced through the items' handles.
void SplitDataItemsAtLineBreaks(QSAVDataMgr& data);
