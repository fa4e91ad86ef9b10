// A scope that opens an undo group on an editing window and closes it on every path out, an exception included.
#pragma once

#include "QSAVFindReplaceSite.h"

#include <cstdint>

class QSAVUndoGroupScope {
public:
    QSAVUndoGroupScope(QSAVFindReplaceSite& site, std::int32_t kind) : mSite(site) { mSite.BeginUndoGroup(kind); }
    QSAVUndoGroupScope(const QSAVUndoGroupScope&) = delete;
    QSAVUndoGroupScope& operator=(const QSAVUndoGroupScope&) = delete;
    ~QSAVUndoGroupScope() { mSite.EndUndoGroup(); }

private:
    QSAVFindReplaceSite& mSite;
};
