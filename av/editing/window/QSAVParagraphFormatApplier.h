// Applies a paragraph-format command (an alignment, the page break) to every selected paragraph.
#pragma once

#include "QSParagraphDesc.h"

class QSAVFocusMgr;
class QSAVTextFieldSelectionContext;

// The window opens the undo group around Apply (and, for the page break,
// first collapses a selection of several ranges to its first paragraph).
class QSAVParagraphFormatApplier {
public:
    QSAVParagraphFormatApplier(QSAVTextFieldSelectionContext& context, QSAVFocusMgr* focusMgr)
        : mContext(context), mFocusMgr(focusMgr)
    {
    }

    // Every attribute valid in the probe is set on each selected paragraph;
    // the script repaginates from the first and the last takes the focus.
    void Apply(const QSParagraphDesc& probe);

private:
    QSAVTextFieldSelectionContext& mContext;
    QSAVFocusMgr* mFocusMgr;
};

// The target with every attribute that is valid in the probe set (and made valid).
QSParagraphDesc MergeValidAttributes(const QSParagraphDesc& probe, QSParagraphDesc target);
