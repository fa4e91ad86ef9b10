// The check marks of the paragraph-format commands (Left, Center, Right, Insert Page Break) over the selected paragraphs.
#include "QSAVParagraphFormatQuery.h"

#include "QSAVField.h"
#include "QSAVTextField.h"
#include "QSAVTextFieldSelectionContext.h"
#include "QSCommand.h"

namespace {

struct Attribute {
    bool (QSParagraphDesc::*valid)() const;
    bool (QSParagraphDesc::*same)(const QSParagraphDesc&) const;
};

// In the order the commands' probes are compared.
const Attribute kAttributes[] = {
    {&QSParagraphDesc::IsAlignmentValid, &QSParagraphDesc::HasSameAlignment},
    {&QSParagraphDesc::IsPageBreakValid, &QSParagraphDesc::HasSameNewPage},
    {&QSParagraphDesc::IsStyleSheetIDValid, &QSParagraphDesc::HasSameStyleSheetID},
    {&QSParagraphDesc::IsFirstIndentValid, &QSParagraphDesc::HasSameFirstIndent},
    {&QSParagraphDesc::IsLeftIndentValid, &QSParagraphDesc::HasSameLeftIndent},
    {&QSParagraphDesc::IsRightIndentValid, &QSParagraphDesc::HasSameRightIndent},
    {&QSParagraphDesc::IsSpaceBeforeValid, &QSParagraphDesc::HasSameSpaceBefore},
    {&QSParagraphDesc::IsSpacingValid, &QSParagraphDesc::HasSameSpacing},
};

} // namespace

bool QSAVParagraphFormatQuery::Matches(const QSParagraphDesc& probe, const QSParagraphDesc& desc)
{
    bool result = true;
    for (const Attribute& attribute : kAttributes) {
        if ((probe.*attribute.valid)())
            result = (probe.*attribute.same)(desc);
    }
    return result;
}

void QSAVParagraphFormatQuery::UpdateCommand(const QSCommandUIObject& command, const QSParagraphDesc& probe) const
{
    if (mContext.HasSeveralRanges()) {
        bool result = false;
        for (const QSAVSelectionRange& range : mContext.GetSelection()) {
            QSAVField* field = mContext.FindField(range.selectableID);
            if (!field)
                continue;
            const QSParagraphDesc own = field->GetHandle().GetParagraphDesc();
            if (own.IsAlignmentValid())
                result = Matches(probe, own);
            else if (dynamic_cast<QSAVTextField*>(field))
                result = Matches(probe, RulesParagraphDesc(*field));
        }
        command.SetCheck(result);
        return;
    }
    QSAVField* field = mContext.GetFirstSelectedField();
    if (!field)
        return;
    const QSParagraphDesc desc = EffectiveParagraphDesc(*field);
    for (const Attribute& attribute : kAttributes) {
        if ((probe.*attribute.valid)())
            command.SetCheck((probe.*attribute.same)(desc));
    }
}
