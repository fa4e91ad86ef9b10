// Keeps one undo group open on an undo-record manager for the life of a scope.
#pragma once

#include "QSAVUndoRecordMgrInterface.h"

#include <cstdint>

// Closes the group however the scope ends, so an edit that throws leaves no
// group open behind it. Without a manager it does nothing.
class QSAVUndoGroupGuard {
public:
    QSAVUndoGroupGuard(QSAVUndoRecordMgrInterface* mgr, std::int32_t kind) : mMgr(mgr)
    {
        if (mMgr)
            mMgr->BeginGroup(kind);
    }
    QSAVUndoGroupGuard(const QSAVUndoGroupGuard&) = delete;
    QSAVUndoGroupGuard& operator=(const QSAVUndoGroupGuard&) = delete;
    ~QSAVUndoGroupGuard()
    {
        if (mMgr)
            mMgr->EndGroup();
    }

private:
    QSAVUndoRecordMgrInterface* mMgr;
};
