// Find and replace over the text fields of one selection context of an editing window.
#include "QSAVFindReplace.h"
#include "QSAVUndoGroupScope.h"

#include "QSAVDocumentContainer.h"
#include "QSAVDocumentMessenger.h"
#include "QSAVField.h"
#include "QSAVFindReplaceSite.h"
#include "QSAVMessageNames.h"
#include "QSAVRepaginationPass.h"
#include "QSAVSearchableText.h"
#include "QSAVTextField.h"
#include "QSAVTextFieldSelectionContext.h"
#include "QSAVTextRanges.h"
#include "QSAVUndoObject.h"
#include "QSNotificationCenter.h"
#include "QSStringUtils.h"

#include <algorithm>
#include <optional>

namespace {

std::string Folded(std::string text, bool matchCase)
{
    if (!matchCase)
        MakeUpper(text);
    return text;
}

bool IsWholeWord(const std::string& text, std::int32_t at, std::int32_t length)
{
    const QSGenericRange<int> first = FindWordBounds(text, at, false, false);
    const QSGenericRange<int> last = FindWordBounds(text, at + length - 1, false, false);
    return first.start == at && last.end == at + length;
}

QSAVSearchableText* Searchable(QSAVField* field) { return dynamic_cast<QSAVSearchableText*>(field); }

QSAVField* FirstOfChain(QSAVField* field)
{
    while (QSAVField* previous = field->GetPreviousField())
        field = previous;
    return field;
}

QSAVField* LastOfChain(QSAVField* field)
{
    while (QSAVField* next = field->GetNextField())
        field = next;
    return field;
}

// The field a search moves to, round the chain.
QSAVField* Following(QSAVField* field, bool forward)
{
    if (forward)
        return field->GetNextField() ? field->GetNextField() : FirstOfChain(field);
    return field->GetPreviousField() ? field->GetPreviousField() : LastOfChain(field);
}

void PostDocumentChanged()
{
    QSAVDocumentMessenger::CurrentNotificationCenter().PostByName(kAVDocumentChangedName, nullptr);
}

} // namespace

std::int32_t FindInTextField(const std::string& text, std::int32_t position, const std::string& find,
                             const QSAVFindOptions& options)
{
    const std::int32_t length = Size(find);
    if (length == 0 || length > Size(text))
        return -1;
    const std::string hay = Folded(text, options.matchCase);
    const std::string needle = Folded(find, options.matchCase);
    position = std::clamp(position, 0, Size(text));
    // A rejected occurrence is passed by one character only: an occurrence
    // that is a whole word may start inside one that is not.
    if (options.forward) {
        for (std::size_t from = static_cast<std::size_t>(position);;) {
            const std::size_t at = hay.find(needle, from);
            if (at == std::string::npos)
                return -1;
            if (!options.wholeWord || IsWholeWord(text, static_cast<std::int32_t>(at), length))
                return static_cast<std::int32_t>(at);
            from = at + 1;
        }
    }
    for (std::int32_t before = position - length; before >= 0;) {
        const std::size_t at = hay.rfind(needle, static_cast<std::size_t>(before));
        if (at == std::string::npos)
            return -1;
        if (!options.wholeWord || IsWholeWord(text, static_cast<std::int32_t>(at), length))
            return static_cast<std::int32_t>(at);
        before = static_cast<std::int32_t>(at) - 1;
    }
    return -1;
}

std::string GetNotFoundMessage(const std::string& find) { return "No instances of \"" + find + "\" were found."; }

std::string GetReplacedMessage(std::int32_t count, const std::string& find, const std::string& replacement)
{
    if (count == 0)
        return GetNotFoundMessage(find);
    const bool one = count == 1;
    return std::to_string(count) + (one ? " instance of \"" : " instances of \"") + find +
           (one ? "\" was replaced with \"" : "\" were replaced with \"") + replacement + "\".";
}

QSAVFindReplace::Paragraph QSAVFindReplace::ParagraphOf(QSAVField& field)
{
    Paragraph paragraph;
    for (QSAVField* piece = field.GetFirstPiece(); piece; piece = piece->GetNextPiece()) {
        QSAVSearchableText* searchable = Searchable(piece);
        if (!searchable)
            continue;
        const std::string text = searchable->GetSearchText();
        paragraph.pieces.push_back({piece, searchable, Size(paragraph.text), Size(text)});
        paragraph.text += text;
    }
    return paragraph;
}

