// A scope that opens an undo group on an editing window (or any site that opens and closes its groups) and closes it on every path out, an exception included.
#pragma once

#include <cstdint>

// Site: anything with BeginUndoGroup(kind) and EndUndoGroup() — the window,
// the find-and-replace site, the drag window.
template <class Site>
class QSAVUndoGroupScope {
public:
    QSAVUndoGroupScope(Site& site, std::int32_t kind) : mSite(site) { mSite.BeginUndoGroup(kind); }
    QSAVUndoGroupScope(const QSAVUndoGroupScope&) = delete;
    QSAVUndoGroupScope& operator=(const QSAVUndoGroupScope&) = delete;
    ~QSAVUndoGroupScope() { mSite.EndUndoGroup(); }

private:
    Site& mSite;
};
