// Whether a point on a body field's frame is the blank beside a paragraph of another column that the field's row goes on with.
#pragma once

#include "QSGenericRect.h"

class QSAVField;

// Below a body field's text, in the space after it, a paragraph of another
// column that follows it in the same row (the speech under a one-line shot)
// may stand beside the point: the writer sees blank space beside that
// paragraph there, and a click or a menu there acts as in that blank, not
// in the field. Document coordinates.
bool IsInBlankBesideRow(QSAVField& field, const QSPoint& point);
