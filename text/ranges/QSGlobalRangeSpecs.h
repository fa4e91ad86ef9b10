// The specifiers every part of the system names: the selection, the whole text, their starts and ends, the paragraph and sentence of the selection.
#pragma once

#include "QSNestedRangeSpec.h"
#include "QSPositionSpec.h"
#include "QSRangeSpec.h"
#include "QSSentenceRangeSpec.h"

// Each is made on first use and lives until the process exits; they hold no
// text and resolve against whatever accessor they are given.
namespace QSGlobalRangeSpecs {

const QSSelectionRangeSpec& Selection();
const QSPositionSpec& SelectionStart();
const QSPositionSpec& SelectionEnd();
const QSDocumentRangeSpec& Document();
const QSRangeSpecStartOrEnd& DocumentStart();
const QSRangeSpecStartOrEnd& DocumentEnd();
// With its carriage return.
const QSParagraphRangeSpec& SelectionParagraph();
const QSSentenceRangeSpec& SelectionSentence();

} // namespace QSGlobalRangeSpecs
