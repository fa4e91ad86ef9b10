// Finds the live text object of a window's text focus for a field, so that edits of the focused field go through it.
#pragma once

#include "QSAVFieldTextAccess.h"

class QSAVFocusMgr;

// A field that has the text focus must be edited through the focus's text
// object: a copy loaded from the item and stored back would be overwritten
// by the focus at its next key.
class QSAVTextFocusLocator : public QSAVTextFocusFinder {
public:
    explicit QSAVTextFocusLocator(QSAVFocusMgr& focusMgr) : mFocusMgr(focusMgr) {}

    QSTextCalculate* GetFocusedTextObject(const QSAVTextEditable& field) override;

private:
    QSAVFocusMgr& mFocusMgr;
};
