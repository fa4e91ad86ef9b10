// The scrap of a text-field selection.
#include "QSAVSelectionScrap.h"

#include "CharClass.h"
#include "QSAVField.h"
#include "QSAVScrapText.h"
#include "QSAVTextField.h"
#include "QSAVTextFieldSelectionContext.h"
#include "QSRangeSpec.h"

namespace {

bool HasNoPiecePrevious(QSAVField& field) { return field.GetPreviousPiece() == nullptr; }

// The paragraph of the field is selected whole: the paste goes in as paragraphs.
void TestWholeField(QSAVField& field, QSAVScrapText& scrap)
{
    if (field.GetHandle().HasRange())
        return;
    if (field.ResolveRange(QSSelectionRangeSpec()) == field.ResolveRange(QSDocumentRangeSpec()))
        scrap.SetPasteMode(true);
}

QSAVField* LastPieceOf(QSAVField& field)
{
    QSAVField* last = &field;
    while (QSAVField* next = last->GetNextPiece())
        last = next;
    return last;
}

void TestWholeParagraph(QSAVField& field, QSAVScrapText& scrap)
{
    if (!field.GetHandle().HasRange()) {
        TestWholeField(field, scrap);
        return;
    }
    if (!HasNoPiecePrevious(field))
        return;
    const QSGenericRange<int> selected = field.ResolveRange(QSSelectionRangeSpec());
    const QSGenericRange<int> whole = field.ResolveRange(QSDocumentRangeSpec());
    if (selected.start == whole.start)
        TestWholeField(*LastPieceOf(field), scrap);
}

// The first piece of a paragraph that goes on in further pieces: it stands
// for the whole paragraph for the length of the copy, which runs from the
// range's start to the paragraph's end.
QSAVDataItem CopyToParagraphEnd(QSAVField& first, const QSGenericRange<int>& range)
{
    const QSGenericRange<int> saved = first.GetHandle().GetRange();
    first.SetRange(QSGenericRange<int>());
    const QSGenericRange<int> whole = first.ResolveRange(QSDocumentRangeSpec());
    const QSAVDataItem item = first.CopyDataItem({range.start, whole.end});
    first.SetRange(saved);
    return item;
}

// Not inside a word: a text's ends, or an offset with a character that is no letter or digit on either side.
bool IsWordBoundary(const std::string& text, std::int32_t offset)
{
    if (offset <= 0 || offset >= static_cast<std::int32_t>(text.size()))
        return true;
    const auto at = static_cast<std::size_t>(offset);
    return !cp1252::IsAlphaNumeric(text[at - 1]) || !cp1252::IsAlphaNumeric(text[at]);
}

// Whether the range takes any of its paragraph's own text. The ":" an empty
// Character shows, or the "()" of an empty Parenthetical, is the element's
// decoration, not script text the writer selected: an empty paragraph goes
// into no copy, decorated or not.
bool TakesParagraphText(QSAVField& field, const QSGenericRange<int>& range, bool several)
{
    auto* text = dynamic_cast<QSAVTextField*>(&field);
    if (!text)
        return range.start < range.end;
    // Among several ranges a first piece stands for its whole paragraph, which goes on after it.
    const bool toParagraphEnd = several && HasNoPiecePrevious(field) && field.GetNextPiece();
    const std::int32_t end = toParagraphEnd ? field.GetHandle().GetTextLength() : text->ToItemOffset(range.end);
    return text->ToItemOffset(range.start) < end;
}

bool IsAtWordBoundary(QSAVField& field, std::int32_t offset)
{
    auto* text = dynamic_cast<QSAVTextField*>(&field);
    return !text || text->IsAtWordBoundary(offset);
}


// Ranges on the pieces of one paragraph that meet (a search's match over a
// page break, or the paragraph selected whole): one item with that text,
// pasted as a paragraph when it is the paragraph's whole text.
std::unique_ptr<QSAVScrapText> CreateParagraphScrap(QSAVTextField& piece, const QSGenericRange<int>& itemRange)
{
    auto scrap = std::make_unique<QSAVScrapText>();
    scrap->AppendItem(piece.CopyParagraphText(itemRange));
    const bool whole = itemRange.start <= 0 && itemRange.end >= piece.GetHandle().GetTextLength();
    scrap->SetPasteMode(whole);
    const std::string text = piece.GetText();
    scrap->SetOnWordBoundaries(IsWordBoundary(text, itemRange.start) && IsWordBoundary(text, itemRange.end));
    return scrap;
}

} // namespace

std::unique_ptr<QSAVScrapText> CreateSelectionScrap(const QSAVTextFieldSelectionContext& context)
{
    const QSAVSelectionList list = context.GetSelection();
    const bool several = list.GetRangeCount() > 1;
    if (several) {
        if (const std::optional<QSAVParagraphRange> within = context.GetParagraphRange()) {
            if (QSAVTextField* first = within->FindFirstPiece(context.GetDocumentContainer()))
                return CreateParagraphScrap(*first, within->GetItemRange());
        }
    }
    std::unique_ptr<QSAVScrapText> scrap;
    QSAVField* first = nullptr;
    QSAVField* last = nullptr;
    std::int32_t firstStart = 0;
    std::int32_t lastEnd = 0;
    for (const QSAVSelectionRange& r : list) {
        QSAVField* field = r.range.start < r.range.end ? context.FindField(r.selectableID) : nullptr;
        if (!field || !TakesParagraphText(*field, r.range, several))
            continue;
        if (!scrap) {
            scrap = std::make_unique<QSAVScrapText>();
            first = field;
            firstStart = r.range.start;
            TestWholeParagraph(*field, *scrap);
        }
        const bool opensParagraph = several && HasNoPiecePrevious(*field);
        if (opensParagraph && field->GetNextPiece())
            scrap->AppendItem(CopyToParagraphEnd(*field, r.range));
        else if (!several || field == first || opensParagraph)
            scrap->AppendItem(field->CopyDataItem(r.range));
        last = field;
        lastEnd = r.range.end;
    }
    if (!scrap)
        return nullptr;
    TestWholeField(*last, *scrap);
    scrap->SetOnWordBoundaries(IsAtWordBoundary(*first, firstStart) && IsAtWordBoundary(*last, lastEnd));
    return scrap;
}
