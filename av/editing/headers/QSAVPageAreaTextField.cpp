// The base of the text fields outside the script's body: their rules and font, and a paste cut to what fits.
#include "QSAVPageAreaTextField.h"

#include "QSAVDocumentContainer.h"
#include "QSAVHeaderFooterSelectionContext.h"
#include "QSAVPageAreaTextFieldRules.h"
#include "QSAVPasteBlanks.h"
#include "QSAVScrapText.h"
#include "QSAVTextMeasurer.h"
#include "QSDialogFactory.h"
#include "QSRangeSpec.h"
#include "QSStringUtils.h"

#include <algorithm>

QSAVPageAreaTextField::QSAVPageAreaTextField(const QSAVDataItemHandle& handle, QSAVPageAreaTextFieldRules& rules,
                                             QSAVField* previous, QSAVDocumentContainer* container)
    : QSAVTextField(handle, previous, container), mRules(rules)
{
}

QSAVFieldRules* QSAVPageAreaTextField::GetRules() const { return &mRules; }

QSAVMeasuredText QSAVPageAreaTextField::GetMeasuredTextStart(std::int32_t atMost) const
{
    QSAVMeasuredText measured = QSAVTextField::GetMeasuredTextStart(atMost);
    measured.font = mRules.GetFontSpec();
    measured.wrap = WrapsText();
    return measured;
}

std::optional<QSGenericRange<int>> QSAVPageAreaTextField::PasteTextWithin(QSAVScrap& scrap, std::int32_t maxHeight,
                                                                          bool blankControls)
{
    auto* items = dynamic_cast<QSAVScrapText*>(&scrap);
    if (!items || items->GetDataMgr().GetItemCount() == 0)
        return std::nullopt;
    const QSAVDataItemHandle item = items->GetDataMgr().GetItemAt(0);
    const std::string words = blankControls ? WithControlsBlanked(item.GetText()) : item.GetText();
    const QSGenericRange<int> selected = ResolveRange(QSSelectionRangeSpec());
    // Whole words stand apart from the words beside them, as in the body.
    QSAVBlankedText blanked{words, 0};
    if (items->IsOnWordBoundaries())
        blanked = WithPasteBlanks(GetText(), ToItemOffset(selected.start), ToItemOffset(selected.end), words);
    const std::string& pasted = blanked.text;
    const std::int32_t start = ToItemOffset(selected.start);
    ReplaceItemText(start, ToItemOffset(selected.end), pasted);

    const QSAVDocumentContainer* container = GetDocumentContainer();
    if (QSAVTextMeasurer* measurer = container ? container->GetTextMeasurer() : nullptr) {
        const QSAVMeasuredText measured = GetMeasuredText();
        const std::int32_t width = GetFrame().width;
        if (measurer->GetTextHeight(measured, width) > maxHeight) {
            const std::int32_t length = Size(GetText());
            std::int32_t cut =
                std::clamp(measurer->GetBreakOffset(measured, width, maxHeight).value_or(length), 0, length);
            // The line break that ends the last kept line would start one more.
            while (cut > 0 && (GetText()[static_cast<std::size_t>(cut - 1)] == '\n' ||
                               GetText()[static_cast<std::size_t>(cut - 1)] == '\r'))
                --cut;
            ReplaceItemText(cut, length, "");
            ShowAlert("The text is too large to fit in the " + GetStatusBarLabel(), "It has been truncated to fit.",
                      kAlertOK, QSDialogType::Information, 0, "", "");
        }
    }

    // The words themselves, without the blanks around them, as far as they were kept.
    const std::int32_t wordsStart = std::min(start + blanked.leading, Size(GetText()));
    const QSGenericRange<int> kept(wordsStart, std::min(wordsStart + Size(words), Size(GetText())));
    const QSAVStyleRunVector runs = MoveRuns(item.GetAllStyleRuns(), wordsStart, kept.end);
    if (!runs.empty())
        AddItemStyleRuns(runs);
    const std::int32_t from = selected.start + blanked.leading;
    return QSGenericRange<int>(from, from + (kept.end - kept.start));
}

void QSAVPageAreaTextField::SelectPastedText(const QSGenericRange<int>& pasted)
{
    auto* context = dynamic_cast<QSAVHeaderFooterSelectionContext*>(GetSelectionContext());
    if (!context) {
        SetSelectedRange(pasted);
        return;
    }
    if (context->GetFirstSelectedField() == this)
        context->SelectRangeInField(this, QSRangeSpec(pasted));
    else
        context->ExtendSelectionToOffset(this, pasted.end);
}
