// The selection of the detailed-header cells of an editing window.
#pragma once

#include "QSAVHeaderFooterSelectionContext.h"

// As for header and footer fields, one range in one cell; the arrow keys
// move the caret from cell to cell through the text-field context's own
// caret moves.
class QSAVComplexHeaderSelectionContext : public QSAVHeaderFooterSelectionContext {
public:
    using QSAVHeaderFooterSelectionContext::QSAVHeaderFooterSelectionContext;
    ~QSAVComplexHeaderSelectionContext() override;

    void MoveCaretIntoField(QSAVField* from, QSAVField* to, std::int32_t mode, QSAVFocusMgr* focusMgr) override
    {
        QSAVTextFieldSelectionContext::MoveCaretIntoField(from, to, mode, focusMgr);
    }
};
