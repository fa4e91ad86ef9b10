// The styled text's keys: the navigation and deletion keys it handles itself, and the keys it passes to the engine as typed characters.
#include "QSStyledText.h"

#include "CharClass.h"
#include "QSCapitalisationTracker.h"
#include "QSEvent.h"
#include "QSKey.h"
#include "QSKeyMap.h"
#include "QSNestedRangeSpec.h"
#include "QSNotificationNames.h"
#include "QSPositionSpec.h"
#include "QSPreference.h"
#include "QSRangeSpec.h"
#include "QSSmartExtendRangeSpec.h"
#include "QSStyledScroller.h"
#include "QSStyledUndo.h"
#include "QSWordDeletionRange.h"
#include "TeDocument.h"
#include "TeEditing.h"
#include "TeSelection.h"

namespace {

// The engine's control characters for the keys it acts on.
constexpr char kEngineLeft = 28;
constexpr char kEngineRight = 29;
constexpr char kEngineUp = 30;
constexpr char kEngineDown = 31;
constexpr char kEngineBackspace = 8;
constexpr char kEngineDelete = 127;
// The caret command that closes a key's handling.
constexpr int kCaretAfterKey = 3;
// Scroll kinds of Home and End when they only scroll, and of the page keys.
constexpr std::int32_t kScrollToStart = 5;
constexpr std::int32_t kScrollToEnd = 6;
constexpr std::int32_t kPageTowardsEnd = 3;
constexpr std::int32_t kPageTowardsStart = 4;

// The arrows and the two deletion keys become control characters, so TypeKey can send every key to
// the engine through the same one-character insert. kKeyDelete deletes backwards and becomes 8,
// kKeyFwdDelete becomes 127. Any key without a case of its own sends its own character, cut to one
// char.
char EngineCharacter(const QSKey& key)
{
    switch (key.GetCode()) {
    case kKeyLeftArrow: return kEngineLeft;
    case kKeyRightArrow: return kEngineRight;
    case kKeyUpArrow: return kEngineUp;
    case kKeyDownArrow: return kEngineDown;
    case kKeyDelete: return kEngineBackspace;
    case kKeyFwdDelete: return kEngineDelete;
    case kKeyEnter: return '\r';
    case kKeyTab: return '\t';
    default: return static_cast<char>(key.GetCharacter());
    }
}

// The code is tested before the arrow flag, so the flag only decides between arrows and plain
// typing. Backward and forward deletion get separate kinds.
std::int32_t GroupKind(std::int32_t code, bool arrow)
{
    if (code == kKeyDelete)
        return kUndoGroupBackspace;
    if (code == kKeyFwdDelete)
        return kUndoGroupDelete;
    return arrow ? kUndoGroupArrow : kUndoGroupTyping;
}

bool IsDeletion(std::int32_t code) { return code == kKeyDelete || code == kKeyFwdDelete; }

} // namespace

// The answer is true when there is no preferences factory or the preference has never been stored;
// only a stored value can turn it off. It is read anew on each call, so a changed preference holds
// from the next key.
bool QSStyledText::NavigationKeysMimicWord() const
{
    bool mimic = true;
    if (QSPreferencesFactory::GetInstance()) {
        QSPreference preference;
        if (preference.Exists("Navigation Keys Mimic Word"))
            preference.ReadBool("Navigation Keys Mimic Word", mimic);
    }
    return mimic;
}

// The selection is taken before anything acts on the key, because ScrollAfterKey needs the old
// one. TypeKey runs only if HandleEditingKey declines the key, while the scrolling, AfterKeyEvent
// and the closing caret command run in either case, even for a key that did nothing.
void QSStyledText::HandleKeyEvent(QSKeyEvent& event)
{
    PrepareDrawing();
    const QSGenericRange<int> before = GetSelectionRange();
    if (!HandleEditingKey(event))
        TypeKey(event);
    mScroller->ScrollAfterKey(before);
    AfterKeyEvent(event);
    te_caret_command(GetDocument(), kCaretAfterKey);
}

