// The check marks of the paragraph-format commands (Left, Center, Right, Insert Page Break) over the selected paragraphs.
#pragma once

#include "QSParagraphDesc.h"

class QSAVTextFieldSelectionContext;
class QSCommandUIObject;

// The update handlers pass a probe in which only the tested attribute is valid.
class QSAVParagraphFormatQuery {
public:
    explicit QSAVParagraphFormatQuery(QSAVTextFieldSelectionContext& context) : mContext(context) {}

    // Over several ranges the check follows the last paragraph; over one
    // range or a caret, the paragraph of the first selected field.
    void UpdateCommand(const QSCommandUIObject& command, const QSParagraphDesc& probe) const;
    // Whether the description has the probe's value in the last attribute the
    // probe makes valid; true when the probe makes none valid.
    static bool Matches(const QSParagraphDesc& probe, const QSParagraphDesc& desc);

private:
    QSAVTextFieldSelectionContext& mContext;
};
