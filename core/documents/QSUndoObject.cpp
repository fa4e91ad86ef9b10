// An undo record: one undoable step of a document's history.
#include "QSUndoObject.h"

QSUndoObject::~QSUndoObject() = default;

std::string QSUndoObject::GetName() { return std::string(); }

void QSUndoObject::RecordInput(std::int32_t, std::int32_t, const std::string&) {}

bool QSUndoObject::IsEmpty() { return true; }

bool QSUndoObject::CanMerge(std::int32_t, QSUndoObject*) { return false; }