void QSStyledText::TypeKey(QSKeyEvent& event)
{
    const QSKey key = event.GetKey();
    const std::int32_t code = key.GetCode();
    const bool arrow = key.IsArrowKey();
    // Control with a character types nothing. Control with an arrow passes, since the engine moves
    // by words when given kTeKeyWords.
    if (key.IsFunctionKey() || (event.IsControlDown() && !arrow))
        return;
    const char character = EngineCharacter(key);
    // Control+Shift+Left sends both flags, a plain Left sends 0. Keys other than arrows send 0
    // whatever is held down.
    const int modifiers = arrow ? ((event.IsControlDown() ? kTeKeyWords : 0) | (event.IsShiftDown() ? kTeKeyExtend : 0))
                                : 0;
    QSUndoScope group(this, GroupKind(code, arrow), false);
    // An arrow never replaces the selection, so it skips both the trimming below and the BeginEdit
    // and EndEdit pair.
    const bool replaces = te_selection_range_count(GetDocument()) != 0 && !arrow;
    if (replaces && !IsDeletion(code)) {
        // Typing over a selection that ends with its paragraph's carriage return keeps the carriage return.
        const QSGenericRange<int> selection = GetSelectionRange();
        // A range's end is exclusive, so end - 1 is the last selected character. In "ab\rcd" with
        // 0 to 3 selected, the paragraph is also 0 to 3 and 3 is less than 5, so the selection
        // shrinks to 0 to 2 and typing x gives "x\rcd". A selection reaching the end of the text
        // is not trimmed.
        const QSGenericRange<int> paragraph = ParagraphAround(selection.end - 1, true);
        if (selection.end == paragraph.end && paragraph.end < GetLength())
            SetSelectionAndNotify(QSRangeSpec(selection.start, selection.end - 1), false);
    }
    // EndEdit below must match this under the same condition, so no return may come between the
    // two.
    if (replaces)
        BeginEdit();
    if (!arrow)
        RecordTypedKey(*this, code, character);
    const QSGenericRange<int> before = GetSelectionRange();
    const std::uint16_t changed = te_insert_text(GetDocument(), &character, 1, -1, kTeInsertTyping, modifiers,
                                                 RedrawMode());
    if (replaces)
        EndEdit();
    // The engine answers for changed text only: an arrow's move is told by the selection.
    if (arrow) {
        // An arrow that cannot move, such as Left at the start of the text, leaves the selection
        // equal and notifies nobody.
        if (GetSelectionRange() == before)
            return;
        PostNotification(kSelectionChangedNotification, false);
        NotifyChange(2, false);
    } else if (changed != 0) {
        NotifyChange(65, false);
        PostNotification(kTextChangedNotification, true);
    }
}

// Returns true when the key is finished here and false when TypeKey must still run. A deletion key
// without Control only has its selection adjusted here; the deletion itself is the engine's,
// through TypeKey.
bool QSStyledText::HandleEditingKey(QSKeyEvent& event)
{
    if (mStateFlag)
        return false;
    const std::int32_t code = event.GetKey().GetCode();
    if (IsDeletion(code)) {
        const QSGenericRange<int> selection = GetSelectionRange();
        // A bare caret is left alone, so the engine deletes one character instead of a range.
        if (selection.start < selection.end)
            SetSelectionAndNotify(QSSmartExtendRangeSpec(false, QSSelectionRangeSpec()), false);
    }
    bool handled = true;
    if (event.IsControlDown() && code == kKeyDelete)
        DeleteWordBefore();
    else if (event.IsControlDown() && code == kKeyFwdDelete)
        DeleteWordAfter();
    else
        handled = HandleNavigationKey(event, GetSelectionRange());
    // The tracker sees the key after a command has acted but before TypeKey inserts a character,
    // so for typed text the selection it gets is the one the character will go into.
    if (WantsAutoCapitalisation()) {
        const QSGenericRange<int> selection = GetSelectionRange();
        mCapitalisation->See(event, selection, ParagraphAround(selection.start, true));
    }
    if (handled)
        event.SetHandled();
    return handled;
}

