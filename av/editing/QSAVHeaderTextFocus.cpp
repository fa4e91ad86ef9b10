// The focus object of a page header or footer field: the shared text focus, with a footer kept to its lines.
#include "QSAVHeaderTextFocus.h"

#include "QSAVField.h"
#include "QSEvent.h"
#include "QSKey.h"
#include "QSKeyMap.h"
#include "QSTextEdit.h"

QSAVHeaderTextFocus::QSAVHeaderTextFocus(QSAVTextField* field, const QSPaintSurface& surface, QSAVFocusMgr* owner,
                                         bool wrap)
    : QSAVTextFocus(field, surface, owner), mWrap(wrap)
{
}

QSAVHeaderTextFocus::~QSAVHeaderTextFocus() = default;

// The shared focus loads the text wrapped; a footer's is laid out again unwrapped.
void QSAVHeaderTextFocus::GainFocus(bool scroll)
{
    QSAVTextFocus::GainFocus(scroll);
    if (!mWrap)
        GetTextObject().SetWordWrap(false);
}

void QSAVHeaderTextFocus::OnActivated()
{
    if (QSAVField* field = GetField())
        field->CloseUndoMerging();
}

void QSAVHeaderTextFocus::BeforeKey(QSKeyEvent& event)
{
    if (!mWrap && event.GetKey().GetCode() == kKeyEnter)
        event.SetHandled();
}
