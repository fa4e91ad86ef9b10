// Holds the focus object of the one field of an editing window that has the keyboard focus.
#pragma once

#include "QSAVTextPlace.h"
#include "QSIdleHandler.h"
#include "QSNotificationCenter.h"

#include <cstdint>
#include <memory>
#include <optional>

class QSAVField;
class QSAVFocusable;

// The window subscribes it, on its own notification centre, to "Set
// Selection Then Focus" and "Text field mouse event", and removes the
// subscriptions before it deletes the manager.
//
// Whoever deletes or rebuilds fields drops the focus first (ClearFocus, or
// DiscardFocus when the field may already be gone), so that no focus object
// outlives its field.
class QSAVFocusMgr : public QSObserver, public QSIdleHandler {
public:
    QSAVFocusMgr();
    // Deletes the focus object without its lose-focus step.
    ~QSAVFocusMgr() override;

    QSAVFocusable* GetFocusObject() const { return mFocus.get(); }
    // The field the focus object edits; none without a focus.
    QSAVField* GetFocusedField() const;
    // Takes ownership; none clears the focus. Between two fields of one
    // selection context the highlights stay as they are; into another
    // context the old one's ranges are hidden and the new one's shown.
    void SetFocusObject(std::unique_ptr<QSAVFocusable> focus, bool scroll);
    void ClearFocus();
    void DiscardFocus();

    // Told by the focused field as it is deleted, with the place where the
    // caret stood: the focus object lets go of it, and the caret is kept
    // until the window takes it (or the focus changes).
    void FocusedFieldGoesAway(const QSAVTextPlace& caret);
    // The caret kept by FocusedFieldGoesAway while the focus object still is the
    // one that lost its field; none otherwise. Taken only once.
    std::optional<QSAVTextPlace> TakeLostCaret();

    void OnIdle() override;
    void Notify(QSNotification& notification) override;

private:
    void SetSelectionThenFocus(QSNotification& notification);
    void TextFieldMouseEvent(QSNotification& notification);
    // Loses the focus and deletes the focus object.
    void DropFocus();

    std::unique_ptr<QSAVFocusable> mFocus;
    std::optional<QSAVTextPlace> mLostCaret;
};
