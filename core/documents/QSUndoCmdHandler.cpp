// Updates and runs the Undo and Redo commands of a document.
#include "QSUndoCmdHandler.h"

#include "QSCommand.h"
#include "QSCoreStrings.h"
#include "QSUndoMgr.h"

QSUndoVeto::~QSUndoVeto() = default;

QSUndoCmdHandler::~QSUndoCmdHandler() = default;

QSUndoVeto* QSUndoCmdHandler::GetUndoVeto() { return nullptr; }

void QSUndoCmdHandler::OnUpdateUndo(const QSCommandUIObject& command) {
    QSUndoMgr* mgr = GetUndoMgr();
    QSUndoVeto* veto = GetUndoVeto();
    // The manager is tested first, so without one the command falls through to the disabled
    // default text. A null veto forbids nothing, and an empty undo stack ends the same way as a
    // veto.
    if (mgr && mEnabled && !(veto && veto->VetoesUndo()) && mgr->CanUndo()) {
        command.Enable(true);
        command.SetText(mgr->GetUndoName());
        return;
    }
    command.SetText(CoreStringID(kCoreUndoDefault).GetString());
    command.Enable(false);
}

void QSUndoCmdHandler::OnUpdateRedo(const QSCommandUIObject& command) {
    QSUndoMgr* mgr = GetUndoMgr();
    // No veto is asked here; it holds back Undo alone.
    if (mgr && mEnabled && mgr->CanRedo()) {
        command.Enable(true);
        command.SetText(mgr->GetRedoName());
        return;
    }
    command.SetText(CoreStringID(kCoreRedoDefault).GetString());
    command.Enable(false);
}

void QSUndoCmdHandler::OnUndo() {
    // With an empty undo stack the manager simply returns; an exception from applying a record
    // passes through to the caller.
    if (QSUndoMgr* mgr = GetUndoMgr())
        mgr->Undo();
}

void QSUndoCmdHandler::OnRedo() {
    if (QSUndoMgr* mgr = GetUndoMgr())
        mgr->Redo();
}
