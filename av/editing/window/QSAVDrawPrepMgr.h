// Keeps the text object a focused text field has borrowed in step with where the field now lies in the editing window.
#pragma once

#include "QSDrawPrepMgr.h"
#include "QSGenericRect.h"
#include "QSPaintSurface.h"

class QSAVContainable;
class QSAVField;
class QSAVTextField;
class QSAVWindow;
class QSTextDraw;

// The editing window that holds the node: the first parent that is one; none off the window.
QSAVWindow* FindAVWindow(const QSAVContainable& node);

// Where the focus of a field draws, its caret included: a surface over the
// platform window of the editing window that shows the field, over the field's
// window bounds at scale 1. A field of no window gets an empty surface.
QSPaintSurface NewFocusPaintSurface(QSAVField& field);

// The text object draws in window coordinates, so a scroll or a repagination
// that moves the field leaves it drawing at the old place until its frame is
// set again. The text calls BeginDraw before every drawing or edit; the frame
// is set then, only when the field's text rectangle changed. Both the area the
// text used to cover and the new one are redrawn: the text takes its hilite
// off the old place and puts it on the new one by inverting pixels, and the
// window may have painted either place since. Made by the field's focus for
// its leased text; neither is owned.
class QSAVDrawPrepMgr : public QSDrawPrepMgr {
public:
    QSAVDrawPrepMgr(QSAVTextField& field, QSTextDraw& text);
    // The text shows no selection once nobody keeps its frame.
    ~QSAVDrawPrepMgr() override;

    void BeginDraw() override;
    void EndDraw() override {}

    QSRect GetLastTextRect() const { return mLast; }

private:
    QSAVTextField& mField;
    QSTextDraw& mText;
    QSRect mLast;
};