QSAVField* QSAVFindReplace::NextParagraph(QSAVField& first, bool forward)
{
    if (forward)
        return Following(first.GetLastPiece(), true);
    return Following(&first, false)->GetFirstPiece();
}

bool QSAVFindReplace::FindIn(QSAVField& first, std::int32_t from, const std::string& find, const QSAVFindOptions& options)
{
    const Paragraph paragraph = ParagraphOf(first);
    if (paragraph.pieces.empty())
        return false;
    const std::int32_t position = from >= 0 ? from : (options.forward ? 0 : Size(paragraph.text));
    const std::int32_t match = FindInTextField(paragraph.text, position, find, options);
    if (match < 0)
        return false;
    mSite.SelectInParagraph(first, QSGenericRange<int>(match, match + Size(find)));
    return true;
}

// A paragraph broken over pages is searched as one text, so a phrase whose
// words stand on two pages is found and selected over both.
bool QSAVFindReplace::FindNextOccurrence(const std::string& find, const QSAVFindOptions& options, bool showMessage)
{
    if (find.empty())
        return false;
    QSAVField* start = mSite.GetFirstSelectedField();
    if (!start)
        start = mSite.GetFirstFieldOfContext();
    if (!start)
        return false;
    start = start->GetFirstPiece();
    // The start paragraph from its selection on (backward: from its start
    // down), every other paragraph whole.
    const QSGenericRange<int> selected = mSite.GetSelectedRangeInParagraph(*start);
    if (FindIn(*start, options.forward ? selected.end : selected.start, find, options))
        return true;
    for (QSAVField* first = NextParagraph(*start, options.forward); first != start;
         first = NextParagraph(*first, options.forward)) {
        if (FindIn(*first, -1, find, options))
            return true;
    }
    // Round the chain and back: the start paragraph's text before its
    // selection (backward: after it) has not been searched yet. What lay
    // beyond the selection held nothing, so whatever this finds starts before it.
    if (FindIn(*start, -1, find, options))
        return true;
    if (showMessage)
        mSite.ShowMessage(GetNotFoundMessage(find));
    return false;
}

// The part on later pieces goes from the paragraph's stored text first, then
// the first piece's part is replaced: the pieces' ranges stay joined.
bool QSAVFindReplace::ReplaceRange(const Paragraph& paragraph, const QSGenericRange<int>& range,
                                   const std::string& replacement)
{
    auto piece = std::find_if(paragraph.pieces.rbegin(), paragraph.pieces.rend(),
                              [&range](const Piece& p) { return p.start <= range.start; });
    if (piece == paragraph.pieces.rend())
        return false;
    const std::int32_t pieceEnd = piece->start + piece->length;
    if (range.end <= pieceEnd)
        return piece->searchable->ReplaceSearchText({range.start - piece->start, range.end - piece->start}, replacement);
    auto* text = dynamic_cast<QSAVTextField*>(piece->field);
    if (!text)
        return false;
    const std::int32_t itemStart = text->GetPieceRange().start - piece->start;
    // One replacement, done in two edits: a place inside the range (a caret
    // at the break in it) goes to its start, as the one edit would take it,
    // not after the replacement with the text that followed the first edit.
    if (auto* context = dynamic_cast<QSAVTextFieldSelectionContext*>(text->GetSelectionContext()))
        context->MovePlaces(text->GetHandle().GetUniqueID(), range.start + itemStart, range.end + itemStart,
                            range.end - range.start);
    text->DeleteParagraphText({pieceEnd + itemStart, range.end + itemStart}, false);
    piece->searchable->ReplaceSearchText({range.start - piece->start, piece->length}, replacement);
    return true;
}

// Where a paragraph broken over pages breaks depends on all its text: a
// replacement that leaves a piece's height as it was may still leave room
// for words of the next page, or hold more than its page has (hidden below
// its frame with the selection over them), until a layout came by. Laying it
// out makes its later pieces anew: a caller asks for the paragraph again.
void QSAVFindReplace::LayOutBrokenParagraph(QSAVField& first)
{
    if (first.GetNextPiece())
        first.RepaginateFrom(kAVRepaginateAfterEdit);
}

