// The questions with which the editing window shapes the outline it shows under a drag.
#pragma once

#include "QSGenericRect.h"

#include <cstdint>
#include <string>

class QSAVDocumentContainer;
class QSAVField;
class QSAVScrapText;

// The next field's right edge lies right of this field's right edge (window bounds).
bool NextFieldReachesFurtherRight(const QSAVField* field);
// A Video paragraph dragged onto an audio field that belongs to a shot or scene.
bool IsVideoDropOnShot(QSAVField* field, const std::string& element);
// The previous field is of the element and its left edge lies left of this field's.
bool PreviousFieldOfElementLiesLeft(const QSAVField* field, const std::string& element);
// Where a drop of whole paragraphs splits the field: the offset moved back
// to the start of the word that holds it (unchanged in a field without text).
std::int32_t FindDropWordStart(QSAVField& field, std::int32_t offset);
// The element of the paragraph that a drop into empty space at the document
// point makes for the text of one Video paragraph (a Video word) where the
// column there holds no Video: the column's first. Empty otherwise, when the
// dropped paragraphs keep their element.
std::string FindColumnElementForDroppedText(const QSAVDocumentContainer& container, const QSAVScrapText& scrap,
                                            const QSPoint& point);
