// What a field answers so that selections can name it, resolve, show and extend ranges in it, and give it the focus.
#include "QSAVSelectable.h"

#include "QSAVField.h"
#include "QSAVFocusMgr.h"
#include "QSAVFocusable.h"

#include <utility>

namespace {

std::int32_t TakeNextSelectableID()
{
    // Unsigned, so that the counter cannot overflow into undefined behaviour.
    static std::uint32_t next = 0;
    return static_cast<std::int32_t>(next++);
}

} // namespace

QSAVSelectable::QSAVSelectable() : mSelectableID(TakeNextSelectableID()) {}

QSAVSelectable::~QSAVSelectable() = default;

void QSAVSelectable::TakeFocus(QSAVFocusMgr& focusMgr, bool scroll)
{
    const QSAVFocusable* current = focusMgr.GetFocusObject();
    if (current && current->GetField() && static_cast<const QSAVSelectable*>(current->GetField()) == this)
        return;
    std::unique_ptr<QSAVFocusable> focus = CreateFocus(focusMgr);
    if (focus)
        focusMgr.SetFocusObject(std::move(focus), scroll);
}
