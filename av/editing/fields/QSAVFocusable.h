// The focus object a field makes when it gets the keyboard focus: it takes the keys, clicks and idle time for the field.
#pragma once

#include "QSMouseListener.h"

#include <cstdint>

class QSAVEditTarget;
class QSAVField;
class QSAVFocusMgr;
class QSKeyEvent;

// Held and deleted by the window's focus manager; lives no longer than its field.
class QSAVFocusable : public QSMouseListener {
public:
    QSAVFocusable(QSAVFocusMgr* owner, QSAVField* field);
    ~QSAVFocusable() override;

    // With scroll set the caret is brought into view.
    virtual void GainFocus(bool scroll) = 0;
    // Hands the edited text back to the field.
    virtual void LoseFocus() = 0;
    // Whether the event's point lies in the field's bounds.
    virtual bool ContainsPoint(const QSMouseEvent& event) = 0;
    // A click at the position of a text offset.
    virtual void ClickAtOffset(QSMouseEvent& event, std::int32_t offset) = 0;
    // One idle turn: the caret blink.
    virtual void Idle() = 0;
    // The window scrolled or changed size, which moves the field on screen:
    // whatever the focus shows over it (the caret) moves with it now.
    virtual void FollowField() {}
    // Lets the text handle the key and fills the target the caller applies afterwards.
    virtual void HandleKeyEvent(QSAVEditTarget& target, QSKeyEvent& event) = 0;

    QSAVFocusMgr* GetOwner() const { return mOwner; }
    QSAVField* GetField() const { return mField; }
    // The field is being deleted under the focus (a piece of a paragraph that
    // repagination makes anew): the focus lets go of it and everything that
    // holds it, and edits nothing until the window replaces it.
    virtual void ForgetField() { mField = nullptr; }
    // Repagination cut the focused piece elsewhere since the focus loaded
    // its text (an idle turn, a scroll): the focus lets go of the field as
    // when it is deleted, telling the focus manager where the caret stood in
    // the paragraph's text. Nothing while the focus and its field agree.
    virtual void LetGoIfFieldMoved() {}

private:
    QSAVFocusMgr* mOwner;
    QSAVField* mField;
};
