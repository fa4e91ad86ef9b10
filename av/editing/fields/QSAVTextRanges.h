// The range and rectangle arithmetic that every text field of the editing window shares.
#pragma once

#include "QSGenericRange.h"
#include "QSGenericRect.h"

#include <cstdint>

class QSAVField;

// Both ends inside [0, length], the end not before the start.
QSGenericRange<int> ClipRange(const QSGenericRange<int>& range, std::int32_t length);
// (0, 0), (length, length) or (0, length) for the kinds of QSAVSelectable::GetRangeOf.
QSGenericRange<int> TextRangeOfKind(std::int32_t kind, std::int32_t length);
// The rectangle less the field's indents, its space before (unless it stands
// at the top), its space after, then through its AdjustTextRect.
QSRect TextRectOfField(QSAVField& field, const QSRect& rect);
