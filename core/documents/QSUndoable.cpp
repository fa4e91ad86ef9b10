// Objects that have an undo manager and make undo records, and the scope of one undo group.
#include "QSUndoable.h"

#include "QSUndoMgr.h"

QSUndoable::~QSUndoable() = default;

void QSUndoable::RecordInput(std::int32_t first, std::int32_t second, const std::string& text) {
    if (QSUndoMgr* mgr = GetUndoMgr())
        mgr->RecordInput(first, second, text);
}

QSUndoScope::QSUndoScope(QSUndoable* undoable, std::int32_t kind, bool forceMerge) : mUndoable(undoable) {
    if (QSUndoMgr* mgr = mUndoable->GetUndoMgr())
        mgr->BeginGroup(kind, forceMerge, mUndoable);
}

QSUndoScope::~QSUndoScope() {
    if (QSUndoMgr* mgr = mUndoable->GetUndoMgr())
        mgr->EndGroup(mUndoable);
}
