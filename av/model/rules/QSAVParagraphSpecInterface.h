// How dialogs and commands reach the paragraph settings of a rules object, and which of them may be edited.
#pragma once

#include "QSAVParagraphSpec.h"

class QSAVParagraphSpecInterface {
public:
    virtual ~QSAVParagraphSpecInterface() = default;
    virtual QSAVParagraphSpec GetParagraphSpec() const = 0;
    virtual void SetParagraphSpec(const QSAVParagraphSpec& spec) = 0;
    virtual bool CanEditAlignment() const = 0;
    virtual bool CanEditLineSpacing() const = 0;
    virtual bool CanEditSpaceBefore() const = 0;
    virtual bool CanEditSpaceAfter() const = 0;
    virtual bool CanEditLeftIndent() const = 0;
    virtual bool CanEditRightIndent() const = 0;
};
