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
        // The last paragraph that answers decides, so the ranges are asked from the last one back:
        // the command updates run on every idle pass, and a whole script selected is tens of
        // thousands of ranges.
        const QSAVSelectionList& selection = mContext.GetSelectionList();
        for (auto range = selection.rbegin(); range != selection.rend(); ++range) {
            QSAVField* field = mContext.FindField(range->selectableID);
            if (!field)
                continue;
            const QSParagraphDesc own = field->GetHandle().GetParagraphDesc();
            if (own.IsAlignmentValid()) {
                command.SetCheck(Matches(probe, own));
                return;
            }
            if (dynamic_cast<QSAVTextField*>(field)) {
                command.SetCheck(Matches(probe, RulesParagraphDesc(*field)));
                return;
            }
        }
        command.SetCheck(false);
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
