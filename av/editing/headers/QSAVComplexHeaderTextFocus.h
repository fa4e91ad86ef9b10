// The focus object of a detailed-header cell: the shared text focus on one unwrapped line.
#pragma once

#include "QSAVTextFocus.h"

class QSAVComplexHeaderTextFocus : public QSAVTextFocus {
public:
    QSAVComplexHeaderTextFocus(QSAVTextField* field, const QSPaintSurface& surface, QSAVFocusMgr* owner);
    ~QSAVComplexHeaderTextFocus() override;

    // A cell is one line: the text does not wrap.
    bool WrapsText() const override { return false; }
    // A Backspace is remembered, so that emptying a row can remove it.
    void GetEditTarget(QSAVEditTarget& target, QSKeyEvent& event, bool layoutChanged) override;
};