bool QSAVFindReplace::ReplaceOccurrence(const std::string& replacement, const std::string& find,
                                        const QSAVFindOptions& options, bool findNext, bool showMessage)
{
    QSAVField* field = mSite.GetFirstSelectedField();
    if (!field || !field->IsBodyField() || !Searchable(field))
        return false;
    QSAVField* first = field->GetFirstPiece();
    const Paragraph paragraph = ParagraphOf(*first);
    const QSGenericRange<int> selection = ClipRange(mSite.GetSelectedRangeInParagraph(*first), Size(paragraph.text));
    const std::string selected = paragraph.text.substr(selection.start, selection.end - selection.start);
    const bool matches = !find.empty() && (options.matchCase ? selected == find : EqualsIgnoringCase(selected, find));
    if (!matches) {
        if (findNext)
            FindNextOccurrence(find, options, showMessage);
        return false;
    }
    const QSGenericRange<int> replaced(selection.start, selection.start + Size(replacement));
    {
        QSAVUndoGroupScope group(mSite, kAVUndoReplace);
        const bool heightChanged = ReplaceRange(paragraph, selection, replacement);
        LayOutBrokenParagraph(*first);
        mSite.SelectInParagraph(*first, replaced);
        NoteReplaced(*first, heightChanged);
    }
    if (findNext && FindNextOccurrence(find, options, false))
        return true;
    mSite.SelectInParagraph(*first, replaced);
    return true;
}

// The replacements lay paragraphs broken over pages out again, which makes
// their later pieces anew: only first pieces, which stay, and places are
// kept across them.
std::int32_t QSAVFindReplace::ReplaceAllOccurrences(const std::string& replacement, const std::string& find,
                                                    const QSAVFindOptions& options, bool showMessage)
{
    QSAVField* selected = mSite.GetFirstSelectedField();
    if (find.empty() || !selected)
        return 0;
    QSAVFindOptions forward = options;
    forward.forward = true;
    QSAVField* first = FirstOfChain(selected);
    const std::int32_t bound = CountOccurrences(first, find, forward);
    std::int32_t count = 0;
    // Open until the caret is back, which is the selection the step's Redo restores.
    std::optional<QSAVUndoGroupScope<QSAVFindReplaceSite>> group;
    if (bound > 0) {
        group.emplace(mSite, kAVUndoReplaceAll);
        QSAVField* firstTaller = nullptr;
        for (QSAVField* paragraph = first; paragraph && count < bound; paragraph = paragraph->GetLastPiece()->GetNextField()) {
            bool taller = false;
            count += ReplaceInParagraph(*paragraph, replacement, find, forward, bound - count, taller);
            if (taller && !firstTaller)
                firstTaller = paragraph;
        }
        NoteReplaced(firstTaller ? *firstTaller : *first, firstTaller != nullptr);
    }
    // The caret goes back to where the selection ended, before the same text.
    mSite.CollapseSelectionToItsEnd();
    group.reset();
    if (showMessage)
        mSite.ShowMessage(GetReplacedMessage(count, find, replacement));
    return count;
}

std::int32_t QSAVFindReplace::CountOccurrences(QSAVField* first, const std::string& find,
                                               const QSAVFindOptions& options)
{
    std::int32_t count = 0;
    for (QSAVField* paragraph = first; paragraph; paragraph = paragraph->GetLastPiece()->GetNextField()) {
        const std::string text = ParagraphOf(*paragraph).text;
        for (std::int32_t at = FindInTextField(text, 0, find, options); at >= 0;
             at = FindInTextField(text, at + Size(find), find, options))
            ++count;
    }
    return count;
}

std::int32_t QSAVFindReplace::ReplaceInParagraph(QSAVField& first, const std::string& replacement,
                                                 const std::string& find, const QSAVFindOptions& options,
                                                 std::int32_t limit, bool& heightChanged)
{
    std::int32_t replaced = 0;
    // The search goes on after each replacement, so a replacement is never searched again.
    for (std::int32_t from = 0; replaced < limit; ++replaced) {
        const Paragraph paragraph = ParagraphOf(first);
        const std::int32_t at = FindInTextField(paragraph.text, from, find, options);
        if (at < 0)
            break;
        if (ReplaceRange(paragraph, QSGenericRange<int>(at, at + Size(find)), replacement))
            heightChanged = true;
        from = at + Size(replacement);
    }
    if (replaced > 0)
        LayOutBrokenParagraph(first);
    return replaced;
}

void QSAVFindReplace::NoteReplaced(QSAVField& field, bool heightChanged)
{
    // A field whose text grew or shrank by lines is laid out again from, as
    // after a typed key: the pass leaves what lies beyond it to idle turns.
    // Only handing the field to idle pagination left it as it stood whenever
    // a later pass (the next key, a layout the caret's place asks for)
    // stopped idle pagination before it came by.
    if (heightChanged)
        field.RepaginateFrom(kAVRepaginateAfterEdit);
    PostDocumentChanged();
}
