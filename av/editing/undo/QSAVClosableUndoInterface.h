// An undo record that can be closed to merging, so that the next action starts a record of its own.
#pragma once

// Implemented by the undo records of data-item edits.
class QSAVClosableUndoInterface {
public:
    virtual ~QSAVClosableUndoInterface() = default;

    // From now on the record refuses every merge.
    virtual void CloseMerging() = 0;
};
