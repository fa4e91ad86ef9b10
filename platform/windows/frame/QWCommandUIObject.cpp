// The command-update objects.
#include "QWCommandUIObject.h"

#include "CmdUI.h"
#include "MfcConstants.h"

// Passes what a command's update operation sets on to the framework's request, which must outlive
// this object. Only the text depends on the command id.
QWCommandUIObject::~QWCommandUIObject() = default;

void QWCommandUIObject::SetText(const std::string& text)
{
    const int id = mRequest.GetID();
    // "Undo" becomes "Undo", a tab and "Ctrl+Z"; a text already carrying its shortcut would show
    // it twice.
    if (id == mfc::ID_EDIT_UNDO)
        mRequest.SetText(text + "\tCtrl+Z");
    else if (id == mfc::ID_EDIT_REDO)
        mRequest.SetText(text + "\tCtrl+Y");
    else
        mRequest.SetText(text);
}

void QWCommandUIObject::Enable(bool enable) { mRequest.Enable(enable); }

void QWCommandUIObject::SetCheck(bool check) { mRequest.SetCheck(check ? 1 : 0); }

void QWCommandUIObject::SetRadio(bool radio) { mRequest.SetRadio(radio); }

std::int32_t QWCommandUIObject::GetCommandID() { return mRequest.GetID(); }

QSQueryCommandUIObject::~QSQueryCommandUIObject() = default;
