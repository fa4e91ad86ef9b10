// The text Backspace and Delete take, with or without Control: the word or character before or after the selection, asked of any text.
#include "QSWordDeletionRange.h"

#include "CharClass.h"
#include "QSRangeSpec.h"
#include "QSRangeSpecAccessor.h"
#include "QSSmartExtendRangeSpec.h"

#include <algorithm>

// Works out how much text one deleting key press takes and leaves the deletion itself to the
// caller. KeyDeletionRange widens a selection first, then passes it to WordDeletionRange under
// Control or falls back to a single character. Both ask the text object for its characters, word
// bounds and resolved ranges.
QSGenericRange<int> WordDeletionRange(QSRangeSpecAccessor& text, const QSGenericRange<int>& selection, bool before)
{
    const QSGenericRange<int>& s = selection;
    if (before) {
        std::int32_t blank = s.start - 1;
        while (blank >= 0 && !cp1252::IsSpace(text.GetCharAt(blank)))
            --blank;
        // Stays 0 when no blank precedes the selection. In "one two" a caret at 4 finds its blank
        // at 3 and takes 0 to 4, while a caret at 7 takes 4 to 7.
        std::int32_t from = 0;
        if (blank == s.start - 1 && blank >= 0)
            from = text.GetWordBoundsAt(blank > 0 ? blank - 1 : 0).start;
        else if (blank >= 0)
            from = text.GetWordBoundsAt(blank + 1).start;
        return {std::min(from, s.start), s.end};
    }
    const std::int32_t length = text.GetTextRange().end;
    QSGenericRange<int> word = text.GetWordBoundsAt(s.end);
    if (word.start < s.end && s.end + 1 < length) {
        if (text.GetCharAt(s.end + 1) == '\r')
            word.end = s.start + 1;
        else
            word = text.GetWordBoundsAt(s.end + 1);
    }
    // Only the end of the widened word is used, so a blank gained in front of the word does not
    // move the start.
    const QSGenericRange<int> extended = text.ResolveRange(QSSmartExtendRangeSpec(false, QSRangeSpec(word)));
    return {s.start, std::max(extended.end, s.end)};
}

QSGenericRange<int> KeyDeletionRange(QSRangeSpecAccessor& text, QSGenericRange<int> selection, bool backward,
                                     bool control)
{
    if (selection.start < selection.end)
        selection = text.ResolveRange(QSSmartExtendRangeSpec(false, QSRangeSpec(selection)));
    if (control)
        return WordDeletionRange(text, selection, backward);
    if (selection.start < selection.end)
        return selection;
    const std::int32_t at = selection.start;
    if (backward)
        return at > 0 ? QSGenericRange<int>(at - 1, at) : QSGenericRange<int>(at, at);
    return at < text.GetTextRange().end ? QSGenericRange<int>(at, at + 1) : QSGenericRange<int>(at, at);
}
