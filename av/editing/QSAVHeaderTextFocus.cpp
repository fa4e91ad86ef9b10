// The focus object of a page header or footer field: the shared text focus, with a footer kept to its lines.
#include "QSAVHeaderTextFocus.h"

#include "QSEvent.h"
#include "QSKey.h"
#include "QSKeyMap.h"

QSAVHeaderTextFocus::QSAVHeaderTextFocus(QSAVTextField* field, const QSPaintSurface& surface, QSAVFocusMgr* owner,
                                         bool wrap)
    : QSAVTextFocus(field, surface, owner), mWrap(wrap)
{
}

QSAVHeaderTextFocus::~QSAVHeaderTextFocus() = default;

void QSAVHeaderTextFocus::BeforeKey(QSKeyEvent& event)
{
    if (!mWrap && event.GetKey().GetCode() == kKeyEnter)
        event.SetHandled();
}
