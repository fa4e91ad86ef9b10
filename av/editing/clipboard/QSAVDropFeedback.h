// The questions with which the editing window shapes the outline it shows under a drag.
#pragma once

#include <cstdint>
#include <string>

class QSAVField;

// The next field's right edge lies right of this field's right edge (window bounds).
bool NextFieldReachesFurtherRight(const QSAVField* field);
// A Video paragraph dragged onto an audio field that belongs to a shot or scene.
bool IsVideoDropOnShot(QSAVField* field, const std::string& element);
// The previous field is of the element and its left edge lies left of this field's.
bool PreviousFieldOfElementLiesLeft(const QSAVField* field, const std::string& element);
// Where a drop of whole paragraphs splits the field: the offset moved back
// to the start of the word that holds it (unchanged in a field without text).
std::int32_t FindDropWordStart(QSAVField& field, std::int32_t offset);