// Here s is the selection after any smart extension. False means that the key was not a navigation
// command and goes on to the engine.
bool QSStyledText::HandleNavigationKey(QSKeyEvent& event, const QSGenericRange<int>& s)
{
    const std::int32_t code = event.GetKey().GetCode();
    const bool control = event.IsControlDown();
    const bool shift = event.IsShiftDown();
    const std::int32_t length = GetLength();
    auto select = [this](std::int32_t start, std::int32_t end) {
        SetSelectionAndNotify(QSRangeSpec(start, end), true);
    };
    // Shift extends from the stated anchor, else the caret goes to the new place.
    auto moveFrom = [&](std::int32_t anchor, std::int32_t to) {
        // The smaller offset always goes first: with anchor 10 and target 4, Shift selects 4 to
        // 10. Without Shift the anchor plays no part.
        if (shift)
            select(std::min(anchor, to), std::max(anchor, to));
        else
            select(to, to);
    };
    switch (code) {
    case kKeyUpArrow: {
        if (!control)
            return false;
        // In "ab\rcd" a caret at 4 goes to 3, the start of its paragraph. From 3 it is already
        // there, so the paragraph around 2 is taken and the caret goes to 0, where c > 0 stops it.
        std::int32_t c = ParagraphAround(s.start, false).start;
        if (c == s.start && c > 0)
            c = ParagraphAround(c - 1, false).start;
        moveFrom(s.end, c);
        return true;
    }
    case kKeyDownArrow: {
        if (!control)
            return false;
        // The paragraph's end counts its carriage return, so it is also the start of the next one:
        // in "ab\rcd" a caret at 1 goes to 3. In the last paragraph the end equals the length and
        // the caret goes to the end of the text.
        std::int32_t d = ParagraphAround(s.end, true).end;
        if (d < length)
            d = ParagraphAround(d, true).start;
        moveFrom(s.start, d);
        return true;
    }
    case kKeyLeftArrow:
    case kKeyRightArrow:
        // An unshifted arrow with text selected only collapses the selection to the side it points
        // to, even with Control down. The engine makes the real moves.
        if (shift || s.start == s.end)
            return false;
        select(code == kKeyLeftArrow ? s.start : s.end, code == kKeyLeftArrow ? s.start : s.end);
        return true;
    case kKeyEsc:
        select(s.start, s.start);
        return true;
    case kKeyHome:
        // When the keys do not mimic Word, Home scrolls and leaves the selection alone, whatever
        // modifiers are down. Otherwise Shift keeps the selection's end fixed, where End keeps its
        // start.
        if (!NavigationKeysMimicWord())
            ScrollByUnits(0, kScrollToStart);
        else if (control)
            moveFrom(s.end, 0);
        else
            moveFrom(s.end, GetLineBoundsAt(ShownLineOffset(s.start)).start);
        return true;
    case kKeyEnd:
        if (!NavigationKeysMimicWord())
            ScrollByUnits(0, kScrollToEnd);
        else if (control)
            moveFrom(s.start, length);
        else
            moveFrom(s.start, ResolveRange(QSLineRangeSpec(QSRangeSpec(ShownLineOffset(s.end)))).end);
        return true;
    case kKeyPageUp:
        PageMove(kPageTowardsStart, shift);
        return true;
    case kKeyPageDown:
        PageMove(kPageTowardsEnd, shift);
        return true;
    default:
        return false;
    }
}

// A caret put at a wrap by a click past a line's end stands at that line's end, though its offset
// starts the next line: the keys of a line act on the line it is seen on.
std::int32_t QSStyledText::ShownLineOffset(std::int32_t offset)
{
    // If one line covers 0 to 10 and the next starts at 10, a caret at 10 shown on the first line
    // gives 9, so Home goes to 0 and not to 10.
    return offset > 0 && te_caret_ends_previous_line(GetDocument()) ? offset - 1 : offset;
}

void QSStyledText::PageMove(std::int32_t unit, bool extend)
{
    if (!NavigationKeysMimicWord()) {
        ScrollByUnits(0, unit);
        return;
    }
    const QSGenericRange<int> s = GetSelectionRange();
    // The caret's place is measured before scrolling and looked up again after it, so the caret
    // keeps its position on the screen while the text moves under it.
    const QSRect caret = GetCharRect(QSPositionSpec(s.start), true, true);
    ScrollByUnits(0, unit);
    std::int32_t to = GetOffsetAtPoint(QSPoint(caret.left, caret.top));
    const QSGenericRange<int> visible = GetVisibleRange();
    // A point that hits text outside the visible range would put the caret out of sight, so the
    // middle is used: 200 for a visible range of 100 to 300.
    if (to < visible.start || to > visible.end)
        to = (visible.start + visible.end) / 2;
    QSGenericRange<int> range(to, to);
    // Paging towards the start keeps the selection's end and paging towards the end keeps its
    // start. The limits stop the range from turning over: with 40 to 60 selected, a target of 20
    // gives 20 to 60, and one of 70 gives 60 to 60.
    if (extend)
        range = unit == kPageTowardsStart ? QSGenericRange<int>(std::min(to, s.end), s.end)
                                          : QSGenericRange<int>(s.start, std::max(to, s.start));
    SetSelectionAndNotify(QSRangeSpec(range), true);
}

void QSStyledText::DeleteWordBefore()
{
    // The range is worked out from the selection and deleted directly, without being selected
    // first as DeleteWordAfter does.
    const QSGenericRange<int> range = WordDeletionRange(*this, GetSelectionRange(), true);
    QSUndoScope group(this, kUndoGroupDeleteWord, false);
    DeleteText(QSRangeSpec(range));
}

void QSStyledText::DeleteWordAfter()
{
    // Whatever the word found, at least the selection goes.
    SetSelectionAndNotify(QSRangeSpec(WordDeletionRange(*this, GetSelectionRange(), false)), false);
    // The selection was set before the undo group opens, and the deletion reads it back instead of
    // reusing the word range.
    QSUndoScope group(this, kUndoGroupDeleteWord, false);
    DeleteText(QSRangeSpec(GetSelectionRange()));
}
