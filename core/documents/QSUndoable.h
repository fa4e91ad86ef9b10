// Objects that have an undo manager and make undo records, and the scope of one undo group.
#pragma once

#include <cstdint>
#include <string>

class QSUndoMgr;
class QSUndoObject;

class QSUndoable {
public:
    QSUndoable() = default;
    virtual ~QSUndoable();

    // The object's undo manager, or null.
    virtual QSUndoMgr* GetUndoMgr() = 0;
    // A new, empty record for an action of that kind, owned by the caller.
    virtual QSUndoObject* CreateUndoObject(std::int32_t kind) = 0;

    // Passes the edit to the undo manager, if there is one.
    void RecordInput(std::int32_t first, std::int32_t second, const std::string& text);
};

// Opens an undo group for its lifetime, when the undoable has a manager.
class QSUndoScope {
public:
    QSUndoScope(QSUndoable* undoable, std::int32_t kind, bool forceMerge);
    QSUndoScope(const QSUndoScope&) = delete;
    QSUndoScope& operator=(const QSUndoScope&) = delete;
    ~QSUndoScope();

private:
    QSUndoable* mUndoable;
};
