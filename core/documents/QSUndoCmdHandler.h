// Updates and runs the Undo and Redo commands of a document.
#pragma once

class QSCommandUIObject;
class QSUndoMgr;

// An object that may forbid Undo for a while.
class QSUndoVeto {
public:
    virtual ~QSUndoVeto();
    virtual bool VetoesUndo() = 0;
};

class QSUndoCmdHandler {
public:
    QSUndoCmdHandler() = default;
    virtual ~QSUndoCmdHandler();

    // No handler of the system supplies one.
    virtual QSUndoVeto* GetUndoVeto();
    virtual QSUndoMgr* GetUndoMgr() = 0;

    // Enabled with the action's menu text when there is something to undo
    // (redo), else disabled with the default text.
    void OnUpdateUndo(const QSCommandUIObject& command);
    void OnUpdateRedo(const QSCommandUIObject& command);
    void OnUndo();
    void OnRedo();

    bool IsEnabled() const { return mEnabled; }
    void SetEnabled(bool enabled) { mEnabled = enabled; }

private:
    bool mEnabled = true;
};
