// Find and replace over the text fields of one selection context of an editing window.
#include "QSAVFindReplace.h"
#include "QSAVUndoGroupScope.h"

#include "QSAVDocumentMessenger.h"
#include "QSAVField.h"
#include "QSAVFindReplaceSite.h"
#include "QSAVIdlePaginationNextFieldMessage.h"
#include "QSAVMessageNames.h"
#include "QSAVSearchableText.h"
#include "QSAVTextRanges.h"
#include "QSAVUndoObject.h"
#include "QSMessageDispatcher.h"
#include "QSNotificationCenter.h"
#include "QSStringUtils.h"

#include <algorithm>
#include <optional>

namespace {

std::int32_t Size(const std::string& text) { return static_cast<std::int32_t>(text.size()); }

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

QSGenericRange<int> QSAVFindReplace::SelectedRangeInText(QSAVField& field, QSAVSearchableText& searchable,
                                                        const std::string& text)
{
    const QSGenericRange<int> shown = mSite.GetSelectedRange(field);
    const std::int32_t start = searchable.GetSearchTextStart();
    const auto inText = [&](std::int32_t offset) { return std::clamp(offset - start, 0, Size(text)); };
    return QSGenericRange<int>(inText(shown.start), inText(shown.end));
}

void QSAVFindReplace::SelectInText(QSAVField& field, QSAVSearchableText& searchable, const QSGenericRange<int>& range)
{
    const std::int32_t start = searchable.GetSearchTextStart();
    mSite.SelectRange(field, QSGenericRange<int>(range.start + start, range.end + start));
}

bool QSAVFindReplace::FindNextOccurrence(const std::string& find, const QSAVFindOptions& options, bool showMessage)
{
    if (find.empty())
        return false;
    QSAVField* start = mSite.GetFirstSelectedField();
    if (!start)
        start = mSite.GetFirstFieldOfContext();
    if (!start)
        return false;
    const auto findIn = [&](QSAVField& field, auto from) {
        QSAVSearchableText* searchable = Searchable(&field);
        if (!searchable)
            return false;
        const std::string text = searchable->GetSearchText();
        const std::int32_t match = FindInTextField(text, from(field, *searchable, text), find, options);
        if (match < 0)
            return false;
        SelectInText(field, *searchable, QSGenericRange<int>(match, match + Size(find)));
        return true;
    };
    // The start field from its selection on (backward: from its start down),
    // every other field whole.
    const auto fromSelection = [&](QSAVField& field, QSAVSearchableText& searchable, const std::string& text) {
        const QSGenericRange<int> selected = SelectedRangeInText(field, searchable, text);
        return options.forward ? selected.end : selected.start;
    };
    const auto whole = [&](QSAVField&, QSAVSearchableText&, const std::string& text) {
        return options.forward ? 0 : Size(text);
    };
    if (findIn(*start, fromSelection))
        return true;
    for (QSAVField* field = Following(start, options.forward); field != start;
         field = Following(field, options.forward)) {
        if (findIn(*field, whole))
            return true;
    }
    // Round the chain and back: the start field's text before its selection
    // (backward: after it) has not been searched yet. What lay beyond the
    // selection held nothing, so whatever this finds starts before it.
    if (findIn(*start, whole))
        return true;
    if (showMessage)
        mSite.ShowMessage(GetNotFoundMessage(find));
    return false;
}

bool QSAVFindReplace::ReplaceOccurrence(const std::string& replacement, const std::string& find,
                                        const QSAVFindOptions& options, bool findNext, bool showMessage)
{
    QSAVField* field = mSite.GetFirstSelectedField();
    QSAVSearchableText* searchable = field && field->IsBodyField() ? Searchable(field) : nullptr;
    if (!searchable)
        return false;
    const std::string text = searchable->GetSearchText();
    const QSGenericRange<int> selection = SelectedRangeInText(*field, *searchable, text);
    const std::string selected = text.substr(selection.start, selection.end - selection.start);
    const bool matches = !find.empty() && (options.matchCase ? selected == find : EqualsIgnoringCase(selected, find));
    if (!matches) {
        if (findNext)
            FindNextOccurrence(find, options, showMessage);
        return false;
    }
    const QSGenericRange<int> replaced(selection.start, selection.start + Size(replacement));
    {
        QSAVUndoGroupScope group(mSite, kAVUndoReplace);
        const bool heightChanged = searchable->ReplaceSearchText(selection, replacement);
        SelectInText(*field, *searchable, replaced);
        NoteReplaced(*field, heightChanged);
    }
    if (findNext && FindNextOccurrence(find, options, false))
        return true;
    SelectInText(*field, *searchable, replaced);
    return true;
}

std::int32_t QSAVFindReplace::ReplaceAllOccurrences(const std::string& replacement, const std::string& find,
                                                    const QSAVFindOptions& options, bool showMessage)
{
    QSAVField* selected = mSite.GetFirstSelectedField();
    if (find.empty() || !selected)
        return 0;
    const std::int32_t caret = mSite.GetSelectedRange(*selected).end;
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
        for (QSAVField* field = first; field && count < bound; field = field->GetNextField()) {
            bool taller = false;
            count += ReplaceInField(*field, replacement, find, forward, bound - count, taller);
            if (taller && !firstTaller)
                firstTaller = field;
        }
        NoteReplaced(firstTaller ? *firstTaller : *selected, firstTaller != nullptr);
    }
    // The caret goes back to its offset, inside the text the field now holds.
    QSAVSearchableText* searchable = Searchable(selected);
    const std::int32_t end =
        searchable ? searchable->GetSearchTextStart() + Size(searchable->GetSearchText()) : caret;
    const std::int32_t place = std::clamp(caret, 0, end);
    mSite.SelectRange(*selected, QSGenericRange<int>(place, place));
    group.reset();
    if (showMessage)
        mSite.ShowMessage(GetReplacedMessage(count, find, replacement));
    return count;
}

