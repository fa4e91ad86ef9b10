// Backspace at the edge of a field: removing an empty paragraph, joining a paragraph to the one before; Backspace and Delete in a paragraph broken over pages.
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
    // Backspace or forward Delete, with or without Control, in a paragraph
    // broken over pages takes from the paragraph what it takes within one
    // page: the character or word before or after the caret, a selection
    // with the blank beside a whole word, wherever the page break falls.
    // The focused piece's text object shows only its own part, so where its
    // answer would differ (at the break, a word or a blank over it, a
    // selection over it) the paragraph's text is edited here. False where
    // the piece answers the same, outside broken paragraphs, and where the
    // key takes nothing from the paragraph: the key goes on as usual.
    bool DeleteInBrokenParagraph();

private:
    void RemoveEmptyField(QSAVField& field);
    // The caret at the end of the field's text, the field focused (a detailed-header entry).
    void StepBackInto(QSAVField& field);
    void JoinWithPrevious(QSAVField& field);

    QSAVEditingWindowInterface& mWindow;
    QSKeyEvent mEvent;
};
