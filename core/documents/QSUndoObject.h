// An undo record: one undoable step of a document's history.
#pragma once

#include <cstdint>
#include <string>

class QSUndoObject {
public:
    QSUndoObject() = default;
    QSUndoObject(const QSUndoObject&) = delete;
    QSUndoObject& operator=(const QSUndoObject&) = delete;
    virtual ~QSUndoObject();

    // Undoes (or redoes) the step and returns a new record that reverses it, or null.
    virtual QSUndoObject* Apply() = 0;
    // The action's name for the Undo and Redo menu texts.
    virtual std::string GetName();
    // Records one edit while the record is the open group.
    virtual void RecordInput(std::int32_t first, std::int32_t second, const std::string& text);
    virtual bool IsEmpty();
    // Whether an action of that kind may be recorded into this record; the
    // manager passes the record itself as the previous record.
    virtual bool CanMerge(std::int32_t kind, QSUndoObject* previous);
};
