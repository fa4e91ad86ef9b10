// What a text calls around its drawing and editing so its owner can bring the text's geometry up to date first.
#pragma once

// The editing window gives each text it leases a manager of its own; the text
// does not own it.
class QSDrawPrepMgr {
public:
    QSDrawPrepMgr() = default;
    QSDrawPrepMgr(const QSDrawPrepMgr&) = delete;
    QSDrawPrepMgr& operator=(const QSDrawPrepMgr&) = delete;
    virtual ~QSDrawPrepMgr();

    // Called before the text draws or edits.
    virtual void BeginDraw() = 0;
    // Called afterwards.
    virtual void EndDraw() = 0;
};
