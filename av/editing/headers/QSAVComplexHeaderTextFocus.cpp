// The focus object of a detailed-header cell: the shared text focus on one unwrapped line.
#include "QSAVComplexHeaderTextFocus.h"

#include "QSEvent.h"
#include "QSKey.h"
#include "QSKeyMap.h"

QSAVComplexHeaderTextFocus::QSAVComplexHeaderTextFocus(QSAVTextField* field, const QSPaintSurface& surface,
                                                       QSAVFocusMgr* owner)
    : QSAVTextFocus(field, surface, owner)
{
}

QSAVComplexHeaderTextFocus::~QSAVComplexHeaderTextFocus() = default;

void QSAVComplexHeaderTextFocus::GetEditTarget(QSAVEditTarget& target, QSKeyEvent& event, bool layoutChanged)
{
    if (event.GetKey().GetCode() == kKeyDelete)
        SetBackspaceFlag(true);
    QSAVTextFocus::GetEditTarget(target, event, layoutChanged);
}
