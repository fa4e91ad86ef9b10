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

namespace {

// A row's text: plain text from another program arrives split at its tabs and
// line breaks into items without an element; in one row those breaks are
// blanks, as the tabs and line breaks inside an item are. A script's own
// paragraphs give only the first.
std::string OneRowText(QSAVScrapText& scrap)
{
    QSAVDataItemHandle item = scrap.GetDataMgr().GetItemAt(0);
    std::string text = item.GetText();
    if (item.GetType().empty()) {
        for (item = item.Next(); item.IsValid() && item.GetType().empty(); item = item.Next())
            text += " " + item.GetText();
    }
    return WithControlsBlanked(text);
}

} // namespace

std::optional<QSGenericRange<int>> QSAVPageAreaTextField::PasteTextWithin(QSAVScrap& scrap, std::int32_t maxHeight,
                                                                          bool asOneRow)
{
    auto* items = dynamic_cast<QSAVScrapText*>(&scrap);
    if (!items || items->GetDataMgr().GetItemCount() == 0)
        return std::nullopt;
    const QSAVDataItemHandle item = items->GetDataMgr().GetItemAt(0);
    const std::string words = asOneRow ? OneRowText(*items) : item.GetText();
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
        QSAVMeasuredText measured = GetMeasuredText();
        // A row shows its text on one line, so a longer text would lie beyond
        // its end unseen: it is measured as it wraps at the row's width, and
        // what falls below the row is cut.
        const QSRect frame = GetFrame();
        std::int32_t width = frame.width;
        if (asOneRow) {
            measured.wrap = true;
            // Where the row draws it: inside its outline.
            width = GetTextRect(QSRect(0, 0, frame.width, frame.height)).width;
        }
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
