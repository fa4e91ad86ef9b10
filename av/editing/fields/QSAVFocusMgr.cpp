// Holds the focus object of the one field of an editing window that has the keyboard focus.
#include "QSAVFocusMgr.h"

#include "QSAVField.h"
#include "QSAVFocusable.h"
#include "QSAVSelectionContext.h"
#include "QSAVSetSelectionThenFocusMessage.h"
#include "QSAVTextFieldMouseEvent.h"
#include "QSRangeSpec.h"

#include <utility>

namespace {

// Owns at most one focus object and passes idle turns and clicks to it. SetFocusObject ends the
// old focus before it starts the new one, and touches the selection highlights only when the
// selection context changes. A focused field that is deleted leaves its focus object in place
// without a field, with the caret kept beside it until it is taken or the focus changes.
QSAVSelectionContext* ContextOf(const QSAVFocusable* focus)
{
    return focus && focus->GetField() ? focus->GetField()->GetSelectionContext() : nullptr;
}

} // namespace

QSAVFocusMgr::QSAVFocusMgr() = default;

QSAVField* QSAVFocusMgr::GetFocusedField() const { return mFocus ? mFocus->GetField() : nullptr; }

QSAVFocusMgr::~QSAVFocusMgr() = default;

void QSAVFocusMgr::SetFocusObject(std::unique_ptr<QSAVFocusable> focus, bool scroll)
{
    if (focus && focus.get() == mFocus.get()) {
        // The caller handed back the object we hold: keep owning it once.
        (void)focus.release();
        return;
    }
    if (!focus && !mFocus)
        return;
    QSAVSelectionContext* newContext = ContextOf(focus.get());
    // Stays true when there was no focus before, so a first focus also has its context's selection
    // applied.
    bool moved = true;
    if (mFocus && focus) {
        QSAVSelectionContext* oldContext = ContextOf(mFocus.get());
        if (oldContext != newContext) {
            if (oldContext)
                oldContext->ClearHighlight();
        } else {
            moved = false;
        }
    }
    // The old object hands its text back before the new one gains the focus, so a new object for
    // the same field can load that text.
    DropFocus();
    mFocus = std::move(focus);
    if (!mFocus)
        return;
    mFocus->GainFocus(scroll);
    if (moved && newContext)
        newContext->ApplySelection();
}

void QSAVFocusMgr::FocusedFieldGoesAway(const QSAVTextPlace& caret)
{
    if (!mFocus)
        return;
    mFocus->ForgetField();
    mLostCaret = caret;
}

std::optional<QSAVTextPlace> QSAVFocusMgr::TakeLostCaret()
{
    std::optional<QSAVTextPlace> caret;
    // A focus object without a field is the mark left by FocusedFieldGoesAway. The kept caret is
    // cleared below in either case, so a second call gives none.
    if (mFocus && !mFocus->GetField())
        caret = mLostCaret;
    mLostCaret.reset();
    return caret;
}

void QSAVFocusMgr::DropFocus()
{
    mLostCaret.reset();
    if (!mFocus)
        return;
    mFocus->LoseFocus();
    mFocus.reset();
}

void QSAVFocusMgr::ClearFocus() { DropFocus(); }

void QSAVFocusMgr::DiscardFocus()
{
    // LoseFocus is not called, because it would hand text back to a field that may already be
    // deleted.
    mLostCaret.reset();
    mFocus.reset();
}

void QSAVFocusMgr::OnIdle()
{
    if (mFocus)
        mFocus->Idle();
}

void QSAVFocusMgr::Notify(QSNotification& notification)
{
    using Handler = void (QSAVFocusMgr::*)(QSNotification&);
    struct Entry {
        const char* name;
        Handler handler;
    };
    static const Entry kHandlers[] = {
        {kAVSetSelectionThenFocusName, &QSAVFocusMgr::SetSelectionThenFocus},
        {kAVTextFieldMouseEventName, &QSAVFocusMgr::TextFieldMouseEvent},
    };
    if (!notification.message)
        return;
    const std::string name = notification.GetName();
    for (const Entry& entry : kHandlers) {
        if (name == entry.name) {
            (this->*entry.handler)(notification);
            return;
        }
    }
}

void QSAVFocusMgr::SetSelectionThenFocus(QSNotification& notification)
{
    // The cast is unchecked and relies on Notify having matched the message name first.
    const auto& message = static_cast<const QSAVSetSelectionThenFocusMessage&>(*notification.message);
    QSAVField* field = message.GetField();
    if (!field)
        return;
    QSAVSelectionContext* context = field->GetSelectionContext();
    // Within one context the focus object is made again, so that it loads
    // the selection set below.
    if (mFocus && ContextOf(mFocus.get()) == context)
        DropFocus();
    const QSGenericRange<int> range = message.GetRange();
    // A default range means that the selection stays as it is and only the focus moves.
    if (context && !(range == QSGenericRange<int>()))
        context->SelectRangeInField(field, QSRangeSpec(range));
    if (mFocus && mFocus->GetField() == field)
        return;
    if (std::unique_ptr<QSAVFocusable> focus = field->CreateFocus(*this))
        SetFocusObject(std::move(focus), true);
}

void QSAVFocusMgr::TextFieldMouseEvent(QSNotification& notification)
{
    auto& message = static_cast<QSAVTextFieldMouseEvent&>(*notification.message);
    QSAVField* field = message.GetField();
    if (!field)
        return;
    field->TakeFocus(*this, false);
    if (mFocus)
        mFocus->HandleMouseDown(message.GetMouseEvent());
}
