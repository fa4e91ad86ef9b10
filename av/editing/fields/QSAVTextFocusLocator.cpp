// Finds the live text object of a window's text focus for a field, so that edits of the focused field go through it.
#include "QSAVTextFocusLocator.h"

#include "QSAVFocusMgr.h"
#include "QSAVTextField.h"
#include "QSAVTextFocus.h"

QSTextCalculate* QSAVTextFocusLocator::GetFocusedTextObject(const QSAVTextEditable& field)
{
    auto* focus = dynamic_cast<QSAVTextFocus*>(mFocusMgr.GetFocusObject());
    if (!focus || static_cast<const QSAVTextEditable*>(focus->GetTextField()) != &field || focus->IsStale())
        return nullptr;
    return &focus->GetTextObject();
}
