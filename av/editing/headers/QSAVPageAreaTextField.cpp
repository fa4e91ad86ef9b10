// The base of the text fields outside the script's body: their rules and font, and a paste cut to what fits.
#include "QSAVPageAreaTextField.h"

#include "QSAVDocumentContainer.h"
#include "QSAVHeaderFooterSelectionContext.h"
#include "QSAVPageAreaTextFieldRules.h"
#include "QSAVPasteBlanks.h"
#include "QSAVScrapText.h"
#include "QSAVTextMeasurer.h"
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
    measured.tabs = GetTabStops();
    return measured;
}

namespace {

// The words a paste puts in, and how many of the scrap's items they hold.
struct PastedWords {
    std::string text;
    std::int32_t items = 0;
};

// A row's text: plain text from another program arrives split at its tabs and
// line breaks into items without an element; in one row those breaks are
// blanks, as the tabs and line breaks inside an item are. A script's own
// paragraphs give only the first.
PastedWords OneRowText(QSAVScrapText& scrap)
{
    QSAVDataItemHandle item = scrap.GetDataMgr().GetItemAt(0);
    PastedWords words{item.GetText(), 1};
    if (item.GetType().empty()) {
        for (item = item.Next(); item.IsValid() && item.GetType().empty(); item = item.Next(), ++words.items)
            words.text += " " + item.GetText();
    }
    words.text = WithControlsBlanked(words.text);
    return words;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Where a cut inside the inserted text ends what is kept: not inside a word
// when a word before it can end it, never after the line break that ends the
// last kept line (it would start one more), and nothing when only the blank
// in front of the words would stay.
std::int32_t TidyCut(const std::string& inserted, std::int32_t kept, std::int32_t leading)
{
    const auto at = [&inserted](std::int32_t k) { return inserted[static_cast<std::size_t>(k)]; };
    if (kept > leading && kept < Size(inserted) && !IsBlank(at(kept - 1)) && !IsBlank(at(kept))) {
        std::int32_t wordStart = kept;
        while (wordStart > leading && !IsBlank(at(wordStart - 1)))
            --wordStart;
        if (wordStart > leading)
            kept = wordStart;
    }
    while (kept > 0 && (at(kept - 1) == '\n' || at(kept - 1) == '\r'))
        --kept;
    return kept <= leading ? 0 : kept;
}

// What a paste puts in: a row's text, or the first item's.
PastedWords WordsOf(QSAVScrapText& scrap, bool asOneRow)
{
    return asOneRow ? OneRowText(scrap) : PastedWords{scrap.GetDataMgr().GetItemAt(0).GetText(), 1};
}

// Whole words stand apart from the words beside them, as in the body.
QSAVBlankedText BlankedWords(QSAVScrapText& scrap, const std::string& own, std::int32_t start, std::int32_t end,
                             const std::string& words)
{
    if (!scrap.IsOnWordBoundaries())
        return {words, 0};
    return WithPasteBlanks(own, start, end, words);
}

} // namespace

bool QSAVPageAreaTextField::TakesWholeWithin(QSAVScrap& scrap, std::int32_t offset, std::int32_t maxHeight,
                                             bool asOneRow)
{
    auto* items = dynamic_cast<QSAVScrapText*>(&scrap);
    if (!items || items->GetDataMgr().GetItemCount() == 0)
        return false;
    const PastedWords words = WordsOf(*items, asOneRow);
    if (words.items != items->GetDataMgr().GetItemCount())
        return false;
    const std::int32_t at = ToItemOffset(offset);
    const QSAVBlankedText blanked = BlankedWords(*items, GetText(), at, at, words.text);
    return KeptOfInsertion(at, at, blanked.text, maxHeight, asOneRow) == Size(blanked.text);
}

// The field's own text stays whole: only the inserted text is cut, as far as
// the field's own text and the kept part together fit the height. A text of
// the field's that is already taller (read from a document) takes nothing more.
std::int32_t QSAVPageAreaTextField::KeptOfInsertion(std::int32_t start, std::int32_t end, const std::string& inserted,
                                                    std::int32_t maxHeight, bool asOneRow)
{
    const QSAVDocumentContainer* container = GetDocumentContainer();
    QSAVTextMeasurer* measurer = container ? container->GetTextMeasurer() : nullptr;
    const auto length = Size(inserted);
    if (!measurer)
        return length;
    const QSAVMeasuredText own = GetMeasuredText();
    QSAVMeasuredText measured = own;
    // A row shows its text on one line, so a longer text would lie beyond
    // its end unseen: it is measured as it wraps at the row's width.
    const QSRect frame = GetFrame();
    std::int32_t width = frame.width;
    if (asOneRow) {
        measured.wrap = true;
        // Where the row draws it: inside its outline.
        width = GetTextRect(QSRect(0, 0, frame.width, frame.height)).width;
    }
    const auto withFirst = [&](std::int32_t k) {
        measured.text = own.text;
        measured.text.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start),
                              inserted, 0, static_cast<std::size_t>(k));
        measured.runs = EditStyleRuns(own.runs, start, end, k);
        return measured;
    };
    const auto fits = [&](std::int32_t k) {
        const std::optional<std::int32_t> height = measurer->GetTextHeightWithin(withFirst(k), width, maxHeight);
        return height && *height <= maxHeight;
    };
    if (fits(length))
        return length;
    // Nothing at or after the offset where the whole text breaks is kept, so
    // the search stays within what the field can show whatever was pasted.
    std::int32_t high = length;
    if (const std::optional<std::int32_t> breakAt = measurer->GetBreakOffset(withFirst(length), width, maxHeight))
        high = std::clamp(*breakAt - start, 0, length);
    std::int32_t low = 0;
    if (!fits(low))
        return 0;
    // The largest number of inserted characters that still fits.
    while (low < high) {
        const std::int32_t middle = low + (high - low + 1) / 2;
        if (fits(middle))
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

QSAVPageAreaTextField::PastedText QSAVPageAreaTextField::PasteTextWithin(QSAVScrap& scrap, std::int32_t maxHeight,
                                                                         bool asOneRow)
{
    auto* items = dynamic_cast<QSAVScrapText*>(&scrap);
    if (!items || items->GetDataMgr().GetItemCount() == 0)
        return {};
    const QSAVDataItemHandle item = items->GetDataMgr().GetItemAt(0);
    const PastedWords words = WordsOf(*items, asOneRow);
    // The field is never a piece of a longer paragraph: its offsets are its item's.
    const QSGenericRange<int> selected = ResolveRange(QSSelectionRangeSpec());
    const std::int32_t start = ToItemOffset(selected.start);
    const std::int32_t end = ToItemOffset(selected.end);
    const QSAVBlankedText blanked = BlankedWords(*items, GetText(), start, end, words.text);
    const auto length = Size(blanked.text);
    std::int32_t kept = KeptOfInsertion(start, end, blanked.text, maxHeight, asOneRow);
    const bool cut = kept < length;
    if (cut)
        kept = TidyCut(blanked.text, kept, blanked.leading);
    PastedText pasted;
    if (cut)
        pasted.outcome.cutIn = GetStatusBarLabel();
    // A field with no room left takes none of it and stays as it was; the alert says none fitted.
    if (kept == 0 && length > 0)
        return pasted;
    ReplaceItemText(start, end, blanked.text.substr(0, static_cast<std::size_t>(kept)));

    // The words themselves, without the blanks around them, as far as they were kept.
    const std::int32_t wordsStart = start + std::min(blanked.leading, kept);
    pasted.words = {wordsStart, std::max(wordsStart, std::min(start + blanked.leading + Size(words.text), start + kept))};
    const QSAVStyleRunVector runs = MoveRuns(item.GetAllStyleRuns(), wordsStart, pasted.words.end);
    if (!runs.empty())
        AddItemStyleRuns(runs);

    const bool allItems = words.items == items->GetDataMgr().GetItemCount();
    pasted.outcome.taken = !cut && allItems ? QSAVTaken::Whole : QSAVTaken::Part;
    pasted.outcome.inserted = {start, start + kept};
    return pasted;
}

// A paste leaves the caret after what went in, as typing it would; a drop
// selects the words that went in, without the blanks around them.
void QSAVPageAreaTextField::SelectAfterPaste(const PastedText& pasted, bool selectPasted)
{
    if (pasted.outcome.taken == QSAVTaken::Nothing)
        return;
    const std::int32_t caret = pasted.outcome.inserted.end;
    SelectPastedText(selectPasted ? pasted.words : QSGenericRange<int>(caret, caret));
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
