// The undo-record manager of a document as the document uses it: the groups that bracket every data-item change.
#pragma once

#include <cstdint>

// Implemented by the editing layer's record manager, which watches the
// document's change notices and groups them into undo records.
class QSAVUndoRecordMgrInterface {
public:
    virtual ~QSAVUndoRecordMgrInterface() = default;

    // Opens a group of an undo kind, or nests into the open one.
    virtual void BeginGroup(std::int32_t kind) = 0;
    // Closes one level; the outermost close files the record.
    virtual void EndGroup() = 0;
    // A group is open: a change made now goes into the history.
    virtual bool IsGroupOpen() const { return false; }
};
