// The paste of the text fields that hold a limited height of text (page header, footer, detailed-header cells): the first pasted item as text, cut to what fits.
#include "QSAVTextField.h"

#include "QSAVDocumentContainer.h"
#include "QSAVHeaderFooterSelectionContext.h"
#include "QSAVScrapText.h"
#include "QSAVTextMeasurer.h"
#include "QSDialogFactory.h"
#include "QSRangeSpec.h"

#include <algorithm>

namespace {

// Puts the first item of a scrap into the field in place of its selection, cuts the end of the
// text if the whole is now too tall, and lays the item's style runs over what is left of the
// paste. The replacement comes before the measuring because the height that counts is that of old
// and new text together. The paste returns a range in field offsets, while the edits and runs work
// in item offsets; the selection step takes a range of the field's text.
std::int32_t Size(const std::string& text) { return static_cast<std::int32_t>(text.size()); }

} // namespace

// Returns no range, and leaves the text alone, when the scrap is not a text scrap or has no items.
std::optional<QSGenericRange<int>> QSAVTextField::PasteTextWithin(QSAVScrap& scrap, std::int32_t maxHeight,
                                                                  bool blankControls)
{
    auto* items = dynamic_cast<QSAVScrapText*>(&scrap);
    if (!items || items->GetDataMgr().GetItemCount() == 0)
        return std::nullopt;
    const QSAVDataItemHandle item = items->GetDataMgr().GetItemAt(0);
    const std::string pasted = blankControls ? WithControlsBlanked(item.GetText()) : item.GetText();
    const QSGenericRange<int> selected = ResolveRange(QSSelectionRangeSpec());
    const std::int32_t start = ToItemOffset(selected.start);
    ReplaceItemText(start, ToItemOffset(selected.end), pasted);

    const QSAVDocumentContainer* container = GetDocumentContainer();
    if (QSAVTextMeasurer* measurer = container ? container->GetTextMeasurer() : nullptr) {
        const QSAVMeasuredText measured = GetMeasuredText();
        const std::int32_t width = GetFrame().width;
        if (measurer->GetTextHeight(measured, width) > maxHeight) {
            const std::int32_t length = Size(GetText());
            std::int32_t cut = std::clamp(measurer->GetBreakOffset(measured, width, maxHeight), 0, length);
            // The line break that ends the last kept line would start one more.
            while (cut > 0 && (GetText()[static_cast<std::size_t>(cut - 1)] == '\n' ||
                               GetText()[static_cast<std::size_t>(cut - 1)] == '\r'))
                --cut;
            // The cut takes the end of the whole text, so a paste near the front pushes out old
            // text before its own.
            ReplaceItemText(cut, length, "");
            ShowAlert("The text is too large to fit in the " + GetStatusBarLabel(), "It has been truncated to fit.",
                      kAlertOK, QSDialogType::Information, 0, "", "");
        }
    }

    // With start 10, 20 pasted characters and a text cut to 25, kept is 10 to 25. A pasted run of
    // 12 to 18 becomes 22 to 25, and one of 16 to 20 is skipped, as it would begin at 26.
    const QSGenericRange<int> kept(start, std::min(start + Size(pasted), Size(GetText())));
    QSAVStyleRunVector runs;
    for (QSTextStyleRun run : item.GetAllStyleRuns()) {
        const std::int32_t from = run.GetRange().start + start;
        const std::int32_t to = std::min(run.GetRange().end + start, kept.end);
        if (from >= to)
            continue;
        run.SetRange({from, to});
        runs.push_back(run);
    }
    if (!runs.empty())
        AddItemStyleRuns(runs);
    return QSGenericRange<int>(selected.start, selected.start + (kept.end - kept.start));
}

void QSAVTextField::SelectPastedText(const QSGenericRange<int>& pasted)
{
    auto* context = dynamic_cast<QSAVHeaderFooterSelectionContext*>(GetSelectionContext());
    if (!context) {
        SetSelectedRange(pasted);
        return;
    }
    // The first selected field starts the selection anew; another field extends it to the end of
    // its paste.
    if (context->GetFirstSelectedField() == this)
        context->SelectRangeInField(this, QSRangeSpec(pasted));
    else
        context->ExtendSelectionToOffset(this, pasted.end);
}
