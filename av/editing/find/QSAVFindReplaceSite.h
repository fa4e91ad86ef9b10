// What find and replace asks of the editing window and of the selection context it searches.
#pragma once

#include "QSGenericRange.h"

#include <cstdint>
#include <string>

class QSAVField;

// Implemented by the editing window for one of its selection contexts (the
// body's for the Find and Replace dialog and the spelling session).
class QSAVFindReplaceSite {
public:
    virtual ~QSAVFindReplaceSite() = default;

    // The context's first and last selected fields, or none.
    virtual QSAVField* GetFirstSelectedField() = 0;
    virtual QSAVField* GetLastSelectedField() = 0;
    // The part of the context's selection in the field's paragraph, in the
    // offsets of the paragraph's text (its pieces' texts one after another):
    // from where the selection starts in it (its start when the selection
    // starts before it) to where it ends there (its end when the selection
    // runs on past it); (0, 0) when the selection holds none of it.
    virtual QSGenericRange<int> GetSelectedRangeInParagraph(QSAVField& field) = 0;
    // The context's selection becomes the range of the offsets of the
    // field's paragraph, on whichever pieces show it: a match over a page
    // break lies on both.
    virtual void SelectInParagraph(QSAVField& field, const QSGenericRange<int>& range) = 0;
    // The context's selection becomes a caret where it ends in its first
    // paragraph (that paragraph's end when it runs on into later ones), the
    // place moved by the edits made since, as the text before it moved.
    virtual void CollapseSelectionToItsEnd() = 0;
    // The first field of the context in the window, or none.
    virtual QSAVField* GetFirstFieldOfContext() = 0;
    // Replacing opens an undo group of the kind on the document and closes it.
    virtual void BeginUndoGroup(std::int32_t kind) = 0;
    virtual void EndUndoGroup() = 0;
    // An alert with the message, an empty detail and the OK button.
    virtual void ShowMessage(const std::string& message) = 0;
};
