// Backspace at the edge of a field: removing an empty paragraph, stepping back over a page break, joining a paragraph to the one before; forward Delete at a page break.
#pragma once

#include "QSEvent.h"

class QSAVEditingWindowInterface;
class QSAVField;
class QSAVTextField;

// Made on the stack for one key press, while a text field has the focus. The
// window opens the Backspace undo group around it, so a join or a removal is
// undone in one step. Inside the text the key goes to the focus object.
class QSAVDeleteKeyHandler {
public:
    QSAVDeleteKeyHandler(QSAVEditingWindowInterface& window, const QSKeyEvent& event) : mWindow(window), mEvent(event) {}
    virtual ~QSAVDeleteKeyHandler() = default;

    // Always handled.
    bool HandleKey();
    // Forward Delete with the caret at the end of a piece that the paragraph
    // goes on after (at a page break) takes the paragraph's next character,
    // the first of the next piece, as it does anywhere else inside the
    // paragraph. False everywhere else: the focus object takes the key.
    bool HandleForwardDeleteAtBreak();

private:
    void RemoveEmptyField(QSAVField& field);
    // The caret at the end of the field's text, the field focused.
    void StepBackInto(QSAVField& field);
    void JoinWithPrevious(QSAVField& field);

    QSAVEditingWindowInterface& mWindow;
    QSKeyEvent mEvent;
};
