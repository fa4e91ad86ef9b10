// What the context menu of fields asks of the editing window it was opened on.
#pragma once

#include "QSGenericRect.h"

#include <string>

class QSAVContainable;
class QSAVDocument;
class QSAVSelectionContext;

// Implemented by the editing window.
class QSAVContextMenuWindowInterface {
public:
    virtual ~QSAVContextMenuWindowInterface() = default;

    // Whether the window point lies in the selection of the text field there.
    virtual bool IsPointInSelection(const QSPoint& windowPoint) = 0;
    // None while no context has the focus.
    virtual QSAVSelectionContext* GetFocusedSelectionContext() = 0;
    // The containable of the layout tree under the window point, or none.
    virtual QSAVContainable* GetContainableAt(const QSPoint& windowPoint) = 0;
    virtual QSPoint WindowToDocument(const QSPoint& windowPoint) = 0;
    // None while the window shows no document.
    virtual QSAVDocument* GetDocument() = 0;
    // Every selected paragraph becomes the element, in one "Change Element" undo step.
    virtual void ReformatSelection(const std::string& element, bool startsScene, bool flag) = 0;
    // The selected text of the focused field; empty without focus.
    virtual std::string GetFocusedFieldText() = 0;
    // Takes the misspelling mark off the focused field's selection the way
    // idle spelling sets it: no undo step, the modified state untouched.
    virtual void UnmarkFocusedSelection() = 0;
    // Replaces the word at the caret and repaginates.
    virtual void ReplaceWordAtCaret(const std::string& text) = 0;
};