std::int32_t QSAVFindReplace::CountOccurrences(QSAVField* first, const std::string& find,
                                               const QSAVFindOptions& options)
{
    std::int32_t count = 0;
    for (QSAVField* field = first; field; field = field->GetNextField()) {
        QSAVSearchableText* searchable = Searchable(field);
        if (!searchable)
            continue;
        const std::string text = searchable->GetSearchText();
        for (std::int32_t at = FindInTextField(text, 0, find, options); at >= 0;
             at = FindInTextField(text, at + Size(find), find, options))
            ++count;
    }
    return count;
}

std::int32_t QSAVFindReplace::ReplaceInField(QSAVField& field, const std::string& replacement,
                                             const std::string& find, const QSAVFindOptions& options,
                                             std::int32_t limit, bool& heightChanged)
{
    QSAVSearchableText* searchable = Searchable(&field);
    if (!searchable)
        return 0;
    std::int32_t replaced = 0;
    // The search goes on after each replacement, so a replacement is never searched again.
    for (std::int32_t from = 0; replaced < limit; ++replaced) {
        const std::int32_t at = FindInTextField(searchable->GetSearchText(), from, find, options);
        if (at < 0)
            break;
        if (searchable->ReplaceSearchText(QSGenericRange<int>(at, at + Size(find)), replacement))
            heightChanged = true;
        from = at + Size(replacement);
    }
    return replaced;
}

void QSAVFindReplace::NoteReplaced(QSAVField& field, bool heightChanged)
{
    // Idle pagination goes on from a field whose text grew or shrank by lines.
    if (heightChanged) {
        if (QSMessageDispatcher* dispatcher = field.GetMessageDispatcher())
            dispatcher->Dispatch(QSAVIdlePaginationNextFieldMessage(&field));
    }
    PostDocumentChanged();
}
