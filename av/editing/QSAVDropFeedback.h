// The questions with which the editing window shapes the outline it shows under a drag.
#pragma once

#include <string>

class QSAVField;

// The field is a Video paragraph (field identifier 0).
bool IsVideoField(const QSAVField* field);
// The next field's right edge lies right of this field's right edge (window bounds).
bool NextFieldReachesFurtherRight(const QSAVField* field);
// A Video paragraph dragged onto an audio field that belongs to a shot or scene.
bool IsVideoDropOnShot(QSAVField* field, const std::string& element);
// The previous field is of the element and its left edge lies left of this field's.
bool PreviousFieldOfElementLiesLeft(const QSAVField* field, const std::string& element);
