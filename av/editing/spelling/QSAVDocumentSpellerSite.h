// What the idle speller of a document asks of the editing window and the document container it runs for.
#pragma once

#include "QSGenericRange.h"
#include "QSGenericRect.h"

class QSAVField;
class QSSpellCheckDocData;

// Implemented by the document container over its window.
class QSAVDocumentSpellerSite {
public:
    virtual ~QSAVDocumentSpellerSite() = default;

    // A drag or a selection by mouse is in progress.
    virtual bool IsTrackingMouse() = 0;
    // The field of the window's focus object when it belongs to the body selection context; else none.
    virtual QSAVField* GetFocusedBodyField() = 0;
    // The selection in the focused field's text.
    virtual QSGenericRange<int> GetFocusedSelection() = 0;
    // In document coordinates.
    virtual QSRect GetVisibleContentRect() = 0;
    // The head of the body chain, or none.
    virtual QSAVField* GetFirstField() = 0;
    // Where a round over the fields in view starts: the first body field of the first page in view;
    // the head of the chain when none is known.
    virtual QSAVField* GetFirstVisibleField() { return GetFirstField(); }
    // Words not to report; may be none.
    virtual QSSpellCheckDocData* GetSpellingData() = 0;
};
