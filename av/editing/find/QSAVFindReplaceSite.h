// What find and replace asks of the editing window and of the selection context it searches.
#pragma once

#include "QSGenericRange.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class QSAVField;

// Implemented by the editing window for one of its selection contexts (the
// body's for the Find and Replace dialog and the spelling session).
class QSAVFindReplaceSite {
public:
    virtual ~QSAVFindReplaceSite() = default;

    // The context's first and last selected fields, or none.
    virtual QSAVField* GetFirstSelectedField() = 0;
    virtual QSAVField* GetLastSelectedField() = 0;
    // The range the field's selectable resolves for the context's selection.
    virtual QSGenericRange<int> GetSelectedRange(QSAVField& field) = 0;
    // The context's selection becomes the one range in the field.
    virtual void SelectRange(QSAVField& field, const QSGenericRange<int>& range) = 0;
    // The context's selection becomes one range in each field, the fields
    // being consecutive pieces of one paragraph: a match that runs over a page break.
    virtual void SelectPieces(const std::vector<std::pair<QSAVField*, QSGenericRange<int>>>& ranges) = 0;
    // The first field of the context in the window, or none.
    virtual QSAVField* GetFirstFieldOfContext() = 0;
    // Replacing opens an undo group of the kind on the document and closes it.
    virtual void BeginUndoGroup(std::int32_t kind) = 0;
    virtual void EndUndoGroup() = 0;
    // An alert with the message, an empty detail and the OK button.
    virtual void ShowMessage(const std::string& message) = 0;
};
