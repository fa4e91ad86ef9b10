// What pagination asks of a field: its neighbours in the chain, its element and indents, its text as measured and where it is placed.
#include "QSAVPaginatedField.h"

#include "QSAVPage.h"
#include "QSAVPaginatedScriptInterface.h"
#include "QSAVPaginationController.h"
#include "QSAVParagraphSpec.h"
#include "QSAVTextFieldRules.h"
#include "Saturate.h"

std::int32_t QSAVPaginatedField::AskAboutShownText(
    const std::function<std::optional<std::int32_t>(const QSAVMeasuredText&)>& question) const
{
    for (std::int64_t atMost = kAVFirstMeasuredStretch;; atMost *= 2) {
        const QSAVMeasuredText text = GetMeasuredTextStart(SaturateToInt32(atMost));
        if (const std::optional<std::int32_t> answer = question(text))
            return *answer;
        if (!text.startOnly)
            return 0;
    }
}

QSAVPaginatedField* QSAVPaginatedField::Paginate()
{
    QSAVPaginationController* controller = GetPaginationController();
    return controller ? controller->Paginate(this, GetPaginatedScript()) : nullptr;
}

void QSAVPaginatedField::RepaginateFrom(std::int32_t mode)
{
    if (QSAVPaginatedScriptInterface* script = GetPaginatedScript())
        script->RepaginateFrom(this, mode);
}

std::int32_t QSAVPaginatedField::LastPageIndex()
{
    for (QSAVPaginatedField* piece = GetLastPiece(); piece; piece = piece->GetPreviousPiece()) {
        if (const QSAVPage* page = piece->GetPage())
            return page->GetPageNumber();
    }
    return 0;
}

QSParagraphDesc RulesParagraphDesc(QSAVPaginatedField& field)
{
    auto* rules = dynamic_cast<QSAVTextFieldRules*>(field.GetRules());
    return rules ? rules->GetParagraphSpec().ToParagraphDesc() : QSParagraphDesc();
}

QSParagraphDesc EffectiveParagraphDesc(QSAVPaginatedField& field)
{
    // Header, footer and grid text have no paragraph settings of their own to show.
    if (!field.IsBodyField())
        return QSParagraphDesc();
    QSParagraphDesc desc = RulesParagraphDesc(field);
    const QSParagraphDesc own = field.GetHandle().GetParagraphDesc();
    own.ApplyTo(desc);
    return desc;
}
